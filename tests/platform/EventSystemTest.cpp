#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

WorldSettings OnePixelPerUnit() {
  WorldSettings s;
  s.screenWidth = 1024;  // a pixel is a canvas unit, so points read the same in both
  s.screenHeight = 2048;
  return s;
}

void ExpectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

class EventSystemTest : public test::WorldFixture {
 protected:
  EventSystemTest() : WorldFixture(OnePixelPerUnit()) {}

  Object* MakeCanvas(int sortOrder = 0) {
    Object* c = Object::Create("canvas");
    c->AddComponent<Canvas>()->sortOrder = sortOrder;
    return c;
  }
  // A button centred at `centre` (canvas units, origin bottom left), counting its clicks.
  Button* MakeButton(Object* parent, const std::string& name, Vector2 centre, Vector2 size = {200, 200}) {
    Object* o = Object::Create(name);
    o->SetParent(parent, false);
    auto* rect = RectTransform::Require(o);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  void Tap(Vector2 p) { host().Tap(p); }

  std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, CanvasIs1024WideAndAsHighAsTheScreenMakesIt) {
  EXPECT_FLOAT_EQ(Canvas::ReferenceHeightFor(540, 960), 960.0f / 540.0f * 1024.0f);
  EXPECT_FLOAT_EQ(Canvas::ReferenceHeightFor(2048, 1536), 768.0f);
  EXPECT_EQ(Canvas::Size(), (Vector2{1024, 2048}));
  world().settings().screenWidth = 512;
  EXPECT_EQ(Canvas::ScreenToCanvas({256, 100}), (Vector2{512, 200}));
}

// The canvases hit testing and drawing walk: the shown root canvases, by sort order, then as the
// trees order them (the active scene's before the kept ones), following every change of that.
TEST_F(EventSystemTest, RootCanvasesComeBySortOrderThenTreeOrderWhileShown) {
  Object* a = MakeCanvas();
  Object* b = MakeCanvas();
  Object* top = MakeCanvas(5);
  Object* kept = MakeCanvas();
  Object::KeepAcrossLoads(kept);
  Object* holder = Object::Create("holder");
  holder->SetActive(false);
  Object* late = Object::Create("late", holder);  // wakes only when its parent is shown
  late->AddComponent<Canvas>();
  auto roots = [this] {
    std::vector<Object*> out;
    for (Canvas* c : UiLayout::ActiveCanvases(world())) out.push_back(c->gameObject());
    return out;
  };
  using List = std::vector<Object*>;
  EXPECT_EQ(roots(), (List{a, b, kept, top}));
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(roots(), (List{b, a, kept, top}));
  holder->SetActive(true);
  EXPECT_EQ(roots(), (List{b, a, late, kept, top}));
  a->GetComponent<Canvas>()->SetEnabled(false);
  b->SetParent(top, false);  // inside another canvas: part of that one's tree
  EXPECT_EQ(roots(), (List{late, kept, top}));
  late->SetParent(nullptr, false);
  Object::DestroyNow(top);
  a->GetComponent<Canvas>()->SetEnabled(true);
  EXPECT_EQ(roots(), (List{a, late, kept}));
}

TEST_F(EventSystemTest, TopmostDrawnButtonTakesTheClick) {
  Object* canvas = MakeCanvas();
  MakeButton(canvas, "under", {300, 300});
  Button* over = MakeButton(canvas, "over", {400, 300});  // later sibling: drawn on top
  Tap({350, 300});
  Tap({220, 300});
  Tap({480, 300});
  Tap({800, 800});  // nothing there
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under", "over"}));

  clicks.clear();
  over->gameObject()->SetActive(false);  // hidden: not hit, what lies below is
  Tap({350, 300});
  over->gameObject()->SetActive(true);
  over->interactable = false;  // still covers the one below, but takes no click
  Tap({350, 300});
  over->SetEnabled(false);  // a disabled button is no button: its image passes the press on to nothing
  Tap({350, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));

  // A canvas of a higher sort order lies on top of the first, whatever the order they were made in.
  Object* popup = MakeCanvas(5);
  MakeButton(popup, "popup", {300, 300});
  Tap({220, 300});
  canvas->GetComponent<Canvas>()->sortOrder = 10;
  Tap({220, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"under", "popup", "under"}));
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  Object* canvas = MakeCanvas();
  MakeButton(canvas, "a", {200, 200});
  MakeButton(canvas, "b", {600, 200});
  host().Press({200, 200});
  Step();
  world().input().MovePointer({600, 200});
  Step();
  host().Release();
  Step();
  EXPECT_TRUE(clicks.empty());

  // Moving off and back before the release still clicks.
  host().Press({200, 200});
  Step();
  world().input().MovePointer({900, 900});
  Step();
  world().input().MovePointer({210, 190});
  Step();
  EXPECT_TRUE(clicks.empty());  // not before the release
  host().Release();
  Step();
  EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));

  // A button that turns non-interactable while pressed does not click.
  Button* a = canvas->GetChild(0)->GetComponent<Button>();
  host().Press({200, 200});
  Step();
  a->interactable = false;
  host().Release();
  Step();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, PressesOnALabelGoToItsButtonAndLayoutFollowsScaleAndParents) {
  Object* canvas = MakeCanvas();
  Button* b = MakeButton(canvas, "parent", {500, 500});
  Object* label = Object::Create("label");
  label->SetParent(b->gameObject(), false);
  auto* rect = RectTransform::Require(label);
  rect->SetSizeDelta({100, 40});
  auto* text = label->AddComponent<Text>();
  text->raycastTarget = true;
  text->text = "Go";
  UiHit hit = EventSystem::Current().RaycastCanvas({500, 500});
  EXPECT_EQ(hit.object.get(), label);
  EXPECT_EQ(hit.button.get(), b);

  // Scaling the button's transform scales its rectangle about the pivot; scaled to nothing, no hit.
  b->transform()->SetLocalScale({2, 2, 1});
  EXPECT_TRUE(EventSystem::Current().RaycastCanvas({690, 500}).button);
  b->transform()->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(EventSystem::Current().RaycastCanvas({500, 500}).any());
  b->transform()->SetLocalScale({1, 1, 1});

  // A stretched child follows its parent's size; a moved transform is taken over as the new position.
  Object* bar = Object::Create("bar");
  bar->SetParent(canvas, false);
  auto* barRect = RectTransform::Require(bar);
  barRect->SetAnchors({0, 1}, {1, 1});
  barRect->SetPivot({0.5f, 1});
  barRect->SetSizeDelta({-24, 100});
  barRect->SetAnchoredPosition({0, -10});
  ExpectRect(barRect->canvasRect(), {12, 2048 - 110, 1000, 100});
  bar->transform()->SetLocalPosition(bar->transform()->localPosition() + Vector3{0, -50, 0});
  EXPECT_EQ(barRect->anchoredPosition(), (Vector2{0, -60}));
  EXPECT_EQ(barRect->canvasRect().y, 2048 - 160);
}

TEST_F(EventSystemTest, InputFieldTakesTypedTextAndReportsTheEndOfTheEdit) {
  Object* canvas = MakeCanvas();
  Object* fo = Object::Create("field");
  fo->SetParent(canvas, false);
  auto* rect = RectTransform::Require(fo);
  rect->SetSizeDelta({400, 80});
  Object* shown = Object::Create("text", fo);
  auto* label = shown->AddComponent<Text>();
  auto* field = fo->AddComponent<InputField>();
  field->textComponent = label;
  field->characterLimit = 5;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  MakeButton(canvas, "elsewhere", {100, 100});

  host().TypeText("ignored");  // no focus yet
  Tap({512, 1024});
  EXPECT_TRUE(field->isFocused());
  host().TypeText("Zoë");
  Step();
  host().TypeText("1234");  // cut at five code points
  Step();
  EXPECT_EQ(field->text(), "Zoë12");
  EXPECT_EQ(label->text, "Zoë12");
  host().PressKey(Key::Backspace);
  Step();
  host().ReleaseKey(Key::Backspace);
  host().PressKey(Key::Backspace);
  Step();
  EXPECT_EQ(field->text(), "Zoë");
  host().PressKey(Key::Return);
  Step();
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoë"}));
  EXPECT_FALSE(field->isFocused());

  // A press anywhere else ends the edit too; the button there still gets its click.
  Tap({512, 1024});
  host().TypeText("x");
  Step();
  Tap({100, 100});
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoë", "Zoëx"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"elsewhere"}));

  // Hiding a focused field drops the focus without an end of edit.
  Tap({512, 1024});
  fo->SetActive(false);
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(EventSystemTest, DragReportsThisFramesMovementWhileHeld) {
  Object* canvas = MakeCanvas();
  Object* list = Object::Create("list");
  list->SetParent(canvas, false);
  auto* rect = RectTransform::Require(list);
  rect->SetSizeDelta({1024, 1000});
  world().settings().screenWidth = 512;  // two canvas units a pixel
  world().settings().screenHeight = 1024;

  host().Press({256, 500});
  Step();
  const DragInput& drag = DragInput::Current();
  EXPECT_TRUE(drag.dragging());
  EXPECT_TRUE(drag.StartedOn(*rect));
  EXPECT_EQ(drag.deltaCanvas(), (Vector2{0, 0}));
  world().input().MovePointer({256, 525});
  Step();
  EXPECT_EQ(drag.deltaCanvas(), (Vector2{0, 50}));
  EXPECT_FLOAT_EQ(drag.axisY(), 1.0f);
  Step();  // no movement in this frame
  EXPECT_FLOAT_EQ(drag.axisY(), 0.0f);
  host().Release();
  Step();
  EXPECT_FALSE(drag.dragging());
  EXPECT_FALSE(drag.held());
  host().Press({256, 900});  // outside the list
  Step();
  EXPECT_FALSE(drag.StartedOn(*rect));
}

}  // namespace
}  // namespace vandrel
