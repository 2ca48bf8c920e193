#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vandrel {

// The one background writer of saved files, so that no frame waits on a disk. Each write is durable
// (synced, then renamed over the old file). Writes of one file land in the order they were handed
// over, and a write handed over with `after` files lands only once the writes of those files handed
// over before it are on disk (the level progress file after the preferences holding its pending
// hash, and the hash after the file); as long as nothing fails, all writes land in the order they
// were handed over. A newer content for a file replaces the one still waiting when no write that
// must keep its place lies between them (the newest snapshot wins). A file is written at most once
// every 20 ms: a save that comes alone goes at once, a burst lands as one write per pause, and a
// Flush waits for nothing.
// A write that fails is tried again a few times with a pause, reported once in the log, then left
// until the next save of that file or the next Flush; it holds back only the writes that must follow
// it, and readers see the newest queued content meanwhile. Only when files come faster than a
// working disk takes them (dozens queued) does a hand-over wait.
// Between Flushes a file written again keeps its previous content as one temporary file, which the
// next write fills and trades names with (no file made or freed per write); Flush removes them, and
// the next start removes one that a kill left.
class SaveWriter {
 public:
  static void Submit(const std::string& path, std::string content, std::vector<std::string> after = {});
  // Waits until everything handed over is on disk, giving a write that failed one more try; false
  // when a write failed again on the way (it stays queued, and so do the writes that must follow it).
  static bool Flush();
  // The newest content handed over for `path` and not on disk yet.
  [[nodiscard]] static std::optional<std::string> Pending(const std::string& path);
  [[nodiscard]] static bool HasPending(const std::string& path);
  // Writes done since the start (tests and benchmarks read progress with it).
  [[nodiscard]] static std::uint64_t WrittenCount();
  // Write attempts that failed since the start.
  [[nodiscard]] static std::uint64_t FailedCount();
};

}  // namespace vandrel
