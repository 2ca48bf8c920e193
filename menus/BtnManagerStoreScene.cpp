// The store scene's block of the click dispatcher.
#include "menus/BtnManager.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "services/CloudPart.h"
#include "services/GlobalGameHelper.h"

namespace vandrel {

// Code 3 sends the characters, the highest world and the level records as three separate parts;
// code 2 goes the other way and merges the cloud's progress in.
bool BtnManager::DispatchStoreScene() {
  switch (actionCode) {
    case 3:
      GlobalGameHelper::PushProgressToCloud(CloudPart::UnlockedSticks);
      GlobalGameHelper::PushProgressToCloud(CloudPart::WorldMax);
      GlobalGameHelper::PushProgressToCloud(CloudPart::WorldLevels);
      MarkDone();
      break;
    case 2:
      GlobalGameHelper::MergeCloudProgress();
      MarkDone();
      break;
    default:
      break;
  }
  return false;
}

// Running tweens on the button are killed even if it has no image. The sprite changes at once
// while the fade to full opacity takes 0.1 seconds.
void BtnManager::MarkDone() {
  KillTweensOf(transform());
  auto* image = GetComponent<Image>();
  if (!image) return;
  TweenFade(image, 1.0f, 0.1f);
  image->sprite = Resources::LoadAsset<Sprite>(std::string(kSpritePrefix) + "Done");
}

}  // namespace vandrel
