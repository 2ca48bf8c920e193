/*
 * Exercises the desktop versions of the phone services: rewarded videos, popups, leaderboards and
 * share intents. A test usually puts one service into the world's PlatformServices, calls it, then
 * steps frames or taps an overlay's button and reads back what the callbacks or stored files hold.
 * Video, popup and leaderboard screens are ordinary objects in the world, so they react only while
 * frames run and must be gone once closed. The later tests use DesktopServices::Install to put the
 * whole set in place, and two of them go through the game's own helpers to show that those calls
 * reach the same services.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/desktop/DesktopAdPlatform.h"
#include "platform/desktop/DesktopAndroidBridge.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopOverlay.h"
#include "platform/desktop/DesktopPopup.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/services/fakes/FakeUrlOpener.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/GlobalHelper.h"
#include "services/GooglePlayGamesService.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

// Counts its frame updates, to show the game keeps running under a modal.
class FrameCounter final : public Component {
 public:
  int frames = 0;

 protected:
  void OnUpdate() override { ++frames; }
};

class DesktopServicesTest : public WorldFixture {
 protected:
  // Taps the centre of a button on screen, as a player would.
  void TapButton(Button* b) {
    // A null button ends this helper but not the test that called it; the missing tap then shows
    // up in that test's own checks.
    ASSERT_NE(b, nullptr);
    Rect r = RectTransform::Require(b->gameObject())->canvasRect();
    // The rectangle is in canvas units while the host taps in screen coordinates, so the centre
    // has to be converted.
    host().Tap(Canvas::CanvasToScreen(r.center()));
  }
  // Callbacks add their names in the order they arrive. Comparing the whole list catches a wrong
  // order and also a callback that runs twice.
  std::vector<std::string> events;
};

TEST_F(DesktopServicesTest, VideoWatchedToTheEndReportsCompleteOnce) {
  auto ads = std::make_shared<DesktopAdPlatform>();
  world().GetModule<PlatformServices>().SetAds(ads);
  // The option turns automatic fetching off, so no video is available until the test fetches one.
  ads->Start("hidden", AdStartOptions{false});
  ads->SetRewardedVideoListener([this](const std::string& e, const std::string&) { events.push_back(e); });
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  ads->FetchRewardedVideo();
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  ads->ShowRewardedVideo();
  ASSERT_NE(ads->overlay(), nullptr);
  // Showing a video uses it up at once, not when it ends.
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  // Half a second more than the video lasts, so that it ends by itself without a tap.
  StepSeconds(DesktopAdPlatform::kVideoSeconds + 0.5);
  EXPECT_EQ(ads->overlay(), nullptr);
  EXPECT_EQ(Object::Find("RewardedVideo"), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{std::string(AdPlatform::kResultComplete)});
  // Fetching is the game's job when automatic fetching is off.
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
}

TEST_F(DesktopServicesTest, ClosingTheVideoEarlyReportsIncomplete) {
  auto ads = std::make_shared<DesktopAdPlatform>();
  world().GetModule<PlatformServices>().SetAds(ads);
  ads->Start("hidden", AdStartOptions{false});
  ads->SetRewardedVideoListener([this](const std::string& e, const std::string&) { events.push_back(e); });
  ads->FetchRewardedVideo();
  ads->ShowRewardedVideo();
  Step(10);
  TapButton(ads->overlay()->button(0));
  // Runs past the time at which the video would have ended, so a countdown that outlived the
  // closing would add a second event and fail the comparison.
  StepSeconds(DesktopAdPlatform::kVideoSeconds + 0.5);
  EXPECT_EQ(events, std::vector<std::string>{std::string(AdPlatform::kResultIncomplete)});
}

TEST_F(DesktopServicesTest, ShowWithoutAVideoReportsAFailedShow) {
  auto ads = std::make_shared<DesktopAdPlatform>();
  world().GetModule<PlatformServices>().SetAds(ads);
  ads->Start("hidden", AdStartOptions{false});
  ads->SetRewardedVideoListener([this](const std::string& e, const std::string&) { events.push_back(e); });
  ads->ShowRewardedVideo();
  // Allows a frame for the failure to be reported; no overlay may have been opened meanwhile.
  Step();
  EXPECT_EQ(ads->overlay(), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{std::string(AdPlatform::kShowFailed)});
}

TEST_F(DesktopServicesTest, PopupButtonCallsButtonThenDismissWhileFramesRun) {
  auto popup = std::make_shared<DesktopPopup>();
  world().GetModule<PlatformServices>().SetPopup(popup);
  auto* counter = Object::Create("Counter")->AddComponent<FrameCounter>();
  popup->Show("Title", "Message", "Fine", [this] { events.push_back("button"); },
              [this] { events.push_back("dismiss"); });
  Step(5);
  // Five steps must give at least five updates, so an open popup has not stopped the world.
  EXPECT_GE(counter->frames, 5);
  auto* overlay = Object::Find("Popup")->GetComponent<DesktopOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->titleLabel()->text, "Title");
  EXPECT_EQ(overlay->buttonCount(), 1);
  TapButton(overlay->button(0));
  Step(2);
  // One tap gives both callbacks, the button's first and then the dismissal.
  EXPECT_EQ(events, (std::vector<std::string>{"button", "dismiss"}));
  EXPECT_EQ(Object::Find("Popup"), nullptr);
}

TEST_F(DesktopServicesTest, PopupClosedByEscapeOnlyDismisses) {
  auto popup = std::make_shared<DesktopPopup>();
  world().GetModule<PlatformServices>().SetPopup(popup);
  popup->Show("T", "M", "OK", [this] { events.push_back("button"); }, [this] { events.push_back("dismiss"); });
  Step();
  host().PressKey(Key::Escape);
  Step();
  host().ReleaseKey(Key::Escape);
  // The key is released and pressed again after the popup has closed. The second press must not
  // dismiss it again, so the list still holds a single entry.
  host().PressKey(Key::Escape);
  Step(2);
  EXPECT_EQ(events, std::vector<std::string>{"dismiss"});
}

TEST_F(DesktopServicesTest, NewestPopupIsOnTopAndTakesTheTap) {
  auto popup = std::make_shared<DesktopPopup>();
  world().GetModule<PlatformServices>().SetPopup(popup);
  // The dismiss callback may be null; closing the popup must then simply do without it.
  popup->Show("First", "", "OK", [this] { events.push_back("first"); }, nullptr);
  popup->Show("Second", "", "OK", [this] { events.push_back("second"); }, nullptr);
  Step();
  std::vector<Object*> open;
  // Both popups have the same name, so a lookup by name could not tell them apart. They are
  // collected from the kept scene's roots instead, where the one shown later comes second.
  for (Object* o : world().keptScene()->rootObjects())
    if (o->name() == "Popup") open.push_back(o);
  ASSERT_EQ(open.size(), 2u);
  TapButton(open[1]->GetComponent<DesktopOverlay>()->button(0));
  Step();
  EXPECT_EQ(events, std::vector<std::string>{"second"});
  // With the newer popup gone, the older one must be reachable and still have its own callback.
  TapButton(open[0]->GetComponent<DesktopOverlay>()->button(0));
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"second", "first"}));
}

TEST_F(DesktopServicesTest, LeaderboardKeepsTheBestScoreOfEachBoardInTheDataFolder) {
  auto games = std::make_shared<DesktopGameServices>(world().settings().persistentDataPath, "tester");
  world().GetModule<PlatformServices>().SetGames(games);
  std::vector<bool> results;
  auto done = [&](bool ok) { results.push_back(ok); };
  games->ReportScore(5, "board_a", done);  // nobody signed in yet
  games->AuthenticateLocalUser(done);
  EXPECT_EQ(games->LocalUserName(), "tester");
  games->ReportScore(120, "board_a", done);
  // A lower score is reported as a success but does not replace the 120 already stored.
  games->ReportScore(80, "board_a", done);
  games->ReportScore(7, "board_b", done);
  Step();
  // The one false belongs to the score sent before sign-in. The trues are the sign-in and the
  // three scores after it, so a rejected score is answered and not silently dropped.
  EXPECT_EQ(results, (std::vector<bool>{false, true, true, true, true}));
  auto scores = games->StoredScores();
  EXPECT_EQ(scores, (std::map<std::string, std::int64_t>{{"board_a", 120}, {"board_b", 7}}));
  // A damaged line is skipped, the rest still reads.
  ASSERT_TRUE(Files::WriteText(games->filePath(), "board_a\t120\nbroken\nboard_c\tx12\nboard_b\t7\n"));
  // A valid line is a board name, a tab and a number. The line "broken" has no tab and "x12" is
  // not a number, so two of the four lines remain.
  EXPECT_EQ(games->StoredScores().size(), 2u);
  games->ShowLeaderboards();
  auto* overlay = Object::Find("Leaderboards")->GetComponent<DesktopOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(overlay->bodyLabel()->text.find("board_a:  120"), std::string::npos);
  EXPECT_NE(overlay->bodyLabel()->text.find("board_b:  7"), std::string::npos);
  TapButton(overlay->button(0));
  Step();
  EXPECT_EQ(Object::Find("Leaderboards"), nullptr);
}

TEST_F(DesktopServicesTest, ShareIntentWritesTextAndPictureIntoTheDataFolder) {
  auto bridge = std::make_shared<DesktopAndroidBridge>(world().settings().persistentDataPath);
  world().GetModule<PlatformServices>().SetAndroid(bridge);
  std::string picture = dataDir_.File("ScreenShot.png");
  // The first four bytes of a PNG signature are enough, as the picture is copied and compared byte
  // for byte and never decoded here.
  ASSERT_TRUE(Files::WriteBytes(picture, {0x89, 'P', 'N', 'G'}));
  // The game's share sequence, with and without a picture.
  for (bool withPicture : {true, false}) {
    AndroidClass intentClass = bridge->Class("android.content.Intent");
    AndroidObject intent = bridge->New("android.content.Intent");
    intent.CallObject("setAction", intentClass.GetStaticString("ACTION_SEND"));
    if (withPicture) {
      // The picture travels as a file URI in the stream extra, so the bridge has to turn the URI
      // back into a path before it can copy the file.
      AndroidObject uri = bridge->Class("android.net.Uri").CallStaticObject("parse", "file://" + picture);
      intent.CallObject("putExtra", intentClass.GetStaticString("EXTRA_STREAM"), uri);
      intent.CallObject("setType", "image/png");
    } else {
      intent.CallObject("setType", "text/plain");
    }
    intent.CallObject("putExtra", intentClass.GetStaticString("EXTRA_TEXT"), "Vandrel https://example.test");
    // The activity is started with the chooser and not with the intent itself, so the bridge must
    // look inside the chooser to find the type, text and picture.
    AndroidObject chooser = intentClass.CallStaticObject("createChooser", intent, "");
    bridge->CurrentActivity().Call("startActivity", chooser);
  }
  ASSERT_EQ(bridge->shares().size(), 2u);
  const auto& first = bridge->shares()[0];
  EXPECT_EQ(first.type, "image/png");
  // The text file ends with a newline that was not part of the shared text.
  EXPECT_EQ(Files::ReadText(first.textFile), std::optional<std::string>("Vandrel https://example.test\n"));
  EXPECT_EQ(Files::ReadBytes(first.pictureFile), Files::ReadBytes(picture));
  const auto& second = bridge->shares()[1];
  EXPECT_EQ(second.type, "text/plain");
  // A share without a picture leaves the path empty instead of pointing at the picture from the
  // share before.
  EXPECT_TRUE(second.pictureFile.empty());
  // Two shares must not use the same file name, or the second would overwrite the text of the
  // first.
  EXPECT_NE(first.textFile, second.textFile);
  EXPECT_TRUE(Files::Exists(second.textFile));
}

TEST_F(DesktopServicesTest, InstallPutsTheSimulatedPhoneInPlace) {
  auto url = std::make_shared<FakeUrlOpener>();
  DesktopServices::Install(world(), url);
  PlatformServices& s = world().GetModule<PlatformServices>();
  // The cast gives null if another implementation is still in place, so these four checks show
  // that Install replaced the services.
  EXPECT_NE(dynamic_cast<DesktopAdPlatform*>(&s.ads()), nullptr);
  EXPECT_NE(dynamic_cast<DesktopGameServices*>(&s.games()), nullptr);
  EXPECT_NE(dynamic_cast<DesktopPopup*>(&s.popup()), nullptr);
  EXPECT_NE(dynamic_cast<DesktopAndroidBridge*>(&s.android()), nullptr);
  // The opener is the one service handed in by the caller, so its address must match the object
  // passed to Install.
  EXPECT_EQ(&s.url(), url.get());
  // Scores land in this world's data folder.
  auto* games = dynamic_cast<DesktopGameServices*>(&s.games());
  EXPECT_EQ(games->filePath(), world().settings().persistentDataPath + "/" + DesktopGameServices::kFileName);
}

TEST_F(DesktopServicesTest, PlayServicesCheckAnswersSuccess) {
  auto bridge = std::make_shared<DesktopAndroidBridge>(world().settings().persistentDataPath);
  AndroidObject api = bridge->Class("com.google.android.gms.common.GoogleApiAvailability").CallStaticObject("getInstance");
  ASSERT_TRUE(api);
  // 0 is the success code of the Play services availability check. The optional keeps a call that
  // got no answer apart from a real 0.
  EXPECT_EQ(api.CallInt("isGooglePlayServicesAvailable", bridge->CurrentActivity()), std::optional<int>(0));
}

// The game's own calls, not a copy of them: its Android sign-in, score report and share intent reach
// the simulated phone and land in the data folder.
TEST_F(DesktopServicesTest, TheGamesSignInReportAndShareRunOnTheSimulatedPhone) {
  DesktopServices::Install(world(), std::make_shared<FakeUrlOpener>());
  GooglePlayGamesService::SignIn();
  // Sign-in is given a frame to finish; the scores below need it, as a report without a signed-in
  // user is refused.
  Step();
  ASSERT_TRUE(GooglePlayGamesService::signedIn());
  GooglePlayGamesService::ReportScore(0, 42);
  GooglePlayGamesService::ReportScore(2, 7);
  // Lower than the 42 already sent to the same board, so it must leave no trace in the stored
  // scores.
  GooglePlayGamesService::ReportScore(0, 30);
  Step();
  // A cast to a reference throws when the type is wrong, so no null check is needed before use.
  auto& games = dynamic_cast<DesktopGameServices&>(world().GetModule<PlatformServices>().games());
  // The game passes a board number and its service turns it into the board's id: 0 is stored under
  // "k4.l.0" and 2 under "k4.l.2".
  EXPECT_EQ(games.StoredScores(), (std::map<std::string, std::int64_t>{{"k4.l.0", 42}, {"k4.l.2", 7}}));

  std::string picture = dataDir_.File("ScreenShot.png");
  ASSERT_TRUE(Files::WriteBytes(picture, {0x89, 'P', 'N', 'G', 1, 2}));
  GlobalHelper::ShareViaIntent("Vandrel https://example.test", picture, std::string(), std::string());
  // No picture is given this time, so the share must go out as plain text.
  GlobalHelper::ShareViaIntent("Join room 123", std::string(), std::string(), std::string());
  auto& bridge = dynamic_cast<DesktopAndroidBridge&>(world().GetModule<PlatformServices>().android());
  ASSERT_EQ(bridge.shares().size(), 2u);
  EXPECT_EQ(bridge.shares()[0].type, "image/png");
  EXPECT_EQ(Files::ReadText(bridge.shares()[0].textFile), std::optional<std::string>("Vandrel https://example.test\n"));
  EXPECT_EQ(Files::ReadBytes(bridge.shares()[0].pictureFile), Files::ReadBytes(picture));
  EXPECT_EQ(bridge.shares()[1].type, "text/plain");
  EXPECT_EQ(Files::ReadText(bridge.shares()[1].textFile), std::optional<std::string>("Join room 123\n"));
  EXPECT_TRUE(bridge.shares()[1].pictureFile.empty());
}

// The game's rewarded video on the simulated phone: watched to the end it counts as completed (the
// interstitial count starts again) and the next video is fetched; closed early it does not count.
TEST_F(DesktopServicesTest, TheGamesRewardedVideoCompletesOrIsLeftEarly) {
  DesktopServices::Install(world(), std::make_shared<FakeUrlOpener>());
  Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
  Step();
  auto& ads = dynamic_cast<DesktopAdPlatform&>(world().GetModule<PlatformServices>().ads());
  // The test never starts the ad platform or fetches a video itself; adding the GlobalHelper
  // component and running a frame must have done both.
  ASSERT_TRUE(ads.started());
  ASSERT_TRUE(GlobalHelper::IsRewardedVideoAvailable());
  // Any value other than 0 would do: it makes the reset after a completed video visible.
  GlobalHelper::gamesSinceInterstitial() = 4;
  GlobalHelper::ShowRewardedVideo(2);
  ASSERT_NE(ads.overlay(), nullptr);
  StepSeconds(DesktopAdPlatform::kVideoSeconds / 2);
  EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), 4);  // still playing
  // Together with the half before it this is one and a half times the video's length, so the video
  // has ended and its result has been handled.
  StepSeconds(DesktopAdPlatform::kVideoSeconds);
  EXPECT_EQ(ads.overlay(), nullptr);
  EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), 0);
  ASSERT_TRUE(GlobalHelper::IsRewardedVideoAvailable());  // the game fetched the next one

  GlobalHelper::gamesSinceInterstitial() = 3;
  GlobalHelper::ShowRewardedVideo(2);
  ASSERT_NE(ads.overlay(), nullptr);
  Step(5);
  TapButton(ads.overlay()->button(0));
  Step(2);
  EXPECT_EQ(ads.overlay(), nullptr);
  EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), 3);
  // Passes the moment at which the closed video would have ended. A late completion would reset
  // the count to 0, and the check after it expects 3.
  StepSeconds(DesktopAdPlatform::kVideoSeconds);
  EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), 3);
  // Leaving early costs the player the completion but not the next video, which must be available
  // again.
  EXPECT_TRUE(GlobalHelper::IsRewardedVideoAvailable());
}

}  // namespace
}  // namespace vandrel::test
