/*
 * Runs one HTTP transfer through curl's multi interface, moved on by the caller's polling. Get and
 * Post build the request and call Begin, which sets up the handles and adds them to curl, or gives
 * up through Finish. Poll lets curl do whatever work is ready and, once the transfer has ended,
 * records the status and calls Finish. Finish stores the error, marks the request done and frees
 * the handles, so the transfer exists only while the request is unfinished. Curl holds pointers
 * into the request's own members, so the object must stay at one address until then.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace vandrel::net {

namespace {

// Once for the whole run, before any handle exists.
bool GlobalInit() {
  // A static local is initialised once even with several threads calling, and a failure is
  // remembered, so later requests are refused too.
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    // tolower is undefined for negative values, which a plain char above 127 may have; hence the
    // casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

// Curl hands over the body in pieces. Returning any count but the full one would make it abort the
// transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

}  // namespace

struct WebRequest::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  // Begin can give up halfway, so each handle may be null. The easy handle leaves the multi handle
  // before either is cleaned up, and the header list goes last because the easy handle refers to
  // it.
  ~Transfer() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    curl_slist_free_all(headerList);
  }
};

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
  std::unique_ptr<WebRequest> request(new WebRequest(Method::Get, std::move(url), {}, {}));
  request->Begin();
  return request;
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, Headers headers) {
  std::unique_ptr<WebRequest> request(
      new WebRequest(Method::Post, std::move(url), std::move(body), std::move(headers)));
  request->Begin();
  return request;
}

WebRequest::WebRequest(Method method, std::string url, std::string body, Headers headers)
    : method_(method), url_(std::move(url)), body_(std::move(body)), headers_(std::move(headers)) {}

WebRequest::~WebRequest() = default;

bool WebRequest::IsWebUrl(const std::string& url) noexcept {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

void WebRequest::Begin() {
  // No file:// or any other scheme curl knows: a game's web call reaches web
  // servers only.
  if (!IsWebUrl(url_)) return Finish("refused: only http and https addresses are fetched");
  if (!GlobalInit()) return Finish("web requests are not available");
  transfer_ = std::make_unique<Transfer>();
  Transfer& t = *transfer_;
  t.multi = curl_multi_init();
  t.easy = curl_easy_init();
  if (!t.multi || !t.easy) return Finish("web requests are not available");

  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, kTimeLimitMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeLimitMs);
  // The receive thread shares the process: no signals from inside a transfer.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody);
  // Pieces are kept as they arrive, so a transfer that breaks off midway leaves a partial text
  // next to its error.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &text_);
  if (method_ == Method::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The explicit size lets a body contain zero bytes: "a", zero, "b" is sent as three bytes, not
    // one. Curl does not copy POSTFIELDS, so body_ must stay unchanged during the transfer.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body_.c_str());
  }
  for (const auto& [name, value] : headers_) {
    // "Name;" is how curl sends a header with an empty value ("Name:" would
    // remove it).
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    // On failure the append returns null and leaves the old list intact, so the list is replaced
    // only on success and Transfer can still free it.
    curl_slist* grown = curl_slist_append(t.headerList, line.c_str());
    if (!grown) return Finish("out of memory for the request's headers");
    t.headerList = grown;
  }
  if (method_ == Method::Post) {
    // Exactly the headers given: curl would add a form type of its own, and
    // wait for a "100 Continue" before a longer body that many small servers
    // never send.
    const bool typed = std::any_of(headers_.begin(), headers_.end(),
                                   [](const auto& h) { return EqualsNoCase(h.first, "Content-Type"); });
    // A name with nothing after the colon removes curl's own header. If the caller gave
    // "content-type" in any case, the first entry is null and is skipped.
    for (const char* line : {typed ? nullptr : "Content-Type:", "Expect:"}) {
      if (!line) continue;
      curl_slist* grown = curl_slist_append(t.headerList, line);
      if (!grown) return Finish("out of memory for the request's headers");
      t.headerList = grown;
    }
  }
  if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  // Nothing is sent yet; the first Poll starts the transfer.
  if (curl_multi_add_handle(t.multi, e) != CURLM_OK) return Finish("web request could not start");
}

bool WebRequest::Poll() noexcept {
  // Also keeps the lines below from using transfer_, which is null once the request has finished.
  if (done_) return true;
  Transfer& t = *transfer_;
  int running = 0;
  const CURLMcode stepped = curl_multi_perform(t.multi, &running);
  if (stepped != CURLM_OK) {
    // Finish destroys the Transfer that t refers to, so t must not be used after it.
    Finish(curl_multi_strerror(stepped));
    return true;
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(t.multi, &left)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != t.easy) continue;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Stored before the result is looked at: a connection cut after a 200 header gives status 200
    // with an error, while a complete 404 answer gives 404 with none.
    statusCode_ = status;
    const CURLcode result = message->data.result;
    if (result == CURLE_OK) {
      Finish({});
    } else {
      // Built as a separate string because errorText is freed inside Finish.
      std::string why = curl_easy_strerror(result);
      if (t.errorText[0] != '\0') why += std::string(": ") + t.errorText;
      Finish(std::move(why));
    }
    return true;
  }
  return false;
}

void WebRequest::Finish(std::string error) {
  error_ = std::move(error);
  done_ = true;
  // The connection goes as soon as the answer is in; the results stay.
  transfer_.reset();
}

}  // namespace vandrel::net
