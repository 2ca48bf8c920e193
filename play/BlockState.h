#pragma once

namespace vandrel {

// Phase of a moving object: the value of `BlockManager::state`. Figures and grendos count apart, so
// 0 is Slide for a figure and SwimIn for a grendo.
struct BlockState {
  enum : int {
    // figures
    Slide = 0,
    Queued = 1,
    StandUp = 10,
    Rise = 11,
    Turn = 12,
    Run = 13,
    // grendos
    SwimIn = 0,
    AttackPose = 3,
    WaitAtGoal = 4,
    Leave = 5,
  };
};

}  // namespace vandrel
