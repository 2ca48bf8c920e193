/*
 * Keeps a log of bridge calls and answers them from scripted tables. Each override appends an
 * AndroidCall to calls_ first, and only then takes its result from Respond, from fields_ or from a
 * new handle, so a call is on record whatever its answer turns out to be. Scripted and returned
 * objects draw their ids from one counter, so the order in which a test makes handles decides the
 * ids it sees.
 */
#include "platform/services/fakes/FakeAndroidBridge.h"

namespace vandrel {

FakeAndroidBridge::FakeAndroidBridge() {
  SetStaticField("android.content.Intent", "ACTION_SEND", "android.intent.action.SEND");
  SetStaticField("android.content.Intent", "EXTRA_STREAM", "android.intent.extra.STREAM");
  SetStaticField("android.content.Intent", "EXTRA_TEXT", "android.intent.extra.TEXT");
}

// An answer stays in force for later calls too; scripting the same method again replaces it.
void FakeAndroidBridge::Answer(std::string method, AndroidValue value) {
  methodAnswers_[std::move(method)] = std::move(value);
}

void FakeAndroidBridge::Answer(std::string className, std::string method, AndroidValue value) {
  classAnswers_[{std::move(className), std::move(method)}] = std::move(value);
}

void FakeAndroidBridge::SetStaticField(std::string className, std::string field, AndroidValue value) {
  fields_[{std::move(className), std::move(field)}] = std::move(value);
}

// Ids count up from 1, which keeps them apart from the 0 that stands in the id position when a
// constructor, static call or static field is recorded.
AndroidObject FakeAndroidBridge::MakeObject(const std::string& className) { return MakeHandle(nextId_++, className); }

std::vector<std::string> FakeAndroidBridge::Transcript() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const auto& call : calls_) out.push_back(call.ToString());
  return out;
}

// The answer for a class is looked up before the one for any class. After Answer("m", a) and
// Answer("C", "m", b), a call of m on C gives b and on another class gives a. A scripted value is
// returned as it stands, without being compared with `result`.
AndroidValue FakeAndroidBridge::Respond(const std::string& className, const std::string& method, AndroidType result) {
  if (auto it = classAnswers_.find({className, method}); it != classAnswers_.end()) return it->second;
  if (auto it = methodAnswers_.find(method); it != methodAnswers_.end()) return it->second;
  if (result == AndroidType::Object) return MakeObject(className);
  return {};
}

AndroidObject FakeAndroidBridge::NewObject(const std::string& className, const std::vector<AndroidValue>& args) {
  calls_.push_back({AndroidCallKind::New, className, 0, {}, AndroidType::Object, args});
  return MakeObject(className);
}

// Scripts are matched by the class name the target handle carries, as an exact string, so an
// answer scripted for a base class does not apply to a handle of a derived one.
AndroidValue FakeAndroidBridge::CallMethod(const AndroidObject& target, const std::string& method, AndroidType result,
                                           const std::vector<AndroidValue>& args) {
  calls_.push_back({AndroidCallKind::Method, target.className(), target.id(), method, result, args});
  return Respond(target.className(), method, result);
}

AndroidValue FakeAndroidBridge::CallStaticMethod(const std::string& className, const std::string& method,
                                                 AndroidType result, const std::vector<AndroidValue>& args) {
  calls_.push_back({AndroidCallKind::StaticMethod, className, 0, method, result, args});
  return Respond(className, method, result);
}

AndroidValue FakeAndroidBridge::GetStaticField(const std::string& className, const std::string& field,
                                               AndroidType type) {
  calls_.push_back({AndroidCallKind::StaticField, className, 0, field, type, {}});
  if (auto it = fields_.find({className, field}); it != fields_.end()) return it->second;
  return {};
}

// The request is recorded each time, but the handle is made once and kept, so repeated calls give
// the same id. ClearCalls leaves it in place.
AndroidObject FakeAndroidBridge::CurrentActivity() {
  calls_.push_back({AndroidCallKind::CurrentActivity, kActivityClass, 0, {}, AndroidType::Object, {}});
  if (activity_.isNull()) activity_ = MakeObject(kActivityClass);
  return activity_;
}

}  // namespace vandrel
