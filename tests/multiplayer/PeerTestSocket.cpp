/*
 * Plays the other device of a match over a loopback UDP socket. A thread started by the
 * constructor loops on Receive, checks each datagram against the salt and appends the result to
 * received_ under lock_. The test's thread polls copies of that list until enough messages are
 * there. Outgoing messages get their checksum put in front, except through SendRaw.
 */
#include "PeerTestSocket.h"

#include <array>

#include "multiplayer/ZelkP2PNet.h"

namespace vandrel::test {

PeerTestSocket::PeerTestSocket(std::string salt) : salt_(std::move(salt)) {
  (void)socket_.Bind(0);
  // Started in the body, not in the initializer list: lock_ and received_ are declared after
  // reader_ and must exist before the thread uses them.
  reader_ = std::thread([this] {
    std::array<char, 2048> buf{};
    for (;;) {
      const net::ReceiveResult got = socket_.Receive(buf);
      if (!got.Ok()) {
        if (net::IsTransient(got.error)) continue;
        return;
      }
      const std::string_view bytes(buf.data(), got.size);
      const auto message = ZelkP2PNet::CheckPeerDatagram(bytes, salt_);
      std::lock_guard<std::mutex> hold(lock_);
      received_.push_back(message ? *message : "?bad");
    }
  });
}

PeerTestSocket::~PeerTestSocket() {
  // Must come before the join: the reader leaves its loop only on an error that isn't transient,
  // so joining first would wait forever.
  socket_.Shutdown();
  if (reader_.joinable()) reader_.join();
}

void PeerTestSocket::Send(std::uint16_t toPort, std::string_view message) {
  SendRaw(toPort, ZelkP2PNet::ComputePeerChecksum(message, salt_) + std::string(message));
}

void PeerTestSocket::SendRaw(std::uint16_t toPort, std::string_view bytes) {
  (void)socket_.SendTo(net::Endpoint{net::Ipv4Address::Loopback(), toPort}, bytes);
}

std::vector<std::string> PeerTestSocket::Received() {
  std::lock_guard<std::mutex> hold(lock_);
  return received_;
}

bool PeerTestSocket::WaitFor(std::size_t count) {
  for (int i = 0; i < 200; ++i) {
    if (Received().size() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // 200 sleeps of 5 ms make up the second; this last look catches a message that came during the
  // final sleep.
  return Received().size() >= count;
}

bool PeerTestSocket::WaitForCode(std::string_view code, std::size_t count) {
  for (int i = 0; i < 200; ++i) {
    if (WithCode(code).size() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WithCode(code).size() >= count;
}

std::vector<std::string> PeerTestSocket::WithCode(std::string_view code) {
  std::vector<std::string> out;
  for (const std::string& m : Received())
    if (m.rfind(code, 0) == 0) out.push_back(m);
  return out;
}

std::uint16_t FreeUdpPort() {
  net::UdpSocket probe;
  // 0 tells the caller that no port could be bound.
  if (!probe.Bind(0).Ok()) return 0;
  return probe.LocalPort();
}

}  // namespace vandrel::test
