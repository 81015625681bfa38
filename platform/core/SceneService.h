// SceneService: per-scene engine state (a physics world, a navigation mesh) stepped by
// the frame loop. Services of a scene are created on first use and die with it.
#pragma once

namespace engine {

class Scene;

class SceneService {
 public:
  explicit SceneService(Scene& scene) : scene_(scene) {}
  virtual ~SceneService() = default;
  SceneService(const SceneService&) = delete;
  SceneService& operator=(const SceneService&) = delete;

  // After every component's FixedUpdate, once per fixed step.
  virtual void FixedStep(float /*dt*/) {}
  // Once per frame after its fixed steps, before any Update; `fraction` is
  // Time::fixedStepFraction().
  virtual void AfterFixedSteps(float /*fraction*/) {}
  // After every component's Update.
  virtual void Update(float /*dt*/) {}
  // After every component's LateUpdate.
  virtual void LateUpdate(float /*dt*/) {}
  // Lower runs first within a phase.
  virtual int Order() const { return 0; }

  Scene& scene() const { return scene_; }

 private:
  Scene& scene_;
};

}  // namespace engine
