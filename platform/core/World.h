#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Task.h"

namespace vandrel {

struct WorldSettings {
  std::string persistentDataPath;  // empty: the per-user default
  std::string dataPath = "assets";
  RuntimePlatform platform = RuntimePlatform::Android;
  SystemLanguage systemLanguage = SystemLanguage::English;
  int screenWidth = 540;
  int screenHeight = 960;
  bool developmentMode = false;
  std::uint32_t randomSeed = 1;
  int asyncLoadFrames = 10;  // frames an asynchronous load takes to reach 0.9
};

// Points of the frame where engine modules (tweens, contacts, interface, rendering) do their work.
enum class FrameStage {
  FixedAfterUpdates,  // in each fixed step, after the fixed updates: fixed-clock tweens
  FixedContacts,      // in each fixed step: contact detection
  InterfaceEvents,    // before the frame updates: clicks, end of edit
  Tweens,             // after the frame's tasks: normal-clock tweens
  Render,             // drawing
  Count
};

// A piece of the engine that lives with the world and works at some frame stages.
class WorldModule {
 public:
  virtual ~WorldModule() = default;
  virtual void RunStage(FrameStage /*stage*/) {}
  // Called before the world tears down its objects.
  virtual void Shutdown() {}
};

// Progress of an asynchronous scene load.
class AsyncLoad {
 public:
  [[nodiscard]] float progress() const noexcept { return progress_; }
  [[nodiscard]] bool isDone() const noexcept { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class World;
  std::string scene;
  float progress_ = 0;
  int frames = 0;
  bool done_ = false;
};

// One engine instance: the loaded scene, the kept objects, clocks, input, tasks, modules, services.
class World {
 public:
  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the static accessors (Time, Input, SceneManager, ...) talk to.
  [[nodiscard]] static World& Current();
  [[nodiscard]] static World* CurrentOrNull() noexcept;

  // Runs one frame of `deltaSeconds` (default: the settings' frame time).
  void Step(double deltaSeconds);
  void Step() { Step(frameTime_); }
  void SetFrameTime(double seconds) { frameTime_ = seconds; }
  [[nodiscard]] double frameTime() const noexcept { return frameTime_; }
  // Orderly quit: application-quit callbacks and a preferences save.
  void Quit();
  [[nodiscard]] bool quitRequested() const noexcept { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Scenes.
  using SceneBuilder = std::function<void()>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  [[nodiscard]] bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
  // Every registered scene's name, in name order.
  [[nodiscard]] std::vector<std::string> SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : sceneBuilders_) names.push_back(name);
    return names;
  }
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
  // Builds and activates a scene within the call (tests and the first scene of the program).
  void LoadSceneNow(const std::string& name);
  [[nodiscard]] Scene* activeScene() const noexcept { return active_.get(); }
  [[nodiscard]] Scene* keptScene() const noexcept { return kept_.get(); }
  [[nodiscard]] std::string activeSceneName() const;

  // Modules, made on first use and kept for the world's life. Game code asks for its per-world state
  // every frame, so each module type also has a slot of its own (no search by type on the way).
  template <typename T>
  T& GetModule() {
    const std::size_t slot = ModuleSlot<T>();
    if (slot < moduleSlots_.size() && moduleSlots_[slot]) return static_cast<T&>(*moduleSlots_[slot]);
    auto it = modules_.find(typeid(T));
    if (it != modules_.end()) {
      KeepModuleSlot(slot, it->second.get());
      return static_cast<T&>(*it->second);
    }
    auto m = std::make_unique<T>(*this);
    T& ref = *m;
    modules_[typeid(T)] = std::move(m);
    moduleOrder_.push_back(&ref);
    KeepModuleSlot(slot, &ref);
    return ref;
  }
  template <typename T>
  [[nodiscard]] T* FindModule() const {
    const std::size_t slot = ModuleSlot<T>();
    if (slot < moduleSlots_.size() && moduleSlots_[slot]) return static_cast<T*>(moduleSlots_[slot]);
    auto it = modules_.find(typeid(T));
    return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  void AddStageHandler(FrameStage stage, WorldModule* module) { stageHandlers_[static_cast<int>(stage)].push_back(module); }

  // Services of the world.
  [[nodiscard]] InputState& input() noexcept { return input_; }
  [[nodiscard]] RandomSource& random() noexcept { return random_; }
  [[nodiscard]] PreferenceStore& preferences() noexcept { return prefs_; }
  [[nodiscard]] ResourceRegistry& resources() noexcept { return resources_; }
  [[nodiscard]] WorldSettings& settings() noexcept { return settings_; }
  [[nodiscard]] const WorldSettings& settings() const noexcept { return settings_; }
  [[nodiscard]] bool keepScreenOn() const noexcept { return keepScreenOn_; }
  void SetKeepScreenOn(bool on) noexcept { keepScreenOn_ = on; }

  // The game stands still behind a full-screen platform screen (a video, a leaderboard), as a phone
  // pauses an app: while a holder lives, frames run no fixed steps, tasks, tweens or game updates, and
  // the game clock stops; components that run while paused (the screen itself), clicks, platform
  // events, destruction and drawing go on. The game resumes where it stood once every holder is gone.
  void HoldPause(Component* holder);
  [[nodiscard]] bool gamePaused() const noexcept;

  // Clocks.
  [[nodiscard]] double time() const noexcept { return inFixed_ ? fixedTime_ : time_; }
  // Seconds of frames stepped, pauses included (scripts and hosts keep time by it).
  [[nodiscard]] double realtime() const noexcept { return realtime_; }
  [[nodiscard]] double frameStartTime() const noexcept { return time_; }
  [[nodiscard]] double deltaTime() const noexcept { return inFixed_ ? kFixedDelta : delta_; }
  [[nodiscard]] double unscaledDeltaTime() const noexcept { return delta_; }
  [[nodiscard]] double smoothDeltaTime() const noexcept { return smoothDelta_; }
  [[nodiscard]] std::int64_t frameCount() const noexcept { return frame_; }
  [[nodiscard]] bool inFixedStep() const noexcept { return inFixed_; }
  // Changes whenever an object's activation, parent or components change (or one is destroyed), so
  // what is worked out from the hierarchy can be kept until then.
  [[nodiscard]] std::uint64_t hierarchyEpoch() const noexcept { return hierarchyEpoch_; }
  static constexpr double kFixedDelta = 0.02;

  // Engine internals used by Object, Component and the task types.
  void OnComponentWoken(Component* c);
  void SuspendTask(TaskEntry* entry, std::coroutine_handle<> h, TaskWait wait, double seconds);
  TaskId StartTask(Component* owner, Task task);
  void StopTask(Component* owner, TaskId id);
  void StopTasksOf(Component* owner);
  void AddInvoke(Component* owner, const std::string& name, double delay, std::function<void()> fn);
  void CancelInvokes(Component* owner, const std::string* name);
  [[nodiscard]] bool HasInvoke(const Component* owner, const std::string& name) const;
  void ScheduleDestroy(Object* obj, double delay);
  void Bury(std::unique_ptr<Object> obj);
  void Bury(std::unique_ptr<Component> c);
  [[nodiscard]] Scene* creationScene() noexcept;
  [[nodiscard]] bool building() const noexcept { return building_ != nullptr; }
  void AddTemplate(std::unique_ptr<Object> obj);
  [[nodiscard]] Object* CreateResourceTemplate(std::string name);
  [[nodiscard]] std::uint64_t NextComponentOrder() noexcept { return ++componentCounter_; }
  [[nodiscard]] Object* FindObject(std::string_view name) const;
  // Every live component that has woken, in update order (for modules that scan components).
  template <typename Fn>
  void ForEachComponent(Fn&& fn) const {
    for (const auto& [prio, list] : updateLists_)
      for (const auto& ref : list)
        if (Component* c = ref.get()) fn(c);
  }
  [[nodiscard]] Object* NewObject(std::string name);
  void ActivateTree(Object* obj);

 private:
  friend class Object;
  void RunFixedStep();
  void StepPaused();
  void RunStarts(bool pausedOnly = false);
  void RunUpdates(bool pausedOnly = false);
  void RunTasks(TaskWait which);
  void RunInvokes();
  void RunDestroys();
  void RunAfterRender();
  void RunStage(FrameStage s);
  void ApplySceneLoad();
  void BuildScene(const std::string& name);
  void UnloadActive();
  void FlushGraveyard();
  void DestroyTaskFrames(bool all);
  void ResumeEntry(TaskEntry* e);

  WorldSettings settings_;
  World* previous_ = nullptr;
  double frameTime_ = 1.0 / 60.0;
  double realtime_ = 0;
  std::vector<Ref<Component>> pauseHolders_;
  double time_ = 0, fixedTime_ = 0, delta_ = 0, smoothDelta_ = 1.0 / 60.0;
  std::int64_t accumulatorNs_ = 0;
  std::int64_t frame_ = 0;
  bool inFixed_ = false;
  bool quitRequested_ = false;
  bool keepScreenOn_ = false;
  bool quitDone_ = false;

  InputState input_;
  RandomSource random_;
  PreferenceStore prefs_;
  ResourceRegistry resources_;

  std::map<std::string, SceneBuilder> sceneBuilders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::unique_ptr<Scene> resourceScene_;  // world-lived templates
  Scene* building_ = nullptr;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;

  // Every woken component by update priority, then the order they woke in; and, in the same order,
  // those of them that have a hook for each pass (a component leaves a pass once its hook is found
  // empty). After-render callbacks go only to components on a camera's object, so that pass lists
  // only the components of objects that hold a camera.
  using ComponentLists = std::map<int, std::vector<Ref<Component>>>;
  ComponentLists updateLists_;
  ComponentLists frameUpdates_, fixedUpdates_, afterRenders_;
  std::uint64_t wakeCounter_ = 0;
  std::uint64_t hierarchyEpoch_ = 1;
  bool sweepLists_ = false;  // some entry went dead or empty since the last sweep
  // Components that went dead since the list of every woken one was last swept: that list is only
  // read past its dead entries, so it is swept once they are a good part of it.
  std::size_t deadSinceSweep_ = 0;
  void ListForAfterRender(Component* c);
  void SweepLists();
  template <typename Call>
  void RunPass(ComponentLists& lists, std::uint8_t skipBit, Call call);
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startsRunning_;  // storage for the starts being run
  std::uint64_t componentCounter_ = 0;

  std::vector<std::unique_ptr<TaskEntry>> tasks_;
  std::uint64_t taskCounter_ = 0, waitCounter_ = 0;
  TaskEntry* runningTask_ = nullptr;

  struct InvokeEntry {
    Ref<Component> owner;
    std::string name;
    double at;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<InvokeEntry> invokes_;
  std::uint64_t invokeCounter_ = 0;

  struct TimedDestroy {
    Ref<Object> obj;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Ref<Object>> frameDestroys_;

  std::vector<std::unique_ptr<Object>> graveObjects_;
  std::vector<std::unique_ptr<Component>> graveComponents_;

  std::map<std::type_index, std::unique_ptr<WorldModule>> modules_;
  std::vector<WorldModule*> moduleOrder_;
  // By ModuleSlot<T>(); emptied when the world starts tearing its modules down.
  std::vector<WorldModule*> moduleSlots_;
  bool modulesGoing_ = false;
  static std::size_t NextModuleSlot() noexcept;
  template <typename T>
  static std::size_t ModuleSlot() noexcept {
    static const std::size_t slot = NextModuleSlot();
    return slot;
  }
  void KeepModuleSlot(std::size_t slot, WorldModule* module) {
    if (modulesGoing_ || !module) return;
    if (slot >= moduleSlots_.size()) moduleSlots_.resize(slot + 1, nullptr);
    moduleSlots_[slot] = module;
  }
  std::vector<WorldModule*> stageHandlers_[static_cast<int>(FrameStage::Count)];
};

// Scene loading as the game calls it.
struct SceneManager {
  static void LoadScene(const std::string& name) { World::Current().LoadScene(name); }
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name) {
    return World::Current().LoadSceneAsync(name);
  }
  [[nodiscard]] static std::string ActiveSceneName() { return World::Current().activeSceneName(); }
};

template <typename T>
std::shared_ptr<T> Resources::LoadAsset(const std::string& path) {
  return World::Current().resources().LoadAsset<T>(path);
}

}  // namespace vandrel
