/*
 * Wraps one IPv4 UDP descriptor so that sending, receiving and closing can happen on different
 * threads. SendTo and Receive enter the shared State under its mutex, make the system call without
 * holding it, and leave again. Shutdown raises a flag and wakes a sleeping call, and Close waits
 * for the calls inside to leave before it releases the descriptor. The first Bind creates the
 * State, which outlives Close so the same object can be bound again. The mutex does not cover the
 * pointer to the State, so a first Bind or a move must not overlap other calls.
 */
#include "platform/net/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>

namespace vandrel::net {

namespace {

// Codes that mean the descriptor can no longer be used become Closed, which IsTransient does not
// count, so a receive loop that relies on it stops there.
SocketError FromErrno(int code) noexcept {
  switch (code) {
    case EINTR:
      return SocketError::Interrupted;
    case ECONNREFUSED:
      return SocketError::ConnectionRefused;
    case ECONNRESET:
      return SocketError::ConnectionReset;
    case EADDRINUSE:
      return SocketError::AddressInUse;
    case EBADF:
    case ENOTSOCK:
    case EPIPE:
    case ESHUTDOWN:
      return SocketError::Closed;
    default:
      return SocketError::Other;
  }
}

sockaddr_in ToSockaddr(const Endpoint& endpoint) noexcept {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(endpoint.port);
  address.sin_addr.s_addr = htonl(endpoint.address.Value());
  return address;
}

Endpoint FromSockaddr(const sockaddr_in& address) noexcept {
  return {Ipv4Address::FromValue(ntohl(address.sin_addr.s_addr)), ntohs(address.sin_port)};
}

}  // namespace

std::string_view SocketErrorName(SocketError error) noexcept {
  switch (error) {
    case SocketError::None:
      return "none";
    case SocketError::Closed:
      return "closed";
    case SocketError::Interrupted:
      return "interrupted";
    case SocketError::ConnectionRefused:
      return "connection refused";
    case SocketError::ConnectionReset:
      return "connection reset";
    case SocketError::AddressInUse:
      return "address in use";
    case SocketError::InvalidPort:
      return "invalid port";
    case SocketError::Other:
      return "other";
  }
  return "other";
}

// Calls in flight are counted so that Close never releases a descriptor another thread is
// still blocked on (the number could be reused by a new socket under its feet).
struct UdpSocket::State {
  std::mutex mutex;
  std::condition_variable idle;
  int fd = -1;
  bool shutDown = false;
  int busy = 0;
  std::uint16_t port = 0;

  // Returns the descriptor to use, or -1 when the socket is not usable.
  int Enter() {
    // The check and the count share one lock; otherwise Close could see no calls inside and
    // release the descriptor just before this one used it.
    std::lock_guard guard(mutex);
    if (fd < 0 || shutDown) {
      return -1;
    }
    ++busy;
    return fd;
  }

  // Returns whether the socket was shut down meanwhile.
  bool Leave() {
    std::lock_guard guard(mutex);
    if (--busy == 0) {
      idle.notify_all();
    }
    return shutDown;
  }
};

UdpSocket::UdpSocket() noexcept = default;

UdpSocket::~UdpSocket() { Close(); }

UdpSocket::UdpSocket(UdpSocket&& other) noexcept = default;

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
  if (this != &other) {
    // State has no destructor that closes the descriptor, so it has to be released before the
    // assignment below destroys the old State.
    Close();
    state = std::move(other.state);
  }
  return *this;
}

BindResult UdpSocket::Bind(int port) {
  if (port < 0 || port > 65535) {
    return {SocketError::InvalidPort, 0, EINVAL};
  }
  if (!state) {
    state = std::make_unique<State>();
  }
  std::lock_guard guard(state->mutex);
  // A socket that was shut down but not closed still holds its descriptor, so it is refused here
  // too until Close has run.
  if (state->fd >= 0) {
    return {SocketError::Other, state->port, EISCONN};
  }
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (fd < 0) {
    const int code = errno;
    return {FromErrno(code), 0, code};
  }
  const sockaddr_in address = ToSockaddr({Ipv4Address::Any(), static_cast<std::uint16_t>(port)});
  sockaddr_in bound{};
  socklen_t boundSize = sizeof bound;
  // For port 0 the kernel picks the port, and getsockname is what reveals it. If that fails, the
  // bind counts as failed as well.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundSize) != 0) {
    // Saved first, because close may overwrite errno.
    const int code = errno;
    ::close(fd);
    return {FromErrno(code), 0, code};
  }
  state->fd = fd;
  state->shutDown = false;
  state->port = ntohs(bound.sin_port);
  return {SocketError::None, state->port, 0};
}

bool UdpSocket::IsOpen() const noexcept {
  if (!state) {
    return false;
  }
  std::lock_guard guard(state->mutex);
  return state->fd >= 0 && !state->shutDown;
}

std::uint16_t UdpSocket::LocalPort() const noexcept {
  if (!state) {
    return 0;
  }
  std::lock_guard guard(state->mutex);
  return state->fd >= 0 ? state->port : 0;
}

SendResult UdpSocket::SendTo(const Endpoint& to, std::string_view bytes) noexcept {
  if (to.port == 0) {
    return {SocketError::InvalidPort, 0, EINVAL};
  }
  const int fd = state ? state->Enter() : -1;
  if (fd < 0) {
    return {SocketError::Closed, 0, 0};
  }
  const sockaddr_in address = ToSockaddr(to);
  // No SIGPIPE when a shutdown races with this send.
  const ssize_t sent =
      ::sendto(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // Read before Leave, whose locking could change errno.
  const int code = errno;
  const bool shutDown = state->Leave();
  if (sent < 0) {
    // A failure during a shutdown is reported as Closed whatever errno says; the code is still
    // passed on for logs.
    return {shutDown ? SocketError::Closed : FromErrno(code), 0, code};
  }
  return {SocketError::None, static_cast<std::size_t>(sent), 0};
}

ReceiveResult UdpSocket::Receive(std::span<char> buffer) noexcept {
  const int fd = state ? state->Enter() : -1;
  if (fd < 0) {
    return {SocketError::Closed, 0, false, {}, 0};
  }
  sockaddr_in from{};
  iovec part{buffer.data(), buffer.size()};
  msghdr message{};
  message.msg_name = &from;
  message.msg_namelen = sizeof from;
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  // A shutdown makes this return 0 at once; the flag read in Leave tells that apart from an
  // empty datagram.
  const ssize_t received = ::recvmsg(fd, &message, 0);
  const int code = errno;
  // The flag wins over a datagram that arrived at the same moment: its bytes may lie in the
  // buffer, but the caller only sees Closed.
  if (state->Leave()) {
    return {SocketError::Closed, 0, false, {}, 0};
  }
  if (received < 0) {
    return {FromErrno(code), 0, false, {}, code};
  }
  ReceiveResult result;
  result.size = static_cast<std::size_t>(received);
  // A 1500-byte datagram read into a 512-byte buffer gives size 512 and truncated true.
  result.truncated = (message.msg_flags & MSG_TRUNC) != 0;
  if (message.msg_namelen >= sizeof from && from.sin_family == AF_INET) {
    result.sender = FromSockaddr(from);
  }
  return result;
}

void UdpSocket::Shutdown() noexcept {
  if (!state) {
    return;
  }
  std::lock_guard guard(state->mutex);
  if (state->fd < 0 || state->shutDown) {
    return;
  }
  // Set under the mutex that Leave also takes, so a Receive woken by the call below cannot miss
  // it.
  state->shutDown = true;
  // On an unbound-peer UDP socket this reports ENOTCONN, yet it still marks the socket shut
  // and wakes a recvmsg sleeping on it, which is all that is wanted here.
  (void)::shutdown(state->fd, SHUT_RDWR);
}

void UdpSocket::Close() noexcept {
  if (!state) {
    return;
  }
  // Must come before the lock below, since Shutdown takes the same non-recursive mutex. Without
  // it, a Receive with no traffic would stay inside and the wait would not end.
  Shutdown();
  std::unique_lock guard(state->mutex);
  if (state->fd < 0) {
    return;
  }
  // Waiting gives up the mutex, which lets the calls still inside get through Leave.
  state->idle.wait(guard, [this] { return state->busy == 0; });
  if (state->fd < 0) {
    return;  // another Close finished while this one waited
  }
  ::close(state->fd);
  state->fd = -1;
  state->port = 0;
}

}  // namespace vandrel::net
