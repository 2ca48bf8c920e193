/*
 * Assembles the main scene in one pass: service objects first, then the scene's own objects, then
 * the components that run them. The builders share a single Parts record, filling it with
 * references to what they create, and the attach steps read it to wire the controllers and the
 * match session. Objects therefore have to exist before anything is attached, because each
 * reference is copied at the moment of assignment. The tuning values for rounds and water are set
 * here too, over the components' own defaults.
 */
#include "scenes/MainScene.h"

#include <string>

#include "localisation/I18NText.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "play/BlockManager.h"
#include "play/MainController.h"
#include "play/MainSceneController.h"
#include "play/PlayerController.h"
#include "play/WaveGen.h"
#include "scenes/ScenePalette.h"
#include "scenes/ServiceObjects.h"
#include "scenes/resources/GameResources.h"
#include "services/GlobalMarketHelper.h"

namespace vandrel {

void MainScene::Build() {
  // Copies of the long-lived services, so the scene also opens on its own; after a boot the kept
  // ones win and these remove themselves.
  ServiceObjects::Build();

  ServiceObjects::BuildLanguageManager();

  Object* market = Object::Create("GlobalMarketHelper");
  market->AddComponent<GlobalMarketHelper>();

  // Lives only for this call. A builder moved below the attach steps would fill its fields too
  // late, and the controllers would keep the empty references they had already copied.
  Parts parts;
  BuildWorld(parts);
  BuildTemplates(parts);
  BuildInterface(parts);
  AttachControllers(parts);
  AttachMultiplayer(parts);
}

// Needs parts.camera and parts.grendoTemplate to be set, since both are dereferenced without a
// check; continueText alone may be empty.
void MainScene::AttachControllers(Parts& parts) {
  using P = ScenePalette;

  // Interface controller first: the play controller's start re-applies the theme through it.
  Object* ui = Object::Create("MainController");
  auto* main = ui->AddComponent<MainController>();
  main->panels = parts.panels;
  main->coinText = parts.coinText;
  main->coinGainTemplate = parts.coinGainTemplate;
  main->themedObjects = parts.themed;
  main->popupRoot = parts.popupRoot;
  main->popupPages = parts.popupPages;
  main->languageButtonTemplate = parts.languageButtonTemplate;
  main->endlessResultGroup = parts.endlessResultGroup;
  main->levelResultGroup = parts.levelResultGroup;
  main->resultHighScoreText = parts.resultHighScoreText;
  main->resultSessionBestText = parts.resultSessionBestText;
  main->resultRecordText = parts.resultRecordText;
  main->levelResultText = parts.levelResultText;
  main->resultFadeLabel = parts.resultFadeLabel;
  main->levelWonColor = P::kWon;
  main->levelLostColor = P::kLost;
  main->resultBarButton = parts.resultBarButton;
  main->continueCountdownImage = parts.continueCountdownImage;
  main->secondaryContinueImage = parts.secondaryContinueImage;
  main->buttonColors = {P::kAction, P::kGood};
  main->disabledButtonColor = P::kDisabled;
  ui->AddComponent<MainSceneController>();

  Object* player = Object::Create("PlayerController");
  auto* pc = player->AddComponent<PlayerController>();
  pc->scoreText = parts.scoreText;
  pc->levelLabelText = parts.levelLabelText;
  pc->sticksLeftText = parts.sticksLeftText;
  pc->playField = parts.playField;
  pc->gameCamera = parts.camera->GetComponent<Camera>();
  pc->backgroundImageObject = parts.backgroundImage;
  pc->stickHolderTemplate = parts.stickHolderTemplate;
  pc->powerMarkerTemplate = parts.powerMarkerTemplate;
  pc->homeJumpEffect = parts.homeJumpEffect;
  // Held as the component, not the object, so the template has to carry a BlockManager.
  pc->grendoTemplate = parts.grendoTemplate->GetComponent<BlockManager>();
  pc->grendoKillPopupTemplate = parts.grendoKillPopupTemplate;
  pc->stickEatenEffect = parts.stickEatenEffect;
  pc->biteSurvivedEffect = parts.biteSurvivedEffect;
  pc->riseAnimBool = GameResources::kRiseAnimBool;
  // Copies the whole range and replaces whatever the list held before.
  pc->grendoAnimStates.assign(GameResources::kGrendoAnimStates.begin(), GameResources::kGrendoAnimStates.end());
  pc->grendoIntervalFloor = kGrendoIntervalFloor;
  pc->riseTime = kRiseTime;
  pc->grendoSwimTime = kGrendoSwimTime;
  // Sets the depth alone; x and y keep the component's defaults. From z 30 to the goal at z 1 is
  // 29 units in 36 s, about 0.8 units a second, so changing depth or swim time alone also changes
  // the speed.
  pc->grendoSpawn.z = kGrendoSpawnDepth;
  pc->grendoWaitTime = kGrendoWaitTime;
  pc->launchRepeat = kLaunchRepeat;
  // Markers are thin plates along the figure, not cubes as deep as the figure is long.
  pc->markerArea = {1, 1, 0.2f};
  pc->hintButton = parts.hintButton;
  pc->hintCountText = parts.hintCountText;
  pc->hintShopPanel = parts.hintShopPanel;
  pc->hintCoinsImage = parts.hintCoinsImage;
  pc->hintAdImage = parts.hintAdImage;
  pc->helpHiddenImage = parts.helpHiddenImage;
  // The offer's text takes its number from the controller's own field, so the two agree as built.
  if (parts.continueText) parts.continueText->_params = {std::to_string(pc->sticksOnContinue)};

  // Goes on the water object from BuildWorld, whose height has to match the noise: raising
  // noiseStrength from 0.3 to 0.5 lifts the surface by about 0.25 instead of 0.15.
  auto* waves = parts.water->AddComponent<WaveGen>();
  waves->waveScale = 0.12f;
  waves->waveSpeed = 1.2f;
  // The noise lifts the whole surface by about half its strength; the water sits low enough for that.
  waves->noiseStrength = 0.3f;
  waves->noiseWalk = 1.0f;
}

}  // namespace vandrel
