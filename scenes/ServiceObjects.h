#pragma once

namespace vandrel {

// The long-lived service objects (coins and counters, game constants, sound, score keeper). Each
// scene that may open first builds them; a copy that a later scene brings removes itself on waking.
class ServiceObjects {
 public:
  static void Build();
  // The scene's own localisation manager, with the game's font sets.
  static void BuildLanguageManager();
};

}  // namespace vandrel
