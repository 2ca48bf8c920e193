// The language list, the popup pages and the way into the multiplayer lobby.
#include <cmath>
#include <string>
#include <vector>

#include "localisation/I18N.h"
#include "menus/BtnManager.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PeerPlay.h"
#include "play/MainControllerText.h"

namespace vandrel {

// Builds the language list, switches popup pages and decides whether a tap leads to the
// multiplayer lobby or to the rules first. EnterLanguageList makes one button per available
// language and places it through LanguageButtonPosition, borrowing I18N's current language while
// it runs. EnterPeerLobby connects to the service only once the rules flag is stored; until then
// it hands over to ShowPopupPage.
Vector2 MainController::LanguageButtonPosition(int index, int count) {
  const float x = index % 2 == 0 ? -190.0f : 190.0f;
  // Rows are 170 apart and the top one rises by 42.5 per language: 5 languages give rows at 212.5,
  // 42.5 and -127.5, 4 give 170 and 0.
  const float y = static_cast<float>(count) * 170.0f * 0.25f - 170.0f * std::floor(static_cast<float>(index) / 2.0f);
  return {x, y};
}

void MainController::EnterLanguageList() {
  ShowStateBasePanels(currentUiState);
  ShowPanel(UiPanel::LanguageList);
  Object* list = Panel(UiPanel::LanguageList);
  if (!list) return;

  // The buttons of an earlier visit go first.
  std::vector<Object*> old;
  // Collected first and destroyed afterwards, so that removing a child cannot shift the indices
  // this loop walks.
  for (int i = 0; i < list->childCount(); ++i) {
    Object* child = list->GetChild(i);
    if (child && child->name().find("LangBtn") != std::string::npos) old.push_back(child);
  }
  for (Object* o : old) Object::DestroyNow(o);

  I18N* i18n = I18N::GetInstance();
  if (!i18n || !languageButtonTemplate) return;
  // Kept because the loop overwrites _gameLang to translate each label; it must be put back before
  // returning, or the game would stay in the last listed language.
  const GameLanguage current = i18n->_gameLang;
  const std::vector<GameLanguage> languages = i18n->availableLanguages;
  const int n = static_cast<int>(languages.size());
  for (int i = 0; i < n; ++i) {
    Object* copy = Object::Instantiate(*languageButtonTemplate, list, false);
    if (!copy) continue;
    RectTransform::Require(copy)->SetAnchoredPosition(LanguageButtonPosition(i, n));
    // Each button names its language in that language.
    i18n->_gameLang = languages[static_cast<size_t>(i)];
    if (Text* label = uitext::FirstTextLabel(copy)) label->text = i18n->GetValue("^language_name");
    // The code carries the index into availableLanguages, so the third language gets 602.
    if (BtnManager* btn = copy->GetComponent<BtnManager>()) btn->actionCode = 600 + i;
    if (languages[static_cast<size_t>(i)] == current) {
      if (Button* b = copy->GetComponent<Button>()) b->interactable = false;
      if (Image* img = copy->GetComponent<Image>()) img->color = kCurrentLanguageColor;
    }
  }
  i18n->_gameLang = current;
}

void MainController::EnterPeerLobby() {
  if (Preferences::GetInt(kRulesReadKey, 0) != 0) {
    ShowPanel(UiPanel::PeerLobby);
    if (PeerPlay* peer = PeerPlay::current()) peer->ConnectToService();
    return;
  }
  // The flag is stored before the page shows, so the next call goes straight to the lobby.
  Preferences::SetInt(kRulesReadKey, 1);
  Preferences::Save();
  ShowPopupPage(0);
}

void MainController::ShowPopupPage(int page, const std::string& /*title*/, const std::string& /*text*/,
                                   const std::string& /*button*/) {
  // An index outside the list leaves the popup exactly as it is, since the root is not yet opened
  // here.
  if (page < 0 || page >= static_cast<int>(popupPages.size())) return;
  if (popupRoot) popupRoot->SetActive(true);
  for (int i = 0; i < static_cast<int>(popupPages.size()); ++i)
    if (Object* p = popupPages[static_cast<size_t>(i)].get()) p->SetActive(i == page);
  if (page != 0) return;
  Object* pageObj = popupPages[0].get();
  Object* child = pageObj ? pageObj->FindChild("Text") : nullptr;
  Text* label = child ? child->GetComponent<Text>() : nullptr;
  if (!label) return;
  const PeerPlay* peer = PeerPlay::current();
  // Without a multiplayer layer the margin counts as 3, so "@" becomes "4".
  label->text = uitext::ReplaceAll(label->text, "@", std::to_string((peer ? peer->ScoreMargin() : 3) + 1));
}

}  // namespace vandrel
