#pragma once

namespace vandrel {

class World;

// Registers every scene of the game by name ("BootScene", "MainScene", "LevelScene", the sticker gallery "StickerGallery") and the resources they load.
// The program then loads "BootScene", which shows the loading screen and opens "MainScene".
void RegisterGameScenes(World& world);

}  // namespace vandrel
