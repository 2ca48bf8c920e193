/*
 * Gives HTTP client tests a real peer on the loopback address. The server takes one connection on
 * its own thread, records the request, sends a fixed response and ends. The functions that inspect
 * the request first join that thread, so they see a finished exchange and must be called after the
 * client has sent its request. A second, simpler type only holds a port, to imitate a peer that
 * gives no answer.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace vandrel::test {

namespace {

// Applies to each wait separately, for the connection and for every further piece of the request,
// and not to the whole exchange.
constexpr int kWaitMs = 4000;

int BindLoopback(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one. getsockname then reads the choice back, so that
  // parallel test runs do not collide.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

bool WaitReadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  // Hang-ups and errors also count as readable, because poll reports them too; the next recv then
  // tells them apart. Only a timeout or a failed poll gives false.
  return ::poll(&p, 1, ms) > 0;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The head's lines after the request line, as (lower-case name, value).
std::vector<std::pair<std::string, std::string>> HeaderLines(const std::string& request) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::size_t end = request.find("\r\n\r\n");
  // at stays on the line break before the line being read, so the request line is skipped and the
  // loop ends at the break that starts the blank line. "Content-Length: 5" becomes
  // ("content-length", "5").
  std::size_t at = request.find("\r\n");
  while (at != std::string::npos && at < end) {
    const std::size_t next = request.find("\r\n", at + 2);
    const std::string line = request.substr(at + 2, next - at - 2);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::size_t v = colon + 1;
      while (v < line.size() && line[v] == ' ') ++v;
      out.emplace_back(Lower(line.substr(0, colon)), line.substr(v));
    }
    at = next;
  }
  return out;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::string response) : response_(std::move(response)) {
  listener_ = BindLoopback(port_);
  // Listening starts before the thread does, so a client may connect as soon as the constructor
  // returns. After a failure no thread is started.
  if (listener_ < 0 || ::listen(listener_, 4) != 0) return;
  (void)thread_.Start([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Joined before the close because the thread still uses the listener. If no client ever came,
  // this waits until the accept times out.
  thread_.Join();
  if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackHttpServer::Response(const std::string& status, const std::string& body,
                                         const std::string& extraHeaders) {
  // extraHeaders must be empty or consist of lines that each end in a line break, since the blank
  // line follows it directly.
  return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
         extraHeaders + "\r\n" + body;
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Serve() {
  if (!WaitReadable(listener_, kWaitMs)) return;
  const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  std::string got;
  std::size_t want = std::string::npos;  // the whole request's length, once the head is in
  char buffer[4096];
  // want starts as the largest possible value, so reading goes on until the head is complete and
  // its length is known. A timeout ends the loop as well, and what has arrived is kept.
  while (got.size() < want && WaitReadable(fd, kWaitMs)) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
    const std::size_t headEnd = got.find("\r\n\r\n");
    if (want == std::string::npos && headEnd != std::string::npos) {
      std::size_t length = 0;
      for (const auto& [name, value] : HeaderLines(got))
        if (name == "content-length") length = std::strtoul(value.c_str(), nullptr, 10);
      // With the blank line found at 56 and a Content-Length of 5, the request is 56 + 4 + 5 = 65
      // bytes. Without that header only the head is awaited.
      want = headEnd + 4 + length;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set even when the client sent nothing, so an empty string means a connection without data
    // and no value means no connection.
    request_ = got;
  }
  std::size_t sent = 0;
  while (sent < response_.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error instead of a signal that would end the test program.
    const ssize_t n = ::send(fd, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  // Let the caller read all before the close, so it sees no reset.
  while (WaitReadable(fd, 200) && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
  }
  ::close(fd);
}

std::optional<std::string> LoopbackHttpServer::request() {
  // Waits for the thread to end, including the drain after the response. Other members and the
  // destructor join again, so a repeated join has to be harmless.
  thread_.Join();
  std::lock_guard<std::mutex> lock(mutex_);
  return request_;
}

std::optional<std::string> LoopbackHttpServer::Header(const std::string& name) {
  const auto got = request();
  if (!got) return std::nullopt;
  // The first match wins; HeaderCount is there to notice a header that was sent twice.
  for (const auto& [n, value] : HeaderLines(*got))
    if (n == Lower(name)) return value;
  return std::nullopt;
}

int LoopbackHttpServer::HeaderCount(const std::string& name) {
  const auto got = request();
  if (!got) return 0;
  const auto lines = HeaderLines(*got);
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == Lower(name); }));
}

std::string LoopbackHttpServer::Body() {
  const auto got = request();
  if (!got) return {};
  const std::size_t headEnd = got->find("\r\n\r\n");
  // Everything after the blank line, not cut to the announced length.
  return headEnd == std::string::npos ? std::string() : got->substr(headEnd + 4);
}

LoopbackTcpPort::LoopbackTcpPort(Mode mode) {
  socket_ = BindLoopback(port_);
  // A silent port completes connections but never accepts or answers them, so a client runs into
  // its timeout. In any other mode the port is bound without listening, so connections are refused
  // while no one else can take the number.
  if (socket_ >= 0 && mode == Mode::Silent) (void)::listen(socket_, 4);
}

LoopbackTcpPort::~LoopbackTcpPort() {
  if (socket_ >= 0) ::close(socket_);
}

}  // namespace vandrel::test
