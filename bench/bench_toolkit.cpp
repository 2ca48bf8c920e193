#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace vandrel {
namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;

// Settings of a quiet benchmark world: errors only on the console.
WorldSettings BenchSettings() {
  Log::SetConsoleLevel(LogLevel::Error);
  WorldSettings s;
  s.persistentDataPath = "/tmp/vandrel-bench";
  return s;
}

// One tween stage of a frame with 10,000 transform tweens running (moves, turns and scales that
// loop back and forth without end, so none finishes while it is measured).
void BM_Step10000TransformTweens(benchmark::State& state) {
  World world(BenchSettings());
  for (int i = 0; i < kTweens; ++i) {
    Transform* t = Object::Create("o" + std::to_string(i))->transform();
    TweenHandle h;
    switch (i % 3) {
      case 0: h = TweenLocalMove(t, {1, 2, 3}, 1.0f + 0.001f * i); break;
      case 1: h = TweenLocalRotate(t, {0, 135, 0}, 0.5f); break;
      default: h = TweenLocalScale(t, 0.2f, 0.75f).SetEase(Ease::OutBounce); break;
    }
    h.SetLoops(-1, LoopType::Yoyo);
  }
  auto& tweens = world.GetModule<TweenManager>();
  tweens.Update(UpdateClock::Normal, kFrame);  // start values taken
  for (auto _ : state) tweens.Update(UpdateClock::Normal, kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Step10000TransformTweens)->Unit(benchmark::kMicrosecond);

// The same number of plain value tweens (the timers and colour fades of the interface).
void BM_Step10000ValueTweens(benchmark::State& state) {
  World world(BenchSettings());
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    TweenValue(0, 1, 2, [v](float x) { *v = x; }).SetLoops(-1, LoopType::Restart);
  }
  auto& tweens = world.GetModule<TweenManager>();
  tweens.Update(UpdateClock::Normal, kFrame);
  for (auto _ : state) tweens.Update(UpdateClock::Normal, kFrame);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Step10000ValueTweens)->Unit(benchmark::kMicrosecond);

// Killing the tweens of a target and starting a new one, as the avatars do for every pose.
void BM_KillAndRestartTweenOfATarget(benchmark::State& state) {
  World world(BenchSettings());
  std::vector<Transform*> targets;
  for (int i = 0; i < 1000; ++i) {
    Transform* t = Object::Create("o" + std::to_string(i))->transform();
    TweenLocalMove(t, {1, 0, 0}, 1);
    targets.push_back(t);
  }
  auto& tweens = world.GetModule<TweenManager>();
  std::size_t next = 0;
  for (auto _ : state) {
    Transform* t = targets[next++ % targets.size()];
    tweens.KillTweensOf(t);
    TweenLocalMove(t, {2, 0, 1}, 0.05f);
    if (next % targets.size() == 0) tweens.Update(UpdateClock::Normal, kFrame);
  }
}
BENCHMARK(BM_KillAndRestartTweenOfATarget);

// A canvas of 300 widgets: 50 rows under 5 panels, each row a button with an image and a label,
// nested two deep as the menus build them.
struct Widgets {
  explicit Widgets(World& world) : world(world) {
    Object* canvas = Object::Create("canvas");
    canvas->AddComponent<Canvas>();
    int made = 0;
    for (int p = 0; p < 5; ++p) {
      Object* panel = Object::Create("panel" + std::to_string(p));
      panel->SetParent(canvas, false);
      auto* pr = RectTransform::Require(panel);
      pr->SetAnchors({0, 0}, {1, 1});
      pr->SetSizeDelta({-20.0f * p, -20.0f * p});
      panel->AddComponent<Image>()->raycastTarget = p == 0;
      ++made;
      for (int r = 0; made < 300 && r < 30; ++r) {
        Object* row = Object::Create("row");
        row->SetParent(panel, false);
        auto* rr = RectTransform::Require(row);
        rr->SetAnchors({0, 1}, {1, 1});
        rr->SetSizeDelta({-40, 56});
        rr->SetAnchoredPosition({0, -40.0f - 60.0f * r});
        row->AddComponent<Image>();
        row->AddComponent<Button>();
        Object* label = Object::Create("label");
        label->SetParent(row, false);
        auto* lr = RectTransform::Require(label);
        lr->SetAnchors({0, 0}, {1, 1});
        lr->SetSizeDelta({0, 0});
        auto* text = label->AddComponent<Text>();
        text->text = "<size=28>Level</size> <color=yellow>" + std::to_string(r) + "</color>";
        text->alignment = TextAnchor::MiddleCenter;
        made += 2;
      }
    }
    widgets = made;
    world.Step(0.0);
  }
  World& world;
  int widgets = 0;
};

void BM_LayoutAndHitTest300Widgets(benchmark::State& state) {
  World world(BenchSettings());
  Widgets ui(world);
  auto& events = world.GetModule<EventSystem>();
  float y = 0;
  for (auto _ : state) {
    y = y > 1800 ? 0 : y + 37;
    UiHit hit = events.RaycastCanvas({512, y});
    benchmark::DoNotOptimize(hit);
  }
  state.counters["widgets"] = ui.widgets;
}
BENCHMARK(BM_LayoutAndHitTest300Widgets)->Unit(benchmark::kMicrosecond);

// The draw list of the same canvas (layout plus text layout of every label), once per frame.
void BM_DrawList300Widgets(benchmark::State& state) {
  World world(BenchSettings());
  Widgets ui(world);
  for (auto _ : state) {
    auto items = UiDrawList::BuildCanvas(world);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["widgets"] = ui.widgets;
}
BENCHMARK(BM_DrawList300Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vandrel
