/*
 * Answers Android calls from a table of records, one for each object made, keyed by the id inside
 * the handle the caller holds. Calls arrive as class and method names: the recognized ones fill in
 * an intent, wrap it in a chooser or start it, and starting leads to StartShare, which writes the
 * files. Records are not removed, so a handle's id stays valid as long as the bridge lives.
 */
#include "platform/desktop/DesktopAndroidBridge.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace vandrel {
namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kUri = "android.net.Uri";
constexpr const char* kApiAvailability = "com.google.android.gms.common.GoogleApiAvailability";
constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kFilePrefix = "file://";

std::string Text(const AndroidValue& v) {
  if (auto s = v.AsString()) return *s;
  return v.ToString();
}

}  // namespace

DesktopAndroidBridge::DesktopAndroidBridge(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

AndroidObject DesktopAndroidBridge::Make(Record record) {
  std::uint64_t id = nextId_++;
  // Copied before the record is moved into the map, because the handle still needs the class name.
  std::string cls = record.className;
  objects_.emplace(id, std::move(record));
  return MakeHandle(id, cls);
}

// Null for an id that is not in the table; ids count from 1, so 0 finds nothing. The pointer stays
// good while further objects are made, since std::map does not move its elements.
DesktopAndroidBridge::Record* DesktopAndroidBridge::Find(const AndroidObject& o) {
  auto it = objects_.find(o.id());
  return it == objects_.end() ? nullptr : &it->second;
}

AndroidObject DesktopAndroidBridge::CurrentActivity() {
  // Made on the first request and then kept, so later requests refer to the same record.
  if (!activity_) activity_ = Make(Record{kActivity, {}, {}, {}, {}, 0});
  return activity_;
}

AndroidObject DesktopAndroidBridge::NewObject(const std::string& className, const std::vector<AndroidValue>& args) {
  Record r;
  r.className = className;
  // Only an intent's first argument is kept, as its action; objects of other classes get a record
  // with nothing but their class name.
  if (className == kIntent && !args.empty()) r.action = Text(args[0]);
  if (className != kIntent) Log::Info("android: new " + className);
  return Make(std::move(r));
}

AndroidValue DesktopAndroidBridge::CallMethod(const AndroidObject& target, const std::string& method,
                                              AndroidType result, const std::vector<AndroidValue>& args) {
  Record* r = Find(target);
  if (!r) {
    Log::Warning("android: " + method + " on an unknown object");
    return {};
  }
  if (r->className == kIntent) {
    if (method == "setAction" && args.size() == 1) r->action = Text(args[0]);
    else if (method == "setType" && args.size() == 1) r->type = Text(args[0]);
    else if (method == "putExtra" && args.size() == 2) {
      const AndroidValue& v = args[1];
      std::string value = Text(v);
      // An object with a record is stored by its uri, not by its text form, so a parsed Uri passed
      // as an extra arrives in StartShare as the address it was made from.
      if (AndroidObject o = v.AsObject())
        if (Record* uri = Find(o)) value = uri->uri;
      // Putting the same key again replaces the earlier value.
      r->extras[Text(args[0])] = value;
    } else {
      Log::Info("android: Intent." + method + " ignored");
    }
    // Intent setters return the intent itself.
    return result == AndroidType::Object ? AndroidValue(target) : AndroidValue();
  }
  if (r->className == kActivity && method == "startActivity" && args.size() == 1) {
    Record* chooser = Find(args[0].AsObject());
    // A chooser refers to its intent by id, and 0 means the record is itself the intent to start.
    // If intent 2 was wrapped in chooser 3, starting 3 looks up record 2 and shares that.
    Record* intent = chooser ? (chooser->intent ? Find(MakeHandle(chooser->intent, kIntent)) : chooser) : nullptr;
    if (intent && intent->className == kIntent)
      StartShare(*intent);
    else
      Log::Warning("android: startActivity without an intent");
    return {};
  }
  // The same 0 that GetStaticField gives for SUCCESS, so comparing the two finds the services
  // available.
  if (r->className == kApiAvailability && method == "isGooglePlayServicesAvailable") return AndroidValue(0);
  Log::Info("android: " + r->className + "." + method + " not simulated");
  return {};
}

AndroidValue DesktopAndroidBridge::CallStaticMethod(const std::string& className, const std::string& method,
                                                    AndroidType /*result*/, const std::vector<AndroidValue>& args) {
  if (className == kUri && method == "parse" && args.size() == 1) {
    Record r;
    r.className = kUri;
    r.uri = Text(args[0]);
    return AndroidValue(Make(std::move(r)));
  }
  if (className == kIntent && method == "createChooser" && !args.empty()) {
    Record* intent = Find(args[0].AsObject());
    if (!intent) return {};
    Record r;
    r.className = kIntent;
    // Just the id is kept, so extras put into the intent after the chooser was made are still part
    // of the share.
    r.intent = args[0].AsObject().id();
    r.action = "android.intent.action.CHOOSER";
    return AndroidValue(Make(std::move(r)));
  }
  if (className == kApiAvailability && method == "getInstance") return AndroidValue(Make(Record{kApiAvailability, {}, {}, {}, {}, 0}));
  Log::Info("android: " + className + "." + method + " not simulated");
  return {};
}

AndroidValue DesktopAndroidBridge::GetStaticField(const std::string& className, const std::string& field,
                                                  AndroidType /*type*/) {
  if (className == kIntent) {
    if (field == "ACTION_SEND") return AndroidValue("android.intent.action.SEND");
    // StartShare looks the extras up by these same strings, so a change to either must be made in
    // both places.
    if (field == "EXTRA_STREAM") return AndroidValue("android.intent.extra.STREAM");
    if (field == "EXTRA_TEXT") return AndroidValue("android.intent.extra.TEXT");
  }
  if (className == kApiAvailability && field == "SUCCESS") return AndroidValue(0);
  Log::Info("android: field " + className + "." + field + " not simulated");
  return {};
}

// Only a folder that cannot be created ends the share early and leaves it out of shares_. A failed
// write or an unreadable picture is logged, and the share is still recorded.
void DesktopAndroidBridge::StartShare(const Record& intent) {
  Share s;
  s.type = intent.type;
  auto text = intent.extras.find("android.intent.extra.TEXT");
  if (text != intent.extras.end()) s.text = text->second;
  std::string folder = Files::Join(dataFolder_, "Shared");
  if (!Files::CreateDirectories(folder)) {
    Log::Error("share: cannot create " + folder);
    return;
  }
  // Numbered by the shares this bridge has recorded so far: after two of them, the next files are
  // named share_3.
  std::string base = Files::Join(folder, "share_" + std::to_string(shares_.size() + 1));
  s.textFile = base + ".txt";
  if (!Files::WriteText(s.textFile, s.text + "\n")) Log::Error("share: cannot write " + s.textFile);
  auto stream = intent.extras.find("android.intent.extra.STREAM");
  if (stream != intent.extras.end()) {
    std::string path = stream->second;
    if (path.rfind(kFilePrefix, 0) == 0) path = path.substr(std::string(kFilePrefix).size());
    if (auto bytes = Files::ReadBytes(path)) {
      s.pictureFile = base + ".png";
      if (!Files::WriteBytes(s.pictureFile, *bytes)) Log::Error("share: cannot write " + s.pictureFile);
    } else {
      Log::Warning("share: the picture " + path + " cannot be read");
    }
  }
  Log::Info("share (" + s.type + "): \"" + s.text + "\" written to " + s.textFile +
            (s.pictureFile.empty() ? std::string() : " with the picture " + s.pictureFile));
  shares_.push_back(std::move(s));
}

}  // namespace vandrel
