#pragma once

#include <map>
#include <memory>
#include <string>

namespace vandrel::net {

// One HTTP(S) GET or POST that runs without a thread of its own: the owner
// calls Poll once per frame, which moves the transfer on without blocking,
// until it is done.
class WebRequest {
 public:
  enum class Method { Get, Post };
  using Headers = std::map<std::string, std::string>;

  // Only http and https are spoken, also after a redirect; anything else
  // finishes at once with an error.
  static constexpr long kMaxRedirects = 5;
  static constexpr long kTimeLimitMs = 15000;
  static constexpr long kConnectTimeLimitMs = 5000;

  [[nodiscard]] static std::unique_ptr<WebRequest> Get(std::string url);
  // Sends the body with exactly the given headers (no Content-Type unless one
  // is given).
  [[nodiscard]] static std::unique_ptr<WebRequest> Post(std::string url, std::string body, Headers headers);

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Moves the transfer on; true once it has finished, successfully or not.
  bool Poll() noexcept;

  [[nodiscard]] bool done() const noexcept { return done_; }
  // The last response's status (0 when none came).
  [[nodiscard]] long statusCode() const noexcept { return statusCode_; }
  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  // Empty unless the transfer itself failed; an HTTP error status is still a
  // finished response.
  [[nodiscard]] const std::string& error() const noexcept { return error_; }
  [[nodiscard]] const std::string& url() const noexcept { return url_; }
  [[nodiscard]] Method method() const noexcept { return method_; }

  // True for "http://..." and "https://..." (any case).
  [[nodiscard]] static bool IsWebUrl(const std::string& url) noexcept;

 private:
  struct Transfer;
  WebRequest(Method method, std::string url, std::string body, Headers headers);
  void Begin();
  void Finish(std::string error);

  Method method_;
  std::string url_;
  std::string body_;
  Headers headers_;
  std::unique_ptr<Transfer> transfer_;
  bool done_ = false;
  long statusCode_ = 0;
  std::string text_;
  std::string error_;
};

}  // namespace vandrel::net
