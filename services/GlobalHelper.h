#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/crypto/Md5.h"
#include "services/LevelRecord.h"
#include "services/XxHash32.h"

namespace vandrel {

class Camera;
class Canvas;
class Object;
class RectTransform;

// The long-lived service object: coins, play counter, the level-progress file, shared utilities,
// rewarded videos and sharing. Everything is reached through its statics.
class GlobalHelper : public Component {
 public:
  // Label of the popup button when a caller gives none.
  std::string defaultPopupButtonLabel = "O.O";

  static Ref<GlobalHelper> instance;

  // State of the run. Each world starts it afresh, as a new run of the program would.
  [[nodiscard]] static int& coinsCache();
  [[nodiscard]] static int& playTimesCache();
  [[nodiscard]] static int& gamesSinceInterstitial();
  [[nodiscard]] static int& pendingRewardKind();
  // Set from a show until its result, so a result pays once and only for a show that happened.
  [[nodiscard]] static bool& rewardShowPending();
  [[nodiscard]] static std::vector<Ref<Object>>& persistentObjects();
  [[nodiscard]] static std::string& levelDataPath();
  [[nodiscard]] static int& screenshotRequest();
  [[nodiscard]] static int& editorShotCounter();

  // Holds only the peer seed, so the receive thread may share it.
  static const XxHash32 hasher;
  // One per thread, since a digest keeps state while it runs.
  [[nodiscard]] static Md5& md5();

  // Coins and the play counter, mirrored in the preferences store.
  [[nodiscard]] static int GetCoins();
  static void AddCoins(int delta);
  [[nodiscard]] static int GetPlayTimes();
  static void CountPlay();

  // The level-progress file: one 50-byte slot per world.
  static constexpr int levelSlotSize = 50;
  static constexpr const char* levelDataFileName = "ZelkLevelData.txt";
  static constexpr const char* levelDataHashKey = "LevelDataHash";
  // The hash of a level file on its way to the disk; start-up accepts it too.
  static constexpr const char* levelDataPendingHashKey = "LevelDataHashPending";
  [[nodiscard]] static LevelRecord ReadLevelRecord(int world);
  // One slot's text: three decimal fields each closed by a comma; anything else is the default record.
  [[nodiscard]] static LevelRecord DecodeLevelSlot(std::string_view slot);
  static void WriteLevelRecord(int world, int level, int maxLevel, int attemptsAtMax, bool rehash);
  static void UpdateLevelDataHash();
  static bool VerifyLevelData(bool wipe);
  static void InitLevelDataFile();
  // Slots the file holds now (a partial slot at the end counts); 0 when it is missing.
  [[nodiscard]] static std::int64_t CountLevelSlots();

  // Shared utilities.
  [[nodiscard]] static std::uint32_t HashString(std::string_view text);
  [[nodiscard]] static std::string ComputeMd5Hex(std::string_view text);
  [[nodiscard]] static std::int64_t GetUnixTime();
  [[nodiscard]] static int PickRandomOther(int current, int max, int min);
  [[nodiscard]] static std::vector<int> PickDistinctRandom(int min, int max, int count);
  [[nodiscard]] static std::vector<Ref<Object>> CopyObjectList(const std::vector<Ref<Object>>& list);
  [[nodiscard]] static bool IsApplePlatform();
  // Pickers driven by the hash of a caller's text instead of a random source.
  [[nodiscard]] static int HashRangeInt(std::string_view text, int min, int max, int steps);
  [[nodiscard]] static float HashRangeFloat(std::string_view text, float min, float max, int steps);
  [[nodiscard]] static std::vector<int> SeededPickDistinct(std::string_view text, int min, int max, int count);
  [[nodiscard]] static double ScaleHash(std::string_view text);
  // A canvas position for a world point: the viewport point times the rectangle's size, less the size
  // times its pivot. Without a rectangle the canvas's own is used, without a camera the main camera.
  [[nodiscard]] static Vector2 WorldToCanvasPosition(const Canvas* canvas, Vector3 worldPosition,
                                                     const RectTransform* rect = nullptr,
                                                     const Camera* camera = nullptr);

  // The one-button native popup. No title shows as an empty one; no label takes the default one.
  // The flag is not read.
  static void ShowMessagePopup(const std::string& message, const std::optional<std::string>& title,
                               const std::optional<std::string>& buttonLabel, int flag);
  static void ShowMessage(const std::string& message);

  // Rewarded videos and the reward each pays, by the active scene and the kind asked for.
  [[nodiscard]] static bool IsRewardedVideoAvailable();
  static void ShowRewardedVideo(int kind);
  static void OnIncentivizedAdEvent(const std::string& event, const std::string& network);
  static void OnRewardedVideoResult(bool completed);

  // Screen captures and sharing. The capture task runs on the camera's ScreenShot, the share task on
  // the registered GlobalHelper.
  [[nodiscard]] static Task CaptureScreenshot();
  [[nodiscard]] static Task ShareNextFrame(std::optional<std::string> text, std::optional<std::string> imagePath);
  // An absent or empty image path shares the text alone; the subject is not used.
  static void ShareViaIntent(const std::string& text, const std::optional<std::string>& imagePath,
                             const std::optional<std::string>& subject,
                             const std::optional<std::string>& chooserTitle);
  static constexpr const char* screenshotFileName = "ScreenShot.png";

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static void StartAdPlatform();
  static void PayMainSceneReward(int kind, bool completed);
};

}  // namespace vandrel
