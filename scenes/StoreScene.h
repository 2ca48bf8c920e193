#pragma once

namespace vandrel {

// "StoreScene": the coin balance and the two cloud-progress buttons (save, load), each marked done
// once it ran. Saving is for the Apple players, where the cloud copy lives; elsewhere loading moves
// up into its place.
class StoreScene {
 public:
  static constexpr const char* kName = "StoreScene";
  static void Build();
};

}  // namespace vandrel
