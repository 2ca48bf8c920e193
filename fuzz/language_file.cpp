// The language file: every language gets a table, and every key read starts with '^'.
#include "fuzz/FuzzInput.h"
#include "localisation/I18N.h"

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  I18N i18n;
  const auto tables = i18n.ParseLanguageFile(fuzz::Text(data, size));
  fuzz::Check(tables.size() == static_cast<std::size_t>(kGameLanguageCount));
  for (const auto& [language, table] : tables)
    for (const auto& [key, text] : table) fuzz::Check(!key.empty() && key.front() == '^');
  return 0;
}
