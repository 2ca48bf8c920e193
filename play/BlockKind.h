#pragma once

namespace vandrel {

// What a moving object of a round is: the value of `BlockManager::kind`.
struct BlockKind {
  enum : int { Survivor = -1, Figure = 0, Grendo = 1 };
};

}  // namespace vandrel
