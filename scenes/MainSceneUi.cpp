#include <algorithm>
#include <string>

#include "localisation/I18NText.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayerController.h"
#include "scenes/ButtonCodes.h"
#include "scenes/MainScene.h"
#include "scenes/ScenePalette.h"
#include "scenes/SceneKit.h"

namespace vandrel {

namespace {

using K = SceneKit;
using P = ScenePalette;

constexpr const char* kRoundFrame = "Omvu/Images/Btn/Frame_Round";

constexpr const char* kPanelNames[MainScene::kPanelCount] = {
    "Panel0Hud",    "Panel1Menu", "Panel2Round",    "Panel3Continue", "Panel4Result",    "Panel5Overlay",
    "Panel6Language", "Panel7Help", "Panel8Lobby", "Panel9RoomJoin", "Panel10RoomHost", "Panel11PeerRound"};

Object* CodedButton(Object* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                    Color plate, const std::string& key, int fontSize, ButtonCodes codes,
                    const char* icon = nullptr) {
  Object* button = K::PushButton(parent, name, anchor, position, size, plate, key, fontSize);
  if (icon != nullptr) K::LeadIcon(button, std::string("Omvu/Images/Btn/") + icon);
  codes.ApplyTo(button);
  return button;
}

// Arguments of a localised caption (a button's "Text" child or a label).
void SetParams(Object* labelObject, std::vector<std::string> params) {
  if (labelObject == nullptr) return;
  if (auto* tr = labelObject->GetComponent<I18NText>()) tr->_params = std::move(params);
}

// A dark layer under a popup card: it keeps the eye on the card and takes presses beside it.
void Backdrop(Object* panel) { K::Picture(panel, "Backdrop", K::kCenter, {0, 0}, {4096, 4096}, P::kDim); }

Object* Card(Object* panel, const std::string& name, Vector2 position, Vector2 size) {
  return K::Picture(panel, name, K::kCenter, position, size, P::kCard, K::kPanelFrame)->gameObject();
}

}  // namespace

void MainScene::BuildInterface(Parts& parts) {
  Object* canvas = K::Canvas("Canvas", 0);
  parts.canvas = canvas;

  // The sky: everything above the far edge of the water, in the theme colour. The camera's field of
  // view is vertical, so the edge sits at the same height of the screen whatever its shape.
  Object* sky = K::Stretch(canvas, "BackgroundImage");
  RectTransform::Require(sky)->SetAnchors({0, kSkyLine}, {1, 1});
  auto* band = sky->AddComponent<Image>();
  band->color = P::ThemeColors()[0];
  band->raycastTarget = false;
  parts.backgroundImage = sky;

  for (int i = 0; i < kPanelCount; ++i) parts.panels.push_back(K::Stretch(canvas, kPanelNames[i]));

  BuildHud(parts, parts.panels[0].get());
  BuildMenu(parts, parts.panels[1].get());
  BuildRoundPanel(parts, parts.panels[2].get());
  BuildContinueOffer(parts, parts.panels[3].get());
  BuildResult(parts, parts.panels[4].get());
  BuildOverlay(parts, parts.panels[5].get());
  BuildLanguageList(parts, parts.panels[6].get());
  BuildHelp(parts, parts.panels[7].get());
  BuildLobby(parts, parts.panels[8].get());
  BuildRoomJoin(parts, parts.panels[9].get());
  BuildRoomHost(parts, parts.panels[10].get());
  BuildPeerRound(parts, parts.panels[11].get());
  BuildPopup(parts, canvas);

  // The menu opens first; the controller shows the rest by interface state.
  for (int i = 0; i < kPanelCount; ++i) parts.panels[i]->SetActive(i == 1);
}

void MainScene::BuildHud(Parts& parts, Object* panel) {
  parts.scoreText = K::Label(panel, "ScoreText", "0", K::kTop, {0, -190}, {700, 200}, 140, P::kText,
                             TextAnchor::MiddleCenter, false);
  parts.levelLabelText = K::Label(panel, "LevelLabelText", " ", K::kTopLeft, {170, -175}, {300, 70}, 46,
                                  P::kText, TextAnchor::MiddleCenter, false);
  K::Label(panel, "SticksCaption", "^hud_sticks", K::kTopRight, {-130, -128}, {240, 44}, 30, P::kText);
  parts.sticksLeftText = K::Label(panel, "SticksLeftText", "20", K::kTopRight, {-130, -178}, {240, 64}, 54,
                                  P::kText, TextAnchor::MiddleCenter, false);

  // Hint button: its own image is the fill that runs down during a hint, the child "Image" its icon.
  // Its caption and count are its children too, so they go when the round end hides the button.
  Image* plate = K::Picture(panel, "HintButton", K::kBottomRight, {-120, 180}, {170, 170},
                            Color{1, 1, 1, 0.2f});
  plate->type = ImageType::Filled;
  plate->fillMethod = FillMethod::Radial360;
  plate->fillOrigin = Image::kRadialTop;
  Object* hint = plate->gameObject();
  parts.hintButton = hint->AddComponent<Button>();
  K::Icon(hint, "Omvu/Images/Btn/SpeedFast", {120, 120});
  ButtonCodes::Action(50, 0).ApplyTo(hint);
  K::Label(hint, "HintCaption", "^hud_hints", K::kTop, {0, 26}, {220, 44}, 30, P::kText);
  parts.hintCountText = K::Label(hint, "HintCountText", "0", K::kBottom, {0, -32}, {170, 60}, 42, P::kText,
                                 TextAnchor::MiddleCenter, false);

  // The hint shop opens over the round with the HUD; the hint button closes it again.
  Object* shop = Card(panel, "HintShopPanel", {0, 40}, {780, 620});
  parts.hintShopPanel = shop;
  K::Label(shop, "Title", "^hint_shop_title", K::kCenter, {0, 220}, {700, 90}, 60, P::kGold);
  SetParams(K::Label(shop, "Text", "^hint_shop_text", K::kCenter, {0, 120}, {700, 80}, 38, P::kText)->gameObject(),
            {std::to_string(PlayerController::hintPackSize)});
  Object* coins = CodedButton(shop, "HintCoinsBtn", K::kCenter, {0, -20}, {560, 120}, P::kGood, "^hint_buy_coins",
                              40, ButtonCodes::Action(51), "Btn_Coin");
  SetParams(coins->FindChild("Text"), {std::to_string(PlayerController::hintPackPrice)});
  parts.hintCoinsImage = coins->GetComponent<Image>();
  Object* video = CodedButton(shop, "HintVideoBtn", K::kCenter, {0, -170}, {560, 120}, P::kAction, "^hint_video",
                              40, ButtonCodes::Action(52), "Btn_Video");
  parts.hintAdImage = video->GetComponent<Image>();
  shop->SetActive(false);

  // "+n" for the coins that play time earned; the controller shows a copy in this panel.
  Object* gain = Object::CreateTemplate("CoinGain");
  auto* gainRect = RectTransform::Require(gain);
  gainRect->SetAnchors(K::kTopRight, K::kTopRight);
  gainRect->SetSizeDelta({240, 70});
  gainRect->SetAnchoredPosition({-130, -250});
  auto* gainText = gain->AddComponent<Text>();
  gainText->text = "+{0}";
  gainText->font = K::TextFont();
  gainText->fontSize = 52;
  gainText->color = P::kGold;
  gainText->alignment = TextAnchor::MiddleCenter;
  parts.coinGainTemplate = gain;
}

void MainScene::BuildMenu(Parts& parts, Object* panel) {
  (void)parts;
  K::Label(panel, "Title", "^game_title", K::kTop, {0, -330}, {960, 220}, 150, P::kGold);

  // The main column sits between the title and the two rows at the bottom; on a screen too short for
  // it (tablets) it shrinks to fit there.
  const float height = Canvas::ReferenceHeight();
  constexpr float kColumnHeight = 660, kBottomRows = 390, kTitle = 440;
  const float room = height - kTitle - kBottomRows;
  const float scale = std::clamp(room / (kColumnHeight + 30), 0.6f, 1.0f);
  const float y = room >= kColumnHeight + 120 ? -165.0f : kBottomRows + room * 0.5f - height * 0.5f;
  Object* column = K::Rect(panel, "MenuColumn", K::kCenter, {0, y}, {740, kColumnHeight});
  column->transform()->SetLocalScale({scale, scale, 1});
  CodedButton(column, "PlayBtn", K::kCenter, {0, 245}, {540, 200}, P::kPlay, "^menu_play", 88,
              ButtonCodes::Action(2));
  CodedButton(column, "CharactersBtn", K::kCenter, {-190, 45}, {360, 124}, P::kAction, "^menu_characters", 40,
              ButtonCodes::Scene(2), "Btn_Stick");
  CodedButton(column, "WorldsBtn", K::kCenter, {190, 45}, {360, 124}, P::kAction, "^menu_worlds", 40,
              ButtonCodes::Scene(3), "Btn_World");
  CodedButton(column, "StoreBtn", K::kCenter, {-190, -99}, {360, 124}, P::kAction, "^menu_store", 40,
              ButtonCodes::Scene(4), "Btn_Store");
  CodedButton(column, "AboutBtn", K::kCenter, {190, -99}, {360, 124}, P::kAction, "^menu_about", 40,
              ButtonCodes::Scene(5), "Btn_Info");
  CodedButton(column, "MultiplayerBtn", K::kCenter, {0, -243}, {740, 124}, P::kGood, "^menu_multiplayer", 40,
              ButtonCodes::Action(98), "Btn_Multiplayer");

  CodedButton(panel, "LeaderboardBtn", K::kBottom, {-330, 330}, {300, 104}, P::kQuiet, "^common_leaderboard", 32,
              ButtonCodes::Action(11), "Btn_Trophy");
  CodedButton(panel, "ShareBtn", K::kBottom, {0, 330}, {300, 104}, P::kQuiet, "^common_share", 32,
              ButtonCodes::Action(12), "Btn_Share");
  CodedButton(panel, "RateBtn", K::kBottom, {330, 330}, {300, 104}, P::kQuiet, "^menu_rate", 32,
              ButtonCodes::Action(13), "Btn_Star");

  // The sound button clicks by itself (or not, when it turns all sound off); its child "Image" shows the setting.
  Object* sound = K::PushButton(panel, "SoundBtn", K::kBottom, {-330, 200}, {300, 104}, P::kQuiet);
  K::Icon(sound, "Omvu/Images/Btn/Btn_SoundOn", {72, 72}, {-100, 0});
  K::Label(sound, "Caption", "^menu_sound", K::kCenter, {40, 0}, {200, 90}, 32, P::kText);
  ButtonCodes::Action(15, 0).ApplyTo(sound);
  CodedButton(panel, "LanguageBtn", K::kBottom, {0, 200}, {300, 104}, P::kQuiet, "^menu_language", 32,
              ButtonCodes::Panel(6), "Btn_Language");
  CodedButton(panel, "MoreBtn", K::kBottom, {330, 200}, {300, 104}, P::kQuiet, "^menu_more", 32,
              ButtonCodes::Action(10), "Btn_Question");
}

void MainScene::BuildRoundPanel(Parts& parts, Object* panel) {
  CodedButton(panel, "QuitBtn", K::kTopLeft, {110, -70}, {180, 84}, P::kQuiet, "^round_quit", 34,
              ButtonCodes::Action(1));
  parts.coinText = K::Label(panel, "CoinText", "C00", K::kTopRight, {-130, -62}, {240, 70}, 42, P::kGold,
                            TextAnchor::MiddleCenter, false);
}

void MainScene::BuildContinueOffer(Parts& parts, Object* panel) {
  Backdrop(panel);
  Object* card = Card(panel, "ContinueCard", {0, 0}, {820, 780});
  K::Label(card, "Title", "^continue_title", K::kCenter, {0, 280}, {760, 110}, 76, P::kGold);
  // Its count is the controller's figures for a continue, filled in once the controller stands.
  parts.continueText = K::Label(card, "Text", "^continue_text", K::kCenter, {0, 160}, {740, 110}, 38, P::kText)
                           ->gameObject()
                           ->GetComponent<I18NText>();

  // First button: a video (21), or the coins when no video can be shown. Its countdown is a disc that
  // empties behind the icon, so the time left shows as a ring round it.
  Object* first = K::PushButton(card, "ContinueVideoBtn", K::kCenter, {-190, -50}, {320, 250}, P::kGood);
  Image* countdown = K::Picture(first, "Countdown", K::kCenter, {0, 0}, {220, 220}, Color{1, 1, 1, 0.55f},
                                kRoundFrame);
  countdown->type = ImageType::Filled;
  countdown->fillMethod = FillMethod::Radial360;
  countdown->fillOrigin = Image::kRadialTop;
  countdown->raycastTarget = false;
  parts.continueCountdownImage = countdown;
  K::Icon(first, "Omvu/Images/Btn/Btn_WatchAd0", {170, 170});
  ButtonCodes::Action(21).ApplyTo(first);

  // Second button: the coins (22).
  Object* second = K::PushButton(card, "ContinueCoinsBtn", K::kCenter, {190, -50}, {320, 250}, P::kGood);
  Image* disc = K::Picture(second, "Disc", K::kCenter, {0, 0}, {220, 220}, Color{1, 1, 1, 0.2f}, kRoundFrame);
  disc->raycastTarget = false;
  parts.secondaryContinueImage = disc;
  K::Icon(second, "Omvu/Images/Btn/Btn_CoinContinue", {170, 170});
  ButtonCodes::Action(22).ApplyTo(second);

  CodedButton(card, "DeclineBtn", K::kCenter, {0, -290}, {440, 104}, P::kQuiet, "^continue_no_thanks", 38,
              ButtonCodes::Action(20));
}

float MainScene::ResultShift() {
  // The middle of the screen (title down to the home row, 445 above to 375 below the middle) comes down on
  // screens too short for it to clear the round's score at the top (tablets); the bar below has room.
  return std::min(0.0f, Canvas::ReferenceHeight() * 0.5f - 300.0f - 445.0f);
}

void MainScene::BuildResult(Parts& parts, Object* panel) {
  const float dy = ResultShift();

  // Over the water, below the sky: the outcome colours read on the dark sea whatever the theme.
  parts.resultFadeLabel = K::Label(panel, "ResultFadeLabel", "^result_round_over", K::kCenter, {0, 400 + dy},
                                   {900, 90}, 60, P::kText);

  Object* endless = K::Rect(panel, "EndlessResultGroup", K::kCenter, {0, 150 + dy}, {820, 380});
  parts.endlessResultGroup = endless;
  Card(endless, "Plate", {0, 0}, {820, 380});
  K::Label(endless, "BestCaption", "^result_best", K::kCenter, {-200, 120}, {380, 56}, 36, P::kText);
  K::Label(endless, "SessionCaption", "^result_session_best", K::kCenter, {200, 120}, {380, 56}, 36, P::kText);
  parts.resultHighScoreText = K::Label(endless, "ResultHighScoreText", "000", K::kCenter, {-200, 40},
                                       {380, 100}, 80, P::kGold, TextAnchor::MiddleCenter, false);
  parts.resultSessionBestText = K::Label(endless, "ResultSessionBestText", "000", K::kCenter, {200, 40},
                                         {380, 100}, 80, P::kGold, TextAnchor::MiddleCenter, false);
  parts.resultRecordText = K::Label(endless, "ResultRecordText", "", K::kCenter, {0, -110}, {780, 90}, 50,
                                    P::kText, TextAnchor::MiddleCenter, false);

  Object* level = K::Rect(panel, "LevelResultGroup", K::kCenter, {0, 150 + dy}, {820, 380});
  parts.levelResultGroup = level;
  Card(level, "Plate", {0, 0}, {820, 380});
  parts.levelResultText = K::Label(level, "LevelResultText", "", K::kCenter, {0, 0}, {780, 200}, 84, P::kText,
                                   TextAnchor::MiddleCenter, false);
  level->SetActive(false);

  CodedButton(panel, "PlayAgainBtn", K::kCenter, {0, -150 + dy}, {540, 170}, P::kPlay, "^result_play_again", 64,
              ButtonCodes::Action(2));
  CodedButton(panel, "HomeBtn", K::kCenter, {-190, -320 + dy}, {360, 110}, P::kQuiet, "^result_home", 40,
              ButtonCodes::Panel(0), "Btn_Home");
  CodedButton(panel, "RestartHelpBtn", K::kCenter, {190, -320 + dy}, {360, 110}, P::kAction, "^result_restart_help",
              34, ButtonCodes::Action(49), "Btn_Restart");

  // The bar slides up from the bottom edge; its middle button hops while the player can afford a character.
  Image* barPlate = K::Picture(panel, "ResultBar", K::kBottom, {0, 0}, {1024, kResultBarHeight}, P::kCard);
  Object* bar = barPlate->gameObject();
  RectTransform::Require(bar)->SetPivot({0.5f, 0.0f});
  RectTransform::Require(bar)->SetAnchoredPosition({0, 0});
  CodedButton(bar, "ShareBtn", K::kCenter, {-340, 0}, {300, 120}, P::kQuiet, "^common_share", 30,
              ButtonCodes::Action(12), "Btn_Share");
  parts.resultBarButton = CodedButton(bar, "UnlockBtn", K::kCenter, {0, 0}, {340, 140}, P::kGood,
                                      "^result_unlock_character", 32, ButtonCodes::Scene(2), "Btn_Stick");
  CodedButton(bar, "LeaderboardBtn", K::kCenter, {340, 0}, {300, 120}, P::kQuiet, "^common_leaderboard", 30,
              ButtonCodes::Action(11), "Btn_Trophy");
}

void MainScene::BuildOverlay(Parts& parts, Object* panel) {
  (void)parts;
  Backdrop(panel);
  Object* card = Card(panel, "OverlayCard", {0, 0}, {760, 900});
  K::Label(card, "Title", "^overlay_title", K::kCenter, {0, 350}, {700, 100}, 64, P::kGold);
  CodedButton(card, "LanguageBtn", K::kCenter, {0, 200}, {560, 110}, P::kAction, "^menu_language", 40,
              ButtonCodes::Panel(6), "Btn_Language");
  CodedButton(card, "LeaderboardBtn", K::kCenter, {0, 70}, {560, 110}, P::kAction, "^common_leaderboard", 40,
              ButtonCodes::Action(11), "Btn_Trophy");
  CodedButton(card, "ShareBtn", K::kCenter, {0, -60}, {560, 110}, P::kAction, "^common_share", 40,
              ButtonCodes::Action(12), "Btn_Share");
  CodedButton(card, "RateBtn", K::kCenter, {0, -190}, {560, 110}, P::kAction, "^menu_rate", 40,
              ButtonCodes::Action(13), "Btn_Star");
  CodedButton(card, "CloseBtn", K::kCenter, {0, -350}, {400, 104}, P::kQuiet, "^common_close", 40,
              ButtonCodes::Panel(100));
}

void MainScene::BuildLanguageList(Parts& parts, Object* panel) {
  Backdrop(panel);
  Text* title = K::Label(panel, "Title", "^language_title", K::kTop, {0, -150}, {900, 100}, 60, P::kGold);
  // Thirteen buttons reach 622 units above the middle; a shorter screen has no room for the title.
  title->gameObject()->SetActive(Canvas::ReferenceHeight() * 0.5f - 200 > 622);
  // Its name must not hold the language buttons' mark, or the list would take it for an old button.
  CodedButton(panel, "CloseBtn", K::kBottom, {0, 80}, {400, 90}, P::kQuiet, "^common_close", 40,
              ButtonCodes::Panel(100));

  // One language button: the controller writes its code and its language's own name.
  Object* tpl = Object::CreateTemplate("LangBtn");
  auto* rect = RectTransform::Require(tpl);
  rect->SetAnchors(K::kCenter, K::kCenter);
  rect->SetSizeDelta({360, 140});
  auto* plate = tpl->AddComponent<Image>();
  plate->color = P::kAction;
  plate->sprite = K::LoadSprite(K::kButtonFrame);
  tpl->AddComponent<Button>();
  ButtonCodes::Action(600).ApplyTo(tpl);
  K::Label(tpl, "Text", "English", K::kCenter, {0, 0}, {340, 120}, 42, P::kText, TextAnchor::MiddleCenter, false);
  parts.languageButtonTemplate = tpl;
}

void MainScene::BuildHelp(Parts& parts, Object* panel) {
  Backdrop(panel);
  Object* card = Card(panel, "HelpCard", {0, 0}, {900, 1180});
  K::Label(card, "Title", "^help_title", K::kCenter, {0, 500}, {820, 110}, 68, P::kGold);
  K::Label(card, "Text", "^help_text", K::kCenter, {0, 110}, {820, 640}, 36, P::kText, TextAnchor::UpperLeft);
  // Shown when the help is opened from the hint shop, hidden when a round start opens it.
  Image* goal = K::Picture(card, "HelpGoal", K::kCenter, {0, -280}, {820, 130}, Color{1, 1, 1, 0.1f});
  K::Label(goal->gameObject(), "Text", "^help_goal", K::kCenter, {0, 0}, {800, 120}, 32, P::kText);
  parts.helpHiddenImage = goal;
  K::Label(card, "TapToStart", "^help_tap_to_start", K::kCenter, {0, -385}, {600, 60}, 38, P::kGold);
  // A full-sized button at the foot of the card (inside its rounded plate), so its word reads in
  // every language.
  CodedButton(card, "CloseBtn", K::kCenter, {0, -478}, {400, 96}, P::kQuiet, "^common_close", 38,
              ButtonCodes::Panel(100));
}

void MainScene::BuildPopup(Parts& parts, Object* canvas) {
  // Outside the numbered panels: the rules page shows while only the HUD is up.
  Object* root = K::Stretch(canvas, "PopupRoot");
  parts.popupRoot = root;
  Backdrop(root);

  Object* rules = Card(root, "RulesPage", {0, 0}, {840, 820});
  K::Label(rules, "Title", "^popup_rules_title", K::kCenter, {0, 320}, {780, 100}, 60, P::kGold);
  K::Label(rules, "Text", "^popup_rules_text", K::kCenter, {0, 20}, {760, 480}, 36, P::kText,
           TextAnchor::UpperLeft);
  CodedButton(rules, "OkBtn", K::kCenter, {0, -320}, {400, 110}, P::kPlay, "^popup_rules_ok", 44,
              ButtonCodes::Action(47));
  parts.popupPages.push_back(rules);

  Object* info = Card(root, "InfoPage", {0, 0}, {760, 480});
  K::Label(info, "Text", "^popup_coming_soon", K::kCenter, {0, 70}, {700, 160}, 52, P::kText);
  CodedButton(info, "OkBtn", K::kCenter, {0, -140}, {360, 110}, P::kAction, "^common_ok", 44,
              ButtonCodes::Action(48));
  parts.popupPages.push_back(info);
  info->SetActive(false);
  root->SetActive(false);
}

}  // namespace vandrel
