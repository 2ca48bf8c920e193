/*
 * Runs the two paged lists for choosing a world and then a level, with the coin balance and popup
 * beside them. RefreshPanel reads the saved progress into the static fields, sets a list's range
 * and has it built; the list calls back through pageBuilt into FillWorldPage or FillLevelPage,
 * which use those statics to lock, price or highlight items. The callbacks must therefore be set
 * before the first refresh, as OnStart does. SwitchToPanel refreshes the incoming list, moves
 * both, and refuses another switch until busyCount is back at zero.
 */
#include "menus/LevelSceneController.h"

#include <algorithm>
#include <string>

#include "localisation/CompositeFormat.h"
#include "platform/core/Preferences.h"
#include "platform/core/SingleInstance.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTweens.h"
#include "menus/BtnManager.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"

namespace vandrel {

namespace {

constexpr const char* kWorldKey = "World";
constexpr const char* kWorldMaxKey = "WorldMax";
constexpr const char* kHelpLevelUsedKey = "HelpLevelUsed";
constexpr Vector3 kShown{1, 1, 0};
constexpr Color kSelectedWorld{0, 0, 0, 0.3f};

Object* Child(Object* item, const char* name) { return item ? item->FindChild(name) : nullptr; }

// The marks in the item templates are hidden by their scale, so showing one means giving it a
// size, not activating it.
void Show(Object* mark) {
  if (mark) mark->transform()->SetLocalScale(kShown);
}

void SetLabel(Object* item, const char* child, const std::string& text) {
  if (Object* o = Child(item, child)) {
    if (auto* label = o->GetComponent<Text>()) label->text = text;
  }
}

// Returns null if the template or page is missing, and the fillers then give up on the whole page.
Object* PlaceItem(const Ref<Object>& itemTemplate, Object* page, Vector2 position) {
  if (!itemTemplate || page == nullptr) return nullptr;
  Object* item = Object::Instantiate(*itemTemplate, page, false);
  item->transform()->SetLocalPosition({position.x, position.y, 0});
  item->transform()->SetLocalRotation(Quaternion::identity());
  return item;
}

void DisableButton(BtnManager* codes) {
  if (codes == nullptr) return;
  codes->actionCode = 0;
  Ref<Button> button = codes->button ? codes->button : Ref<Button>(codes->GetComponent<Button>());
  // This flag is what blocks the press: clearing the code alone would not, since code 0 is the
  // back action in this scene's dispatcher.
  if (button) button->interactable = false;
}

}  // namespace

void LevelSceneController::OnWake() {
  if (!ClaimInstance(instance, *this)) return;
  helpLevelUsed = Preferences::GetInt(kHelpLevelUsedKey, 0);
}

void LevelSceneController::OnStart() {
  GlobalGameHelper::SetupScreenMetrics(true);
  // Adding zero is done for the label, which shows the saved balance from here on.
  AddCoins(0);
  if (popupRoot) popupRoot->SetActive(false);
  // The callbacks hold this Ref and test it when called, so a page built after the controller has
  // gone is left unfilled.
  Ref<LevelSceneController> self(this);
  // A drag behind the not-enough-coins popup would move another world under its offer.
  for (int mode : {kWorldList, kLevelGrid})
    if (ZelkPanelMaker* list = List(mode)) list->inputBlocker = popupRoot;
  if (ZelkPanelMaker* worlds = List(kWorldList)) {
    worlds->pageBuilt = [self](int page, const ZelkPanelMaker::Layers& layers) {
      if (self) self->FillWorldPage(page, layers);
    };
  }
  if (ZelkPanelMaker* levels = List(kLevelGrid)) {
    levels->pageBuilt = [self](int page, const ZelkPanelMaker::Layers& layers) {
      if (self) self->FillLevelPage(page, layers);
    };
  }
  RefreshPanel(kWorldList);
  // The first visit's hint on world 1 blinks only this once; the next save keeps the flag.
  if (helpLevelUsed == 0) Preferences::SetInt(kHelpLevelUsedKey, 1);
}

// Gives null for a mode outside the vector as well as for an unset entry, so callers test the
// result.
ZelkPanelMaker* LevelSceneController::List(int mode) const {
  if (mode < 0 || mode >= static_cast<int>(panelMakers.size())) return nullptr;
  return panelMakers[static_cast<size_t>(mode)].get();
}

// The price is the same for every world. The label on the item and the charge in UnlockWorld both
// come from here, which keeps them equal.
int LevelSceneController::GetWorldUnlockPrice(int /*world*/) noexcept { return 300; }

Color LevelSceneController::PaletteColor(long long index) const {
  if (palette.empty()) return Color::white();
  const auto size = static_cast<long long>(palette.size());
  // The double remainder keeps negative indexes in range: with 6 colours, -1 gives (-1 + 6) % 6 =
  // 5, and 7 gives 1.
  return palette[static_cast<size_t>(((index % size) + size) % size)];
}

// Old pages are cleared first and the range and current index set before BuildPanel, because the
// fillers compare each item with the values stored here.
void LevelSceneController::RefreshPanel(int mode) {
  currentMode = mode;
  if (mode == kWorldList) {
    world = Preferences::GetInt(kWorldKey, 0);
    worldMax = Preferences::GetInt(kWorldMaxKey, 0);
    ZelkPanelMaker* list = List(kWorldList);
    if (list == nullptr) return;
    list->ClearPages();
    // One world past the highest unlocked is listed so that it can be bought: worldMax 3 gives 4,
    // unless worldCap is lower. The sum is made in 64 bits so that a huge saved value cannot
    // overflow.
    list->lastIndex = static_cast<int>(std::min<long long>(static_cast<long long>(worldMax) + 1, GlobalGameHelper::worldCap));
    list->currentIndex = world;
    list->inputEnabled = true;
    list->BuildPanel();
  } else if (mode == kLevelGrid) {
    ZelkPanelMaker* list = List(kLevelGrid);
    if (list) list->ClearPages();
    const LevelRecord record = GlobalHelper::ReadLevelRecord(world);
    const int current = std::max(record.level, 1);
    // The highest level is never below the current one: a record with level 12 and maxLevel 7
    // shows 12 as the highest. The cap applies last, and a stored level of 0 has already become 1.
    const int highest = std::min(std::max(record.maxLevel, current), GlobalGameHelper::levelsPerWorld);
    level = current;
    maxLevel = highest;
    attemptsAtMax = record.attemptsAtMax;
    // World 3 at level 12 reads "03-012".
    if (Text* title = titleText.get()) title->text = FormatDigits(world, 2) + "-" + FormatDigits(level, 3);
    if (list == nullptr) return;
    list->lastIndex = std::min(maxLevel + 1, GlobalGameHelper::levelsPerWorld);
    list->currentIndex = level;
    list->inputEnabled = true;
    list->BuildPanel();
  }
}

void LevelSceneController::FillWorldPage(int page, const ZelkPanelMaker::Layers& layers) {
  ZelkPanelMaker* list = List(kWorldList);
  Object* parent = layers[0].get();
  if (list == nullptr || parent == nullptr) return;
  const int perPage = list->SafeItemsPerPage();
  for (int s = 0; s < perPage; ++s) {
    // 64 bits: a far page times the page size must not wrap round to a small world.
    const long long w = static_cast<long long>(page) * perPage + s;
    if (w > GlobalGameHelper::worldCap) break;
    const float x = s % 2 == 0 ? -180.0f : 180.0f;
    // Two columns, filled row by row from the top: s = 3 is the right item of the second row, at x
    // 180 and 530 below the top edge.
    const float y = list->pageHeight / 2 - 180.0f - 350.0f * static_cast<float>(s / 2);
    Object* item = PlaceItem(worldItemTemplate, parent, {x, y});
    if (item == nullptr) return;
    // The colour follows the place on the page, not the world number.
    const Color c = PaletteColor(s % 6);
    auto* plate = item->GetComponent<Image>();
    if (plate) plate->color = c;
    if (Object* text = Child(item, "Text")) {
      if (auto* label = text->GetComponent<Text>()) {
        label->color = c;
        label->text = FormatDigits(static_cast<int>(w), 2);
      }
    }
    if (Object* unlocked = Child(item, "Unlocked")) {
      if (auto* image = unlocked->GetComponent<Image>()) image->color = c;
    }
    if (w == 1 && helpLevelUsed == 0 && plate) TweenFade(plate, 0.2f, 0.5f).SetLoops(-1, LoopType::Restart);

    auto* codes = item->GetComponent<BtnManager>();
    if (w > worldMax) {
      // With worldMax 3, worlds 0 to 3 are open, world 4 carries code 49 and its price, and world
      // 5 onwards is disabled. Open worlds keep the action code of the template and only receive
      // their number.
      if (w == static_cast<long long>(worldMax) + 1) {
        if (codes) {
          codes->actionCode = 49;
          codes->actionParam = static_cast<int>(w);
        }
        Object* price = Child(item, "Unlock");
        Show(price);
        SetLabel(item, "Unlock", std::to_string(GetWorldUnlockPrice(static_cast<int>(w))));
      } else {
        DisableButton(codes);
        Show(Child(item, "Locked"));
      }
    } else {
      if (codes) codes->actionParam = static_cast<int>(w);
      // This replaces the palette colour set above, so it has to come after it.
      if (w == world && plate) plate->color = kSelectedWorld;
      Show(Child(item, "Unlocked"));
    }
  }
}

void LevelSceneController::FillLevelPage(int page, const ZelkPanelMaker::Layers& layers) {
  ZelkPanelMaker* list = List(kLevelGrid);
  Object* parent = layers[0].get();
  if (list == nullptr || parent == nullptr) return;
  const int perPage = list->SafeItemsPerPage();
  for (int i = 0; i < perPage; ++i) {
    // Levels count from 1, since PlayLevel turns away a parameter of 0. With 20 items per page,
    // page 2 starts at 41.
    const long long n = static_cast<long long>(page) * perPage + 1 + i;
    if (n > GlobalGameHelper::levelsPerWorld) break;
    const int row = i / 4;
    // Four columns stand at -270, -90, 90 and 270, centred on the page; i = 5 is the second item
    // of the second row.
    const float x = static_cast<float>(i % 4) * 180.0f - 270.0f;
    const float y = list->pageHeight / 2 - 130.0f - 180.0f * static_cast<float>(row);
    Object* item = PlaceItem(levelItemTemplate, parent, {x, y});
    if (item == nullptr) return;
    auto* plate = item->GetComponent<Image>();
    if (plate) plate->color = PaletteColor(row);
    auto* codes = item->GetComponent<BtnManager>();
    if (n > maxLevel) {
      DisableButton(codes);
      if (Object* text = Child(item, "Text")) text->transform()->SetLocalScale({0, 0, 0});
      Show(Child(item, "Locked"));
    } else {
      if (codes) codes->actionParam = static_cast<int>(n);
      SetLabel(item, "Text", std::to_string(n));
      if (n == level && plate) plate->color = currentLevelColor;
    }
  }
}

void LevelSceneController::SwitchToPanel(int mode) {
  if (busyCount > 0) return;
  // Set before any tween starts, because the moves below have a duration of 0 and their
  // completions count this down.
  busyCount = 2;
  ZelkPanelMaker* worlds = List(kWorldList);
  ZelkPanelMaker* levels = List(kLevelGrid);
  if (mode == kLevelGrid) {
    // The world is read from the preferences, so a caller must save its choice before switching,
    // as the dispatcher does.
    world = Preferences::GetInt(kWorldKey, 0);
    RefreshPanel(kLevelGrid);
    if (worlds) worlds->inputEnabled = false;
  } else {
    if (worlds) worlds->inputEnabled = true;
    if (levels) levels->inputEnabled = false;
    world = Preferences::GetInt(kWorldKey, 0);
    RefreshPanel(kWorldList);
  }
  currentMode = mode;

  const int incoming = mode == kLevelGrid ? kLevelGrid : kWorldList;
  Ref<LevelSceneController> self(this);
  auto done = [self] {
    if (self) self->OnPanelTweenComplete();
  };
  // There are two lists, so 1 - incoming is the other one. The incoming list is put at 1536 and
  // shifted by -1024 to 512; the outgoing one shifts by the same amount from where it stands.
  for (int which : {incoming, 1 - incoming}) {
    ZelkPanelMaker* list = List(which);
    Object* root = list ? list->panelRoot.get() : nullptr;
    Object* back = which < static_cast<int>(panelBackgrounds.size()) ? panelBackgrounds[static_cast<size_t>(which)].get() : nullptr;
    for (Object* moved : {root, back}) {
      if (moved == nullptr) continue;
      KillTweensOf(moved->transform());
      if (which == incoming) RectTransform::Require(moved)->SetAnchoredPosition({1536, 0});
      TweenLocalMoveX(moved->transform(), -1024, 0).SetRelative().OnComplete(done);
    }
  }
  if (Image* header = headerImage.get()) {
    KillTweensOf(header);
    if (ZelkPanelMaker* list = List(incoming)) TweenColor(header, list->backgroundColor, 0);
  }
}

// Two roots and two backgrounds can report up to four completions against a count of 2, and the
// floor at zero absorbs the surplus.
void LevelSceneController::OnPanelTweenComplete() { busyCount = std::max(0, busyCount - 1); }

// Shows the popup at this index and hides the others. Popup 0 also has its video button enabled or
// dimmed, by the availability at the time of the call.
void LevelSceneController::ShowPopup(int index) {
  Object* root = popupRoot.get();
  if (root == nullptr) return;
  root->SetActive(true);
  root->transform()->SetLocalScale({1, 1, 1});
  for (size_t i = 0; i < popups.size(); ++i) {
    Object* popup = popups[i].get();
    if (popup == nullptr) continue;
    const bool shown = static_cast<int>(i) == index;
    popup->SetActive(shown);
    if (shown) popup->transform()->SetLocalScale({1, 1, 1});
  }
  if (index != 0 || popups.empty() || !popups[0]) return;
  Object* video = popups[0]->FindChild("VideoBtn");
  if (video == nullptr) return;
  const bool available = GlobalHelper::IsRewardedVideoAvailable();
  if (auto* button = video->GetComponent<Button>()) button->interactable = available;
  if (Object* icon = video->FindChild("Image")) {
    if (auto* image = icon->GetComponent<Image>()) image->color = Color{1, 1, 1, available ? 1.0f : 0.25f};
  }
}

void LevelSceneController::HidePopup() {
  if (Object* root = popupRoot.get()) root->SetActive(false);
}

void LevelSceneController::AddCoins(int delta) {
  GlobalHelper::AddCoins(delta);
  // The balance is read back after the change, so buying a world for 300 out of 450 coins shows
  // "0150".
  if (Text* label = coinText.get()) label->text = FormatDigits(GlobalHelper::GetCoins(), 4);
}

}  // namespace vandrel
