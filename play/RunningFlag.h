#pragma once

#include "platform/core/Ref.h"

namespace vandrel {

// Held by a coroutine task: clears its owner's running flag however the task ends, also when it is
// stopped while it waits (the frame is destroyed then). A destroyed owner is left alone.
template <typename T>
struct RunningFlag {
  Ref<T> owner;
  bool T::*flag;

  ~RunningFlag() {
    if (T* o = owner.get()) o->*flag = false;
  }
};

}  // namespace vandrel
