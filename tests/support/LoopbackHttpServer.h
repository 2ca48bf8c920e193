#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/net/Thread.h"

namespace vandrel::test {

// A TCP listener on a free loopback port whose thread answers one HTTP request
// with a canned response and keeps the request it got. It gives up after a few
// seconds without a caller.
class LoopbackHttpServer {
 public:
  // `response` is sent as it is: status line, headers, blank line and body.
  explicit LoopbackHttpServer(std::string response);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // A full response with the given status line ("200 OK"), extra header lines
  // and body.
  [[nodiscard]] static std::string Response(const std::string& status, const std::string& body,
                                            const std::string& extraHeaders = {});

  [[nodiscard]] std::uint16_t port() const noexcept { return port_; }
  [[nodiscard]] std::string Url(const std::string& path = "/") const;
  // The request as it came (head and body), once answered.
  [[nodiscard]] std::optional<std::string> request();
  // The value of a request header (name in any case), or nothing.
  [[nodiscard]] std::optional<std::string> Header(const std::string& name);
  // How many lines of the request head carry that header.
  [[nodiscard]] int HeaderCount(const std::string& name);
  [[nodiscard]] std::string Body();

 private:
  void Serve();

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::string response_;
  std::mutex mutex_;
  std::optional<std::string> request_;
  net::Thread thread_;
};

// A loopback TCP port that answers nothing: bound but not listening, a connection to it is refused
// at once; listening, it takes connections and never reads or answers them.
class LoopbackTcpPort {
 public:
  enum class Mode { Refusing, Silent };
  explicit LoopbackTcpPort(Mode mode);
  ~LoopbackTcpPort();
  LoopbackTcpPort(const LoopbackTcpPort&) = delete;
  LoopbackTcpPort& operator=(const LoopbackTcpPort&) = delete;
  [[nodiscard]] std::uint16_t port() const noexcept { return port_; }
  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int socket_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace vandrel::test
