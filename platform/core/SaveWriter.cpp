#include "platform/core/SaveWriter.h"

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace vandrel {

namespace {

using namespace std::chrono_literals;

struct Job {
  std::string path;
  std::string content;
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

  void Submit(const std::string& path, std::string content) {
    {
      std::unique_lock lock(mutex_);
      // Files handed over faster than a working disk takes them wait here, so the queue stays
      // short; a failing disk never holds the game up (its writes wait in the queue instead).
      done_.wait(lock, [&] { return queue_.size() < kMaxQueued || failing_; });
      // Only the last job may take the newer content: replacing one further ahead would let a
      // later file reach the disk before it.
      if (queue_.size() > (busy_ ? 1u : 0u) && queue_.back().path == path) {
        queue_.back().content = std::move(content);
      } else {
        queue_.push_back({path, std::move(content)});
      }
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  bool FlushAll() {
    std::unique_lock lock(mutex_);
    if (queue_.empty()) return true;
    const std::uint64_t failuresBefore = failures_;
    retryNow_ = true;
    wake_.notify_all();
    done_.wait(lock, [&] { return queue_.empty() || failures_ != failuresBefore; });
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

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;
      busy_ = true;
      const Job& job = queue_.front();
      lock.unlock();
      const bool ok = Files::WriteDurable(job.path, job.content.data(), job.content.size());
      lock.lock();
      busy_ = false;
      failing_ = !ok;
      if (ok) {
        queue_.pop_front();
        ++written_;
      } else {
        ++failures_;
        retryNow_ = false;
      }
      done_.notify_all();
      // A full or failing disk: wait a little, or until someone asks for the saves, and try again.
      if (!ok && !stop_) wake_.wait_for(lock, 1s, [&] { return stop_ || retryNow_; });
      if (!ok && stop_) return;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Job> queue_;
  std::thread thread_;
  static constexpr std::size_t kMaxQueued = 64;
  bool busy_ = false;  // the front job is being written
  bool failing_ = false;  // the last write failed
  bool stop_ = false;
  bool retryNow_ = false;
  std::uint64_t failures_ = 0;
  std::uint64_t written_ = 0;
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

void SaveWriter::Submit(const std::string& path, std::string content) { Shared().Submit(path, std::move(content)); }
bool SaveWriter::Flush() { return writer ? writer->FlushAll() : true; }
std::optional<std::string> SaveWriter::Pending(const std::string& path) {
  return writer ? writer->Pending(path) : std::nullopt;
}
bool SaveWriter::HasPending(const std::string& path) { return Pending(path).has_value(); }
std::uint64_t SaveWriter::WrittenCount() { return writer ? writer->written() : 0; }

}  // namespace vandrel
