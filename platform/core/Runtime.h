// Runtime: the frame loop and the owner of everything that lives across scenes —
// the scene manager, the sequence scheduler, the component call lists, the destroy
// queue and the engine systems. One frame:
//   systems BeginFrame (input) -> fixed steps (each: FixedUpdate of all, scene services,
//   systems; physics callbacks happen inside) -> Update -> due sequences -> LateUpdate
//   -> systems Render -> end-of-frame sequences -> deferred destroys -> scene switch.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/CallList.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SequenceScheduler.h"

namespace engine {

class Component;
class Entity;

class Runtime {
 public:
  static Runtime& Get();
  // Throws the whole world away and starts a fresh one (tests, shutdown).
  static void Reset();

  SceneManager& scenes() { return *scenes_; }
  SequenceScheduler& sequences() { return sequences_; }

  // Systems run in the order added; the runtime does not own them.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Runs one frame of `realDelta` seconds (capped to Time::kMaxFrameDelta).
  void RunFrame(double realDelta);

  void Destroy(Entity& entity, double delaySeconds = 0.0);
  void Destroy(Component& component);
  void DestroyImmediate(Entity& entity);
  void DestroyImmediate(Component& component);

  // Frames run with a fixed delta and seeded randomness (scripts, headless tests).
  bool deterministic() const { return deterministic_; }
  void SetDeterministic(bool on) { deterministic_ = on; }

  size_t componentCount() const { return componentCount_; }

  // --- engine internals ---
  void RegisterComponent(Component& c);
  void RefreshActivation(Entity& e);
  void RefreshComponent(Component& c);
  // Puts the component into, or takes it out of, the call lists its state asks for.
  void Relist(Component& c);
  void BeginBuild() { ++building_; }
  void EndBuild(Scene& scene);
  // Right after a scene replaced the last one: its components' Start runs now (before
  // its first frame) and the copies that removed themselves are gone, so whoever loaded
  // it sees the scene as it will play.
  void SettleNewScene();
  bool building() const { return building_ > 0; }
  void DestroySceneNow(Scene& scene);
  uint64_t NextSerial() { return ++serial_; }

 private:
  friend class EngineContext;
  Runtime();
  void FlushStarts();
  void DestroyNow(Entity& e);
  void DestroyComponentNow(Component& c);
  void ProcessDestroys();
  void CompactComponents();
  void Deactivated(Component& c);

  std::unique_ptr<SceneManager> scenes_;
  SequenceScheduler sequences_;
  std::vector<EngineSystem*> systems_;
  std::vector<Component*> all_;
  CallList fixedUpdates_, updates_, lateUpdates_;
  std::vector<Component*> pendingStart_;
  std::vector<Ref<Entity>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  struct Delayed {
    double at;
    Ref<Entity> entity;
  };
  std::vector<Delayed> delayed_;
  double accumulator_ = 0.0;
  int building_ = 0;
  bool deterministic_ = false;
  bool needsCompact_ = false;
  size_t componentCount_ = 0;
  uint64_t serial_ = 0;
};

// Shorthands for game code.
inline void Destroy(Entity& e, double delaySeconds = 0.0) { Runtime::Get().Destroy(e, delaySeconds); }
inline void Destroy(Component& c) { Runtime::Get().Destroy(c); }
inline void DestroyImmediate(Entity& e) { Runtime::Get().DestroyImmediate(e); }
inline void DontDestroyOnLoad(Entity& e) { Runtime::Get().scenes().KeepAcrossLoads(e); }
// First entity active in the hierarchy with the tag, over every loaded scene.
Entity* FindWithTag(std::string_view tag);
// Every entity of the loaded scenes whose name or path tail matches.
void FindByPath(std::string_view path, std::vector<Entity*>& out);
// Which of several matches a name means: the only one; else the one active in the
// hierarchy; else, when none is active, the one whose parent is (the live lion's hidden
// part rather than the same part on lions left at home). Null when that leaves a doubt.
Entity* PickMatch(const std::vector<Entity*>& hits);
// The match PickMatch chooses among every entity of the loaded scenes matching path.
Entity* Find(std::string_view path);

}  // namespace engine
