/*
 * Prints messages at or above the console level to stderr and hands every message, whatever its
 * level, to the sink if one is set. One mutex covers both outputs and both settings.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace vandrel {

namespace {
// A function-local static is built on first use, so logging also works during static
// initialisation.
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& ConsoleLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  // The receive thread logs too, so the sink and stderr are guarded.
  std::lock_guard<std::mutex> guard(LogMutex());
  if (level >= ConsoleLevel()) {
    // A string_view need not end in a null byte, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  }
  // The sink runs with the mutex held and must not call Log itself, as std::mutex is not
  // recursive.
  if (CurrentSink()) CurrentSink()(level, message);
}

void Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> guard(LogMutex());
  CurrentSink() = std::move(sink);
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard<std::mutex> guard(LogMutex());
  ConsoleLevel() = level;
}

}  // namespace vandrel
