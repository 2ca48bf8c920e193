// vandrel_peerplayer: one headless player of a peer match, for the end-to-end tests.
//   --data DIR --service IP:PORT [--port N] [--mode quick|host|guest] [--room ID] [--players N]
//   [--rounds N] [--press S1,S2,...] [--name NAME] [--max-seconds S] [--sticks N]
//   [--leave-after S] [--idle S] [--recover-port N] [--game-pace 1] [--tap-gap S]
// Prints one line per event (ROOM, BEGIN, SENT, SEEN, RESULT, POPUP, LEFT, PORT_TAKEN, PORT_SET,
// DONE) and exits 0 when done, 2 when the time runs out first.
#include <chrono>
#include <functional>
#include <memory>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>


#include "PeerPlayerScript.h"
#include "multiplayer/PlayerP2PNet.h"
#include "multiplayer/ZelkP2PNet.h"
#include "platform/core/Preferences.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/services/NativePopup.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/InputField.h"

#include "play/PlayerController.h"
#include "scenes/GameScenes.h"
#include "services/ParseDecimal.h"

using namespace vandrel;

namespace {

std::vector<double> ParseList(std::string_view text) {
  std::vector<double> out;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    out.push_back(std::stod(std::string(text.substr(0, comma))));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

// Every popup the game shows, as one printed line.
class PrintedPopup : public NativePopup {
 public:
  void Show(const std::string& title, const std::string& message, const std::string& /*buttonLabel*/,
            std::function<void()> /*onButton*/, std::function<void()> onDismiss) override {
    std::string line = "POPUP " + title + ": " + message;
    for (char& c : line)
      if (c == '\n') c = ' ';
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (onDismiss) onDismiss();
  }
};

}  // namespace

int main(int argc, char** argv) {
  WorldSettings settings;
  settings.dataPath = VANDREL_ASSETS_DIR;
  PeerPlayerScript::Options options;
  std::string service = "127.0.0.1:40000";
  int port = 12128;
  double maxSeconds = 60;
  int sticks = 1;
  bool gamePace = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--data") settings.persistentDataPath = value;
    else if (key == "--service") service = value;
    else if (key == "--port") port = ParseDecimal(value).value_or(port);
    else if (key == "--mode") options.mode = value;
    else if (key == "--room") options.roomId = value;
    else if (key == "--players") options.players = ParseDecimal(value).value_or(2);
    else if (key == "--rounds") options.rounds = ParseDecimal(value).value_or(1);
    else if (key == "--press") options.pressFrom = ParseList(value);
    else if (key == "--name") options.name = value;
    else if (key == "--max-seconds") maxSeconds = ParseDecimal(value).value_or(60);
    else if (key == "--sticks") sticks = ParseDecimal(value).value_or(1);
    else if (key == "--game-pace") gamePace = value == "1";
    else if (key == "--tap-gap") options.tapGap = std::stod(value);
    else if (key == "--leave-after") options.leaveAfter = std::stod(value);
    else if (key == "--idle") options.idleSeconds = std::stod(value);
    else if (key == "--recover-port") options.recoverPort = ParseDecimal(value).value_or(0);
    else {
      std::fprintf(stderr, "peerplayer: unknown option %s\n", argv[i]);
      return 1;
    }
  }
  settings.randomSeed = static_cast<std::uint32_t>(port);
  HeadlessHost host(settings);
  World& world = host.world();
  world.GetModule<PlatformServices>().SetPopup(std::make_shared<PrintedPopup>());
  RegisterGameScenes(world);
  Preferences::SetInt(PlayerP2PNet::portKey, port);
  world.LoadSceneNow("MainScene");
  host.StepFrames(2);
  ZelkP2PNet* net = ZelkP2PNet::instance.get();
  PlayerP2PNet* session = PlayerP2PNet::instance.get();
  PlayerController* pc = PlayerController::instance.get();
  if (!net || !session || !pc) {
    std::fprintf(stderr, "peerplayer: the play scene has no multiplayer components\n");
    return 1;
  }
  const std::size_t colon = service.rfind(':');
  net->serviceHost = service.substr(0, colon);
  net->servicePort = ParseDecimal(service.substr(colon + 1)).value_or(40000);
  if (session->nameField) {
    session->nameField->SetText(options.name);
    session->OnNameEdited(options.name);
  }
  // One figure a round and quick grendos: a player that presses loses it within a few seconds; the
  // script keeps the grendos of one that does not press away from its queue.
  // --game-pace 1 keeps the game's own figures and grendos, for a round played as a player would.
  if (!gamePace) {
    pc->sticksPerRound = sticks;
    pc->grendoSwimTime = 1.0f;
    pc->grendoIntervalMin = 0.3f;
    pc->grendoIntervalStart = 1.0f;
    pc->grendoIntervalFloor = 0.5f;
    pc->grendoIntervalMax = 1.0f;
  }

  PeerPlayerScript script(host, options);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  const auto frame = std::chrono::microseconds(16667);
  auto next = start + frame;
  // Game time follows the wall clock, so two players' clocks run alike even when a frame is late.
  while (Clock::now() - start < std::chrono::duration<double>(maxSeconds)) {
    std::this_thread::sleep_until(next);
    const auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    dt = std::min(std::max(dt, 1.0 / 240), 0.1);
    world.Step(dt);
    next += frame;
    if (next < now) next = now + frame;
    if (!script.Step()) return script.exitCode();
  }
  std::printf("TIMEOUT\n");
  return 2;
}
