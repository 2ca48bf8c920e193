/*
 * Measures two costs of the object system: stepping a populated world by a frame, and copying then
 * destroying a small object tree. The components do almost no work of their own, so the engine's
 * overhead dominates the figures.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace vandrel {
namespace {

class Spinner : public Component {
 public:
  float angle = 0;

 protected:
  void OnUpdate() override { angle += 1.0f; }
};

class Mover : public Component {
 public:
  Ref<Object> other;

 protected:
  void OnFixedUpdate() override { transform()->SetLocalPosition(transform()->localPosition() + Vector3{0.01f, 0, 0}); }
};

Task Ticker(Spinner* s) {
  // The endless loop relies on the co_await to give control back once per pass; without it the
  // first resume would never return.
  for (;;) {
    s->angle += 0.5f;
    co_await NextFrame();
  }
}

WorldSettings BenchSettings() {
  WorldSettings s;
  s.persistentDataPath = "/tmp/vandrel-bench";
  return s;
}

// One frame of a world with 1,000 objects, each with two components and a running task.
void BM_FrameOf1000Objects(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  World world(BenchSettings());
  for (int i = 0; i < 1000; ++i) {
    Object* o = Object::Create("o" + std::to_string(i));
    auto* s = o->AddComponent<Spinner>();
    o->AddComponent<Mover>();
    s->StartTask(Ticker(s));
  }
  // One untimed step first, so work done only on the first frame stays out of the result.
  world.Step(1.0 / 60.0);
  for (auto _ : state) world.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Objects);

// Instantiating a 10-object template (and destroying the copy, so the world stays the same size).
void BM_Instantiate10ObjectTemplate(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  World world(BenchSettings());
  Object* tmpl = Object::CreateTemplate("T");
  tmpl->AddComponent<Spinner>();
  Object* parent = tmpl;
  for (int i = 0; i < 9; ++i) {
    // Gives three chains of three under the root: c0, c3 and c6 hang from `tmpl`, and each other
    // object hangs from the one made before it.
    Object* c = Object::Create("c" + std::to_string(i), i % 3 == 0 ? tmpl : parent);
    c->AddComponent<Mover>()->other = tmpl;
    parent = c;
  }
  for (auto _ : state) {
    Object* copy = Object::Instantiate(*tmpl);
    benchmark::DoNotOptimize(copy);
    Object::DestroyNow(copy);
  }
  world.Step(0.0);
}
BENCHMARK(BM_Instantiate10ObjectTemplate);

}  // namespace
}  // namespace vandrel
