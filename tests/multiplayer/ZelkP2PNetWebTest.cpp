/*
 * Runs web requests of the networking component against loopback servers and ports and checks what
 * reaches the callback. Each test starts a request with a callback that copies the outcome into
 * the fixture, then steps frames by hand, since an answer from a server arrives during later
 * frames. The tests read that copy afterwards, so it has to be cleared before a second request in
 * the same test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "NetFixture.h"
#include "platform/core/Object.h"
#include "support/LoopbackHttpServer.h"

namespace vandrel::test {
namespace {

// What a callback was handed.
struct Finished {
  int calls = 0;
  bool done = false;
  long status = 0;
  std::string text;
  std::string error;
};

class WebTest : public NetFixture {
 protected:
  ZelkP2PNet::WebCallback Record() {
    // The lambda holds a bare pointer to the fixture, so the fixture must outlive any request that
    // can still call it.
    return [this](const net::WebRequest& r) {
      ++got.calls;
      got.done = r.done();
      got.status = r.statusCode();
      got.text = r.text();
      got.error = r.error();
    };
  }
  // Steps frames, a millisecond apart, until the callback has run (a few
  // seconds at most).
  bool StepUntilFinished() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A count left over from an earlier request would end this loop at once, before the new answer
    // came.
    while (got.calls == 0) {
      if (std::chrono::steady_clock::now() > until) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Step(3);  // and never again
    return true;
  }
  Finished got;
};

TEST_F(WebTest, GetHandsTheFinishedRequestToTheCallbackOnce) {
  LoopbackHttpServer server(LoopbackHttpServer::Response("200 OK", "hello"));
  net().StartWebGet(server.Url("/news"), Record());
  ASSERT_TRUE(StepUntilFinished());
  EXPECT_EQ(got.calls, 1);
  EXPECT_TRUE(got.done);
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.text, "hello");
}

TEST_F(WebTest, PostAddsTheFormTypeOnlyWhenNoContentTypeIsGiven) {
  struct Case {
    net::WebRequest::Headers headers;
    std::string expectedType;
  } cases[] = {
      {{}, "application/x-www-form-urlencoded"},
      {{{"X-Round", "7"}}, "application/x-www-form-urlencoded"},
      {{{"content-TYPE", "application/json"}}, "application/json"},
  };
  // The two escaped bytes are one UTF-8 letter, so the comparison below also shows that non-ASCII
  // bytes arrive unchanged.
  const std::string body = "name=Zo\xc3\xab&coins=15";
  for (const Case& c : cases) {
    got = {};
    LoopbackHttpServer server(LoopbackHttpServer::Response("201 Created", "ok"));
    net().StartWebPost(server.Url("/score"), body, c.headers, Record());
    ASSERT_TRUE(StepUntilFinished()) << c.expectedType;
    EXPECT_EQ(got.status, 201);
    EXPECT_EQ(got.text, "ok");
    EXPECT_EQ(server.Body(), body);
    EXPECT_EQ(server.Header("Content-Type"), c.expectedType);
    // In the last case a lookup that minded letter case would miss "content-TYPE" and add the form
    // type as well, giving 2 here.
    EXPECT_EQ(server.HeaderCount("Content-Type"), 1);
    for (const auto& [name, value] : c.headers) EXPECT_EQ(server.Header(name), value);
  }
}

TEST_F(WebTest, ARefusedConnectionReachesTheCallbackAsAnError) {
  LoopbackTcpPort closed(LoopbackTcpPort::Mode::Refusing);
  net().StartWebGet(closed.Url(), Record());
  ASSERT_TRUE(StepUntilFinished());
  EXPECT_EQ(got.calls, 1);
  EXPECT_TRUE(got.done);
  EXPECT_NE(got.error, "");
  // No HTTP answer ever came, so the status keeps 0 and the error text alone tells of the failure.
  EXPECT_EQ(got.status, 0);
}

TEST_F(WebTest, AnotherSchemeIsRefusedInTheFirstStep) {
  net().StartWebGet("file:///etc/hostname", Record());
  // No frame is stepped before this check, so the callback must have run inside the start call
  // itself.
  EXPECT_EQ(got.calls, 1);
  EXPECT_NE(got.error, "");
  EXPECT_EQ(got.text, "");
  got = {};
  net().StartWebPost("ftp://127.0.0.1/", "a=1", {}, Record());
  EXPECT_EQ(got.calls, 1);
  EXPECT_NE(got.error, "");
}

TEST_F(WebTest, WaitsFramesForAnAnswerAndCallsNothingOnceTheComponentIsGone) {
  LoopbackTcpPort silent(LoopbackTcpPort::Mode::Silent);
  net().StartWebGet(silent.Url(), Record());
  // Still 0 after these frames means the request is pending, neither answered nor failed.
  Step(5);
  EXPECT_EQ(got.calls, 0);
  Object::Destroy(net().gameObject());
  Step(5);
  EXPECT_EQ(got.calls, 0);
}

}  // namespace
}  // namespace vandrel::test
