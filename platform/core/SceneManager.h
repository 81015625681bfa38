// SceneManager: scenes by build index. Loading replaces the current scene at the end
// of the frame; a background load does the heavy preparation on a worker thread with
// real progress (0 to 0.9) and builds the entities on the main thread when it is ready.
// Entities marked to survive loads live in the persistent scene. A background load is
// timed as the player waits for it: from its start to the end of the new scene's first
// frame.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Scene.h"

namespace engine {

// Progress reporting for a scene's preparation step (0 to 1 of the work).
class LoadProgress {
 public:
  void Set(float fraction) { value_.store(fraction); }
  float Get() const { return value_.load(); }

 private:
  std::atomic<float> value_{0.0f};
};

struct SceneDefinition {
  std::string name;
  // Heavy work that touches no entity; may run on the loader thread.
  std::function<std::shared_ptr<void>(LoadProgress&)> prepare;
  // Creates the entities on the main thread, given what prepare returned.
  std::function<void(Scene&, const std::shared_ptr<void>&)> build;
  // Told how long a background load of this scene took (ms), after its first frame.
  std::function<void(double milliseconds)> loaded = nullptr;
};

class AsyncOperation {
 public:
  // 0 to 0.9 while loading, 1 once the new scene is in place.
  float progress() const;
  bool isDone() const { return done_.load(); }

 private:
  friend class SceneManager;
  int index_ = -1;
  int framesPlanned_ = 0;  // deterministic runs: the switch comes after this many frames
  int framesElapsed_ = 0;
  double startedAt_ = 0.0;
  double readyAt_ = -1.0;  // end of the first frame that found the preparation done
  LoadProgress prepareProgress_;
  std::atomic<bool> prepared_{false};
  std::atomic<bool> done_{false};
  std::shared_ptr<void> data_;
  std::thread worker_;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void Register(int buildIndex, SceneDefinition definition);
  bool IsRegistered(int buildIndex) const { return definitions_.count(buildIndex) > 0; }

  // Replaces the current scene at the end of this frame.
  void LoadScene(int buildIndex);
  // Starts preparing in the background; the scene replaces the current one at the end
  // of the first frame after preparation finished.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads now (used at start-up and by tests); not from inside a frame.
  void LoadSceneImmediately(int buildIndex);
  // Starts the scene's preparation on a worker now, for a LoadSceneImmediately of it to
  // come (start-up prepares the first scene while the window opens).
  void PrepareAhead(int buildIndex);

  Scene* activeScene() const { return active_.get(); }
  int activeIndex() const { return active_ ? active_->buildIndex() : -1; }
  Scene& persistentScene() { return *persistent_; }
  // The persistent scene first, then the active one.
  const std::vector<Scene*>& loadedScenes() const { return loaded_; }

  // Moves a root entity (and its subtree) into the persistent scene.
  void KeepAcrossLoads(Entity& entity);

  // Runtime hook, end of frame: performs a pending switch.
  void ProcessPendingSwitch();
  // Performs a pending LoadScene now (not a background load); between frames only.
  void ProcessPendingLoad();
  bool switchPending() const;
  // Unloads everything (shutdown, tests).
  void UnloadAll();
  // Scripted runs: a background load takes exactly this many frames (waiting for the
  // loader if it is slower), so a run repeats frame for frame. 0 = as soon as ready.
  void SetFixedLoadFrames(int frames) { fixedLoadFrames_ = frames; }

  // The last background load: its build index and milliseconds from its start to the end
  // of the new scene's first frame; -1 before one finished. Frames a fixed-length load
  // was held after its preparation was done are not counted, so a scripted run reads
  // the time a player would wait.
  int lastLoadIndex() const { return lastLoadIndex_; }
  double lastLoadMilliseconds() const { return lastLoadMs_; }
  // Seconds on a steady clock; tests give their own.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

 private:
  struct TimedLoad {
    int index = -1;
    double startedAt = 0.0;
    double heldSeconds = 0.0;
  };
  void FinishTimedLoad();
  double Now() const;

  // Runs the scene's preparation for `op` on a worker; a scene with none is ready at once.
  void StartPreparing(AsyncOperation& op);
  void SwitchTo(int buildIndex, const std::shared_ptr<void>& prepared);
  void RefreshLoaded();

  std::map<int, SceneDefinition> definitions_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<Scene*> loaded_;
  int pendingIndex_ = -1;
  int fixedLoadFrames_ = 0;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
  std::shared_ptr<AsyncOperation> ahead_;  // a preparation started by PrepareAhead
  TimedLoad timed_;                        // a load whose first frame is still running
  bool switched_ = false;                  // a scene was switched to since the last frame ended
  int lastLoadIndex_ = -1;
  double lastLoadMs_ = -1.0;
  std::function<double()> clock_;
};

}  // namespace engine
