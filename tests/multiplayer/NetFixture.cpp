/*
 * Lets tests talk to the multiplayer transport over real loopback sockets. LoopbackPeer receives
 * on its own thread into a list guarded by a mutex, and NetFixture loads a small scene around the
 * transport and acts as its session. Since datagrams arrive on other threads, tests wait by
 * polling a condition under the matching lock, up to a time limit. Open has to come before
 * anything that uses the transport's socket.
 */
#include "NetFixture.h"

#include <chrono>
#include <span>
#include <thread>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"
#include "services/GlobalHelper.h"

namespace vandrel::test {

namespace {

// Generous: only a broken receive path ever waits this long.
constexpr auto kWaitLimit = std::chrono::seconds(3);

// Tries the condition before looking at the clock, so one that already holds costs no sleep. The
// callers' conditions take their lock inside and drop it on return, which leaves the receiving
// thread free to add data during the sleep.
template <typename Pred>
bool WaitUntil(Pred pred) {
  const auto until = std::chrono::steady_clock::now() + kWaitLimit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

LoopbackPeer::LoopbackPeer() {
  // Port 0 lets the system pick a free port. The result is stored before the thread starts.
  const net::BindResult bound = socket_.Bind(0);
  port_ = bound.port;
  (void)thread_.Start([this] {
    std::array<char, 4096> buffer{};
    while (true) {
      const net::ReceiveResult r = socket_.Receive(std::span<char>(buffer));
      if (!r.Ok()) {
        // A passing error must not end the collecting; any other one does, and that is also how
        // the destructor gets the thread to finish.
        if (net::IsTransient(r.error)) continue;
        return;
      }
      // Locked only for the append, not while waiting in Receive, so readers are not held up by a
      // quiet socket.
      std::lock_guard<std::mutex> lock(mutex_);
      got_.emplace_back(buffer.data(), r.size);
    }
  });
}

LoopbackPeer::~LoopbackPeer() {
  // The order matters: Shutdown ends the pending receive, Join waits until the thread has left its
  // loop, and only then is the socket closed. The join must happen here, because the list and
  // mutex the thread uses are destroyed before the thread member.
  socket_.Shutdown();
  thread_.Join();
  socket_.Close();
}

void LoopbackPeer::SendTo(const net::Endpoint& to, const std::string& bytes) { (void)socket_.SendTo(to, bytes); }

// After a timeout this returns fewer than n entries, so callers should check the size.
std::vector<std::string> LoopbackPeer::WaitFor(std::size_t n) {
  WaitUntil([&] { return received().size() >= n; });
  return received();
}

// Sending a marker last shows what came before it without a fixed delay. With "a", "b", "xEND"
// received, the marker "END" gives "a" and "b". A timeout gives an empty list, just as a marker
// that came first does.
std::vector<std::string> LoopbackPeer::UntilMarker(const std::string& marker) {
  auto ends = [&](const std::string& s) { return s.size() >= marker.size() && s.ends_with(marker); };
  std::vector<std::string> before;
  WaitUntil([&] {
    const std::vector<std::string> all = received();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (ends(all[i])) {
        before.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  });
  return before;
}

std::vector<std::string> LoopbackPeer::received() {
  std::lock_guard<std::mutex> lock(mutex_);
  return got_;
}

void LoopbackPeer::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  got_.clear();
}

NetFixture::NetFixture() {
  // Services and session are registered before the scene loads, so components can already find
  // them when they are created.
  PlatformServices::Current().SetPopup(popup);
  PlatformServices::Current().SetGames(games);
  ZelkP2PNet::RegisterSession(this);

  world().RegisterScene("MainScene", [] {
    Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
    Object* ui = Object::Create("MainController");
    auto* main = ui->AddComponent<MainController>();
    for (int i = 0; i < 12; ++i) main->panels.emplace_back(Object::Create("Panel" + std::to_string(i), ui));
    Object* player = Object::Create("Player");
    auto* pc = player->AddComponent<PlayerController>();
    pc->playField = Object::Create("PlayField");
    pc->peerMode = 1;
    Object::Create("ZelkP2PNet")->AddComponent<ZelkP2PNet>();
  });
  world().LoadSceneNow("MainScene");
  Step();
}

NetFixture::~NetFixture() {
  // Disconnects while the session is still registered; the transport may already be gone, hence
  // the check.
  if (ZelkP2PNet* n = ZelkP2PNet::instance.get()) n->Disconnect();
  ZelkP2PNet::UnregisterSession(this);
  PlayerController::ResetRunState();
}

void NetFixture::Open(const LoopbackPeer& service) {
  // The addresses are set before the receive thread starts, so it cannot read them half written.
  // The two status fields are then set by hand in place of a handshake.
  net().serviceEndPoint = service.endpoint();
  net().localIp = "127.0.0.1";
  net().OpenSocketAndStartReceiver();
  net().serviceStatus = 1;
  net().serviceConnected = true;
}

net::Endpoint NetFixture::netEndpoint() const {
  return {net::Ipv4Address::Loopback(), ZelkP2PNet::instance->socket->LocalPort()};
}

void NetFixture::QueueReply(const std::string& reply) {
  net::Lock::Guard guard(net().netLock);
  net().serviceInbox.Push(reply);
}

bool NetFixture::WaitForInbox(std::size_t n) {
  return WaitUntil([&] {
    net::Lock::Guard guard(net().netLock);
    return net().serviceInbox.size() >= n;
  });
}

bool NetFixture::WaitForArrivals(std::size_t n) {
  return WaitUntil([&] {
    net::Lock::Guard guard(net().netLock);
    return net().peerArrivals.size() >= n;
  });
}

// The queue is emptied to see its last entry, then refilled in the same order under one lock, so
// no other thread finds it empty or slips a reply in between.
bool NetFixture::WaitForLastReply(const std::string& reply) {
  return WaitUntil([&] {
    net::Lock::Guard guard(net().netLock);
    const auto all = net().serviceInbox.TakeAll();
    const bool found = !all.empty() && all.back() == reply;
    for (const auto& r : all) net().serviceInbox.Push(r);
    return found;
  });
}

// Skips three fields: "a&b&c&d&e" gives "d&e". With fewer than three separators the result is
// empty.
std::string NetFixture::Body(const std::string& request) {
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    at = request.find('&', at);
    if (at == std::string::npos) return {};
    ++at;
  }
  return request.substr(at);
}

std::vector<std::string> NetFixture::Titles() const {
  std::vector<std::string> titles;
  for (const auto& shown : popup->shown) titles.push_back(shown.title);
  return titles;
}

}  // namespace vandrel::test
