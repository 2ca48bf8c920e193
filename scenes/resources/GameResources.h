#pragma once

#include <array>
#include <memory>
#include <string>

namespace vandrel {

class AnimatorController;
class ResourceRegistry;

// Every model, sprite, template and sound the game loads by path, made procedurally from its number.
// Call once per world, before the first scene builds:
//     RegisterGameResources(world.resources());
// Nothing is built here: each resource is made on its first load, the same way every time.
void RegisterGameResources(ResourceRegistry& registry);

// Paths and the names the scenes need to match the models' animators.
struct GameResources {
  // Character models "3rd/Stick/Stick_0" .. "3rd/Stick/Stick_56"; "Omvu/Prefabs/StickRandom" is the
  // random character. Each model stands on its origin, about 1 unit tall, facing -z; its root carries
  // the Animator (and the FigurePoser that moves the limbs from it).
  static constexpr int kFigureCount = 57;
  static constexpr const char* kFigurePrefix = "3rd/Stick/Stick_";
  static constexpr const char* kRandomFigure = "Omvu/Prefabs/StickRandom";
  // The bool the figure holder's scene sets while a figure climbs (PlayerController.riseAnimBool).
  static constexpr const char* kRiseAnimBool = "Climb_b";
  // Animator states of the figure models, in the preview order of the character scene. The default
  // state is "Locomotion": at rest, walking or running by "Speed_f" (so an avatar's Speed_f of 5 runs).
  static constexpr std::array<const char*, 9> kFigureStates = {
      "Idle_WipeMouth", "Idle_CheckTime", "Idle_Wave",      "Idle_Smoking", "Idle_SexyDance",
      "Idle_CrossedArms", "Falling",      "Walking",        "Running"};

  // Grendo models "3rd/Grendo/grendo_1" .. "_6": 1.2 to 2.6 units from nose to tail, facing -z, root
  // at the body's centre. Their animators know "dead" and the three states below (PlayerController.grendoAnimStates;
  // entry 2 is the turn away).
  static constexpr int kGrendoCount = 6;
  static constexpr const char* kGrendoPrefix = "3rd/Grendo/grendo_";
  static constexpr std::array<const char*, 3> kGrendoAnimStates = {"Swim", "Bite", "Turn"};
  static constexpr const char* kGrendoDeadState = "dead";

  // Sticker models "Stick/Tobrin00" .. "Stick/Tobrin95": three per page over the 32 pages the gallery
  // has with 3 items per page from index 0 (its last index is 93).
  static constexpr int kStickerCount = 96;
  static constexpr const char* kStickerPrefix = "Stick/Tobrin";

  // Template of the loading screen's snapshot image: a full-stretch rectangle with an Image.
  static constexpr const char* kLoadScreenImage = "Omvu/Prefabs/LoadScreenImage";

  // Sprites (Sprite assets). The first eight are the ones the game code loads itself.
  static constexpr const char* kSpritePrefix = "Omvu/Images/Btn/";
  static constexpr std::array<const char*, 9> kGameSprites = {
      "Btn_SoundOn", "Btn_SoundOff", "Btn_MusicOff", "Btn_Done",  "Btn_WatchAd0",
      "Btn_CoinContinue", "SpeedFast", "SpeedNormal", "Btn_Arcade"};
  // Icons for the scenes' buttons and labels, under the same prefix.
  static constexpr std::array<const char*, 24> kIconSprites = {
      "Btn_Play",  "Btn_Back",   "Btn_Close",   "Btn_Home",     "Btn_Share",    "Btn_Hint",
      "Btn_Coin",  "Btn_Trophy", "Btn_Lock",    "Btn_Star",     "Btn_StarEmpty", "Btn_Restart",
      "Btn_Stick", "Btn_World",  "Btn_Store",   "Btn_Info",     "Btn_Language", "Btn_Multiplayer",
      "Btn_Video", "Btn_Cloud",  "Btn_Check",   "Btn_Question", "Btn_Grendo",   "Btn_Link"};
  // Frames and plain shapes, stretched over their rectangles (white, to be tinted by the image colour).
  static constexpr std::array<const char*, 8> kFrameSprites = {
      "Frame_Panel", "Frame_Button", "Frame_ButtonWide", "Frame_Round", "Frame_Bar",
      "Frame_Spinner", "Frame_Star", "Frame_White"};

  // Sound clips (AudioClip assets) for the SoundManager slots.
  static constexpr const char* kClickSound = "Sounds/click";
  static constexpr const char* kBackSound = "Sounds/back";
  static constexpr const char* kLaunchSound = "Sounds/launch";
  static constexpr const char* kScoreSound = "Sounds/score";
  static constexpr const char* kEatenSound = "Sounds/eaten";
  static constexpr const char* kBiteSurvivedSound = "Sounds/biteSurvived";
  static constexpr const char* kGrendoKilledSound = "Sounds/grendoKilled";
  static constexpr const char* kLoseSound = "Sounds/lose";
  static constexpr const char* kWinSound = "Sounds/win";
  // Loopable music tracks.
  static constexpr const char* kMenuMusic = "Music/menu";
  static constexpr const char* kGameMusic = "Music/game";

  [[nodiscard]] static std::string FigurePath(int number);   // "3rd/Stick/Stick_" + number
  [[nodiscard]] static std::string GrendoPath(int number);   // "3rd/Grendo/grendo_" + number
  [[nodiscard]] static std::string StickerPath(int number);  // "Stick/Tobrin" + two digits at least
  [[nodiscard]] static std::string SpritePath(const std::string& name) { return kSpritePrefix + name; }

  // The three animations of the sticker gallery's columns (AppleStickerController.columnAnimators):
  // waving, running and dancing. Column numbers outside 0..2 wrap.
  [[nodiscard]] static std::shared_ptr<AnimatorController> StickerColumnController(int column);
};

}  // namespace vandrel
