#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace vandrel {

// The one-live-copy rule of manager components, for their wake: while another copy is the instance,
// this one's object is destroyed at once and the result is false (touch nothing of `self` after that);
// otherwise `self` becomes the instance and the result is true.
template <typename T>
bool ClaimInstance(Ref<T>& instance, T& self) {
  if (instance && instance.get() != &self) {
    Object::DestroyNow(self.gameObject());
    return false;
  }
  instance = &self;
  return true;
}

}  // namespace vandrel
