/*
 * Runs WebRequest against small loopback servers and compares both ends of an exchange: the
 * status, text and error that the request reports, and the request line, headers and body that the
 * server received. Transfers are driven by PollUntilDone before their results are read. Refused
 * addresses are the exception, since they are done as soon as Get returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/WebRequest.h"
#include "support/LoopbackHttpServer.h"

namespace vandrel::net {
namespace {

using test::LoopbackHttpServer;
using test::LoopbackTcpPort;

// Polls as the game's frames would, a millisecond apart, for a few seconds at
// most.
bool PollUntilDone(WebRequest& request) {
  // A steady clock doesn't move when the system time is changed, so the limit holds. On a timeout
  // the false makes the caller's ASSERT_TRUE end the test before unfinished results are compared.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!request.Poll()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(WebRequest, GetDeliversStatusAndBody) {
  // A 404 is still a delivered response, so error() stays empty and only statusCode() tells it
  // from a success.
  LoopbackHttpServer server(LoopbackHttpServer::Response("404 Not Found", "no such level"));
  auto request = WebRequest::Get(server.Url("/levels?world=3"));
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_TRUE(request->done());
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->statusCode(), 404);
  EXPECT_EQ(request->text(), "no such level");
  const auto got = server.request();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->substr(0, got->find("\r\n")), "GET /levels?world=3 HTTP/1.1");
}

TEST(WebRequest, PostSendsTheBodyAndTheGivenHeaders) {
  LoopbackHttpServer server(LoopbackHttpServer::Response("200 OK", "saved"));
  // The escapes are the two UTF-8 bytes of one letter, so the body comparison below also shows
  // that non-ASCII bytes pass through unchanged.
  const std::string body = "name=Zo\xc3\xab&score=12";
  auto request = WebRequest::Post(server.Url("/score"), body, {{"Content-Type", "text/plain"}, {"X-Round", "7"}});
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->statusCode(), 200);
  EXPECT_EQ(request->text(), "saved");
  const auto got = server.request();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->substr(0, got->find("\r\n")), "POST /score HTTP/1.1");
  EXPECT_EQ(server.Body(), body);
  EXPECT_EQ(server.Header("content-type"), "text/plain");
  // A count of one shows that the given type replaces the form type curl adds to a POST by itself,
  // rather than being sent beside it.
  EXPECT_EQ(server.HeaderCount("content-type"), 1);
  EXPECT_EQ(server.Header("x-round"), "7");

  LoopbackHttpServer bare(LoopbackHttpServer::Response("200 OK", ""));
  const std::string longBody(4000, 'a');  // long enough that curl would otherwise ask to continue
  auto untyped = WebRequest::Post(bare.Url(), longBody, {});
  ASSERT_TRUE(PollUntilDone(*untyped));
  EXPECT_EQ(untyped->error(), "");
  EXPECT_EQ(bare.Body(), longBody);
  EXPECT_EQ(bare.HeaderCount("content-type"), 0);
  EXPECT_EQ(bare.HeaderCount("expect"), 0);
}

TEST(WebRequest, ARefusedConnectionFinishesWithAnError) {
  LoopbackTcpPort closed(LoopbackTcpPort::Mode::Refusing);
  auto request = WebRequest::Get(closed.Url());
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_NE(request->error(), "");
  EXPECT_EQ(request->statusCode(), 0);
  EXPECT_EQ(request->text(), "");
}

TEST(WebRequest, OnlyWebAddressesAreFetched) {
  // Covers other schemes in both letter cases, a missing scheme and an empty address. The last
  // entry would slip through a check that only compared the first four letters with "http".
  const char* refused[] = {
      "file:///etc/hostname",
      "FILE:///etc/hostname",
      "ftp://127.0.0.1/",
      "gopher://127.0.0.1/",
      "dict://127.0.0.1/",
      "127.0.0.1/",
      "",
      "httpx://127.0.0.1/",
  };
  for (const char* url : refused) {
    auto request = WebRequest::Get(url);
    EXPECT_TRUE(request->done()) << url;  // finished before any transfer
    EXPECT_NE(request->error(), "") << url;
    EXPECT_EQ(request->text(), "") << url;
    EXPECT_FALSE(WebRequest::IsWebUrl(url)) << url;
  }
  EXPECT_TRUE(WebRequest::IsWebUrl("HTTPS://example.org/"));
  EXPECT_TRUE(WebRequest::IsWebUrl("http://127.0.0.1/"));
}

TEST(WebRequest, FollowsARedirectOnlyToAnotherWebAddress) {
  // The target is created first because its address goes into the Location header that the second
  // server sends.
  LoopbackHttpServer target(LoopbackHttpServer::Response("200 OK", "moved here"));
  LoopbackHttpServer web(LoopbackHttpServer::Response("302 Found", "", "Location: " + target.Url("/new") + "\r\n"));
  auto followed = WebRequest::Get(web.Url("/old"));
  ASSERT_TRUE(PollUntilDone(*followed));
  EXPECT_EQ(followed->error(), "");
  EXPECT_EQ(followed->statusCode(), 200);
  EXPECT_EQ(followed->text(), "moved here");

  // curl itself would follow to ftp; the transfer must stop at the scheme,
  // before any connection.
  LoopbackTcpPort closed(LoopbackTcpPort::Mode::Refusing);
  const std::string ftp = "ftp://127.0.0.1:" + std::to_string(closed.port()) + "/";
  for (const std::string& location : {std::string("file:///etc/hostname"), ftp}) {
    LoopbackHttpServer elsewhere(LoopbackHttpServer::Response("302 Found", "", "Location: " + location + "\r\n"));
    auto refused = WebRequest::Get(elsewhere.Url("/old"));
    ASSERT_TRUE(PollUntilDone(*refused)) << location;
    // An attempt to connect to the refusing port would end in a different error, so this prefix
    // shows that the redirect stopped at the scheme.
    EXPECT_TRUE(refused->error().starts_with("Unsupported protocol")) << location << ": " << refused->error();
    EXPECT_EQ(refused->text(), "") << location;
  }
}

}  // namespace
}  // namespace vandrel::net
