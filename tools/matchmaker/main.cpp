// vandrel_matchmaker: the matchmaking service for development and tests.
//   vandrel_matchmaker [--port N] [--secret S] [--group N] [--mesh] [--forget SECONDS] [--first-room-id ID]
//   [--max-seconds S]
// Prints "listening on N" once the socket is bound (port 0 picks a free one), then serves until
// interrupted, terminated, or --max-seconds have passed.
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/net/UdpSocket.h"
#include "tools/matchmaker/MatchmakingService.h"
#include "vandrel/BuildSettings.h"

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void OnStopSignal(int) { stopRequested = true; }

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocked receive returns and sees the flag
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

template <typename T>
bool Parse(std::string_view text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

int Usage() {
  std::fprintf(stderr,
               "usage: vandrel_matchmaker [--port N] [--secret S] [--group N] [--mesh] [--forget SECONDS] "
               "[--first-room-id ID] [--max-seconds S]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using vandrel::tools::MatchmakingService;
  MatchmakingService::Options options;
  options.secret = std::string(vandrel::BuildSettings::peerSharedSecret);
  int port = vandrel::BuildSettings::servicePort;
  double maxSeconds = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    bool ok = true;
    if (arg == "--port" && hasValue) ok = Parse(argv[++i], port);
    else if (arg == "--secret" && hasValue) options.secret = argv[++i];
    else if (arg == "--group" && hasValue) ok = Parse(argv[++i], options.groupSize);
    else if (arg == "--mesh") options.mesh = true;
    else if (arg == "--first-room-id" && hasValue) options.firstRoomId = argv[++i];
    else if (arg == "--forget" && hasValue) ok = Parse(argv[++i], options.forgetSeconds);
    else if (arg == "--max-seconds" && hasValue) ok = Parse(argv[++i], maxSeconds);
    else ok = false;
    if (!ok) return Usage();
  }

  vandrel::net::UdpSocket socket;
  const vandrel::net::BindResult bound = socket.Bind(port);
  if (!bound.Ok()) {
    std::fprintf(stderr, "vandrel_matchmaker: cannot bind port %d: %s\n", port,
                 std::string(vandrel::net::SocketErrorName(bound.error)).c_str());
    return 1;
  }
  InstallStopSignals();
  std::printf("listening on %u\n", static_cast<unsigned>(bound.port));
  std::fflush(stdout);

  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  // The watchdog ends the service at the time limit, or soon after a stop signal.
  std::thread watchdog([&] {
    while (!stopRequested && (maxSeconds <= 0 || seconds() < maxSeconds))
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    socket.Shutdown();
  });

  // Under a flood the same warning would come for every datagram: at most one a second per kind.
  options.warn = [](const std::string& line) { std::fprintf(stderr, "vandrel_matchmaker: %s\n", line.c_str()); };
  vandrel::tools::WarningThrottle sendWarnings(options.warn);
  MatchmakingService service(options);
  std::array<char, 2048> buffer{};
  while (!stopRequested) {
    const vandrel::net::ReceiveResult got = socket.Receive(std::span<char>(buffer));
    if (!got.Ok()) {
      if (vandrel::net::IsTransient(got.error)) continue;
      break;
    }
    if (got.truncated) continue;
    for (const auto& reply : service.Handle(got.sender, std::string_view(buffer.data(), got.size), seconds())) {
      const vandrel::net::SendResult sent = socket.SendTo(reply.to, reply.text);
      if (!sent.Ok()) sendWarnings.Warn("send", "send to " + reply.to.ToString() + " failed", seconds());
    }
  }
  stopRequested = true;
  watchdog.join();
  socket.Close();
  return 0;
}
