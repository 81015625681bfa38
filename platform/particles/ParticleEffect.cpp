/*
 * Simulates particles in a fixed pool whose first alive_ entries are the live ones: Emit() appends
 * to that prefix and Simulate() fills the gaps left by the dead from its end. Enabling an effect
 * puts it in the context's live list and may start it; after that Update() drives Simulate(),
 * which ages and moves the particles first and then emits new ones. The pool must be sized before
 * anything is emitted, which SetSettings() does and Awake() and Play() make sure of.
 */
#include "platform/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/core/LiveList.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
LiveList<ParticleEffect>& Registry() { return EngineContext::Current().Get<LiveList<ParticleEffect>>(); }
// Each effect made in a run gets the next seed, so runs repeat.
struct SeedCounter {
  uint32_t next = 1;
};
uint32_t NextSeed() { return EngineContext::Current().Get<SeedCounter>().next++; }
}  // namespace

ParticleEffect::ParticleEffect(const ParticleSettings& settings, bool playOnAwakeFlag)
    : playOnAwake(playOnAwakeFlag) {
  SetSettings(settings);
}

ParticleEffect::ParticleEffect(ParticlePreset preset, bool playOnAwakeFlag)
    : ParticleEffect(MakeParticlePreset(preset), playOnAwakeFlag) {}

const std::vector<ParticleEffect*>& ParticleEffect::live() { return Registry().items(); }

void ParticleEffect::SetSettings(const ParticleSettings& settings) {
  settings_ = settings;
  // At least one slot, so the pool is never empty after this call; Awake() and Play() read an
  // empty pool as settings not yet applied.
  settings_.maxParticles = std::max(1, settings_.maxParticles);
  pool_.assign(static_cast<size_t>(settings_.maxParticles), Particle{});
  alive_ = std::min(alive_, settings_.maxParticles);
}

void ParticleEffect::Awake() {
  // Each effect its own stream, fixed by creation order, so runs are reproducible.
  rng_ = 0x9E3779B9u ^ (NextSeed() * 0x85EBCA6Bu);
  if (pool_.empty()) SetSettings(settings_);
}

void ParticleEffect::OnEnable() {
  // A negative index_ means not in the live list, so an effect is not added twice.
  if (index_ < 0) {
    Registry().Add(this, index_);
  }
  if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
  // Hidden means gone: a shown-again effect starts fresh rather than replaying a
  // frozen cloud.
  emitting_ = false;
  alive_ = 0;
  Registry().Remove(index_, [](ParticleEffect* c) -> int& { return c->index_; });
}

void ParticleEffect::OnDestroy() { OnDisable(); }

void ParticleEffect::Play() {
  if (pool_.empty()) SetSettings(settings_);
  // An effect that is already emitting keeps its timers and does not fire its opening burst again.
  if (emitting_) return;
  emitting_ = true;
  emitTime_ = 0.0f;
  emitCarry_ = 0.0f;
  // Counts only the bursts after the opening one: with a repeat of 2 and an interval of 0.5 s,
  // bursts come at 0, 0.5 and 1.0 s.
  burstsLeft_ = settings_.burstRepeat;
  nextBurst_ = settings_.burstInterval;
  if (settings_.burst > 0) Emit(settings_.burst, true);
}

void ParticleEffect::Stop(bool clear) {
  emitting_ = false;
  if (clear) alive_ = 0;
}

void ParticleEffect::Clear() { alive_ = 0; }

void ParticleEffect::Update() { Simulate(Time::deltaTime()); }

// Keeps the top 24 bits and divides by 2^24, which a float holds exactly, so the result is at
// least 0 and below 1. The state must not be 0, since the shifts would leave it there.
float ParticleEffect::Rand01() {
  // xorshift32: cheap, and no shared state with the game's randomness.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

Mat4 ParticleEffect::SimulationToWorld() const {
  return settings_.worldSpace ? Mat4(1.0f) : transform().localToWorld();
}

void ParticleEffect::Emit(int count, bool burst) {
  if (pool_.empty()) return;
  const bool world = settings_.worldSpace;
  const ParticleSettings& s = settings_;
  // Local particles start around zero, and SimulationToWorld() brings in the entity's placement
  // later; world particles take it in here, once, at birth.
  Vec3 origin = world ? transform().position() : Vec3(0.0f);
  const Quat rot = world ? transform().rotation() : Quat(1, 0, 0, 0);
  // One shift for the whole burst, up to burstSpread either way along each axis, so the origins
  // fill a cube.
  if (burst && s.burstSpread > 0.0f) {
    origin += Vec3(Rand01() * 2.0f - 1.0f, Rand01() * 2.0f - 1.0f, Rand01() * 2.0f - 1.0f) * s.burstSpread;
  }
  Vec4 burstShift(0.0f);
  if (burst && s.colorPerBurst) {
    for (int k = 0; k < 4; ++k) burstShift[k] = (Rand01() * 2.0f - 1.0f) * s.colorVariation[k];
  }
  // A full pool drops the rest of the request: with 64 slots and 60 alive, asking for 10 makes 4,
  // and the other 6 are not owed later.
  for (int i = 0; i < count && alive_ < static_cast<int>(pool_.size()); ++i) {
    Particle& p = pool_[static_cast<size_t>(alive_++)];
    Vec3 dir(0.0f, 0.0f, 1.0f);
    Vec3 offset(0.0f);
    switch (s.shape) {
      case EmitterShape::Point:
      case EmitterShape::Cone: {
        const float spread = s.shape == EmitterShape::Cone ? s.coneAngle * math::kDeg2Rad : 0.0f;
        // Uniform over the spherical cap of the cone.
        const float cosA = 1.0f - Rand01() * (1.0f - std::cos(spread));
        // Rounding could push the difference just below 0, where sqrt would give NaN.
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float phi = Rand01() * 2.0f * math::kPi;
        dir = {sinA * std::cos(phi), sinA * std::sin(phi), cosA};
        // Point makes the same random draws as Cone and then goes straight ahead.
        if (s.shape == EmitterShape::Point) dir = {0.0f, 0.0f, 1.0f};
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area.
        const float r = s.radius * std::sqrt(Rand01());
        const float a = Rand01() * 2.0f * math::kPi;
        offset = {r * std::cos(a), r * std::sin(a), 0.0f};
        break;
      }
      case EmitterShape::Sphere: {
        // An even draw of z gives directions even over the sphere. The cube root below does the
        // same for volume: a draw of 0.125 lands at half the radius.
        const float z = Rand01() * 2.0f - 1.0f;
        const float phi = Rand01() * 2.0f * math::kPi;
        const float rr = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {rr * std::cos(phi), rr * std::sin(phi), z};
        offset = dir * (s.radius * std::cbrt(Rand01()));
        break;
      }
    }
    p.position = origin + rot * offset;
    p.velocity = rot * dir * math::Lerp(s.speed.x, s.speed.y, Rand01());
    Vec4 c = s.startColor + burstShift;
    // With one colour per burst the variation is already in burstShift, so it is not drawn again
    // for each particle.
    if (!(burst && s.colorPerBurst)) {
      for (int k = 0; k < 4; ++k) c[k] += (Rand01() * 2.0f - 1.0f) * s.colorVariation[k];
    }
    p.color = glm::clamp(c, Vec4(0.0f), Vec4(1.0f));
    p.size = math::Lerp(s.startSize.x, s.startSize.y, Rand01());
    p.age = 0.0f;
    p.lifetime = std::max(0.01f, math::Lerp(s.lifetime.x, s.lifetime.y, Rand01()));
    p.rotation = Rand01() * 360.0f;
    p.spin = s.spin * (Rand01() < 0.5f ? -1.0f : 1.0f);
  }
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const ParticleSettings& s = settings_;
  // Age and move the live particles; the dead are swapped out of the live prefix.
  const float dragFactor = std::max(0.0f, 1.0f - s.drag * dt);
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle takes this slot and i stays put, so that the moved one is aged in
      // this step too. The order of particles is therefore not kept.
      p = pool_[static_cast<size_t>(--alive_)];
      continue;
    }
    // Velocity changes before position, so a step moves at its new speed. A drag of 2 over 0.1 s
    // keeps 0.8 of the velocity; the factor stops at 0, so drag cannot turn a particle round.
    p.velocity = (p.velocity + s.gravity * dt) * dragFactor;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (!emitting_) return;
  emitTime_ += dt;
  if (s.rate > 0.0f) {
    // Carries the fraction between frames: 20 per second at 0.016 s adds 0.32, so the fourth frame
    // reaches 1.28, emits one and keeps 0.28.
    emitCarry_ += s.rate * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  // A loop, because one long frame may span several bursts.
  while (burstsLeft_ > 0 && emitTime_ >= nextBurst_) {
    Emit(s.burst, true);
    --burstsLeft_;
    nextBurst_ += s.burstInterval;
  }
  // Tested last, so a burst due exactly at `duration` still fires.
  if (!s.looping && emitTime_ >= s.duration) emitting_ = false;
}

void ParticleEffect::Fields(FieldList& f) {
  f.Add("playOnAwake", playOnAwake);
  f.Add("emitting", emitting_);
}

}  // namespace engine
