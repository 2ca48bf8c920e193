#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vandrel {

// A list of listeners on an interface element (click, end of edit, value changed). Listeners added by
// code stay with their element: a copy of the element (Instantiate) starts with none, so a clone never
// calls back into the original's owner. A listener removed during a call is not called any more; the
// event may be destroyed by one of its own listeners.
template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  UiEvent() : state_(std::make_shared<State>()) {}
  UiEvent(const UiEvent&) : UiEvent() {}
  UiEvent& operator=(const UiEvent&) { return *this; }
  ~UiEvent() { state_->alive = false; }

  ListenerId AddListener(Listener fn) {
    ListenerId id = ++state_->counter;
    state_->entries.push_back({id, std::make_shared<Listener>(std::move(fn))});
    return id;
  }
  void RemoveListener(ListenerId id) {
    auto& e = state_->entries;
    e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }), e.end());
  }
  void RemoveAllListeners() { state_->entries.clear(); }
  [[nodiscard]] std::size_t listenerCount() const noexcept { return state_->entries.size(); }

  void Invoke(Args... args) const {
    std::shared_ptr<State> state = state_;  // outlives the event if a listener destroys it
    std::vector<Entry> snapshot = state->entries;
    for (const Entry& entry : snapshot) {
      if (!state->alive) return;
      bool present = std::any_of(state->entries.begin(), state->entries.end(),
                                 [&](const Entry& x) { return x.id == entry.id; });
      if (present && *entry.fn) (*entry.fn)(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> fn;
  };
  struct State {
    std::vector<Entry> entries;
    ListenerId counter = 0;
    bool alive = true;
  };
  std::shared_ptr<State> state_;
};

}  // namespace vandrel
