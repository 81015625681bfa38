// ParticleSettings: how an effect emits and how its particles move and look, and the
// presets the game uses (their values live in data/particles.toml). Plain data, so a
// scene can start from a preset and tweak.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

enum class ParticleBlend : uint8_t { Additive, Alpha };
enum class EmitterShape : uint8_t { Point, Cone, Sphere };

struct ParticleSettings {
  int maxParticles = 64;  // the pool size; emission stops while it is full
  bool looping = true;    // emit until stopped; else for `duration` then stop
  float duration = 1.0f;  // seconds of emission when not looping
  float rate = 20.0f;     // particles per second while emitting
  int burst = 0;          // particles emitted at once when play starts
  int burstRepeat = 0;    // further bursts, every `burstInterval` seconds
  float burstInterval = 0.5f;
  float burstSpread = 0.0f;    // each burst comes from a random point this far away
  bool colorPerBurst = false;  // the colour variation is drawn once per burst
  EmitterShape shape = EmitterShape::Point;
  float coneAngle = 20.0f;                // degrees either side of the entity's forward (+Z)
  float radius = 0.0f;                    // emission from within this radius of the entity
  Vec2 lifetime{0.6f, 1.0f};              // seconds, random between
  Vec2 speed{1.0f, 2.0f};                 // metres per second, random between
  Vec3 gravity{0.0f};                     // metres per second squared
  float drag = 0.0f;                      // fraction of speed lost per second
  Vec2 startSize{0.2f, 0.3f};             // metres, random between
  float endSizeFactor = 1.0f;             // size at death = start size x this
  Vec4 startColor{1.0f};                  // rgba at birth
  Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // rgba at death
  Vec4 colorVariation{0.0f};              // random +- per channel at birth
  ParticleBlend blend = ParticleBlend::Additive;
  bool worldSpace = true;  // particles stay where emitted when the entity moves
  float spin = 0.0f;       // degrees per second, random sign
};

enum class ParticlePreset : uint8_t {
  FireBreath,      // a cone of flame forward from the mouth
  FlightSparkles,  // a trail of glittering motes while flying
  Fireworks,       // bursts of coloured sparks that fall
  CoinPickup,      // a golden flash and rising glints
  Blood,           // dark red droplets that fall
  Hit,             // a short white-yellow spark burst
  Dust,            // soft brown puffs at the feet
};

// The preset as the content folder's particles.toml sets it (read once, on first use).
ParticleSettings MakeParticlePreset(ParticlePreset preset);

}  // namespace engine
