#pragma once

#include <cstdint>

#include "platform/services/AndroidBridge.h"

namespace vandrel {

// Stands in off Android: logs each call. Objects asked for are inert handles (so a call sequence
// logs to its end); ints, bools, strings and static fields read as absent, which every check
// takes as "not available".
class NullAndroidBridge : public AndroidBridge {
 public:
  AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& args) override;
  AndroidValue CallMethod(const AndroidObject& target, const std::string& method, AndroidType result,
                          const std::vector<AndroidValue>& args) override;
  AndroidValue CallStaticMethod(const std::string& className, const std::string& method, AndroidType result,
                                const std::vector<AndroidValue>& args) override;
  AndroidValue GetStaticField(const std::string& className, const std::string& field, AndroidType type) override;
  [[nodiscard]] AndroidObject CurrentActivity() override;

 private:
  AndroidValue Answer(const AndroidCall& call, const std::string& objectClass);

  std::uint64_t nextId_ = 1;
};

}  // namespace vandrel
