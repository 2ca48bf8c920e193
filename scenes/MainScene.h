#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vandrel {

class Object;
class Text;
class Image;
class Button;
class I18NText;
class InputField;

// "MainScene": the play field with its camera, water and templates, and the interface of the menu
// and the rounds (panels 0 to 11, the HUD, the result screen, the continue offer, popups).
class MainScene {
 public:
  static constexpr const char* kName = "MainScene";
  static constexpr int kPanelCount = 12;

  static void Build();

  // Where the camera stands and what it looks at: behind the queue, above the water, facing the sea
  // the grendos come from.
  static constexpr Vector3 kCameraPosition{-2.0f, 5.0f, -8.0f};
  static constexpr Vector3 kCameraTarget{-1.5f, 0.0f, 6.0f};

  // Fraction of the screen height (from the bottom) where the far edge of the water meets the sky.
  static constexpr float kSkyLine = 0.745f;

  // Contact shapes. The figure's box covers its body, standing on the holder's origin. The grendo's
  // sphere floats above the waterline, so it reaches what stands up: a launched figure at the front
  // slot while the grendo waits at its goal (0, 0, 1), and the runners over the queue as it leaves along
  // it (z 1, x 0 to -5); it passes over the figures lying in the queue, which keep their slots. (A
  // queued figure that was eaten would keep its slot taken, and the queue would never fill again.)
  static constexpr Vector3 kFigureColliderSize{0.5f, 1.0f, 0.5f};
  static constexpr Vector3 kFigureColliderCenter{0, 0.5f, 0};
  static constexpr float kGrendoColliderRadius = 0.9f;
  static constexpr Vector3 kGrendoColliderCenter{0, 1.0f, -0.5f};
  // The pace of a round, measured with simulated players over seeded rounds (tools/roundsim): a
  // careful player (who launches only while the front slot stays clear for the climb) wins every early
  // level and keeps scoring in the endless world; a player who taps once a second wins the first levels
  // and loses the later ones; holding the press does no better than tapping blindly.
  // The climb at the front slot: a launched figure can be bitten until it has run one slot back.
  static constexpr float kRiseTime = 0.8f;
  // Grendos come from the far water and swim slowly: 36 s from z 30 to the front. The round's first
  // run of the spawner fills the sea as if the round had been going; the nearest grendo then needs
  // about 3 s to reach the front, so a first tap right after the start climbs out of reach in time.
  static constexpr float kGrendoSwimTime = 36.0f;
  static constexpr float kGrendoSpawnDepth = 30.0f;
  // A held press launches every half second: holding feeds whole runs of figures to a grendo at the
  // front, where tapping at the right moments does not.
  static constexpr float kLaunchRepeat = 0.5f;
  // Seconds a grendo waits at the front before it turns away.
  static constexpr float kGrendoWaitTime = 1.5f;
  // The interval's floor: the longest interval falls from 8 s to 5 s in 300 s of play and to 4.5 s
  // after 350 s, so a long round gets busier and still leaves gaps to launch in.
  static constexpr float kGrendoIntervalFloor = 4.5f;
  // Where the power markers sit on a figure holder: on the chest, facing the camera. The row is always
  // half a unit long in the marker root's space; the root's scale makes it a small badge.
  static constexpr Vector3 kMarkerRootPosition{0.18f, 0.7f, -0.28f};
  static constexpr float kMarkerRootScale = 0.5f;

  // The objects the builder hands from one part of the scene to the next.
  struct Parts {
    Ref<Object> canvas;
    Ref<Object> camera;
    Ref<Object> playField;
    Ref<Object> water;
    Ref<Object> backgroundImage;
    std::vector<Ref<Object>> themed;
    std::vector<Ref<Object>> panels;

    // HUD (panel 0) and round companion (panel 2)
    Ref<Text> scoreText;
    Ref<Text> levelLabelText;
    Ref<Text> sticksLeftText;
    Ref<Button> hintButton;
    Ref<Text> hintCountText;
    Ref<Object> hintShopPanel;
    Ref<Image> hintCoinsImage;
    Ref<Image> hintAdImage;
    Ref<Text> coinText;
    Ref<Object> coinGainTemplate;
    // continue offer (panel 3)
    Ref<I18NText> continueText;
    Ref<Image> continueCountdownImage;
    Ref<Image> secondaryContinueImage;
    // result (panel 4)
    Ref<Object> endlessResultGroup;
    Ref<Object> levelResultGroup;
    Ref<Text> resultHighScoreText;
    Ref<Text> resultSessionBestText;
    Ref<Text> resultRecordText;
    Ref<Text> levelResultText;
    Ref<Text> resultFadeLabel;
    Ref<Object> resultBarButton;
    // language list (panel 6), help (panel 7), popups
    Ref<Object> languageButtonTemplate;
    Ref<Image> helpHiddenImage;
    Ref<Object> popupRoot;
    std::vector<Ref<Object>> popupPages;

    // multiplayer (panels 9 to 11)
    Ref<InputField> nameField;
    Ref<InputField> portField;
    Ref<Text> portNoteText;
    Ref<InputField> joinRoomField;
    Ref<Text> joinRoomIdText;
    Ref<Text> roomIdText;
    Ref<Text> roomPeerListText;
    Ref<Text> roomPeerCountText;
    Ref<Object> setupPanel;
    Ref<Object> lobbyPanel;
    Ref<Object> roomPanel;
    Ref<Object> quickMatchPanel;
    Ref<Text> playerListText;
    Ref<Text> opponentScoreText;
    Ref<Text> resultText;

    // templates of the round
    Ref<Object> stickHolderTemplate;
    Ref<Object> grendoTemplate;
    Ref<Object> powerMarkerTemplate;
    Ref<Object> homeJumpEffect;
    Ref<Object> stickEatenEffect;
    Ref<Object> biteSurvivedEffect;
    Ref<Object> grendoKillPopupTemplate;
  };

 private:
  // MainSceneWorld.cpp: camera, water, the set, the play field
  static void BuildWorld(Parts& parts);
  // MainSceneTemplates.cpp: figure holder, grendo, markers, effects
  static void BuildTemplates(Parts& parts);
  // MainSceneUi.cpp: the canvas and its panels
  static void BuildInterface(Parts& parts);
  static void BuildHud(Parts& parts, Object* panel);
  static void BuildMenu(Parts& parts, Object* panel);
  static void BuildRoundPanel(Parts& parts, Object* panel);
  static void BuildContinueOffer(Parts& parts, Object* panel);
  static void BuildResult(Parts& parts, Object* panel);
  // The result screen's middle comes down by this much (0 or less) on screens too short for it; the
  // peer round lays its banner and leave button out round it.
  static float ResultShift();
  static constexpr float kResultHomeRowBottom = -375.0f;  // from the middle, before the shift
  static constexpr float kResultBarHeight = 220.0f;       // from the bottom edge
  static void BuildOverlay(Parts& parts, Object* panel);
  static void BuildLanguageList(Parts& parts, Object* panel);
  static void BuildHelp(Parts& parts, Object* panel);
  static void BuildPopup(Parts& parts, Object* canvas);
  // MainScenePeer.cpp: the multiplayer panels 8 to 11
  static void BuildLobby(Parts& parts, Object* panel);
  static void BuildRoomJoin(Parts& parts, Object* panel);
  static void BuildRoomHost(Parts& parts, Object* panel);
  static void BuildPeerRound(Parts& parts, Object* panel);
  static void AttachMultiplayer(Parts& parts);
  // MainScene.cpp: the controllers and services, once the objects stand
  static void AttachControllers(Parts& parts);
};

}  // namespace vandrel
