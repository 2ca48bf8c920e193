// Contacts with many grendos: the logic of one fixed step per grendo should stay flat as their
// number grows (the broad phase is linear in the bodies on the field, not in their pairs).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace vandrel {
namespace {

// Swims its grendo towards the figures and back out to the end of the line, as the spawner does.
class Swimmer : public Component {
 public:
  float speed = 0.1f;
  float lineLength = 50;
  int contacts = 0;

 protected:
  void OnFixedUpdate() override {
    Vector3 p = transform()->localPosition();
    p.z -= speed;
    if (p.z < -1) p.z += lineLength;
    transform()->SetLocalPosition(p);
  }
  void OnContactBegin(Object& /*other*/) override { ++contacts; }
};

// Microseconds of logic per grendo for one fixed step, measured on main before the broad phase by
// axis of largest spread, the bodies found once per step and the shape tag.
double BeforeMicrosPerGrendo(int grendos) {
  switch (grendos) {
    case 10: return 0.40;
    case 200: return 0.37;
    case 1000: return 1.08;
    default: return 0.0;
  }
}

// A field like the round's: five figure holders with bodies at the front, the grendos in a lane two
// units apart along z (their spheres do not touch each other), five units wide in x.
void BM_ContactsPerGrendo(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const int grendos = static_cast<int>(state.range(0));
  WorldSettings settings;
  settings.persistentDataPath = "/tmp/vandrel-bench";
  World world(settings);
  world.SetFrameTime(World::kFixedDelta);
  Object* field = Object::Create("PlayField");
  for (int i = 0; i < 5; ++i) {
    Object* holder = Object::Create("StickHolder" + std::to_string(i), field);
    holder->transform()->SetLocalPosition({0, 0, static_cast<float>(i)});
    holder->AddComponent<Rigidbody>();
    auto* box = holder->AddComponent<BoxCollider>();
    box->size = {0.5f, 1, 0.5f};
    box->center = {0, 0.5f, 0};
  }
  const float lane = 2.0f * static_cast<float>(grendos);
  for (int i = 0; i < grendos; ++i) {
    Object* g = Object::Create("Grendo" + std::to_string(i), field);
    g->transform()->SetLocalPosition({static_cast<float>((i * 7) % 50) * 0.1f, 0, 2.0f * static_cast<float>(i)});
    auto* sphere = g->AddComponent<SphereCollider>();
    sphere->radius = 0.9f;
    sphere->center = {0, 1, -0.5f};
    g->AddComponent<Swimmer>()->lineLength = lane;
    Object::Create("Model", g);
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * grendos);
  state.counters["per_grendo"] = benchmark::Counter(
      static_cast<double>(grendos), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["before_per_grendo"] = BeforeMicrosPerGrendo(grendos) * 1e-6;
  state.counters["touching"] = world.GetModule<ContactWorld>().touchingCount();
}
BENCHMARK(BM_ContactsPerGrendo)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vandrel
