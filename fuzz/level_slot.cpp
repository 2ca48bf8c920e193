// One level-progress slot: a record decoded from any bytes encodes back to a slot that decodes the same.
#include <string>

#include "fuzz/FuzzInput.h"
#include "services/GlobalHelper.h"

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LevelRecord record = GlobalHelper::DecodeLevelSlot(fuzz::Text(data, size));
  const std::string again = std::to_string(record.level) + "," + std::to_string(record.maxLevel) + "," +
                            std::to_string(record.attemptsAtMax) + ",";
  fuzz::Check(GlobalHelper::DecodeLevelSlot(again) == record);
  return 0;
}
