#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AndroidBridge.h"

namespace vandrel {

// Recording Android bridge for tests: records every call in order and answers from a script.
// Unscripted answers: a call that returns an object gets a fresh handle of the call's class (the
// class of a static or constructor, the target's class for a method); other results and static
// fields are absent. The Intent constants ACTION_SEND, EXTRA_STREAM and EXTRA_TEXT hold their
// Android values. Hold it by std::shared_ptr: handles only work that way.
class FakeAndroidBridge : public AndroidBridge {
 public:
  static constexpr const char* kActivityClass = "android.app.Activity";

  FakeAndroidBridge();

  // Answers every call of that method (instance or static), on any class.
  void Answer(std::string method, AndroidValue value);
  // Answers calls of that method on that class (statics of the class, methods of its objects);
  // wins over the answer for any class.
  void Answer(std::string className, std::string method, AndroidValue value);
  void SetStaticField(std::string className, std::string field, AndroidValue value);
  // A handle for scripting answers; not recorded.
  [[nodiscard]] AndroidObject MakeObject(const std::string& className);

  [[nodiscard]] const std::vector<AndroidCall>& calls() const noexcept { return calls_; }
  // The calls as texts (AndroidCall::ToString), for comparing whole sequences.
  [[nodiscard]] std::vector<std::string> Transcript() const;
  void ClearCalls() { calls_.clear(); }

  AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& args) override;
  AndroidValue CallMethod(const AndroidObject& target, const std::string& method, AndroidType result,
                          const std::vector<AndroidValue>& args) override;
  AndroidValue CallStaticMethod(const std::string& className, const std::string& method, AndroidType result,
                                const std::vector<AndroidValue>& args) override;
  AndroidValue GetStaticField(const std::string& className, const std::string& field, AndroidType type) override;
  [[nodiscard]] AndroidObject CurrentActivity() override;

 private:
  AndroidValue Respond(const std::string& className, const std::string& method, AndroidType result);

  std::vector<AndroidCall> calls_;
  std::map<std::string, AndroidValue> methodAnswers_;
  std::map<std::pair<std::string, std::string>, AndroidValue> classAnswers_;
  std::map<std::pair<std::string, std::string>, AndroidValue> fields_;
  std::uint64_t nextId_ = 1;
  AndroidObject activity_;
};

}  // namespace vandrel
