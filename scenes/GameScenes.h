#pragma once

namespace vandrel {

class World;

// Registers every scene of the game by name ("BootScene", "MainScene", "LevelScene", the sticker gallery "StickerGallery") and the resources they load.
// The program then loads "BootScene", which shows the loading screen and opens "MainScene".
void RegisterGameScenes(World& world);

// The services' caches and the round's statics as a fresh start of the program has them, on the
// current world (tests and trials play one fresh run after another in one process).
void FreshGameRun();

}  // namespace vandrel
