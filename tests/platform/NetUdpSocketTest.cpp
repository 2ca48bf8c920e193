#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <future>
#include <string>
#include <string_view>

#include "platform/net/Thread.h"
#include "platform/net/UdpSocket.h"

namespace vandrel::net {
namespace {

using namespace std::chrono_literals;

// Far longer than any loopback delivery; only there so a broken socket fails instead of hanging.
constexpr auto Patience = 10s;

UdpSocket BoundSocket() {
  UdpSocket socket;
  const BindResult bound = socket.Bind(0);
  EXPECT_TRUE(bound.Ok()) << SocketErrorName(bound.error) << " errno " << bound.systemCode;
  EXPECT_NE(bound.port, 0);
  EXPECT_EQ(socket.LocalPort(), bound.port);
  return socket;
}

Endpoint LoopbackOf(const UdpSocket& socket) { return {Ipv4Address::Loopback(), socket.LocalPort()}; }

// Receives on another thread so that a datagram that never comes fails the test rather than hanging it.
ReceiveResult ReceiveOrGiveUp(UdpSocket& socket, std::span<char> buffer) {
  std::promise<ReceiveResult> promise;
  auto future = promise.get_future();
  Thread receiver;
  EXPECT_TRUE(receiver.Start([&] { promise.set_value(socket.Receive(buffer)); }));
  if (future.wait_for(Patience) != std::future_status::ready) {
    ADD_FAILURE() << "no datagram arrived";
    socket.Shutdown();
  }
  return future.get();
}

std::string Text(std::span<const char> buffer, const ReceiveResult& result) {
  return {buffer.data(), result.size};
}

TEST(UdpSocket, ExchangesDatagramsBothWaysWithSenders) {
  UdpSocket a = BoundSocket();
  UdpSocket b = BoundSocket();
  std::array<char, 64> buffer{};

  const SendResult sent = a.SendTo(LoopbackOf(b), "from a");
  ASSERT_TRUE(sent.Ok()) << SocketErrorName(sent.error);
  EXPECT_EQ(sent.sent, 6u);
  const ReceiveResult atB = ReceiveOrGiveUp(b, buffer);
  ASSERT_TRUE(atB.Ok()) << SocketErrorName(atB.error);
  EXPECT_EQ(Text(buffer, atB), "from a");
  EXPECT_FALSE(atB.truncated);
  EXPECT_EQ(atB.sender, LoopbackOf(a));

  // Answer whoever sent, as the game does.
  ASSERT_TRUE(b.SendTo(atB.sender, "back from b").Ok());
  ASSERT_TRUE(b.SendTo(atB.sender, "").Ok());
  const ReceiveResult atA = ReceiveOrGiveUp(a, buffer);
  ASSERT_TRUE(atA.Ok()) << SocketErrorName(atA.error);
  EXPECT_EQ(Text(buffer, atA), "back from b");
  EXPECT_EQ(atA.sender, LoopbackOf(b));
  const ReceiveResult empty = ReceiveOrGiveUp(a, buffer);
  ASSERT_TRUE(empty.Ok()) << "an empty datagram is no shutdown";
  EXPECT_EQ(empty.size, 0u);
  EXPECT_EQ(empty.sender, LoopbackOf(b));
}

TEST(UdpSocket, LongDatagramIsCutToTheBuffer) {
  UdpSocket a = BoundSocket();
  UdpSocket b = BoundSocket();
  const std::string longText(1500, 'x');
  ASSERT_TRUE(a.SendTo(LoopbackOf(b), longText + "tail").Ok());
  ASSERT_TRUE(a.SendTo(LoopbackOf(b), "next").Ok());

  std::array<char, 1024> buffer{};
  const ReceiveResult cut = ReceiveOrGiveUp(b, buffer);
  ASSERT_TRUE(cut.Ok());
  EXPECT_EQ(cut.size, buffer.size());
  EXPECT_TRUE(cut.truncated);
  EXPECT_EQ(Text(buffer, cut), longText.substr(0, buffer.size()));

  // The lost rest does not leak into the next datagram.
  const ReceiveResult next = ReceiveOrGiveUp(b, buffer);
  ASSERT_TRUE(next.Ok());
  EXPECT_FALSE(next.truncated);
  EXPECT_EQ(Text(buffer, next), "next");
}

TEST(UdpSocket, StoppingWakesABlockedReceive) {
  for (const bool close : {false, true}) {
    UdpSocket socket = BoundSocket();
    std::promise<ReceiveResult> promise;
    auto future = promise.get_future();
    Thread receiver;
    ASSERT_TRUE(receiver.Start([&] {
      std::array<char, 64> buffer{};
      promise.set_value(socket.Receive(buffer));
    }));
    // Give the receiver a moment to block; either way it must come back closed.
    std::this_thread::sleep_for(20ms);
    if (close) {
      socket.Close();
    } else {
      socket.Shutdown();
    }
    ASSERT_EQ(future.wait_for(Patience), std::future_status::ready) << (close ? "Close" : "Shutdown");
    EXPECT_EQ(future.get().error, SocketError::Closed);
    receiver.Join();

    EXPECT_FALSE(socket.IsOpen());
    std::array<char, 8> buffer{};
    EXPECT_EQ(socket.Receive(buffer).error, SocketError::Closed);
    EXPECT_EQ(socket.SendTo({Ipv4Address::Loopback(), 9}, "x").error, SocketError::Closed);
  }
}

// Linux tells an unconnected UDP socket nothing of the ICMP "port unreachable" its send caused,
// so the next receive just gets the next datagram; where a platform does report it, the refusal
// comes first and the socket goes on.
TEST(UdpSocket, KeepsWorkingAfterSendingToAClosedPort) {
  UdpSocket a = BoundSocket();
  Endpoint closedPort;
  {
    UdpSocket gone = BoundSocket();
    closedPort = LoopbackOf(gone);
  }
  ASSERT_TRUE(a.SendTo(closedPort, "anyone?").Ok());
  UdpSocket b = BoundSocket();
  ASSERT_TRUE(b.SendTo(LoopbackOf(a), "still here").Ok());

  std::array<char, 64> buffer{};
  ReceiveResult result = ReceiveOrGiveUp(a, buffer);
  if (result.error == SocketError::ConnectionRefused) {
    EXPECT_TRUE(IsTransient(result.error));
    result = ReceiveOrGiveUp(a, buffer);
  }
  ASSERT_TRUE(result.Ok()) << SocketErrorName(result.error);
  EXPECT_EQ(Text(buffer, result), "still here");
  EXPECT_EQ(result.sender, LoopbackOf(b));
  EXPECT_TRUE(a.SendTo(LoopbackOf(b), "and sending").Ok());
}

TEST(UdpSocket, BindFailuresLeaveNothingOpen) {
  UdpSocket taken = BoundSocket();
  const struct {
    int port;
    SocketError expected;
  } cases[] = {
      {taken.LocalPort(), SocketError::AddressInUse},
      {-1, SocketError::InvalidPort},
      {65536, SocketError::InvalidPort},
  };
  for (const auto& c : cases) {
    UdpSocket socket;
    EXPECT_EQ(socket.Bind(c.port).error, c.expected) << c.port;
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_EQ(socket.SendTo(LoopbackOf(taken), "x").error, SocketError::Closed);
  }
  // A closed socket can be bound again, to the port it had.
  const std::uint16_t port = taken.LocalPort();
  taken.Close();
  EXPECT_EQ(taken.LocalPort(), 0);
  const BindResult again = taken.Bind(port);
  EXPECT_TRUE(again.Ok()) << SocketErrorName(again.error);
  EXPECT_EQ(again.port, port);
  EXPECT_EQ(taken.SendTo({Ipv4Address::Loopback(), 0}, "x").error, SocketError::InvalidPort);
}

TEST(UdpSocket, MovedSocketKeepsItsPort) {
  UdpSocket first = BoundSocket();
  const std::uint16_t port = first.LocalPort();
  UdpSocket second = std::move(first);
  EXPECT_FALSE(first.IsOpen());
  EXPECT_TRUE(second.IsOpen());
  EXPECT_EQ(second.LocalPort(), port);
  UdpSocket third = BoundSocket();
  third = std::move(second);
  EXPECT_EQ(third.LocalPort(), port);
}

}  // namespace
}  // namespace vandrel::net
