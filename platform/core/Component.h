// Component: the base of every behaviour attached to an entity. The engine calls the
// virtual hooks in creation order:
//   Awake       once, when the entity is first active in the hierarchy
//   OnEnable    each time the component becomes enabled-and-active
//   Start       once, before the first Update or FixedUpdate
//   FixedUpdate each fixed step (0.02 s of game time), then physics and trigger calls
//   Update      each frame; LateUpdate after every Update
//   OnDisable   when it stops being enabled-and-active; OnDestroy when destroyed
// Disabling a component stops its per-step calls, not its timed sequences;
// deactivating its entity stops both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/TimedSequence.h"

namespace engine {

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Entity& entity() const { return *entity_; }
  Transform& transform() const { return entity_->transform(); }
  Scene& scene() const { return entity_->scene(); }
  const std::string& name() const { return entity_->name(); }
  const std::string& tag() const { return entity_->tag(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  // The class name, as written in the source (used by scripts and the overlay).
  const std::string& TypeName() const;

  template <class T>
  T* GetComponent() const {
    return entity_->GetComponent<T>();
  }

  // Runs the sequence up to its first wait now, inside the caller. A sequence cannot
  // start on an inactive entity (a warning is logged and nothing runs).
  SequenceId StartCoroutine(TimedSequence sequence);
  void StopCoroutine(SequenceId id);
  void StopAllCoroutines();
  int runningSequenceCount() const;

  // Public fields, for scripts and the developer overlay.
  virtual void Fields(FieldList&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions only tell the engine the component has no such step, so it is
  // never called for it again; an override must not call them.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contacts reported by the physics layer; `other` owns the other collider.
  virtual void OnTriggerEnter(Entity& /*other*/) {}
  virtual void OnTriggerExit(Entity& /*other*/) {}
  virtual void OnCollisionEnter(Entity& /*other*/) {}

 private:
  friend class Entity;
  friend class Scene;
  friend class Runtime;
  friend class SequenceScheduler;

  // Bits for the per-step calls, indexing the runtime's call lists.
  enum StepCall : uint8_t { kFixedUpdateCall = 1, kUpdateCall = 2, kLateUpdateCall = 4 };
  void HasNoStep(StepCall call);

  Entity* entity_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;  // enabled and entity active in hierarchy, OnEnable delivered
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  uint8_t noStep_ = 0;  // per-step calls this component has shown it lacks
  uint8_t listed_ = 0;  // call lists it is in
  uint64_t serial_ = 0;
  std::vector<uint32_t> sequences_;  // slots in the scheduler
  mutable std::string typeName_;
};

}  // namespace engine
