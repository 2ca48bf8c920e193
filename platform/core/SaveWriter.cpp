#include "platform/core/SaveWriter.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace vandrel {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A failing write is tried this many times, this far apart, before it waits for the next save of
// its file: enough for a disk that is busy for a moment, short enough that a quit stays quick.
constexpr int kTries = 3;
constexpr auto kRetryPause = 100ms;
// A file written again this soon after its last write waits out the rest, so that the newer
// snapshots handed over meanwhile land as one write: a save that comes alone is written at once,
// a burst (a headless round lifting the record every few frames) costs a write per pause.
constexpr auto kGatherPause = 20ms;

struct Job {
  std::string path;
  std::string content;
  std::vector<std::string> after;  // files whose earlier writes must land first
  int failures = 0;                // failed tries since the content or the last Flush came
  Clock::time_point nextTry{};

  [[nodiscard]] bool parked() const noexcept { return failures >= kTries; }
  [[nodiscard]] bool follows(const std::string& other) const {
    return other == path || std::find(after.begin(), after.end(), other) != after.end();
  }
};

class Writer {
 public:
  const pid_t owner = getpid();

  ~Writer() {
    (void)FlushAll();
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Submit(const std::string& path, std::string content, std::vector<std::string> after) {
    {
      std::unique_lock lock(mutex_);
      // Files handed over faster than a working disk takes them wait here, so the queue stays
      // short; a failing disk never holds the game up (its writes wait in the queue instead).
      done_.wait(lock, [&] { return queue_.size() < kMaxQueued || AnyFailing(); });
      Job* merged = MergeTarget(path, after);
      if (merged) {
        merged->content = std::move(content);
        for (auto& file : after)
          if (!merged->follows(file)) merged->after.push_back(std::move(file));
      } else {
        queue_.push_back({path, std::move(content), std::move(after)});
      }
      // The next save of a file that failed tries it again.
      for (Job& job : queue_)
        if (job.path == path && &job != busy_) job.failures = 0;
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  bool FlushAll() {
    std::unique_lock lock(mutex_);
    ++flushing_;
    if (!queue_.empty()) {
      // A write left after its tries gets one more now.
      for (Job& job : queue_)
        if (job.parked()) {
          job.failures = kTries - 1;
          job.nextTry = {};
        }
      wake_.notify_all();
      done_.wait(lock, [&] { return queue_.empty() || (busy_ == nullptr && !AnyRunnable()); });
    }
    --flushing_;
    // No write runs now, and none starts while the lock is held: the spares go.
    for (const auto& [path, spare] : spares_) Files::RemoveSpare(path, spare);
    spares_.clear();
    return queue_.empty();
  }

  std::optional<std::string> Pending(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
      if (it->path == path) return it->content;
    return std::nullopt;
  }

  std::uint64_t written() {
    std::lock_guard lock(mutex_);
    return written_;
  }
  std::uint64_t failed() {
    std::lock_guard lock(mutex_);
    return failed_;
  }

 private:
  // The waiting job of `path` that a new content with `after` may replace: the last one of that
  // file, when nothing behind it must land between the two (a write the new content must follow,
  // or one that must follow this file's earlier content).
  Job* MergeTarget(const std::string& path, const std::vector<std::string>& after) {
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
      if (it->path == path) return &*it == busy_ ? nullptr : &*it;
      if (it->follows(path)) return nullptr;
      if (std::find(after.begin(), after.end(), it->path) != after.end()) return nullptr;
    }
    return nullptr;
  }

  // No earlier job holds this one back.
  [[nodiscard]] bool Ready(std::list<Job>::const_iterator job) const {
    for (auto it = queue_.begin(); it != job; ++it)
      if (job->follows(it->path)) return false;
    return true;
  }

  [[nodiscard]] bool AnyRunnable() const {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
      if (!it->parked() && Ready(it)) return true;
    return false;
  }

  [[nodiscard]] bool AnyFailing() const {
    return std::any_of(queue_.begin(), queue_.end(), [](const Job& j) { return j.failures > 0; });
  }

  // The first job that may be written now, or when the earliest may be tried again. A job that
  // gathers newer snapshots holds back the ones behind it too, so the order handed over holds.
  std::list<Job>::iterator Next(Clock::time_point now, std::optional<Clock::time_point>& wakeAt) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
      if (it->parked() || !Ready(it)) continue;
      if (flushing_ == 0) {
        if (auto last = lastWrite_.find(it->path); last != lastWrite_.end() && now < last->second + kGatherPause) {
          if (!wakeAt || last->second + kGatherPause < *wakeAt) wakeAt = last->second + kGatherPause;
          break;
        }
      }
      if (it->nextTry <= now) return it;
      if (!wakeAt || it->nextTry < *wakeAt) wakeAt = it->nextTry;
    }
    return queue_.end();
  }

  void Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      std::optional<Clock::time_point> wakeAt;
      const auto job = Next(Clock::now(), wakeAt);
      if (job == queue_.end()) {
        if (wakeAt)
          wake_.wait_until(lock, *wakeAt);
        else
          wake_.wait(lock);
        continue;
      }
      busy_ = &*job;
      std::string spare;
      if (auto kept = spares_.find(job->path); kept != spares_.end()) {
        spare = std::move(kept->second);
        spares_.erase(kept);
      }
      lock.unlock();
      std::string error;
      const bool ok = Files::WriteDurable(job->path, job->content.data(), job->content.size(), &error, &spare);
      lock.lock();
      busy_ = nullptr;
      if (!spare.empty()) spares_[job->path] = std::move(spare);
      if (ok) {
        lastWrite_[job->path] = Clock::now();
        if (reported_.erase(job->path) > 0) Log::Info("saved " + job->path + " again");
        queue_.erase(job);
        ++written_;
      } else {
        ++failed_;
        ++job->failures;
        job->nextTry = Clock::now() + kRetryPause;
        // Once per file until it is written again: a failing disk must not flood the log.
        if (reported_.insert(job->path).second)
          Log::Error("cannot write " + job->path + ": " + error +
                     "; the other files are still saved, and it is tried again at its next save");
      }
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::list<Job> queue_;  // in the order handed over; a job keeps its place while it is written
  std::thread thread_;
  static constexpr std::size_t kMaxQueued = 64;
  const Job* busy_ = nullptr;  // the job being written
  std::set<std::string> reported_;  // files whose failure is in the log and not yet mended
  // Per file, the temporary file holding its content before the last write, which the next write
  // fills (no file made or freed per write); removed at every Flush.
  std::map<std::string, std::string> spares_;
  std::map<std::string, Clock::time_point> lastWrite_;  // when each file last reached the disk
  int flushing_ = 0;  // Flushes waiting: nothing gathers then
  bool stop_ = false;
  std::uint64_t written_ = 0;
  std::uint64_t failed_ = 0;
};

Writer* writer = nullptr;

// A forked child has no writer thread: it starts one of its own, and the parent's is left alone.
void ForgetInChild() { writer = nullptr; }

Writer& Shared() {
  // At the program's end, what is still queued is written by the writer's destructor.
  static struct Owner {
    Owner() { pthread_atfork(nullptr, nullptr, ForgetInChild); }
    ~Owner() {
      if (writer && writer->owner == getpid()) delete writer;
      writer = nullptr;
    }
  } owner;
  if (!writer) writer = new Writer();
  return *writer;
}

}  // namespace

void SaveWriter::Submit(const std::string& path, std::string content, std::vector<std::string> after) {
  Shared().Submit(path, std::move(content), std::move(after));
}
bool SaveWriter::Flush() { return writer ? writer->FlushAll() : true; }
std::optional<std::string> SaveWriter::Pending(const std::string& path) {
  return writer ? writer->Pending(path) : std::nullopt;
}
bool SaveWriter::HasPending(const std::string& path) { return Pending(path).has_value(); }
std::uint64_t SaveWriter::WrittenCount() { return writer ? writer->written() : 0; }
std::uint64_t SaveWriter::FailedCount() { return writer ? writer->failed() : 0; }

}  // namespace vandrel
