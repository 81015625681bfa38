/*
 * Drives the frame and moves components through their life: registered, awoken, enabled, started,
 * disabled, destroyed. State changes go through the Refresh methods, which set the flags, call
 * Relist to keep the call lists in step, and then run the callbacks. Start and deferred
 * destruction are queued and drained at fixed points of the frame. Callbacks may re-enter this
 * code, so flags are generally set before a callback and the queues are walked by index.
 */
#include "platform/core/Runtime.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

Runtime& Runtime::Get() { return EngineContext::Current().Get<Runtime>(); }

void Runtime::Reset() {
  EngineContext& context = EngineContext::Current();
  if (context.Has<Runtime>()) {
    Runtime& r = context.Get<Runtime>();
    // Unloaded while this Runtime is still in the context, so code run by the unload that asks for
    // Runtime::Get() reaches this one.
    r.scenes_->UnloadAll();
    r.sequences_.Clear();
  }
  context.Drop<Runtime>();
  context.Get<Runtime>();
  Time::S() = Time::State{};
}

Runtime::Runtime() : scenes_(std::make_unique<SceneManager>()) {}

void Runtime::AddSystem(EngineSystem* system) {
  // A system added twice would otherwise get each call twice per frame.
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Runtime::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---------------------------------------------------------------- lifecycle

void Runtime::RegisterComponent(Component& c) {
  // Serials rise with registration; EndBuild sorts by them and the call lists are keyed on them.
  c.serial_ = NextSerial();
  all_.push_back(&c);
  ++componentCount_;
}

void Runtime::Relist(Component& c) {
  const bool due = c.live_ && c.started_ && !c.destroyed_;
  // Bit 0 stands for FixedUpdate, bit 1 for Update, bit 2 for LateUpdate; noStep_ holds the ones
  // to leave out. With noStep_ = 5 the result is 2, so only Update is called. Call this after each
  // change to live_, started_ or destroyed_, or the lists go stale.
  const uint8_t want = due ? static_cast<uint8_t>(~c.noStep_ & 7) : 0;
  if (want == c.listed_) return;
  CallList* lists[] = {&fixedUpdates_, &updates_, &lateUpdates_};
  for (int i = 0; i < 3; ++i) {
    const uint8_t bit = static_cast<uint8_t>(1 << i);
    if ((want & bit) && !(c.listed_ & bit)) lists[i]->Add(&c, c.serial_);
    if (!(want & bit) && (c.listed_ & bit)) lists[i]->Remove(&c, c.serial_);
  }
  c.listed_ = want;
}

void Runtime::RefreshComponent(Component& c) {
  // During a build nothing is woken; EndBuild comes back for these components.
  if (building_ > 0 || c.destroyed_) return;
  Entity& e = *c.entity_;
  if (e.activeInHierarchy_ && !e.IsDestroyed()) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
      // Awake may have destroyed the component or deactivated its entity, and then it must not be
      // enabled.
      if (c.destroyed_ || !e.activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.live_ && !c.destroyPending_) {
      // Set before OnEnable so that a nested refresh from the callback does not enable it again.
      // On the first enabling Relist adds nothing, as started_ is still false.
      c.live_ = true;
      Relist(c);
      c.OnEnable();
      // Start runs once in a component's life. The queued flag prevents a second entry when it is
      // switched off and on again before the next flush.
      if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
      }
    } else if (!c.enabled_ && c.live_) {
      c.live_ = false;
      Relist(c);
      c.OnDisable();
    }
  } else if (c.live_) {
    c.live_ = false;
    Relist(c);
    c.OnDisable();
  }
}

void Runtime::Deactivated(Component& c) {
  // Deactivating the entity also stops the component's sequences, which clearing enabled_ in
  // RefreshComponent does not do.
  sequences_.StopAll(c);
  if (c.live_) {
    c.live_ = false;
    Relist(c);
    c.OnDisable();
  }
}

void Runtime::RefreshActivation(Entity& e) {
  const Entity* p = e.parent();
  const bool now = e.activeSelf_ && (p ? p->activeInHierarchy_ : true) && !e.IsDestroyed();
  if (now != e.activeInHierarchy_) {
    // Written before the callbacks, since RefreshComponent and the children's states below are
    // worked out from it.
    e.activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < e.components_.size(); ++i) {
      Component& c = *e.components_[i];
      if (c.destroyed_) continue;
      if (now) {
        RefreshComponent(c);
      } else if (building_ == 0) {
        Deactivated(c);
      }
    }
  }
  auto& kids = e.transform_.children_;
  for (size_t i = 0; i < kids.size(); ++i) {
    Entity& child = kids[i]->entity();
    const bool childNow = child.activeSelf_ && e.activeInHierarchy_;
    // Only children whose own state changes are visited: one with activeSelf_ off stays inactive,
    // and its subtree is left alone.
    if (childNow != child.activeInHierarchy_) RefreshActivation(child);
  }
}

void Runtime::EndBuild(Scene& scene) {
  // Builds can nest; only the outermost end wakes anything.
  if (--building_ > 0) return;
  // Awake and OnEnable for everything the builder left active, in creation order.
  std::vector<Component*> fresh;
  for (auto& e : scene.entities_) {
    for (auto& c : e->components_) fresh.push_back(c.get());
  }
  // Entity order alone is not creation order: if A gets component 1, B gets 2 and A then gets 3,
  // the walk collects 1, 3, 2 and the sort restores 1, 2, 3.
  std::stable_sort(fresh.begin(), fresh.end(),
                   [](Component* a, Component* b) { return a->serial_ < b->serial_; });
  for (Component* c : fresh) {
    if (!c->destroyed_ && !c->awoken_) RefreshComponent(*c);
  }
}

void Runtime::SettleNewScene() {
  FlushStarts();
  ProcessDestroys();
}

void Runtime::FlushStarts() {
  // Start may enable other components; they are appended and started in this same flush.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // Cleared before the checks, so a component that was disabled before its Start can be queued
    // again when it is next enabled.
    c->startQueued_ = false;
    if (c->destroyed_ || !c->live_ || c->started_) continue;
    // Relist asks for started_, so this comes first; from here on the component gets its per-frame
    // calls.
    c->started_ = true;
    Relist(*c);
    c->Start();
  }
  pendingStart_.clear();
}

// ---------------------------------------------------------------- frame loop

void Runtime::RunFrame(double realDelta) {
  Time::State& t = Time::S();
  // A negative delta counts as 0, and a long stall is cut to the maximum so it cannot set off a
  // long run of fixed steps.
  const float dt = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(Time::kMaxFrameDelta)));
  t.frame += 1;
  t.unscaledDelta = dt;
  t.unscaledTime += dt;
  t.delta = dt * t.timeScale;
  t.time += t.delta;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
  FlushStarts();

  accumulator_ += t.delta;
  constexpr double kFixed = Time::kFixedDeltaTime;
  // The small tolerance lets a step run when rounding leaves the sum a hair short. With a step of
  // 0.02, for example, 0.05 accumulated runs two steps and carries 0.01 over, giving a
  // fixedFraction of 0.5.
  while (accumulator_ + 1e-9 >= kFixed) {
    accumulator_ -= kFixed;
    t.fixedTime += kFixed;
    t.inFixed = true;
    // Components enabled during an earlier step get their Start before their first FixedUpdate.
    FlushStarts();
    fixedUpdates_.ForEach([](Component& c) { c.FixedUpdate(); });
    for (Scene* s : scenes_->loadedScenes()) {
      s->ForEachService([](SceneService& svc, float step) { svc.FixedStep(step); }, Time::kFixedDeltaTime);
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::kFixedDeltaTime);
    t.inFixed = false;
  }
  // The tolerance above can leave the accumulator slightly negative, hence the clamp.
  t.fixedFraction = static_cast<float>(std::clamp(accumulator_ / kFixed, 0.0, 1.0));
  for (Scene* s : scenes_->loadedScenes()) {
    s->ForEachService([](SceneService& svc, float f) { svc.AfterFixedSteps(f); }, t.fixedFraction);
  }

  FlushStarts();
  updates_.ForEach([](Component& c) { c.Update(); });
  for (Scene* s : scenes_->loadedScenes()) {
    s->ForEachService([](SceneService& svc, float d) { svc.Update(d); }, t.delta);
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(t.delta);

  sequences_.ResumeDue(t.time, t.unscaledTime);

  lateUpdates_.ForEach([](Component& c) { c.LateUpdate(); });
  for (Scene* s : scenes_->loadedScenes()) {
    s->ForEachService([](SceneService& svc, float d) { svc.LateUpdate(d); }, t.delta);
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(t.delta);

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  sequences_.ResumeEndOfFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();

  // Deferred destroys wait until the systems have finished the frame, and the scene switch comes
  // after them.
  ProcessDestroys();
  scenes_->ProcessPendingSwitch();
}

// ---------------------------------------------------------------- destruction

void Runtime::Destroy(Entity& entity, double delaySeconds) {
  if (entity.IsDestroyed()) return;
  if (delaySeconds > 0.0) {
    // Held as a Ref, so if the entity is destroyed some other way first, the entry reads as empty
    // when it falls due.
    delayed_.push_back({Time::time() + delaySeconds, Ref<Entity>(entity)});
    return;
  }
  if (entity.destroyPending_) return;
  entity.destroyPending_ = true;
  destroyQueue_.emplace_back(entity);
}

void Runtime::Destroy(Component& component) {
  if (component.destroyed_ || component.destroyPending_) return;
  // Also keeps RefreshComponent from enabling the component while it waits in the queue.
  component.destroyPending_ = true;
  destroyComponentQueue_.emplace_back(component);
}

void Runtime::DestroyImmediate(Entity& entity) { DestroyNow(entity); }
void Runtime::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void Runtime::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  sequences_.StopAll(c);
  if (c.live_) {
    c.live_ = false;
    Relist(c);
    c.OnDisable();
  }
  // Paired with Awake: a component that was never awoken gets no OnDestroy.
  if (c.awoken_) c.OnDestroy();
  sequences_.StopAll(c);  // OnDestroy may have started one
  // Set only after the callbacks, so handles to the component still work inside them. The object
  // is marked here, not freed, which lets other loops go on testing destroyed_.
  c.destroyed_ = true;
  Relist(c);
  c.ReleaseHandles();
  --componentCount_;
  needsCompact_ = true;
  if (c.entity_) c.entity_->scene_->needsCompact_ = true;
}

void Runtime::DestroyNow(Entity& e) {
  if (e.IsDestroyed()) return;
  // Children first, so a parent's OnDestroy still sees a consistent (childless) self.
  while (!e.transform_.children_.empty()) {
    Entity& child = e.transform_.children_.back()->entity();
    DestroyNow(child);
  }
  for (size_t i = 0; i < e.components_.size(); ++i) DestroyComponentNow(*e.components_[i]);
  // Taking itself out of the parent's children is what lets the parent's loop above come to an
  // end.
  e.transform_.DetachFromParent();
  e.scene_->RemoveRoot(&e);
  e.activeInHierarchy_ = false;
  e.ReleaseHandles();
  e.scene_->needsCompact_ = true;
}

void Runtime::ProcessDestroys() {
  if (!delayed_.empty()) {
    const double now = Time::time();
    for (size_t i = 0; i < delayed_.size();) {
      if (delayed_[i].at <= now + 1e-9) {
        if (Entity* e = delayed_[i].entity.Get()) Destroy(*e);
        // The last entry fills the gap, so `i` stays put to examine it next.
        delayed_[i] = std::move(delayed_.back());
        delayed_.pop_back();
      } else {
        ++i;
      }
    }
  }
  // Destroying may queue more (OnDestroy calling Destroy); drain until empty.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    // Entries are Refs: one already destroyed by an earlier callback reads as empty and is
    // skipped. Entries added during the walk are reached too.
    for (size_t i = 0; i < destroyComponentQueue_.size(); ++i) {
      if (Component* c = destroyComponentQueue_[i].Get()) DestroyComponentNow(*c);
    }
    destroyComponentQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
      if (Entity* e = destroyQueue_[i].Get()) DestroyNow(*e);
    }
    destroyQueue_.clear();
  }
  CompactComponents();
}

void Runtime::CompactComponents() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  // These lists hold raw pointers and read destroyed_ through them, so they are purged before the
  // scenes compact.
  all_.erase(std::remove_if(all_.begin(), all_.end(), [](Component* c) { return c->destroyed_; }),
             all_.end());
  pendingStart_.erase(
      std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](Component* c) { return c->destroyed_; }),
      pendingStart_.end());
  for (Scene* s : scenes_->loadedScenes()) s->Compact();
}

void Runtime::DestroySceneNow(Scene& scene) {
  // Roots in creation order; copy since destruction edits the list.
  std::vector<Entity*> roots = scene.roots_;
  // A root already destroyed by another's callback is passed over, since DestroyNow returns at
  // once for it.
  for (Entity* r : roots) DestroyNow(*r);
  // Entities never attached to the root list (already detached) go too.
  for (auto& e : scene.entities_) {
    if (!e->IsDestroyed()) DestroyNow(*e);
  }
  needsCompact_ = true;
  // Purged here so that neither list keeps a pointer to a component destroyed with this scene.
  all_.erase(std::remove_if(all_.begin(), all_.end(), [](Component* c) { return c->destroyed_; }),
             all_.end());
  pendingStart_.erase(
      std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](Component* c) { return c->destroyed_; }),
      pendingStart_.end());
  needsCompact_ = false;
}

// ---------------------------------------------------------------- queries

Entity* FindWithTag(std::string_view tag) {
  for (Scene* s : Runtime::Get().scenes().loadedScenes()) {
    if (Entity* e = s->FindWithTag(tag)) return e;
  }
  return nullptr;
}

void FindByPath(std::string_view path, std::vector<Entity*>& out) {
  for (Scene* s : Runtime::Get().scenes().loadedScenes()) s->FindByPath(path, out);
}

Entity* PickMatch(const std::vector<Entity*>& hits) {
  // A single hit wins even if inactive. Of three hits with one active, the active one is returned;
  // with two active the result is null. With no hits both counts stay 0 and the result is null.
  if (hits.size() == 1) return hits[0];
  Entity* active = nullptr;
  int actives = 0;
  for (Entity* e : hits) {
    if (e->activeInHierarchy()) {
      active = e;
      ++actives;
    }
  }
  if (actives == 1) return active;
  if (actives > 1) return nullptr;
  Entity* underLive = nullptr;
  int live = 0;
  for (Entity* e : hits) {
    Entity* p = e->parent();
    if (p && p->activeInHierarchy()) {
      underLive = e;
      ++live;
    }
  }
  return live == 1 ? underLive : nullptr;
}

Entity* Find(std::string_view path) {
  std::vector<Entity*> hits;
  FindByPath(path, hits);
  // Null can mean no match or an undecided one; FindByPath gives the full list to tell them apart.
  return PickMatch(hits);
}

}  // namespace engine
