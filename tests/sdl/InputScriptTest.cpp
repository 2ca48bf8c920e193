/*
 * Checks that timed input scripts parse as written and play into a world's input state at the
 * right frames. The parse tests need no world and match only a fragment of the error text. The
 * feed tests hand Feed the world's frame start time, once before the first step and then after
 * each further one, so every check sees the input of the frame just fed.
 */
#include <gtest/gtest.h>

#include "platform/desktop/InputScript.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

TEST(InputScript, RejectsBadLinesNamingThem) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"x tap 0.5 0.5", "line 1"},        {"1 tap 1.5 0.5", "between 0 and 1"}, {"1 tap 0.5", "between 0 and 1"},
      {"\n1 jump", "line 2: unknown"},    {"1 key Banana", "no key"},            {"1 text", "wants words"},
      {"-1 release", "not a number"},     {"1 tap 0.5 0.5 9", "between 0 and 1"}, {"nan quit", "not a number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(InputScript, ReadsCommentsAndSortsByTime) {
  std::string error;
  // Written out of time order, so the events must come back as tap, text, quit. A tap with a third
  // argument is refused, so the words after # must be dropped before arguments are counted.
  auto s = InputScript::Parse("# demo\n2 quit\n0.5 tap 0.25 0.75  # the play button\n\n1 text hello world\n", error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->events().size(), 3u);
  EXPECT_EQ(s->events()[0].action, InputScript::Action::Tap);
  EXPECT_FLOAT_EQ(s->events()[0].x, 0.25f);
  EXPECT_EQ(s->events()[1].text, "hello world");
  EXPECT_EQ(s->events()[2].action, InputScript::Action::Quit);
}

class InputScriptFeed : public WorldFixture {};

TEST_F(InputScriptFeed, TapIsHeldForSomeFramesAndTheNextActionWaitsForItsRelease) {
  std::string error;
  auto s = InputScript::Parse("0 tap 0.5 0.25\n0 key Space\n1 quit\n", error);
  ASSERT_TRUE(s) << error;
  InputState& in = world().input();
  auto frame = [&] {
    Step();
    s->Feed(world(), world().frameStartTime());
  };
  s->Feed(world(), world().frameStartTime());
  EXPECT_TRUE(in.pointerDown());
  // Script fractions count from the bottom left: 0.25 of a 960 pixel high screen is 240.
  EXPECT_EQ(in.pointerPosition(), (Vector2{270, 240}));
  // Starts at 1 because the feed that pressed the pointer was already the first held frame.
  for (int i = 1; i < InputScript::kTapFrames; ++i) {
    frame();
    EXPECT_TRUE(in.pointerHeld()) << i;
    EXPECT_FALSE(in.keyDown(Key::Space));
  }
  frame();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.keyDown(Key::Space));  // a frame with the pointer up comes first
  frame();
  EXPECT_TRUE(in.keyDown(Key::Space));
  frame();
  EXPECT_FALSE(in.keyHeld(Key::Space));
  EXPECT_FALSE(s->quitRequested());
  // The bound ends the test with a failure if the quit never comes.
  for (int i = 0; i < 70 && !s->quitRequested(); ++i) frame();
  EXPECT_TRUE(s->quitRequested());
  EXPECT_TRUE(s->finished());
}

TEST_F(InputScriptFeed, ScreenshotsNotYetDueAreToldApart) {
  std::string error;
  auto s = InputScript::Parse("0 screenshot " + dataDir_.File("a.png") + "\n5 screenshot b.png\n9 quit\n", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->unplayedScreenshots(), (std::vector<std::string>{dataDir_.File("a.png"), "b.png"}));
  s->Feed(world(), world().frameStartTime());
  EXPECT_EQ(s->screenshots(), std::vector<std::string>{dataDir_.File("a.png")});
  EXPECT_EQ(s->unplayedScreenshots(), std::vector<std::string>{"b.png"});
}

}  // namespace
}  // namespace vandrel::test
