// ParticleEffect: a CPU-simulated particle emitter, drawn as camera-facing quads.
// Emitting and being seen are separate: Play() and Stop() start and stop emission
// (particles already out live their life), while the entity's active flag shows and
// hides the whole effect; switching the entity off clears it, and switching it on
// plays it again when `playOnAwake` is set. Particles live in a pool sized once, so
// a running effect allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/particles/ParticleSettings.h"

namespace engine {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  Vec4 color;
  float size;
  float age;
  float lifetime;
  float rotation;
  float spin;
};

class ParticleEffect : public Component {
 public:
  ParticleEffect() = default;
  explicit ParticleEffect(const ParticleSettings& settings, bool playOnAwake = true);
  explicit ParticleEffect(ParticlePreset preset, bool playOnAwake = true);

  bool playOnAwake = true;

  // Starts emitting (restarts a finished or stopped effect; a playing one goes on).
  void Play();
  // Stops emitting; live particles finish. With `clear`, they vanish at once.
  void Stop(bool clear = false);
  void Clear();
  // True while emitting or while any particle is alive.
  bool isPlaying() const { return emitting_ || alive_ > 0; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return alive_; }

  const ParticleSettings& settings() const { return settings_; }
  // Replaces the settings; the pool is resized here, never while running.
  void SetSettings(const ParticleSettings& settings);

  // Advances the simulation by `dt` seconds. Update() calls it with the frame's scaled
  // time, so a paused game freezes its effects; exposed for tests.
  void Simulate(float dt);

  // Live particles are the first particleCount() entries; positions are world space
  // (or local to the entity when the settings say so).
  const std::vector<Particle>& particles() const { return pool_; }
  // Position transform of the particles: identity in world space, else the entity's.
  Mat4 SimulationToWorld() const;

  // Live effects (enabled and active in hierarchy) in no set order.
  static const std::vector<ParticleEffect*>& live();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldList& f) override;

 private:
  void Emit(int count, bool burst = false);
  float Rand01();

  ParticleSettings settings_;
  std::vector<Particle> pool_;
  int alive_ = 0;
  bool emitting_ = false;
  float emitTime_ = 0.0f;   // seconds since Play
  float emitCarry_ = 0.0f;  // fractional particles owed
  float nextBurst_ = 0.0f;
  int burstsLeft_ = 0;
  uint32_t rng_ = 0x9E3779B9u;
  int index_ = -1;
};

}  // namespace engine
