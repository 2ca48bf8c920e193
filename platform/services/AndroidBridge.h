#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/PlatformService.h"

namespace vandrel {

class AndroidBridge;
class AndroidValue;

// What a call returns or a field holds. A bridge needs it to pick the method's signature.
enum class AndroidType { Void, Bool, Int, String, Object };

// A handle to an object on the Android side, given out by a bridge. The default handle is null.
// Calls on a handle go to the bridge that made it; once that bridge is gone they do nothing.
class AndroidObject {
 public:
  AndroidObject() = default;

  [[nodiscard]] bool isNull() const noexcept { return id_ == 0; }
  explicit operator bool() const noexcept { return id_ != 0; }
  [[nodiscard]] std::uint64_t id() const noexcept { return id_; }
  [[nodiscard]] const std::string& className() const noexcept { return className_; }

  // Typed calls, one per return type; arguments are anything an AndroidValue takes.
  template <typename... Args>
  void Call(const std::string& method, Args&&... args) const;
  template <typename... Args>
  AndroidObject CallObject(const std::string& method, Args&&... args) const;
  template <typename... Args>
  [[nodiscard]] std::optional<int> CallInt(const std::string& method, Args&&... args) const;
  template <typename... Args>
  [[nodiscard]] std::optional<bool> CallBool(const std::string& method, Args&&... args) const;
  template <typename... Args>
  [[nodiscard]] std::optional<std::string> CallString(const std::string& method, Args&&... args) const;

  // The untyped form the typed calls go through. A call on a null handle is logged and returns null.
  AndroidValue Invoke(const std::string& method, AndroidType result, std::vector<AndroidValue> args) const;

  friend bool operator==(const AndroidObject& a, const AndroidObject& b) noexcept;

 private:
  friend class AndroidBridge;
  AndroidObject(std::weak_ptr<AndroidBridge> bridge, std::uint64_t id, std::string className)
      : bridge_(std::move(bridge)), id_(id), className_(std::move(className)) {}

  std::weak_ptr<AndroidBridge> bridge_;
  std::uint64_t id_ = 0;
  std::string className_;
};

// An argument or a result of a bridge call: null, bool, int, string or object handle.
// The constructors are implicit so that call sites read like the Java calls they stand for.
class AndroidValue {
 public:
  AndroidValue() = default;
  AndroidValue(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  AndroidValue(bool v) : value_(v) {}  // NOLINT(google-explicit-constructor)
  AndroidValue(int v) : value_(v) {}  // NOLINT(google-explicit-constructor)
  AndroidValue(const char* v);  // NOLINT(google-explicit-constructor)
  AndroidValue(std::string v) : value_(std::move(v)) {}  // NOLINT(google-explicit-constructor)
  // A null handle makes a null value.
  AndroidValue(AndroidObject v);  // NOLINT(google-explicit-constructor)
  // An absent optional makes a null value, as a Java null would be passed on.
  AndroidValue(const std::optional<std::string>& v);  // NOLINT(google-explicit-constructor)
  AndroidValue(std::optional<int> v);  // NOLINT(google-explicit-constructor)
  AndroidValue(std::optional<bool> v);  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool isNull() const noexcept { return std::holds_alternative<std::monostate>(value_); }
  // Void for null.
  [[nodiscard]] AndroidType type() const noexcept;
  [[nodiscard]] std::optional<bool> AsBool() const;
  [[nodiscard]] std::optional<int> AsInt() const;
  [[nodiscard]] std::optional<std::string> AsString() const;
  // The null handle when the value is not an object.
  [[nodiscard]] AndroidObject AsObject() const;
  // null, true, 42, "text" (quoted, with \" and \\), or className#id.
  [[nodiscard]] std::string ToString() const;

  friend bool operator==(const AndroidValue& a, const AndroidValue& b) { return a.value_ == b.value_; }

 private:
  std::variant<std::monostate, bool, int, std::string, AndroidObject> value_;
};

// A class on the Android side, for its static methods and fields.
class AndroidClass {
 public:
  AndroidClass() = default;
  [[nodiscard]] const std::string& name() const noexcept { return name_; }

  template <typename... Args>
  void CallStatic(const std::string& method, Args&&... args) const;
  template <typename... Args>
  AndroidObject CallStaticObject(const std::string& method, Args&&... args) const;
  template <typename... Args>
  [[nodiscard]] std::optional<int> CallStaticInt(const std::string& method, Args&&... args) const;
  template <typename... Args>
  [[nodiscard]] std::optional<bool> CallStaticBool(const std::string& method, Args&&... args) const;
  template <typename... Args>
  [[nodiscard]] std::optional<std::string> CallStaticString(const std::string& method, Args&&... args) const;

  [[nodiscard]] std::optional<std::string> GetStaticString(const std::string& field) const;
  [[nodiscard]] std::optional<int> GetStaticInt(const std::string& field) const;
  [[nodiscard]] std::optional<bool> GetStaticBool(const std::string& field) const;
  [[nodiscard]] AndroidObject GetStaticObject(const std::string& field) const;

  // The untyped forms.
  AndroidValue InvokeStatic(const std::string& method, AndroidType result, std::vector<AndroidValue> args) const;
  [[nodiscard]] AndroidValue GetStatic(const std::string& field, AndroidType type) const;

 private:
  friend class AndroidBridge;
  AndroidClass(std::weak_ptr<AndroidBridge> bridge, std::string name)
      : bridge_(std::move(bridge)), name_(std::move(name)) {}

  std::weak_ptr<AndroidBridge> bridge_;
  std::string name_;
};

// One call through a bridge, as fakes record it and the null bridge logs it.
enum class AndroidCallKind { New, Method, StaticMethod, StaticField, CurrentActivity };
struct AndroidCall {
  AndroidCallKind kind = AndroidCallKind::New;
  std::string className;  // the class made or called; for a method, the target's class
  std::uint64_t targetId = 0;  // the object a method was called on
  std::string member;  // method or field name
  AndroidType result = AndroidType::Void;
  std::vector<AndroidValue> args;

  // new android.content.Intent() | android.content.Intent#1.setType("text/plain") |
  // android.net.Uri.parse("file:///x") | android.content.Intent.EXTRA_TEXT | currentActivity
  [[nodiscard]] std::string ToString() const;
};

// Calls into the Android runtime: make objects, call methods and static methods, read static
// fields, and reach the app's current activity. Main thread only.
class AndroidBridge : public PlatformService {
 public:
  [[nodiscard]] AndroidClass Class(std::string className);
  // new className(args...)
  template <typename... Args>
  AndroidObject New(const std::string& className, Args&&... args) {
    return NewObject(className, std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...});
  }

  // What an implementation provides. A result of another type than asked for reads as absent in
  // the typed calls.
  virtual AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& args) = 0;
  virtual AndroidValue CallMethod(const AndroidObject& target, const std::string& method, AndroidType result,
                                  const std::vector<AndroidValue>& args) = 0;
  virtual AndroidValue CallStaticMethod(const std::string& className, const std::string& method,
                                        AndroidType result, const std::vector<AndroidValue>& args) = 0;
  virtual AndroidValue GetStaticField(const std::string& className, const std::string& field, AndroidType type) = 0;
  [[nodiscard]] virtual AndroidObject CurrentActivity() = 0;

 protected:
  // A handle for an object of this bridge (id above 0). Handles work once the bridge is held by a
  // std::shared_ptr.
  [[nodiscard]] AndroidObject MakeHandle(std::uint64_t id, std::string className);

 private:
  [[nodiscard]] std::weak_ptr<AndroidBridge> Self();
};

// ---- typed call helpers ----------------------------------------------------------------------

template <typename... Args>
void AndroidObject::Call(const std::string& method, Args&&... args) const {
  (void)Invoke(method, AndroidType::Void, std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...});
}
template <typename... Args>
AndroidObject AndroidObject::CallObject(const std::string& method, Args&&... args) const {
  return Invoke(method, AndroidType::Object, std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...})
      .AsObject();
}
template <typename... Args>
std::optional<int> AndroidObject::CallInt(const std::string& method, Args&&... args) const {
  return Invoke(method, AndroidType::Int, std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...})
      .AsInt();
}
template <typename... Args>
std::optional<bool> AndroidObject::CallBool(const std::string& method, Args&&... args) const {
  return Invoke(method, AndroidType::Bool, std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...})
      .AsBool();
}
template <typename... Args>
std::optional<std::string> AndroidObject::CallString(const std::string& method, Args&&... args) const {
  return Invoke(method, AndroidType::String, std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...})
      .AsString();
}

template <typename... Args>
void AndroidClass::CallStatic(const std::string& method, Args&&... args) const {
  (void)InvokeStatic(method, AndroidType::Void, std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...});
}
template <typename... Args>
AndroidObject AndroidClass::CallStaticObject(const std::string& method, Args&&... args) const {
  return InvokeStatic(method, AndroidType::Object,
                      std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...})
      .AsObject();
}
template <typename... Args>
std::optional<int> AndroidClass::CallStaticInt(const std::string& method, Args&&... args) const {
  return InvokeStatic(method, AndroidType::Int, std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...})
      .AsInt();
}
template <typename... Args>
std::optional<bool> AndroidClass::CallStaticBool(const std::string& method, Args&&... args) const {
  return InvokeStatic(method, AndroidType::Bool, std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...})
      .AsBool();
}
template <typename... Args>
std::optional<std::string> AndroidClass::CallStaticString(const std::string& method, Args&&... args) const {
  return InvokeStatic(method, AndroidType::String,
                      std::vector<AndroidValue>{AndroidValue(std::forward<Args>(args))...})
      .AsString();
}

}  // namespace vandrel
