#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace vandrel {

// A FIFO that keeps at most `capacity` entries: a push onto a full queue drops the oldest, so a
// flood from the network can only cost a fixed amount of memory.
template <typename T>
class BoundedQueue {
 public:
  explicit BoundedQueue(std::size_t capacity = 256) : capacity_(capacity == 0 ? 1 : capacity) {}

  // Returns true when the queue was full and its oldest entry went.
  bool Push(T value) {
    const bool full = items_.size() >= capacity_;
    if (full) items_.pop_front();
    items_.push_back(std::move(value));
    return full;
  }
  // Everything queued, oldest first; the queue is left empty.
  [[nodiscard]] std::deque<T> TakeAll() { return std::exchange(items_, {}); }

  [[nodiscard]] std::size_t size() const noexcept { return items_.size(); }
  [[nodiscard]] bool empty() const noexcept { return items_.empty(); }
  [[nodiscard]] std::size_t capacity() const noexcept { return capacity_; }
  void clear() noexcept { items_.clear(); }

 private:
  std::size_t capacity_;
  std::deque<T> items_;
};

}  // namespace vandrel
