// The two web calls: a request per task, moved on once per frame on the main
// thread.
#include <algorithm>
#include <cctype>
#include <utility>

#include "multiplayer/ZelkP2PNet.h"

namespace vandrel {

namespace {

// HTTP header names ignore case. The casts matter because tolower is undefined for negative char
// values.
bool SameNameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void ZelkP2PNet::StartWebGet(std::string url, WebCallback callback) {
  StartTask(WebRequestRoutine(net::WebRequest::Get(std::move(url)), std::move(callback)));
}

void ZelkP2PNet::StartWebPost(std::string url, std::string body, net::WebRequest::Headers headers,
                              WebCallback callback) {
  // The form type is added only when the caller gave none in any spelling, so "content-type" also
  // counts as given.
  const bool named = std::any_of(headers.begin(), headers.end(),
                                 [](const auto& h) { return SameNameNoCase(h.first, "Content-Type"); });
  if (!named) headers.emplace("Content-Type", "application/x-www-form-urlencoded");
  StartTask(WebRequestRoutine(net::WebRequest::Post(std::move(url), std::move(body), std::move(headers)),
                              std::move(callback)));
}

// Request and callback are taken by value so that they live in the coroutine across frames. The
// callback also runs for a failed request and must check the result itself; the request is gone
// soon after, so it must not keep the reference.
Task ZelkP2PNet::WebRequestRoutine(std::unique_ptr<net::WebRequest> request, WebCallback callback) {
  while (!request->Poll()) co_await NextFrame();
  if (callback) callback(*request);
}

}  // namespace vandrel
