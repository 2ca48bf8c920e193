#include "platform/services/AndroidBridge.h"

#include "platform/core/Log.h"

namespace vandrel {

// ---- AndroidObject -------------------------------------------------------------------------------

AndroidValue AndroidObject::Invoke(const std::string& method, AndroidType result, std::vector<AndroidValue> args) const {
  if (isNull()) {
    Log::Warning("Android call " + method + " on a null object");
    return {};
  }
  std::shared_ptr<AndroidBridge> bridge = bridge_.lock();
  if (!bridge) {
    Log::Warning("Android call " + method + " on " + className_ + ": its bridge is gone");
    return {};
  }
  return bridge->CallMethod(*this, method, result, args);
}

bool operator==(const AndroidObject& a, const AndroidObject& b) noexcept {
  if (a.id_ != b.id_) return false;
  if (a.id_ == 0) return true;  // all null handles are alike
  return !a.bridge_.owner_before(b.bridge_) && !b.bridge_.owner_before(a.bridge_);
}

// ---- AndroidValue --------------------------------------------------------------------------------

AndroidValue::AndroidValue(const char* v) {
  if (v) value_ = std::string(v);
}

AndroidValue::AndroidValue(AndroidObject v) {
  if (!v.isNull()) value_ = std::move(v);
}

AndroidValue::AndroidValue(const std::optional<std::string>& v) {
  if (v) value_ = *v;
}

AndroidValue::AndroidValue(std::optional<int> v) {
  if (v) value_ = *v;
}

AndroidValue::AndroidValue(std::optional<bool> v) {
  if (v) value_ = *v;
}

AndroidType AndroidValue::type() const noexcept {
  switch (value_.index()) {
    case 1: return AndroidType::Bool;
    case 2: return AndroidType::Int;
    case 3: return AndroidType::String;
    case 4: return AndroidType::Object;
    default: return AndroidType::Void;
  }
}

std::optional<bool> AndroidValue::AsBool() const {
  if (const bool* v = std::get_if<bool>(&value_)) return *v;
  return std::nullopt;
}

std::optional<int> AndroidValue::AsInt() const {
  if (const int* v = std::get_if<int>(&value_)) return *v;
  return std::nullopt;
}

std::optional<std::string> AndroidValue::AsString() const {
  if (const std::string* v = std::get_if<std::string>(&value_)) return *v;
  return std::nullopt;
}

AndroidObject AndroidValue::AsObject() const {
  if (const AndroidObject* v = std::get_if<AndroidObject>(&value_)) return *v;
  return {};
}

std::string AndroidValue::ToString() const {
  if (const bool* b = std::get_if<bool>(&value_)) return *b ? "true" : "false";
  if (const int* i = std::get_if<int>(&value_)) return std::to_string(*i);
  if (const std::string* s = std::get_if<std::string>(&value_)) {
    std::string out = "\"";
    for (char c : *s) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  }
  if (const AndroidObject* o = std::get_if<AndroidObject>(&value_)) return o->className() + "#" + std::to_string(o->id());
  return "null";
}

// ---- AndroidClass --------------------------------------------------------------------------------

AndroidValue AndroidClass::InvokeStatic(const std::string& method, AndroidType result,
                                        std::vector<AndroidValue> args) const {
  std::shared_ptr<AndroidBridge> bridge = bridge_.lock();
  if (!bridge) {
    Log::Warning("Android static call " + name_ + "." + method + ": no bridge");
    return {};
  }
  return bridge->CallStaticMethod(name_, method, result, args);
}

AndroidValue AndroidClass::GetStatic(const std::string& field, AndroidType type) const {
  std::shared_ptr<AndroidBridge> bridge = bridge_.lock();
  if (!bridge) {
    Log::Warning("Android static field " + name_ + "." + field + ": no bridge");
    return {};
  }
  return bridge->GetStaticField(name_, field, type);
}

std::optional<std::string> AndroidClass::GetStaticString(const std::string& field) const {
  return GetStatic(field, AndroidType::String).AsString();
}

std::optional<int> AndroidClass::GetStaticInt(const std::string& field) const {
  return GetStatic(field, AndroidType::Int).AsInt();
}

std::optional<bool> AndroidClass::GetStaticBool(const std::string& field) const {
  return GetStatic(field, AndroidType::Bool).AsBool();
}

AndroidObject AndroidClass::GetStaticObject(const std::string& field) const {
  return GetStatic(field, AndroidType::Object).AsObject();
}

// ---- AndroidCall ---------------------------------------------------------------------------------

std::string AndroidCall::ToString() const {
  auto argList = [this] {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i > 0) out += ", ";
      out += args[i].ToString();
    }
    return out + ")";
  };
  switch (kind) {
    case AndroidCallKind::New: return "new " + className + argList();
    case AndroidCallKind::Method: return className + "#" + std::to_string(targetId) + "." + member + argList();
    case AndroidCallKind::StaticMethod: return className + "." + member + argList();
    case AndroidCallKind::StaticField: return className + "." + member;
    case AndroidCallKind::CurrentActivity: return "currentActivity";
  }
  return {};
}

// ---- AndroidBridge -------------------------------------------------------------------------------

AndroidClass AndroidBridge::Class(std::string className) { return AndroidClass(Self(), std::move(className)); }

AndroidObject AndroidBridge::MakeHandle(std::uint64_t id, std::string className) {
  return AndroidObject(Self(), id, std::move(className));
}

std::weak_ptr<AndroidBridge> AndroidBridge::Self() {
  std::shared_ptr<PlatformService> self = weak_from_this().lock();
  return std::static_pointer_cast<AndroidBridge>(self);
}

}  // namespace vandrel
