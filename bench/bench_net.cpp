// The receive path under a flood on loopback: datagrams taken from the socket, checked and handed to
// the main thread per second, beside a bare recvfrom loop on a socket set up the same way.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "multiplayer/ZelkP2PNet.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/net/UdpSocket.h"

namespace vandrel {
namespace {

constexpr double kFloodSeconds = 0.4;
// A pose message, about the size the stream sends twenty times a second.
const std::string kMessage = "300" "17_12.34567_0.1234567_1.234567_-0.5_0.25_1_0";

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Sends one datagram after another to `port` on loopback until told to stop.
class Flood {
 public:
  Flood(std::uint16_t port, std::string datagram) {
    (void)socket_.Bind(0);
    thread_ = std::thread([this, port, d = std::move(datagram)] {
      const net::Endpoint to{net::Ipv4Address::Loopback(), port};
      while (!stop_) {
        if (socket_.SendTo(to, d).Ok()) ++sent_;
      }
    });
  }
  ~Flood() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  [[nodiscard]] net::Endpoint endpoint() const { return {net::Ipv4Address::Loopback(), socket_.LocalPort()}; }
  [[nodiscard]] long sent() const { return sent_; }

 private:
  net::UdpSocket socket_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<long> sent_{0};
};

void BM_BareRecvfrom(benchmark::State& state) {
  double received = 0, seconds = 0;
  for (auto _ : state) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_ANY);
    ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    socklen_t len = sizeof at;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len);
    timeval wait{0, 100000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::atomic<long> got{0};
    std::atomic<bool> stop{false};
    std::thread reader([&] {
      char buffer[1024];
      sockaddr_in from{};
      while (!stop) {
        socklen_t fromLen = sizeof from;
        if (::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLen) > 0) ++got;
      }
    });
    Flood flood(ntohs(at.sin_port), "000000" + kMessage);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kFloodSeconds));
    const long taken = got;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    flood.Stop();
    stop = true;
    reader.join();
    ::close(fd);
    received += static_cast<double>(taken);
  }
  state.counters["datagrams_per_s"] = received / seconds;
}
BENCHMARK(BM_BareRecvfrom)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A session that only counts what the transport hands it.
struct CountingSession : PeerSession {
  long count = 0;
  float MatchPhase() const override { return 0; }
  void SetMatchPhase(float) override {}
  int GetSavedPort() const override { return 0; }
  void EnqueuePeerMessage(std::string, int) override { ++count; }
  std::string OwnPlayerName() const override { return {}; }
  void ApplyPlayerInfo(const std::string&, int) override {}
  void SendPlayerInfo(int) override {}
  void ReturnToRoomLobby() override {}
  bool ClockSynced() const override { return false; }
  void SetRoundStartTime(double) override {}
  void HideLobbyPanel() override {}
  void ResetMatchCounts() override {}
  std::string LabelText(Label) const override { return {}; }
  void SetLabelText(Label, const std::string&) override {}
  void StartQuickMatch() override {}
  void OnStartRoomMatchClicked() override {}
};

void BM_GameReceivePath(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  double handed = 0, seconds = 0, dropped = 0;
  std::size_t peakEntries = 0;
  long rssGrowth = 0;
  for (auto _ : state) {
    HeadlessHost host;
    host.world().RegisterScene("MainScene", [] { Object::Create("P2PNet")->AddComponent<ZelkP2PNet>(); });
    host.world().LoadSceneNow("MainScene");
    CountingSession session;
    ZelkP2PNet::RegisterSession(&session);
    ZelkP2PNet& net = *ZelkP2PNet::instance.get();
    net.OpenSocketAndStartReceiver();
    Flood flood(net.socket->LocalPort(), net.ComputePeerChecksum(kMessage) + kMessage);
    net.AddPeer(ZelkP2PNet::AddressText(flood.endpoint()));

    const long rssBefore = ResidentKiB();
    const auto start = std::chrono::steady_clock::now();
    // The main thread drains once a frame, as the game does; frames as fast as they come.
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kFloodSeconds)) {
      {
        net::Lock::Guard guard(net.netLock);
        peakEntries = std::max(peakEntries, net.peerArrivals.size());
      }
      host.StepFrames(1);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rssGrowth = std::max(rssGrowth, ResidentKiB() - rssBefore);
    flood.Stop();
    net.Disconnect();
    {
      net::Lock::Guard guard(net.netLock);
      dropped += static_cast<double>(net.droppedTotal);
    }
    handed += static_cast<double>(session.count);
    ZelkP2PNet::UnregisterSession(&session);
  }
  state.counters["datagrams_per_s"] = handed / seconds;
  // Left behind by the bound while the main thread was busy with a frame.
  state.counters["dropped_per_s"] = dropped / seconds;
  state.counters["peak_queued"] = static_cast<double>(peakEntries);
  // What the bounded queue can hold at most: entries of an endpoint and a message of this size.
  state.counters["queue_bound_KiB"] =
      static_cast<double>(ZelkP2PNet::kQueueCapacity * (sizeof(std::pair<net::Endpoint, std::string>) + kMessage.size() + 1)) /
      1024.0;
  state.counters["rss_growth_KiB"] = static_cast<double>(rssGrowth);
}
BENCHMARK(BM_GameReceivePath)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vandrel
