/*
 * Holds game-wide settings and lookups behind a single instance that is kept across scene loads.
 * The hidden config values are deciphered once for the whole process, while the reference height
 * and theme index belong to the current World's module. The height starts at 0, so
 * SetupScreenMetrics should run before layout code reads it.
 */
#include "services/GlobalGameHelper.h"

#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "services/HiddenValueCipher.h"
#include "vandrel/BuildSettings.h"

namespace vandrel {

namespace {

struct HiddenValues {
  std::string levelHashSalt;
  std::string adPublisherId;
};

// Deciphered in this order the first time either is asked for; a function-local static, so the
// receive thread or a late caller can never see it half made.
const HiddenValues& Hidden() {
  // Brace initialisation evaluates its items from left to right, which ordinary function arguments
  // do not promise.
  static const HiddenValues values{GlobalGameHelper::GetHiddenConfigValue(BuildSettings::levelHashName),
                                   GlobalGameHelper::GetHiddenConfigValue(BuildSettings::adPublisherName)};
  return values;
}

struct GlobalGameHelperState final : WorldModule {
  explicit GlobalGameHelperState(World& /*w*/) {}
  float referenceHeight = 0.0f;
  int themeIndex = 0;
};

GlobalGameHelperState& State() { return World::Current().GetModule<GlobalGameHelperState>(); }

}  // namespace

Ref<GlobalGameHelper> GlobalGameHelper::instance;

const std::string& GlobalGameHelper::levelHashSalt() { return Hidden().levelHashSalt; }
const std::string& GlobalGameHelper::adPublisherId() { return Hidden().adPublisherId; }
float& GlobalGameHelper::referenceHeight() { return State().referenceHeight; }
int& GlobalGameHelper::themeIndex() { return State().themeIndex; }

void GlobalGameHelper::OnWake() {
  (void)Hidden();
  // A helper that fails to claim the instance stops here, so it is not marked to survive scene
  // loads.
  if (!ClaimInstance(instance, *this)) return;
  Object::KeepAcrossLoads(gameObject());
}

// Fills an empty instance reference with the helper being updated; one already set is left alone.
void GlobalGameHelper::OnUpdate() {
  if (!instance) instance = this;
}

void GlobalGameHelper::SetupScreenMetrics(bool resetCamera) {
  Camera* camera = Camera::main();
  if (resetCamera && camera) {
    camera->transform()->SetPosition({0, 12, 12});
    camera->transform()->SetLocalEulerAngles({30, 180, 0});
  }
  // Without a camera the screen itself gives the proportions.
  const int width = camera ? camera->pixelWidth() : Screen::width();
  const int height = camera ? camera->pixelHeight() : Screen::height();
  // Avoids a division by zero and keeps the previous reference height.
  if (width <= 0) return;
  // The width is the fixed side and the height follows the proportions: 1000 by 2000 pixels gives
  // twice referenceWidth. The casts come first because integer division would drop the fraction.
  referenceHeight() = static_cast<float>(height) / static_cast<float>(width) * referenceWidth;
}

int GlobalGameHelper::GetStickGroup(int id) {
  // The groups, in order: {0}, {5..10, 12}, {-1}, {1..4, 11}.
  switch (id) {
    case 0: return 0;
    case 5: case 6: case 7: case 8: case 9: case 10: case 12: return 1;
    case -1: return 2;
    case 1: case 2: case 3: case 4: case 11: return 3;
    // Unknown ids share group 0 with id 0, so the result alone cannot tell them apart.
    default: return 0;
  }
}

std::string GlobalGameHelper::GetHiddenConfigValue(std::string_view name) {
  return GetHiddenConfigValue(name, &HiddenValueCipher::StoredBlock);
}

// Blocks come in pairs, a name followed by its value: 0 with 1, and 2 with 3. The second pair is
// read only if the first name does not match, and an unknown name gives an empty string.
std::string GlobalGameHelper::GetHiddenConfigValue(std::string_view name, BlockSource blocks) {
  if (name == HiddenValueCipher::DecipherBlocks(blocks(0))) return HiddenValueCipher::DecipherBlocks(blocks(1));
  if (name == HiddenValueCipher::DecipherBlocks(blocks(2))) return HiddenValueCipher::DecipherBlocks(blocks(3));
  return {};
}

std::string GlobalGameHelper::GetGameTitle() { return "Vandrel"; }

// Every platform other than Android gets the Apple address; the argument has no effect.
std::string GlobalGameHelper::GetStoreUrl(int /*unused*/) {
  if (Application::platform() == RuntimePlatform::Android) return std::string(BuildSettings::androidStoreUrl);
  return std::string(BuildSettings::appleStoreUrl);
}

}  // namespace vandrel
