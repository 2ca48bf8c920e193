// The multiplayer panels of "MainScene": the lobby (8), the room join screen (9), the hosted room (10)
// and the peer round (11), and the transport and match session that drive them.
#include <algorithm>
#include <string>

#include "multiplayer/PeerLobbyCaption.h"
#include "multiplayer/PlayerP2PNet.h"
#include "multiplayer/ZelkP2PNet.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonCodes.h"
#include "scenes/MainScene.h"
#include "scenes/ScenePalette.h"
#include "scenes/SceneKit.h"
#include "vandrel/BuildSettings.h"

namespace vandrel {

namespace {

using K = SceneKit;
using P = ScenePalette;

constexpr Color kFieldPlate{1, 1, 1, 0.14f};
constexpr Color kHintColor{1, 1, 1, 0.45f};

Object* CodedButton(Object* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, Color plate,
               const std::string& key, int fontSize, ButtonCodes codes) {
  Object* button = K::PushButton(parent, name, anchor, position, size, plate, key, fontSize);
  codes.ApplyTo(button);
  return button;
}

void Backdrop(Object* panel) { K::Picture(panel, "Backdrop", K::kCenter, {0, 0}, {4096, 4096}, P::kDim); }

Object* Card(Object* panel, const std::string& name, Vector2 position, Vector2 size) {
  return K::Picture(panel, name, K::kCenter, position, size, P::kCard, K::kPanelFrame)->gameObject();
}

// A typed field: a pale plate, the text, and a localised hint while it is empty.
InputField* Field(Object* parent, const std::string& name, Vector2 position, Vector2 size, const std::string& hintKey,
                  int limit) {
  Image* plate = K::Picture(parent, name, K::kCenter, position, size, kFieldPlate, K::kButtonFrame);
  Object* object = plate->gameObject();
  auto* field = object->AddComponent<InputField>();
  const Vector2 inner{size.x - 40, size.y - 16};
  field->textComponent = K::Label(object, "FieldText", "", K::kCenter, {0, 0}, inner, 40, P::kText,
                                  TextAnchor::MiddleCenter, false);
  field->placeholder = K::Label(object, "Placeholder", hintKey, K::kCenter, {0, 0}, inner, 34, kHintColor);
  field->characterLimit = limit;
  return field;
}

}  // namespace

void MainScene::BuildLobby(Parts& /*parts*/, Object* panel) {
  Backdrop(panel);
  Object* card = Card(panel, "LobbyCard", {0, 0}, {860, 900});
  K::Label(card, "Title", "^mp_title", K::kCenter, {0, 350}, {800, 110}, 68, P::kGold);
  CodedButton(card, "QuickMatchBtn", K::kCenter, {0, 170}, {700, 130}, P::kPlay, "^mp_quick_match", 52,
               ButtonCodes::Action(100));
  K::Label(card, "QuickMatchDesc", "^mp_quick_match_desc", K::kCenter, {0, 65}, {760, 60}, 30, P::kText);
  CodedButton(card, "RoomsBtn", K::kCenter, {0, -70}, {700, 130}, P::kAction, "^mp_rooms", 52, ButtonCodes::Action(101));
  K::Label(card, "RoomsDesc", "^mp_rooms_desc", K::kCenter, {0, -175}, {760, 60}, 30, P::kText);
  CodedButton(card, "BackBtn", K::kCenter, {0, -340}, {400, 100}, P::kQuiet, "^common_back", 40, ButtonCodes::Panel(0));
}

void MainScene::BuildRoomJoin(Parts& parts, Object* panel) {
  Backdrop(panel);
  Object* card = Card(panel, "RoomJoinCard", {0, 0}, {860, 1000});
  K::Label(card, "Title", "^room_join_title", K::kCenter, {0, 400}, {800, 110}, 64, P::kGold);
  // The one name field lives here, where a guest names itself before it joins.
  K::Label(card, "NameCaption", "^peer_name", K::kCenter, {-250, 270}, {260, 70}, 36, P::kText);
  InputField* name = Field(card, "NameField", {130, 270}, {480, 100}, "^peer_name_hint", 15);
  name->gameObject()->SetName("P2PNameField");
  parts.nameField = name;
  InputField* join = Field(card, "JoinRoomIdField", {0, 120}, {700, 110}, "^room_id_hint", 32);
  parts.joinRoomField = join;
  parts.joinRoomIdText = join->textComponent;
  CodedButton(card, "JoinBtn", K::kCenter, {0, -20}, {520, 120}, P::kPlay, "^room_join", 48, ButtonCodes::Action(103));
  K::Label(card, "Or", "^room_or", K::kCenter, {0, -130}, {300, 60}, 34, P::kText);
  CodedButton(card, "CreateBtn", K::kCenter, {0, -240}, {520, 120}, P::kAction, "^room_create", 44,
               ButtonCodes::Action(102));
  CodedButton(card, "BackBtn", K::kCenter, {0, -400}, {400, 100}, P::kQuiet, "^common_back", 40, ButtonCodes::Panel(8));
}

void MainScene::BuildRoomHost(Parts& parts, Object* panel) {
  Backdrop(panel);
  Object* card = Card(panel, "RoomHostCard", {0, 0}, {860, 1160});
  K::Label(card, "Title", "^room_host_title", K::kCenter, {0, 480}, {800, 110}, 64, P::kGold);
  K::Label(card, "RoomIdCaption", "^room_id_caption", K::kCenter, {0, 380}, {700, 60}, 34, P::kText);
  parts.roomIdText = K::Label(card, "RoomIdText", "", K::kCenter, {0, 300}, {700, 100}, 72, P::kGold,
                              TextAnchor::MiddleCenter, false);
  K::Label(card, "ShareHint", "^room_share_hint", K::kCenter, {0, 215}, {780, 60}, 30, P::kText);
  K::Label(card, "PlayersCaption", "^room_players", K::kCenter, {-150, 130}, {400, 60}, 36, P::kText,
           TextAnchor::MiddleLeft);
  parts.roomPeerCountText = K::Label(card, "RoomPeerCountText", "0", K::kCenter, {250, 130}, {200, 60}, 40,
                                     P::kGold, TextAnchor::MiddleRight, false);
  Image* list = K::Picture(card, "PeerListPlate", K::kCenter, {0, -110}, {740, 400}, kFieldPlate);
  parts.roomPeerListText = K::Label(list->gameObject(), "RoomPeerListText", "", K::kCenter, {0, 0}, {700, 380},
                                    32, P::kText, TextAnchor::UpperLeft, false);
  K::Label(list->gameObject(), "Waiting", "^room_waiting", K::kBottom, {0, 30}, {700, 50}, 28, kHintColor);
  CodedButton(card, "InviteBtn", K::kCenter, {-190, -380}, {340, 110}, P::kAction, "^room_invite", 42,
               ButtonCodes::Action(104));
  CodedButton(card, "StartBtn", K::kCenter, {190, -380}, {340, 110}, P::kPlay, "^room_start", 46, ButtonCodes::Action(105));
  CodedButton(card, "BackBtn", K::kCenter, {0, -505}, {400, 90}, P::kQuiet, "^common_back", 38, ButtonCodes::Panel(8));
}

void MainScene::BuildPeerRound(Parts& parts, Object* panel) {
  // Searching or waiting for a start: a card in the middle, gone once the countdown begins.
  Object* lobby = Card(panel, "P2PLobbyPanel", {0, 80}, {820, 420});
  parts.lobbyPanel = lobby;
  Object* caption = K::Rect(lobby, "LobbyCaption", K::kCenter, {0, 90}, {760, 120});
  K::Label(caption, "Searching", "^peer_searching", K::kCenter, {0, 0}, {760, 120}, 44, P::kText);
  K::Label(caption, "WaitingHost", "^peer_waiting_host", K::kCenter, {0, 0}, {760, 120}, 44, P::kText)
      ->gameObject()
      ->SetActive(false);
  caption->AddComponent<PeerLobbyCaption>();
  // Over the caption while the socket could not open: why the port field below is there. The popup's
  // own fixed words, so it reads the same as the message the player just closed.
  Text* portNote = K::Label(lobby, "P2PPortNoteText", "", K::kCenter, {0, 90}, {760, 120}, 34, P::kText,
                            TextAnchor::MiddleCenter, false);
  portNote->gameObject()->SetActive(false);
  parts.portNoteText = portNote;

  // Setting the port: under the lobby card while a match is searched.
  Object* setup = K::Rect(lobby, "P2PSetupPanel", K::kCenter, {0, -100}, {760, 120});
  parts.setupPanel = setup;
  K::Label(setup, "PortCaption", "^peer_port", K::kCenter, {-200, 0}, {300, 70}, 36, P::kText);
  InputField* port = Field(setup, "P2PPortField", {150, 0}, {320, 100}, "^peer_port", 5);
  parts.portField = port;

  // Rooms: the player list (rich text) down the left side.
  Object* roomWidgets = K::Rect(panel, "P2PRoomPanel", K::kTopLeft, {230, -420}, {420, 420});
  parts.roomPanel = roomWidgets;
  K::Label(roomWidgets, "Caption", "^peer_players", K::kTop, {0, -30}, {400, 60}, 32, P::kGold, TextAnchor::MiddleLeft);
  parts.playerListText = K::Label(roomWidgets, "P2PPlayerListText", "loading...", K::kCenter, {0, -40},
                                  {400, 320}, 30, P::kText, TextAnchor::UpperLeft, false);

  // One against one: the opponent's score under the HUD's own.
  Object* quickWidgets = K::Rect(panel, "P2PQuickMatchPanel", K::kTopLeft, {170, -330}, {300, 140});
  parts.quickMatchPanel = quickWidgets;
  K::Label(quickWidgets, "Caption", "^peer_opponent", K::kTop, {0, -25}, {300, 50}, 30, P::kText);
  parts.opponentScoreText = K::Label(quickWidgets, "P2POpponentScoreText", "0", K::kCenter, {0, -20}, {300, 80},
                                     64, P::kGold, TextAnchor::MiddleCenter, false);

  // The banner and the leave button show over the result screen (panel 4): both go in the room between
  // its home row and the bar at its foot, the button just above the bar's left button, the banner
  // above the button. A screen too short for that (tablets) has the button under the round's quit
  // button and the banner on the result's title line instead.
  const float half = Canvas::ReferenceHeight() * 0.5f;
  const float homeRowBottom = kResultHomeRowBottom + ResultShift();
  const float barTop = kResultBarHeight - half;
  constexpr float kGap = 20, kLeaveHeight = 100, kMinBanner = 140, kMaxBanner = 200;
  const float leaveBottom = barTop + kGap;
  const float bannerBottom = leaveBottom + kLeaveHeight + kGap;
  const float bannerRoom = homeRowBottom - kGap - bannerBottom;
  const bool belowHomeRow = bannerRoom >= kMinBanner;
  const float bannerHeight = belowHomeRow ? std::min(bannerRoom, kMaxBanner) : kMaxBanner;
  const float bannerY = belowHomeRow ? bannerBottom + bannerRoom * 0.5f : 400 + ResultShift();
  const int bannerFont = static_cast<int>(bannerHeight * 0.55f);
  Text* banner = K::Label(panel, "P2PResultText", "", K::kCenter, {0, bannerY}, {960, bannerHeight}, bannerFont,
                          P::kGold, TextAnchor::MiddleCenter, false);
  banner->gameObject()->SetActive(false);
  parts.resultText = banner;

  const Vector2 leaveAt = belowHomeRow ? Vector2{140, leaveBottom + half + kLeaveHeight * 0.5f} : Vector2{140, -180};
  CodedButton(panel, "LeaveBtn", belowHomeRow ? K::kBottomLeft : K::kTopLeft, leaveAt, {240, kLeaveHeight}, P::kQuiet,
              "^peer_leave", 38, ButtonCodes::Action(99));
}

void MainScene::AttachMultiplayer(Parts& parts) {
  Object* holder = Object::Create("P2PNet");
  auto* net = holder->AddComponent<ZelkP2PNet>();
  net->localPort = 12128;
  net->pairwiseMatch = true;
  net->serviceHost = std::string(BuildSettings::serviceHost);
  net->servicePort = BuildSettings::servicePort;
  net->sharedSalt = std::string(BuildSettings::peerSharedSecret);
  if (const auto& service = ZelkP2PNet::serviceOverride()) {
    net->serviceHost = service->first;
    net->servicePort = service->second;
  }

  auto* session = holder->AddComponent<PlayerP2PNet>();
  session->setupPanel = parts.setupPanel;
  session->lobbyPanel = parts.lobbyPanel;
  session->roomPanel = parts.roomPanel;
  session->quickMatchPanel = parts.quickMatchPanel;
  session->opponentScoreText = parts.opponentScoreText;
  session->resultText = parts.resultText;
  session->playerListText = parts.playerListText;
  session->nameField = parts.nameField;
  session->portField = parts.portField;
  session->portNoteText = parts.portNoteText;
  session->roomIdText = parts.roomIdText;
  session->roomPeerListText = parts.roomPeerListText;
  session->roomPeerCountText = parts.roomPeerCountText;
  session->joinRoomIdText = parts.joinRoomIdText;
  session->joinRoomField = parts.joinRoomField;
}

}  // namespace vandrel
