/*
 * Answers questions about the device and program from the current world's settings and passes quit
 * and screen requests on to that world. The world is looked up on each call, so nothing is cached
 * here. The locale parser at the end stands apart and needs no world.
 */
#include "platform/core/Application.h"

#include <algorithm>
#include <cctype>

#include "platform/core/World.h"

namespace vandrel {

RuntimePlatform Application::platform() { return World::Current().settings().platform; }
SystemLanguage Application::systemLanguage() { return World::Current().settings().systemLanguage; }
const std::string& Application::persistentDataPath() { return World::Current().settings().persistentDataPath; }
const std::string& Application::dataPath() { return World::Current().settings().dataPath; }
bool Application::isDevelopmentMode() { return World::Current().settings().developmentMode; }
void Application::Quit() { World::Current().RequestQuit(); }
void Application::SetKeepScreenOn(bool on) { World::Current().SetKeepScreenOn(on); }
bool Application::keepScreenOn() { return World::Current().keepScreenOn(); }

int Screen::width() { return World::Current().settings().screenWidth; }
int Screen::height() { return World::Current().settings().screenHeight; }

// Cuts the encoding or modifier, lowers the case, then matches the part before the first
// separator: "ko_KR.UTF-8" becomes "ko_kr", then "ko", and gives Korean.
SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
  std::string l;
  for (char c : locale) {
    if (c == '.' || c == '@') break;
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  std::string lang = l.substr(0, l.find_first_of("_-"));
  if (lang.empty() || lang == "c" || lang == "posix") return SystemLanguage::Unknown;
  if (lang == "zh") {
    // Region or script decides the writing: "zh_TW" and "zh-Hant" give Traditional, while "zh_CN"
    // and a bare "zh" fall through to Simplified.
    if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos || l.find("hant") != std::string::npos)
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  static const std::pair<const char*, SystemLanguage> table[] = {
      {"en", SystemLanguage::English},    {"pl", SystemLanguage::Polish},  {"de", SystemLanguage::German},
      {"fr", SystemLanguage::French},     {"es", SystemLanguage::Spanish}, {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},     {"ru", SystemLanguage::Russian}, {"pt", SystemLanguage::Portuguese},
      {"it", SystemLanguage::Italian},    {"sv", SystemLanguage::Swedish}, {"el", SystemLanguage::Greek},
      {"nl", SystemLanguage::Dutch},      {"tr", SystemLanguage::Turkish}, {"ar", SystemLanguage::Arabic},
  };
  for (const auto& [code, value] : table)
    if (lang == code) return value;
  // A language was named but is not in the table, as with "cs_CZ"; Unknown is kept for locales
  // that name none.
  return SystemLanguage::Other;
}

}  // namespace vandrel
