/*
 * Exercises the fake ad, game, popup and Android services through the static PlatformServices
 * accessors that game code uses. A test installs a fake with a setter and keeps its own
 * shared_ptr, through which it scripts answers and reads the recorded calls. Callbacks generally
 * wait in a queue until Step(), so the tests look at their results both before and after stepping.
 * For Android, two helpers make complete call sequences, and the bridge's transcript of them is
 * compared text for text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeAdPlatform.h"
#include "platform/services/fakes/FakeAndroidBridge.h"
#include "platform/services/fakes/FakeGameServices.h"
#include "platform/services/fakes/FakePopup.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class PlatformServiceFakesTest : public test::WorldFixture {
 protected:
  PlatformServices& services() { return PlatformServices::Current(); }
};

TEST_F(PlatformServiceFakesTest, AdFakeRecordsStartAndDeliversLaterOrAtOnce) {
  auto ads = std::make_shared<FakeAdPlatform>();
  services().SetAds(ads);
  std::vector<std::string> events;
  AdPlatform& platform = PlatformServices::Ads();
  platform.Start("pub-123", {.automaticFetching = false});
  platform.SetRewardedVideoListener(
      [&](const std::string& event, const std::string& network) { events.push_back(event + "|" + network); });
  platform.FetchRewardedVideo();
  platform.ShowRewardedVideo();

  EXPECT_EQ(ads->calls,
            (std::vector<std::string>{"Start", "SetRewardedVideoListener", "FetchRewardedVideo", "ShowRewardedVideo"}));
  EXPECT_EQ(ads->publisherId, "pub-123");
  EXPECT_FALSE(ads->startOptions.automaticFetching);

  // Deliver only queues the event, while DeliverNow runs the listener inside the call. The netB
  // event is therefore sent second but arrives first, and netA follows at the Step.
  ads->Deliver("incentivized_result_complete", "netA");
  EXPECT_TRUE(events.empty());
  ads->DeliverNow("incentivized_result_incomplete", "netB");
  EXPECT_EQ(events, std::vector<std::string>{"incentivized_result_incomplete|netB"});
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"incentivized_result_incomplete|netB", "incentivized_result_complete|netA"}));
}

TEST_F(PlatformServiceFakesTest, GameServicesFakeAnswersSignInAsConfigured) {
  struct Case {
    bool succeeds;
    bool hold;
  };
  // The cases are an accepted sign-in, a refused one, and an accepted one whose answer is held
  // back until the test releases it.
  for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "succeeds " << c.succeeds << " hold " << c.hold);
    auto games = std::make_shared<FakeGameServices>();
    games->authenticateSucceeds = c.succeeds;
    games->holdCallbacks = c.hold;
    services().SetGames(games);
    std::vector<bool> results;
    bool flagInCallback = false;
    PlatformServices::Games().AuthenticateLocalUser([&](bool ok) {
      results.push_back(ok);
      // Read inside the callback on purpose: the sign-in state must already be updated when the
      // callback runs, because game code may ask for it there.
      flagInCallback = PlatformServices::Games().IsLocalUserAuthenticated();
    });
    Step();
    if (c.hold) {
      EXPECT_TRUE(results.empty());
      // While callbacks are held, even a Step delivers nothing. The answer stays counted here
      // until CompleteAuthentication supplies the outcome.
      EXPECT_EQ(games->heldCallbacks(), 1u);
      games->CompleteAuthentication(c.succeeds);
      Step();
    }
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(results, std::vector<bool>{c.succeeds});
    EXPECT_EQ(flagInCallback, c.succeeds);
    EXPECT_EQ(games->authenticated, c.succeeds);
  }
}

TEST_F(PlatformServiceFakesTest, GameServicesFakeRecordsReportsAndActivations) {
  auto games = std::make_shared<FakeGameServices>();
  games->reportSucceeds = false;
  games->userName = "Mira";
  services().SetGames(games);
  std::vector<bool> done;
  // Larger than 32 bits can hold (at most 4,294,967,295 unsigned), so a narrowing anywhere between
  // the call and the record would change the score.
  const std::int64_t big = 5'000'000'000;
  PlatformServices::Games().ActivateBackend(GameServicesBackend::GooglePlayGames);
  PlatformServices::Games().ReportScore(big, "k4.l.2", [&](bool ok) { done.push_back(ok); });
  // A negative score, an empty board id and a null callback are all accepted. The report is still
  // recorded, and the Step has to get past the absent callback, leaving only the first report's
  // false in the results.
  PlatformServices::Games().ReportScore(-3, "", nullptr);
  Step();

  ASSERT_EQ(games->reports.size(), 2u);
  EXPECT_EQ(games->reports[0].score, big);
  EXPECT_EQ(games->reports[0].boardId, "k4.l.2");
  EXPECT_EQ(games->reports[1].score, -3);
  EXPECT_EQ(done, std::vector<bool>{false});
  EXPECT_EQ(games->activations, std::vector<GameServicesBackend>{GameServicesBackend::GooglePlayGames});
  EXPECT_EQ(games->calls, (std::vector<std::string>{"ActivateBackend", "ReportScore", "ReportScore"}));
  EXPECT_EQ(PlatformServices::Games().LocalUserName(), "Mira");
}

TEST_F(PlatformServiceFakesTest, PopupFakeRecordsAndClosesTheNewestPopup) {
  auto popup = std::make_shared<FakePopup>();
  services().SetPopup(popup);
  std::vector<std::string> log;
  // The first function belongs to the button and the second to the popup's dismissal.
  PlatformServices::Popup().Show("Error", "first", "O.O", [&] { log.push_back("button1"); },
                                 [&] { log.push_back("dismiss1"); });
  PlatformServices::Popup().Show("", "second", "", [&] { log.push_back("button2"); },
                                 [&] { log.push_back("dismiss2"); });
  ASSERT_EQ(popup->shown.size(), 2u);
  EXPECT_EQ(popup->shown[0].title, "Error");
  EXPECT_EQ(popup->shown[0].message, "first");
  EXPECT_EQ(popup->shown[0].buttonLabel, "O.O");
  EXPECT_EQ(popup->shown[1].buttonLabel, "");

  // Popups close like a stack, newest first. Pressing the button queues that popup's button
  // callback and then its dismiss callback, whereas Dismiss queues the dismiss callback alone.
  // With both popups closed, a third attempt returns false and queues nothing, which gives
  // button2, dismiss2, dismiss1 after the Step.
  EXPECT_TRUE(popup->PressButton());  // the second one
  EXPECT_TRUE(popup->Dismiss());      // then the first
  EXPECT_FALSE(popup->Dismiss());
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"button2", "dismiss2", "dismiss1"}));
  EXPECT_EQ(popup->openCount(), 0u);
}

// The share request and the availability check, written as game code writes them.
void ShareViaIntent(const std::string& text, const std::string& imagePath, const std::string& chooserTitle) {
  AndroidBridge& android = PlatformServices::Android();
  AndroidClass intentClass = android.Class("android.content.Intent");
  AndroidObject intent = android.New("android.content.Intent");
  intent.CallObject("setAction", intentClass.GetStaticString("ACTION_SEND"));
  if (!imagePath.empty()) {
    AndroidObject uri = android.Class("android.net.Uri").CallStaticObject("parse", "file://" + imagePath);
    intent.CallObject("putExtra", intentClass.GetStaticString("EXTRA_STREAM"), uri);
    intent.CallObject("setType", "image/png");
  } else {
    intent.CallObject("setType", "text/plain");
  }
  intent.CallObject("putExtra", intentClass.GetStaticString("EXTRA_TEXT"), text);
  AndroidObject chooser = intentClass.CallStaticObject("createChooser", intent, chooserTitle);
  android.CurrentActivity().Call("startActivity", chooser);
}

bool IsPlayServicesAvailable() {
  AndroidBridge& android = PlatformServices::Android();
  AndroidObject api =
      android.Class("com.google.android.gms.common.GoogleApiAvailability").CallStaticObject("getInstance");
  // CallInt yields an optional, and an empty optional never equals 0. A call without an answer
  // therefore counts as not available, the same as a non-zero code.
  return api.CallInt("isGooglePlayServicesAvailable", android.CurrentActivity()) == 0;
}

TEST_F(PlatformServiceFakesTest, AndroidFakeRecordsTheShareIntentCallByCall) {
  auto android = std::make_shared<FakeAndroidBridge>();
  services().SetAndroid(android);
  ShareViaIntent("Vandrel https://store.example/v", "/data/ScreenShot.png", "");

  // The number after # counts the object handles the fake has given out, including results that
  // the caller ignores. The intent is 1, the result of setAction 2, the Uri 3, the results of
  // putExtra, setType and putExtra 4 to 6, the chooser 7 and the activity 8. Field reads give
  // strings here and use no number.
  EXPECT_EQ(android->Transcript(), (std::vector<std::string>{
                                       "new android.content.Intent()",
                                       "android.content.Intent.ACTION_SEND",
                                       "android.content.Intent#1.setAction(\"android.intent.action.SEND\")",
                                       "android.net.Uri.parse(\"file:///data/ScreenShot.png\")",
                                       "android.content.Intent.EXTRA_STREAM",
                                       "android.content.Intent#1.putExtra(\"android.intent.extra.STREAM\", android.net.Uri#3)",
                                       "android.content.Intent#1.setType(\"image/png\")",
                                       "android.content.Intent.EXTRA_TEXT",
                                       "android.content.Intent#1.putExtra(\"android.intent.extra.TEXT\", \"Vandrel https://store.example/v\")",
                                       "android.content.Intent.createChooser(android.content.Intent#1, \"\")",
                                       "currentActivity",
                                       "android.app.Activity#8.startActivity(android.content.Intent#7)",
                                   }));
  // The builder calls return the intent, so they ask for an object; startActivity returns nothing.
  EXPECT_EQ(android->calls()[2].result, AndroidType::Object);
  EXPECT_EQ(android->calls().back().result, AndroidType::Void);

  // Clearing empties the record but doesn't restart the numbering. The first share used 1 to 8, so
  // the new intent is number 9.
  android->ClearCalls();
  ShareViaIntent("invite", "", "");
  std::vector<std::string> transcript = android->Transcript();
  // Without an image, the parse call, the EXTRA_STREAM lookup and its putExtra drop out of the
  // twelve entries, leaving nine. The assertion also guards the index below.
  ASSERT_EQ(transcript.size(), 9u);
  EXPECT_EQ(transcript[3], "android.content.Intent#9.setType(\"text/plain\")");
}

TEST_F(PlatformServiceFakesTest, AndroidFakeAnswersTheAvailabilityCheckFromItsScript) {
  struct Case {
    std::optional<int> answer;  // none: unscripted
    bool available;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{std::nullopt, false}}) {
    auto android = std::make_shared<FakeAndroidBridge>();
    // When nothing is scripted the call has no answer, yet it is still recorded, so the transcript
    // is the same in all three cases.
    if (c.answer) android->Answer("isGooglePlayServicesAvailable", *c.answer);
    services().SetAndroid(android);
    EXPECT_EQ(IsPlayServicesAvailable(), c.available);
    EXPECT_EQ(android->Transcript(),
              (std::vector<std::string>{"com.google.android.gms.common.GoogleApiAvailability.getInstance()",
                                        "currentActivity",
                                        "com.google.android.gms.common.GoogleApiAvailability#1."
                                        "isGooglePlayServicesAvailable(android.app.Activity#2)"}));
  }
}

TEST_F(PlatformServiceFakesTest, AndroidFakeClassAnswersWinAndWrongTypesReadAsAbsent) {
  auto android = std::make_shared<FakeAndroidBridge>();
  services().SetAndroid(android);
  // An answer given without a class name applies to the method on any class. One given with a
  // class name takes precedence for that class, so a.B answers "b" while a.C falls back to "any".
  android->Answer("getName", "any");
  android->Answer("a.B", "getName", "b");
  android->SetStaticField("a.B", "COUNT", 7);
  AndroidClass b = android->Class("a.B");
  EXPECT_EQ(b.CallStaticString("getName"), "b");
  EXPECT_EQ(android->Class("a.C").CallStaticString("getName"), "any");
  EXPECT_EQ(b.GetStaticInt("COUNT"), 7);
  // Values aren't converted between types: the number 7 read as a string and the string "b" read
  // as a number both come back empty.
  EXPECT_EQ(b.GetStaticString("COUNT"), std::nullopt);
  EXPECT_EQ(b.CallStaticInt("getName"), std::nullopt);
  // A call on a null handle never reaches the bridge.
  android->ClearCalls();
  EXPECT_EQ(AndroidObject().CallInt("hashCode"), std::nullopt);
  EXPECT_TRUE(android->calls().empty());
}

}  // namespace
}  // namespace vandrel
