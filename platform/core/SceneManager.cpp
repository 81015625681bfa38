/*
 * Switches between scenes, at once or at the end of a frame, while a persistent scene stays loaded
 * beside the active one. For a background load, a worker thread runs the preparation and leaves
 * the result in the operation; ProcessPendingSwitch later joins the worker and hands that result
 * to SwitchTo, which destroys the old scene before it builds the new one. Timing such a load spans
 * two calls of ProcessPendingSwitch: one makes the switch, the next records the time. loaded_
 * caches bare scene pointers, so RefreshLoaded has to follow a change of either scene.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Allocator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace engine {

float AsyncOperation::progress() const {
  if (done_.load()) return 1.0f;
  if (framesPlanned_ > 0) {
    // Full (0.9) a frame before the switch, so a bar is seen at 100% between frames.
    const float span = static_cast<float>(std::max(1, framesPlanned_ - 2));
    // With 12 planned frames the span is 10: frame 5 gives 0.45, and frames 10 and 11 give 0.9.
    // The lower bound of 1 keeps plans of one or two frames from dividing by zero or a negative
    // number.
    return 0.9f * std::clamp(static_cast<float>(framesElapsed_) / span, 0.0f, 1.0f);
  }
  if (prepared_.load()) return 0.9f;
  return 0.9f * std::clamp(prepareProgress_.Get(), 0.0f, 1.0f);
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(-1, "Persistent")) { RefreshLoaded(); }

// Destroying a std::thread that is still joinable ends the program, so the workers are waited for
// first.
SceneManager::~SceneManager() {
  for (auto& op : async_) {
    if (op->worker_.joinable()) op->worker_.join();
  }
  if (ahead_ && ahead_->worker_.joinable()) ahead_->worker_.join();
}

void SceneManager::Register(int buildIndex, SceneDefinition definition) {
  definitions_[buildIndex] = std::move(definition);
}

// Records the request and nothing more; of several calls before the switch, the last registered
// index wins.
void SceneManager::LoadScene(int buildIndex) {
  if (!IsRegistered(buildIndex)) {
    Log::Errorf("no scene with build index %d", buildIndex);
    return;
  }
  pendingIndex_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->index_ = buildIndex;
  // Copied at the start, so a later SetFixedLoadFrames does not change a load already under way.
  op->framesPlanned_ = fixedLoadFrames_;
  op->startedAt_ = Now();
  if (!IsRegistered(buildIndex)) {
    Log::Errorf("no scene with build index %d", buildIndex);
    return op;  // never completes, like a load that never finishes
  }
  StartPreparing(*op);
  async_.push_back(op);
  return op;
}

void SceneManager::LoadSceneImmediately(int buildIndex) {
  if (!IsRegistered(buildIndex)) {
    Log::Errorf("no scene with build index %d", buildIndex);
    return;
  }
  timed_ = TimedLoad{};  // a scene replaced before its first frame was over is not timed
  std::shared_ptr<void> data;
  if (ahead_) {
    // Empties ahead_ whether or not the index matches, so a preparation for another scene is
    // dropped here. The local pointer keeps the data alive through the switch.
    const std::shared_ptr<AsyncOperation> ahead = std::move(ahead_);
    if (ahead->worker_.joinable()) ahead->worker_.join();
    if (ahead->index_ == buildIndex) {
      SwitchTo(buildIndex, ahead->data_);
      return;
    }
  }
  LoadProgress progress;
  // Nothing usable was prepared ahead, so the work runs on the calling thread and blocks it.
  if (definitions_.at(buildIndex).prepare) data = definitions_.at(buildIndex).prepare(progress);
  SwitchTo(buildIndex, data);
}

// Holds one preparation at a time: while one is kept, further requests are ignored. It stays until
// LoadSceneImmediately or UnloadAll takes it.
void SceneManager::PrepareAhead(int buildIndex) {
  if (!IsRegistered(buildIndex) || ahead_ || !definitions_.at(buildIndex).prepare) return;
  ahead_ = std::make_shared<AsyncOperation>();
  ahead_->index_ = buildIndex;
  StartPreparing(*ahead_);
}

void SceneManager::StartPreparing(AsyncOperation& op) {
  const auto& prepare = definitions_.at(op.index_).prepare;
  if (!prepare) {
    op.prepared_.store(true);
    return;
  }
  // The worker gets a bare pointer, so the operation must not be released before the thread is
  // joined. `prepare` is captured by copy, which lets Register replace the definition meanwhile.
  AsyncOperation* raw = &op;
  op.worker_ = std::thread([raw, prepare] {
    // The data is written before the flag is raised, so a thread that sees prepared_ set also sees
    // the finished data.
    raw->data_ = prepare(raw->prepareProgress_);
    raw->prepared_.store(true);
  });
}

void SceneManager::ProcessPendingLoad() {
  if (pendingIndex_ < 0) return;
  const int index = pendingIndex_;
  // Cleared before loading, so that a LoadScene made while the new scene is built is kept for
  // later.
  pendingIndex_ = -1;
  LoadSceneImmediately(index);
}

bool SceneManager::switchPending() const {
  if (pendingIndex_ >= 0) return true;
  for (const auto& op : async_) {
    if (op->framesPlanned_ > 0 ? op->framesElapsed_ >= op->framesPlanned_ : op->prepared_.load()) return true;
  }
  return false;
}

double SceneManager::Now() const {
  if (clock_) return clock_();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SceneManager::FinishTimedLoad() {
  if (timed_.index < 0) return;
  const TimedLoad done = timed_;
  timed_ = TimedLoad{};
  lastLoadIndex_ = done.index;
  // Started at 10.0 s, now 12.5 s and held for 0.5 s gives 2000 ms.
  lastLoadMs_ = (Now() - done.startedAt - done.heldSeconds) * 1000.0;
  const auto it = definitions_.find(done.index);
  if (it != definitions_.end() && it->second.loaded) it->second.loaded(lastLoadMs_);
}

void SceneManager::ProcessPendingSwitch() {
  // The frame after a background switch was the new scene's first.
  FinishTimedLoad();
  if (switched_) {
    // The new scene has drawn its first frame: what building it (and the old scene)
    // freed goes back to the system.
    switched_ = false;
    allocator::ReturnFreedMemory();
  }
  // A plain LoadScene goes ahead of background loads, which neither count this frame nor switch in
  // it.
  if (pendingIndex_ >= 0) {
    const int index = pendingIndex_;
    pendingIndex_ = -1;
    LoadSceneImmediately(index);
    return;
  }
  // The first background load that is ready replaces the scene; a later one waits.
  const double now = Now();
  for (auto& op : async_) {
    ++op->framesElapsed_;
    // A load not held to a frame count would switch here.
    if (op->readyAt_ < 0.0 && op->prepared_.load()) op->readyAt_ = now;
  }
  for (size_t i = 0; i < async_.size(); ++i) {
    // A copy of the shared pointer, because the erase below removes the one in async_.
    auto op = async_[i];
    if (op->framesPlanned_ > 0) {
      if (op->framesElapsed_ < op->framesPlanned_) continue;
    } else if (!op->prepared_.load()) {
      continue;
    }
    // A fixed-length load can get here with its preparation unfinished; the join then blocks until
    // the data is there.
    if (op->worker_.joinable()) op->worker_.join();
    // Taken out before the switch, since building the scene may start another background load and
    // change async_.
    async_.erase(async_.begin() + static_cast<long>(i));
    timed_.index = op->index_;
    timed_.startedAt = op->startedAt_;
    // Held frames are the fixed-length load's own; a slower loader is waited for in full.
    timed_.heldSeconds = op->readyAt_ < 0.0 ? 0.0 : now - op->readyAt_;
    SwitchTo(op->index_, op->data_);
    op->data_.reset();
    // Set last, so that isDone() means the new scene is built and active.
    op->done_.store(true);
    return;
  }
}

// `buildIndex` must be registered, or at() throws. Between the two scenes activeScene() is null
// and loaded_ lists the persistent scene alone.
void SceneManager::SwitchTo(int buildIndex, const std::shared_ptr<void>& prepared) {
  Runtime& rt = Runtime::Get();
  if (active_) {
    rt.DestroySceneNow(*active_);
    active_.reset();
    RefreshLoaded();
  }
  const SceneDefinition& def = definitions_.at(buildIndex);
  active_ = std::make_unique<Scene>(buildIndex, def.name);
  RefreshLoaded();
  rt.BeginBuild();
  if (def.build) def.build(*active_, prepared);
  rt.EndBuild(*active_);
  rt.SettleNewScene();
  switched_ = true;
}

// Given a child, this climbs to its root and moves the whole tree. It does nothing if the tree is
// already persistent.
void SceneManager::KeepAcrossLoads(Entity& entity) {
  Entity* root = &entity;
  while (root->parent()) root = root->parent();
  Scene& from = root->scene();
  if (&from == persistent_.get()) return;
  // Move ownership of the subtree's entities to the persistent scene.
  std::vector<Entity*> subtree;
  std::vector<Entity*> stack{root};
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    subtree.push_back(e);
    for (Transform* c : e->transform().children()) stack.push_back(&c->entity());
  }
  for (Entity* e : subtree) {
    auto it = std::find_if(from.entities_.begin(), from.entities_.end(),
                           [e](const auto& p) { return p.get() == e; });
    if (it == from.entities_.end()) continue;
    // Moves the owning pointer and not the entity, so addresses held elsewhere stay valid.
    persistent_->entities_.push_back(std::move(*it));
    from.entities_.erase(it);
    from.UnindexTag(e, e->tag());
    e->scene_ = persistent_.get();
    persistent_->IndexTag(e, e->tag());
  }
  from.RemoveRoot(root);
  persistent_->AddRoot(root);
}

void SceneManager::UnloadAll() {
  for (auto& op : async_) {
    if (op->worker_.joinable()) op->worker_.join();
  }
  // Dropped operations never report done to callers that still hold them.
  async_.clear();
  if (ahead_ && ahead_->worker_.joinable()) ahead_->worker_.join();
  ahead_.reset();
  timed_ = TimedLoad{};
  Runtime& rt = Runtime::Get();
  if (active_) {
    rt.DestroySceneNow(*active_);
    active_.reset();
  }
  rt.DestroySceneNow(*persistent_);
  // A fresh scene takes its place so persistentScene() can still be called; references to the old
  // one are dead.
  persistent_ = std::make_unique<Scene>(-1, "Persistent");
  RefreshLoaded();
}

void SceneManager::RefreshLoaded() {
  loaded_.clear();
  loaded_.push_back(persistent_.get());
  if (active_) loaded_.push_back(active_.get());
}

}  // namespace engine
