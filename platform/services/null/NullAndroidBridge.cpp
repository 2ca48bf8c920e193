/*
 * Turns each bridge call into an AndroidCall, logs its text and hands back an inert result.
 * Constructor, method and activity calls go through Answer, which makes handles from one running
 * id counter, while static fields are logged separately and have no value.
 */
#include "platform/services/null/NullAndroidBridge.h"

#include "platform/core/Log.h"

namespace vandrel {

// Logs before it looks at the result type, so calls without an answer show up too. `objectClass`
// names the class of the handle: for a method this is the target's class, since the real return
// class is not known here.
AndroidValue NullAndroidBridge::Answer(const AndroidCall& call, const std::string& objectClass) {
  Log::Info("Android bridge (none): " + call.ToString());
  if (call.result != AndroidType::Object) return {};
  return MakeHandle(nextId_++, objectClass);
}

AndroidObject NullAndroidBridge::NewObject(const std::string& className, const std::vector<AndroidValue>& args) {
  AndroidCall call{AndroidCallKind::New, className, 0, {}, AndroidType::Object, args};
  return Answer(call, className).AsObject();
}

AndroidValue NullAndroidBridge::CallMethod(const AndroidObject& target, const std::string& method, AndroidType result,
                                           const std::vector<AndroidValue>& args) {
  AndroidCall call{AndroidCallKind::Method, target.className(), target.id(), method, result, args};
  return Answer(call, target.className());
}

AndroidValue NullAndroidBridge::CallStaticMethod(const std::string& className, const std::string& method,
                                                 AndroidType result, const std::vector<AndroidValue>& args) {
  AndroidCall call{AndroidCallKind::StaticMethod, className, 0, method, result, args};
  return Answer(call, className);
}

// Does not use Answer, because that would make a handle for a field of type Object; here such a
// field is absent like the rest.
AndroidValue NullAndroidBridge::GetStaticField(const std::string& className, const std::string& field,
                                               AndroidType type) {
  AndroidCall call{AndroidCallKind::StaticField, className, 0, field, type, {}};
  Log::Info("Android bridge (none): " + call.ToString());
  return {};
}

// Makes a new handle for each request, so two calls give different ids.
AndroidObject NullAndroidBridge::CurrentActivity() {
  AndroidCall call{AndroidCallKind::CurrentActivity, "android.app.Activity", 0, {}, AndroidType::Object, {}};
  return Answer(call, "android.app.Activity").AsObject();
}

}  // namespace vandrel
