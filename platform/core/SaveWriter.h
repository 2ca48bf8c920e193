#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vandrel {

// The one background writer of saved files, so that no frame waits on a disk. Writes are done in
// the order they were handed over, each durable (synced, then renamed over the old file) before the
// next starts, so whatever moment the program is killed, the files on disk are the state after some
// prefix of the writes handed over. A newer content for the file at the back of the queue replaces
// the one waiting there (the newest snapshot wins). A write that fails stays at the front and is
// tried again, holding back every write after it; readers see the newest queued content meanwhile.
// Only when files come faster than a working disk takes them (dozens queued) does a hand-over wait.
class SaveWriter {
 public:
  static void Submit(const std::string& path, std::string content);
  // Waits until everything handed over is on disk; false when a write failed again on the way
  // (it stays queued).
  static bool Flush();
  // The newest content handed over for `path` and not on disk yet.
  [[nodiscard]] static std::optional<std::string> Pending(const std::string& path);
  [[nodiscard]] static bool HasPending(const std::string& path);
  // Writes done since the start (tests and benchmarks read progress with it).
  [[nodiscard]] static std::uint64_t WrittenCount();
};

}  // namespace vandrel
