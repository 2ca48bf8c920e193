#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vandrel {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine log. Lines go to stderr from the given level on, and to an optional sink (tests capture it).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Write(LogLevel level, std::string_view message);
  static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
  static void Info(std::string_view m) { Write(LogLevel::Info, m); }
  static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
  static void Error(std::string_view m) { Write(LogLevel::Error, m); }
  static void SetSink(Sink sink);
  static void SetConsoleLevel(LogLevel level);
};

}  // namespace vandrel
