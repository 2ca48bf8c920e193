#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services/AndroidBridge.h"

namespace vandrel {

// The Android runtime of the simulated phone, as far as the game reaches into it: intents and their
// extras, file addresses, the share chooser, the current activity and the Play-services check
// (always available). Starting a share chooser writes the share into the data folder: the text to
// "Shared/share_N.txt" and, for a picture, a copy of it to "Shared/share_N.png"; the log says where.
// Anything else is logged and answers null.
class DesktopAndroidBridge final : public AndroidBridge {
 public:
  explicit DesktopAndroidBridge(std::string dataFolder);

  AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& args) override;
  AndroidValue CallMethod(const AndroidObject& target, const std::string& method, AndroidType result,
                          const std::vector<AndroidValue>& args) override;
  AndroidValue CallStaticMethod(const std::string& className, const std::string& method, AndroidType result,
                                const std::vector<AndroidValue>& args) override;
  AndroidValue GetStaticField(const std::string& className, const std::string& field, AndroidType type) override;
  [[nodiscard]] AndroidObject CurrentActivity() override;

  struct Share {
    std::string type;  // "text/plain" or "image/png"
    std::string text;
    std::string textFile;
    std::string pictureFile;  // empty without a picture
  };
  [[nodiscard]] const std::vector<Share>& shares() const noexcept { return shares_; }

 private:
  // What the simulated runtime knows of one object.
  struct Record {
    std::string className;
    std::string action, type, uri;
    std::map<std::string, std::string> extras;
    std::uint64_t intent = 0;  // a chooser's intent
  };
  AndroidObject Make(Record record);
  Record* Find(const AndroidObject& o);
  void StartShare(const Record& intent);

  std::string dataFolder_;
  std::map<std::uint64_t, Record> objects_;
  std::uint64_t nextId_ = 1;
  AndroidObject activity_;
  std::vector<Share> shares_;
};

}  // namespace vandrel
