/*
 * Checks which implementation the static PlatformServices accessors reach, and when and on which
 * thread platform callbacks run. Null implementations answer until a setter installs another one,
 * and setting nullptr brings them back. Callbacks are posted to a queue, possibly from another
 * thread, and run when Step() drains it, ahead of the component updates. Replacing a service,
 * shutting down or closing the queue cuts that path, so late or pending callbacks are dropped.
 */
#include "platform/services/PlatformServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Object.h"
#include "platform/services/fakes/FakeAdPlatform.h"
#include "platform/services/fakes/FakeAndroidBridge.h"
#include "platform/services/fakes/FakeGameServices.h"
#include "platform/services/fakes/FakePopup.h"
#include "platform/services/fakes/FakeUrlOpener.h"
#include "platform/services/null/NullAdPlatform.h"
#include "platform/services/null/NullAndroidBridge.h"
#include "platform/services/null/NullGameServices.h"
#include "platform/services/null/NullPopup.h"
#include "platform/services/null/NullUrlOpener.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class PlatformServicesTest : public test::WorldFixture {};

TEST_F(PlatformServicesTest, DefaultsAreNullImplementationsThatAnswerNotAvailable) {
  // Casting the address rather than the reference gives nullptr on a mismatch, so a wrong type
  // fails the expectation instead of throwing.
  EXPECT_NE(dynamic_cast<NullAdPlatform*>(&PlatformServices::Ads()), nullptr);
  EXPECT_NE(dynamic_cast<NullGameServices*>(&PlatformServices::Games()), nullptr);
  EXPECT_NE(dynamic_cast<NullPopup*>(&PlatformServices::Popup()), nullptr);
  EXPECT_NE(dynamic_cast<NullAndroidBridge*>(&PlatformServices::Android()), nullptr);
  EXPECT_NE(dynamic_cast<NullUrlOpener*>(&PlatformServices::Url()), nullptr);

  EXPECT_FALSE(PlatformServices::Ads().IsRewardedVideoAvailable());
  EXPECT_FALSE(PlatformServices::Games().IsLocalUserAuthenticated());
  EXPECT_EQ(PlatformServices::Games().LocalUserName(), "");

  // The availability check through the null bridge never reads as "success" (0).
  AndroidBridge& android = PlatformServices::Android();
  AndroidObject api = android.Class("com.google.android.gms.common.GoogleApiAvailability").CallStaticObject("getInstance");
  EXPECT_EQ(api.CallInt("isGooglePlayServicesAvailable", android.CurrentActivity()), std::nullopt);

  // Sign-in answers false, on a later drain rather than inside the call.
  std::vector<bool> results;
  PlatformServices::Games().AuthenticateLocalUser([&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(results.empty());
  Step();
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(PlatformServicesTest, NullAdPlatformLogsTheStartButNotThePublisherId) {
  // Created before Start so that the start message can be captured. The last expectation then
  // shows that the id passed in is absent from the log.
  test::LogCapture log;
  PlatformServices::Ads().Start("pub-7f3a-secret", {.automaticFetching = false});
  PlatformServices::Ads().FetchRewardedVideo();
  EXPECT_TRUE(log.Contains("Ads (none): start, automatic fetching off"));
  EXPECT_TRUE(log.Contains("Ads (none): fetch rewarded video"));
  EXPECT_FALSE(log.Contains("pub-7f3a-secret"));
}

TEST_F(PlatformServicesTest, InstalledFakesReceiveTheStaticCallsUntilReplaced) {
  PlatformServices& services = PlatformServices::Current();
  auto ads = std::make_shared<FakeAdPlatform>();
  auto games = std::make_shared<FakeGameServices>();
  auto popup = std::make_shared<FakePopup>();
  auto android = std::make_shared<FakeAndroidBridge>();
  auto url = std::make_shared<FakeUrlOpener>();
  services.SetAds(ads);
  services.SetGames(games);
  services.SetPopup(popup);
  services.SetAndroid(android);
  services.SetUrl(url);

  ads->available = true;
  EXPECT_TRUE(PlatformServices::Ads().IsRewardedVideoAvailable());
  PlatformServices::Games().ShowLeaderboards();
  // The empty braces pass empty callbacks, as this test only checks that the call arrives.
  PlatformServices::Popup().Show("Error", "No network", "O.O", {}, {});
  (void)PlatformServices::Android().New("android.content.Intent");
  PlatformServices::Url().OpenUrl("https://example.org/vandrel");

  EXPECT_EQ(ads->availabilityQueries, 1);
  EXPECT_EQ(games->calls, std::vector<std::string>{"ShowLeaderboards"});
  ASSERT_EQ(popup->shown.size(), 1u);
  EXPECT_EQ(android->Transcript(), std::vector<std::string>{"new android.content.Intent()"});
  EXPECT_EQ(url->opened, std::vector<std::string>{"https://example.org/vandrel"});

  // Putting the null one back unbinds the fake: an event it delivers later reaches nobody.
  std::vector<std::string> events;
  // The listener is attached while the fake is still installed, so the silence after the later
  // Deliver comes from the unbinding and not from a missing listener.
  ads->SetRewardedVideoListener([&](const std::string& e, const std::string&) { events.push_back(e); });
  services.SetAds(nullptr);
  EXPECT_NE(dynamic_cast<NullAdPlatform*>(&PlatformServices::Ads()), nullptr);
  EXPECT_FALSE(ads->HasEventQueue());
  ads->Deliver(std::string(AdPlatform::kResultComplete));
  Step();
  EXPECT_TRUE(events.empty());
}

// Notes, in its frame update, how many ad events had arrived by then.
std::vector<std::string>* seenEvents = nullptr;
// AddComponent is called without arguments, so the probe reaches the test's local vectors through
// these globals. They must be set before the probe's first update, and no update may follow once
// they are null again.
std::vector<std::size_t>* seenAtUpdate = nullptr;
class UpdateProbe : public Component {
 protected:
  void OnUpdate() override { seenAtUpdate->push_back(seenEvents->size()); }
};

TEST_F(PlatformServicesTest, EventsPostedFromAnotherThreadArriveOnTheMainThreadBeforeTheFrameUpdates) {
  auto ads = std::make_shared<FakeAdPlatform>();
  PlatformServices::Current().SetAds(ads);
  std::vector<std::string> events;
  std::vector<std::size_t> atUpdate;
  std::vector<std::thread::id> threads;
  seenEvents = &events;
  seenAtUpdate = &atUpdate;
  ads->SetRewardedVideoListener([&](const std::string& event, const std::string& network) {
    events.push_back(event + "/" + network);
    threads.push_back(std::this_thread::get_id());
  });
  Object::Create("probe")->AddComponent<UpdateProbe>();
  Step();  // the probe starts and updates once
  // One update with no events seen is the baseline, and it proves that the probe is running before
  // the other thread posts.
  ASSERT_EQ(atUpdate, std::vector<std::size_t>{0});

  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) expected.push_back("e" + std::to_string(i) + "/net");
  std::thread platform([&ads] {
    for (int i = 0; i < 40; ++i) ads->Deliver("e" + std::to_string(i), "net");
  });
  // Joining first means all forty events have been posted when the next line checks that none has
  // reached the listener yet.
  platform.join();
  EXPECT_TRUE(events.empty());

  Step();
  EXPECT_EQ(events, expected);
  // The second Step adds a single update that already sees all 40 events. Had the queue been
  // drained after or between updates, this entry would be smaller.
  EXPECT_EQ(atUpdate, (std::vector<std::size_t>{0, 40}));
  // The listener must run on the thread that calls Step, not on the one that called Deliver.
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  seenEvents = nullptr;
  seenAtUpdate = nullptr;
}

TEST_F(PlatformServicesTest, ShutdownDropsPendingCallbacks) {
  auto games = std::make_shared<FakeGameServices>();
  PlatformServices::Current().SetGames(games);
  int calls = 0;
  PlatformServices::Games().AuthenticateLocalUser([&](bool) { ++calls; });
  // The sign-in answer is still queued at this point. The zero from DrainEvents shows that it was
  // discarded, and the zero call count that Shutdown didn't run it on the way out.
  PlatformServices::Current().Shutdown();
  EXPECT_EQ(PlatformServices::Current().DrainEvents(), 0u);
  EXPECT_EQ(calls, 0);
}

// A drain runs only what was queued when it began. The first one runs 1 and 2 and returns 2, while
// 3, posted during callback 1, waits for the second, which returns 1. This keeps a callback that
// posts itself again from holding a drain in an endless loop.
TEST(PlatformEventQueue, CallbacksPostedWhileDrainingWaitForTheNextDrain) {
  PlatformEventQueue queue;
  std::vector<int> ran;
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(3); });
  });
  queue.Post([&] { ran.push_back(2); });
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // After Close, Post returns false to tell the sender that the callback was not taken.
  queue.Close();
  EXPECT_FALSE(queue.Post([&] { ran.push_back(4); }));
  EXPECT_EQ(queue.Drain(), 0u);
}

}  // namespace
}  // namespace vandrel
