/*
 * Runs a game world: its frame loop, component passes, tasks, delayed calls, deferred destruction
 * and scene changes. Step takes an unpaused frame through fixed steps, starts, updates, tasks,
 * delayed calls, destroys, rendering and end-of-frame tasks, and last applies a pending scene
 * load. Buried objects and components are freed between these phases, and dead references are
 * swept from the component lists at the end. Step, LoadSceneNow and Quit make this world current
 * while they run and then restore the former one, because static helpers reach the world through
 * that pointer.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/SaveWriter.h"

namespace vandrel {

namespace {
World* currentWorld = nullptr;
// A fixed step of 20 ms, counted in whole nanoseconds so that no rounding error builds up in the
// accumulator.
constexpr std::int64_t kFixedNs = 20'000'000;
}  // namespace

World::World(WorldSettings settings) : settings_(std::move(settings)), random_(settings_.randomSeed) {
  if (settings_.persistentDataPath.empty()) settings_.persistentDataPath = DefaultPersistentDataPath();
  // Remembered so that the destructor can make the former world current again.
  previous_ = currentWorld;
  currentWorld = this;
  (void)Files::CreateDirectories(settings_.persistentDataPath);
  // Saves of an earlier run that a kill cut short leave their temporary files behind.
  (void)SaveWriter::Flush();
  (void)Files::RemoveLeftoverTemporaries(settings_.persistentDataPath);
  prefs_ = PreferenceStore(Files::Join(settings_.persistentDataPath, "preferences.txt"));
  prefs_.Load();
  active_ = std::make_unique<Scene>("Untitled");
  kept_ = std::make_unique<Scene>("KeptAcrossLoads");
  resourceScene_ = std::make_unique<Scene>("Resources");
}

World::~World() {
  World* before = currentWorld;
  // Hooks that run during teardown reach the world through World::Current.
  currentWorld = this;
  for (WorldModule* m : moduleOrder_) m->Shutdown();
  // DestroyTaskFrames takes only ended entries, so they are all marked first; true includes
  // running ones.
  for (auto& e : tasks_) e->cancelled = true;
  DestroyTaskFrames(true);
  auto destroyAll = [](Scene* s) {
    if (!s) return;
    while (!s->roots_.empty()) Object::DestroyNow(s->roots_.back().get());
    while (!s->templates_.empty()) Object::DestroyNow(s->templates_.back().get());
  };
  destroyAll(active_.get());
  destroyAll(kept_.get());
  destroyAll(resourceScene_.get());
  // Ends tasks that were added while the scenes were being torn down.
  for (auto& e : tasks_) e->cancelled = true;
  DestroyTaskFrames(true);
  FlushGraveyard();
  modulesGoing_ = true;
  moduleSlots_.clear();
  // Modules are freed in reverse order, so a later one goes before those ahead of it in
  // moduleOrder_.
  for (auto it = moduleOrder_.rbegin(); it != moduleOrder_.rend(); ++it) {
    for (auto& [type, m] : modules_)
      if (m.get() == *it) m.reset();
  }
  modules_.clear();
  if (!SaveWriter::Flush()) Log::Error("some saves could not be written");
  // Destroying a world that was not current leaves the current one in place.
  currentWorld = before == this ? previous_ : before;
}

std::size_t World::NextModuleSlot() noexcept {
  // The counter is shared by all worlds in the process, so no two calls get the same slot.
  static std::atomic<std::size_t> next{0};
  return next++;
}

World& World::Current() { return *currentWorld; }
World* World::CurrentOrNull() noexcept { return currentWorld; }

Object* World::NewObject(std::string name) { return new Object(*this, std::move(name)); }

Scene* World::creationScene() noexcept { return building_ ? building_ : active_.get(); }

void World::AddTemplate(std::unique_ptr<Object> obj) {
  // A template made while a scene is being built goes away with that scene; one made at another
  // time stays in the resource scene, which scene loads do not touch.
  Scene* owner = building_ ? building_ : resourceScene_.get();
  obj->scene_ = owner;
  owner->templates_.push_back(std::move(obj));
}

Object* World::CreateResourceTemplate(std::string name) {
  std::unique_ptr<Object> owned(NewObject(std::move(name)));
  owned->template_ = true;
  owned->scene_ = resourceScene_.get();
  Object* raw = owned.get();
  resourceScene_->templates_.push_back(std::move(owned));
  return raw;
}

void World::ActivateTree(Object* obj) {
  if (!obj || obj->template_ || obj->destroyed_) return;
  obj->activated_ = true;
  // An inactive tree is only marked as activated, and none of its components is woken here.
  if (!obj->activeInHierarchy()) {
    std::vector<Object*> tree;
    obj->CollectTree(tree);
    for (Object* o : tree) o->activated_ = true;
    return;
  }
  // Waking a component can add others to the object, so the loop goes by index and reads the size
  // again each turn.
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (!c->IsAlive() || !obj->activeInHierarchy()) continue;
    if (!c->woken_) c->Wake();
    // Wake may have destroyed or disabled the component or deactivated the object, so everything
    // is tested again.
    if (c->IsAlive() && c->enabled_ && !c->enableCalled_ && obj->activeInHierarchy()) c->Enable();
  }
  for (size_t i = 0; i < obj->children_.size(); ++i) ActivateTree(obj->children_[i].get());
}

void World::OnComponentWoken(Component* c) {
  Ref<Component> ref(c);
  const int prio = c->UpdatePriority();
  // Rises with each wake and later gives a component its place in the after-render list.
  c->wakeOrder_ = ++wakeCounter_;
  updateLists_[prio].push_back(ref);
  frameUpdates_[prio].push_back(ref);
  fixedUpdates_[prio].push_back(ref);
  Object* obj = c->gameObject();
  if (c->ActsAsCamera()) {
    // The components that woke on this object before its camera join the pass now.
    for (const auto& other : obj->components())
      if (other->IsAlive() && other->woken_) ListForAfterRender(other.get());
  } else {
    for (const auto& other : obj->components()) {
      if (other->IsAlive() && other->ActsAsCamera()) {
        ListForAfterRender(c);
        break;
      }
    }
  }
  pendingStarts_.push_back(Ref<Component>(c));
}

void World::ListForAfterRender(Component* c) {
  // A component can be offered both by its own wake and by a camera's; the flag keeps it from
  // being listed twice.
  if (c->afterRenderListed_) return;
  c->afterRenderListed_ = true;
  // In the order they woke, as the other passes run; a camera added late lists the earlier ones.
  auto& list = afterRenders_[c->UpdatePriority()];
  // Searches from the back for the last entry that woke earlier. With wake orders 1, 4, 6 in the
  // list, a component with 3 passes 6 and 4 and is put after 1. Emptied references are stepped
  // over.
  auto pos = list.end();
  while (pos != list.begin()) {
    const Component* before = std::prev(pos)->get();
    if (before && before->wakeOrder_ < c->wakeOrder_) break;
    --pos;
  }
  list.insert(pos, Ref<Component>(c));
}

// ---- frame -------------------------------------------------------------------------------------

void World::Step(double dt) {
  World* before = currentWorld;
  currentWorld = this;
  // A quit signal is taken as the game's own quit: the main loop ends the scene and saves.
  if (QuitSignals::Received() != 0) quitRequested_ = true;
  // Written as a negation so that NaN becomes zero as well as a negative step.
  if (!(dt >= 0)) dt = 0;
  delta_ = dt;
  realtime_ += dt;
  ++frame_;
  if (gamePaused()) {
    StepPaused();
    currentWorld = before;
    return;
  }
  time_ += dt;
  // Closes a fifth of the gap each frame: from 0.020 with a dt of 0.030 it becomes 0.022.
  smoothDelta_ += (dt - smoothDelta_) * 0.2;
  // A dt of 0.05 on an empty accumulator adds 50,000,000 ns, which gives two fixed steps and
  // leaves 10,000,000 ns for the next frame.
  accumulatorNs_ += static_cast<std::int64_t>(std::llround(dt * 1e9));
  while (accumulatorNs_ >= kFixedNs) {
    accumulatorNs_ -= kFixedNs;
    RunFixedStep();
  }
  // Comes before the updates, because a component that has not started is left out of them.
  RunStarts();
  RunStage(FrameStage::InterfaceEvents);
  RunUpdates();
  RunTasks(TaskWait::NextFrame);
  RunInvokes();
  RunStage(FrameStage::Tweens);
  RunDestroys();
  // Ended frames go before the graveyard is emptied, since destructors of a frame's locals may
  // still use the component the task belongs to.
  DestroyTaskFrames(false);
  FlushGraveyard();
  RunStage(FrameStage::Render);
  RunAfterRender();
  RunTasks(TaskWait::EndOfFrame);
  for (auto& load : asyncLoads_) {
    if (load->done_) continue;
    ++load->frames;
    // At least one frame, which also avoids a division by zero.
    int frames = std::max(1, settings_.asyncLoadFrames);
    // With three load frames the progress reads 0.3, 0.6 and 0.9. It stays at 0.9 until activation
    // is allowed and no other load is pending; only the finished scene change sets it to 1.
    load->progress_ = std::min(0.9f, 0.9f * static_cast<float>(load->frames) / static_cast<float>(frames));
    if (load->progress_ >= 0.9f && load->allowSceneActivation && pendingLoad_.empty()) pendingLoad_ = load->scene;
    break;  // one load at a time
  }
  ApplySceneLoad();
  input_.EndFrame();
  SweepLists();
  DestroyTaskFrames(false);
  FlushGraveyard();
  currentWorld = before;
}

namespace {
// An emptied reference gives null and counts as not runnable, so the passes need no null test of
// their own.
bool Runnable(Component* c) {
  return c && c->started() && c->enabled() && c->gameObject()->activeInHierarchy();
}
}  // namespace

void World::HoldPause(Component* holder) {
  if (holder) pauseHolders_.emplace_back(holder);
}

// Holders are weak references, so the pause also ends when the last holder is destroyed.
bool World::gamePaused() const noexcept {
  for (const Ref<Component>& h : pauseHolders_)
    if (h) return true;
  return false;
}

void World::StepPaused() {
  // The game clock, the fixed-step accumulator and the game's tasks keep the values they had.
  RunStarts(true);
  RunStage(FrameStage::InterfaceEvents);
  RunUpdates(true);
  // time_ stands still during a pause, so a delayed destroy whose time has not come keeps waiting,
  // while immediate ones are carried out.
  RunDestroys();
  DestroyTaskFrames(false);
  FlushGraveyard();
  RunStage(FrameStage::Render);
  // A scene requested with LoadScene is still entered during a pause, but asynchronous loads make
  // no progress.
  ApplySceneLoad();
  input_.EndFrame();
  pauseHolders_.erase(std::remove_if(pauseHolders_.begin(), pauseHolders_.end(), [](const Ref<Component>& r) { return !r; }),
                      pauseHolders_.end());
  SweepLists();
  FlushGraveyard();
}

void World::SweepLists() {
  if (!sweepLists_) return;
  sweepLists_ = false;
  auto sweep = [](ComponentLists& lists) {
    for (auto& [prio, list] : lists)
      list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Component>& r) { return !r; }), list.end());
  };
  for (ComponentLists* lists : {&frameUpdates_, &fixedUpdates_, &afterRenders_}) sweep(*lists);
  std::size_t all = 0;
  for (const auto& [prio, list] : updateLists_) all += list.size();
  // The full list is swept only once a quarter of it is dead: with 100 entries, 24 dead ones are
  // left and 25 start the sweep. The other lists are swept whenever the flag was set.
  if (deadSinceSweep_ * 4 < all) return;
  sweep(updateLists_);
  deadSinceSweep_ = 0;
}

// Components woken during a pass join it next time; one whose hook turns out empty is dropped from
// the pass (its slot is emptied and swept at the end of the frame).
template <typename Call>
void World::RunPass(ComponentLists& lists, std::uint8_t skipBit, Call call) {
  for (auto& [prio, list] : lists) {
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
      Component* c = list[i].get();
      if (!Runnable(c) || !call(c)) continue;
      // The hook may have changed the list, so the slot is compared with c before c is used again.
      if (i < list.size() && list[i].get() == c && (c->skips_ & skipBit) != 0) {
        // Erasing the entry here would move the later ones forward, and the loop would miss one.
        list[i] = Ref<Component>();
        sweepLists_ = true;
      }
    }
  }
}

void World::RunFixedStep() {
  // Stays set through both stages below, so their handlers read the fixed-step clock too.
  inFixed_ = true;
  fixedTime_ += kFixedDelta;
  RunPass(fixedUpdates_, Component::kSkipFixedUpdate, [](Component* c) {
    c->FixedUpdate();
    return true;
  });
  RunStage(FrameStage::FixedAfterUpdates);
  RunStage(FrameStage::FixedContacts);
  inFixed_ = false;
}

void World::RunStarts(bool pausedOnly) {
  // The two lists trade places, each keeping its storage (components wake in most frames).
  std::vector<Ref<Component>> pending;
  pending.swap(startsRunning_);
  pending.clear();
  // Components woken by a Start from here on go into the emptied pendingStarts_ and wait for the
  // next call.
  pending.swap(pendingStarts_);
  for (size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i].get();
    if (!c || c->started_) continue;
    if (c->enabled_ && c->gameObject()->activeInHierarchy() && (!pausedOnly || c->RunsWhilePaused())) {
      c->Start();
    } else {
      pendingStarts_.push_back(pending[i]);  // starts once it is enabled
    }
  }
  pending.clear();
  // Keeps the larger of the two buffers for later frames.
  if (startsRunning_.capacity() < pending.capacity()) startsRunning_.swap(pending);
}

void World::RunUpdates(bool pausedOnly) {
  RunPass(frameUpdates_, Component::kSkipUpdate, [pausedOnly](Component* c) {
    // False means the hook was not called, so RunPass does not judge whether it is empty.
    if (pausedOnly && !c->RunsWhilePaused()) return false;
    c->Update();
    return true;
  });
}

void World::RunStage(FrameStage s) {
  auto& handlers = stageHandlers_[static_cast<int>(s)];
  // The size is read on each turn, so a handler appended during the stage still runs in it.
  for (size_t i = 0; i < handlers.size(); ++i) handlers[i]->RunStage(s);
}

void World::RunAfterRender() {
  RunPass(afterRenders_, Component::kSkipAfterRender, [](Component* c) {
    // A component whose object has lost its camera is passed over but stays listed, in case a
    // camera returns.
    if (!c->gameObject()->HasCamera()) return false;
    c->AfterRender();
    return true;
  });
}

void World::RunDestroys() {
  if (!timedDestroys_.empty()) {
    std::vector<TimedDestroy> due;
    // Entries still waiting are kept in front, in their order; due ones and those whose object is
    // gone move to the tail and leave the list. The due ones are copied out because destroying an
    // object can schedule further destroys.
    auto it = std::stable_partition(timedDestroys_.begin(), timedDestroys_.end(),
                                    [this](const TimedDestroy& d) { return d.obj && d.at > time_; });
    due.assign(it, timedDestroys_.end());
    timedDestroys_.erase(it, timedDestroys_.end());
    for (auto& d : due)
      if (d.obj) Object::DestroyNow(d.obj.get());
  }
  std::vector<Ref<Object>> now;
  // Destroys requested by the loop below land in the emptied list and wait for the next call.
  now.swap(frameDestroys_);
  for (auto& r : now)
    if (r) Object::DestroyNow(r.get());
}

void World::ScheduleDestroy(Object* obj, double delay) {
  // Zero, negative and NaN delays all take the other branch and are carried out at the next
  // RunDestroys.
  if (delay > 0) {
    timedDestroys_.push_back({Ref<Object>(obj), time_ + delay});
  } else {
    obj->destroyPending_ = true;
    frameDestroys_.push_back(Ref<Object>(obj));
  }
}

void World::Bury(std::unique_ptr<Object> obj) {
  graveObjects_.push_back(std::move(obj));
  sweepLists_ = true;
}
void World::Bury(std::unique_ptr<Component> c) {
  graveComponents_.push_back(std::move(c));
  sweepLists_ = true;
}

void World::FlushGraveyard() {
  // Freed only here, between callbacks, so nothing on the stack points into them.
  while (!graveObjects_.empty() || !graveComponents_.empty()) {
    // Destructors may bury more, so the lists are moved out before anything is freed and the loop
    // repeats until both stay empty.
    auto objs = std::move(graveObjects_);
    auto comps = std::move(graveComponents_);
    graveObjects_.clear();
    graveComponents_.clear();
    objs.clear();
    comps.clear();
  }
}

// ---- tasks -------------------------------------------------------------------------------------

TaskId World::StartTask(Component* owner, Task task) {
  // Zero stands for no task, as ids start at 1. On a refusal the Task parameter still owns the
  // frame and destroys it.
  if (!task.valid()) return 0;
  Object* obj = owner->gameObject();
  if (!obj || !obj->activeInHierarchy() || obj->isTemplate()) {
    Log::Warning("a task cannot start on the inactive object " + (obj ? obj->name() : std::string("?")));
    return 0;
  }
  auto entry = std::make_unique<TaskEntry>();
  TaskEntry* e = entry.get();
  e->id = ++taskCounter_;
  e->owner = owner;
  e->root = task.Release();
  // Must be set before the first resume, because the body's waits find their entry through the
  // promise.
  e->root.promise().entry = e;
  e->leaf = e->root;
  tasks_.push_back(std::move(entry));
  // The task runs up to its first wait, or to its end, before the caller gets the id.
  ResumeEntry(e);
  return e->id;
}

void World::ResumeEntry(TaskEntry* e) {
  // A task can start another from its body, so these calls may nest and the outer task is restored
  // afterwards.
  TaskEntry* outer = runningTask_;
  runningTask_ = e;
  e->wait = TaskWait::None;
  // Keeps DestroyTaskFrames(false) from freeing a coroutine that is still executing.
  e->running = true;
  std::coroutine_handle<> h = e->leaf;
  h.resume();
  e->running = false;
  runningTask_ = outer;
}

void World::SuspendTask(TaskEntry* e, std::coroutine_handle<> h, TaskWait wait, double seconds) {
  // The waiting coroutine may be a nested one, and it is the one to resume, not the root.
  e->leaf = h;
  e->wait = wait;
  e->wakeTime = time() + seconds;
  e->waitFrame = frame_;
  e->waitSeq = ++waitCounter_;
}

void World::RunTasks(TaskWait which) {
  std::vector<TaskEntry*> due;
  for (auto& e : tasks_) {
    if (e->done || e->cancelled || e->running) continue;
    bool ready = false;
    if (which == TaskWait::EndOfFrame) {
      // There is no frame test here: a wait begun during this frame's updates ends in the same
      // frame, while one begun inside the end-of-frame pass misses the finished due list and waits
      // for the next.
      ready = e->wait == TaskWait::EndOfFrame;
    } else if (e->waitFrame < frame_) {
      ready = e->wait == TaskWait::NextFrame || (e->wait == TaskWait::Seconds && time_ >= e->wakeTime - 1e-9);
    }
    if (ready) due.push_back(e.get());
  }
  // First in, first out, by the moment they began to wait.
  std::sort(due.begin(), due.end(), [](TaskEntry* a, TaskEntry* b) { return a->waitSeq < b->waitSeq; });
  std::vector<std::pair<TaskEntry*, std::uint64_t>> stamped;
  stamped.reserve(due.size());
  for (TaskEntry* e : due) stamped.emplace_back(e, e->waitSeq);
  for (auto& [e, seq] : stamped) {
    // Skip a task that was stopped, or that began a new wait, since the list was made.
    if (e->cancelled || e->done || e->waitSeq != seq || e->wait == TaskWait::None) continue;
    ResumeEntry(e);
  }
}

void World::DestroyTaskFrames(bool all) {
  for (size_t i = 0; i < tasks_.size();) {
    TaskEntry* e = tasks_[i].get();
    if ((e->done || e->cancelled) && (all || !e->running)) {
      // The entry leaves the list before its frame is destroyed, since the destructors that run
      // then may reach the task list themselves.
      std::unique_ptr<TaskEntry> owned = std::move(tasks_[i]);
      tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
      // Tasks awaited inside are held by Task objects in this frame, so their frames are destroyed
      // with it.
      if (owned->root) owned->root.destroy();
      i = 0;  // destroying a frame can stop other tasks
      continue;
    }
    ++i;
  }
}

void World::StopTask(Component* owner, TaskId id) {
  // Only marks the entry, so a task may stop itself while running; its frame is freed later by
  // DestroyTaskFrames.
  for (auto& e : tasks_)
    if (e->owner == owner && e->id == id) e->cancelled = true;
}

void World::StopTasksOf(Component* owner) {
  for (auto& e : tasks_)
    if (e->owner == owner) e->cancelled = true;
}

// ---- delayed calls -----------------------------------------------------------------------------

void World::AddInvoke(Component* owner, const std::string& name, double delay, std::function<void()> fn) {
  invokes_.push_back({Ref<Component>(owner), name, time() + std::max(0.0, delay), ++invokeCounter_, std::move(fn)});
  invokes_.back().seq = static_cast<std::uint64_t>(frame_);
}

void World::CancelInvokes(Component* owner, const std::string* name) {
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [&](const InvokeEntry& e) {
                                  // A null name cancels all of the owner's calls.
                                  return e.owner.identity() == owner && (!name || e.name == *name);
                                }),
                 invokes_.end());
}

bool World::HasInvoke(const Component* owner, const std::string& name) const {
  for (const auto& e : invokes_)
    if (e.owner.identity() == owner && e.name == name && e.owner) return true;
  return false;
}

void World::RunInvokes() {
  if (invokes_.empty()) return;
  std::vector<InvokeEntry> due;
  std::vector<InvokeEntry> keep;
  for (auto& e : invokes_) {
    if (!e.owner) continue;
    // seq holds the frame in which the call was added, so a call without delay added in frame 7
    // runs in frame 8 at the earliest.
    if (e.at <= time_ + 1e-9 && static_cast<std::int64_t>(e.seq) < frame_) {
      due.push_back(std::move(e));
    } else {
      keep.push_back(std::move(e));
    }
  }
  // Put back before any call runs, so that calls added by those functions are not lost.
  invokes_ = std::move(keep);
  // Calls due at the same time keep the order in which they were added.
  std::stable_sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) { return a.at < b.at; });
  for (auto& e : due) {
    Component* c = e.owner.get();
    // A call whose owner is inactive when it falls due is dropped, not postponed.
    if (c && c->gameObject()->activeInHierarchy() && e.fn) e.fn();
  }
}

// ---- scenes ------------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("no scene named " + name);
    return;
  }
  // Only the name is noted; the change happens at the end of the frame, and a later request in the
  // same frame replaces this one.
  pendingLoad_ = name;
}

std::shared_ptr<AsyncLoad> World::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<AsyncLoad>();
  load->scene = name;
  if (!HasScene(name)) {
    Log::Error("no scene named " + name);
    // Marked done at once, so that a caller waiting for the load does not wait forever.
    load->done_ = true;
    return load;
  }
  asyncLoads_.push_back(load);
  return load;
}

void World::LoadSceneNow(const std::string& name) {
  World* before = currentWorld;
  currentWorld = this;
  if (HasScene(name)) {
    BuildScene(name);
  } else {
    Log::Error("no scene named " + name);
  }
  currentWorld = before;
}

std::string World::activeSceneName() const { return active_ ? active_->name() : std::string(); }

void World::ApplySceneLoad() {
  if (pendingLoad_.empty()) return;
  // Taken out before building, so a load requested while the new scene wakes stays pending for the
  // next frame.
  std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  BuildScene(name);
  for (auto it = asyncLoads_.begin(); it != asyncLoads_.end(); ++it) {
    // The first open request for this scene is completed, even if the change itself came from
    // LoadScene.
    if (!(*it)->done_ && (*it)->scene == name) {
      (*it)->done_ = true;
      (*it)->progress_ = 1.0f;
      asyncLoads_.erase(it);
      break;
    }
  }
}

void World::UnloadActive() {
  Scene* s = active_.get();
  while (!s->roots_.empty()) Object::DestroyNow(s->roots_.back().get());
  while (!s->templates_.empty()) Object::DestroyNow(s->templates_.back().get());
}

void World::BuildScene(const std::string& name) {
  UnloadActive();
  DestroyTaskFrames(false);
  FlushGraveyard();
  // The scene's saves are on disk before the next one starts.
  if (!SaveWriter::Flush()) Log::Error("some saves could not be written");
  active_ = std::make_unique<Scene>(name);
  // While this is set, new templates belong to the new scene.
  building_ = active_.get();
  sceneBuilders_[name]();
  building_ = nullptr;
  // Objects wake only after the builder has finished, so a hook can find objects built after its
  // own. The loop uses a copy, because waking can add or remove roots.
  std::vector<Object*> roots = active_->rootObjects();
  for (Object* r : roots)
    if (r->IsAlive()) ActivateTree(r);
}

Object* World::FindObject(std::string_view name) const {
  // "door" is searched at every depth, first in the active scene and then in the kept one.
  // "house/door" matches only a root named "house" and looks for "door" below it.
  std::string_view first = name;
  std::string_view rest;
  auto slash = name.find('/');
  if (slash != std::string_view::npos) {
    first = name.substr(0, slash);
    rest = name.substr(slash + 1);
  }
  std::function<Object*(Object*)> search = [&](Object* o) -> Object* {
    // An inactive object hides its whole subtree from the search.
    if (!o->activeInHierarchy()) return nullptr;
    if (o->name() == first) {
      if (rest.empty()) return o;
      Transform* t = o->transform()->Find(rest);
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    if (slash != std::string_view::npos) return nullptr;  // a path starts at a root
    for (int i = 0; i < o->childCount(); ++i)
      if (Object* f = search(o->GetChild(i))) return f;
    return nullptr;
  };
  for (Scene* s : {active_.get(), kept_.get()}) {
    for (Object* r : s->rootObjects())
      if (Object* f = search(r)) return f;
  }
  return nullptr;
}

// ---- quit --------------------------------------------------------------------------------------

void World::Quit() {
  if (quitDone_) return;
  World* before = currentWorld;
  currentWorld = this;
  // Set before the hooks run, so a hook that calls Quit again returns at once.
  quitDone_ = true;
  ForEachComponent([](Component* c) {
    if (c->isActiveAndEnabled()) c->Quit();
  });
  // Saved after the hooks, so that preferences they change are included.
  if (!prefs_.Save()) Log::Error("the preferences could not be saved at quit");
  if (!SaveWriter::Flush()) Log::Error("some saves could not be written");
  currentWorld = before;
}

}  // namespace vandrel
