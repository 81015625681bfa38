#include "platform/particles/ParticleSettings.h"

namespace engine {

ParticleSettings MakeParticlePreset(ParticlePreset preset) {
  ParticleSettings s;
  switch (preset) {
    case ParticlePreset::FireBreath:
      s.maxParticles = 240;
      s.rate = 150.0f;
      s.shape = EmitterShape::Cone;
      s.coneAngle = 16.0f;
      s.radius = 0.06f;
      s.lifetime = {0.45f, 0.7f};
      s.speed = {5.5f, 7.5f};
      s.gravity = {0.0f, 2.0f, 0.0f};  // flames lift
      s.drag = 2.2f;
      s.startSize = {0.16f, 0.26f};
      s.endSizeFactor = 6.0f;
      s.startColor = {1.0f, 0.78f, 0.28f, 0.5f};
      s.endColor = {0.7f, 0.1f, 0.02f, 0.0f};
      s.colorVariation = {0.0f, 0.12f, 0.06f, 0.1f};
      s.blend = ParticleBlend::Additive;
      s.spin = 90.0f;
      break;
    case ParticlePreset::FlightSparkles:
      s.maxParticles = 120;
      s.rate = 45.0f;
      s.shape = EmitterShape::Sphere;
      s.radius = 0.7f;
      s.lifetime = {0.8f, 1.4f};
      s.speed = {0.1f, 0.5f};
      s.gravity = {0.0f, -0.6f, 0.0f};
      s.startSize = {0.06f, 0.14f};
      s.endSizeFactor = 0.2f;
      s.startColor = {1.0f, 0.95f, 0.7f, 1.0f};
      s.endColor = {0.55f, 0.75f, 1.0f, 0.0f};
      s.colorVariation = {0.0f, 0.05f, 0.2f, 0.0f};
      break;
    case ParticlePreset::Fireworks:
      s.maxParticles = 700;
      s.looping = true;
      s.rate = 0.0f;
      s.burst = 110;
      s.burstRepeat = 1000000;
      s.burstInterval = 0.8f;
      s.shape = EmitterShape::Sphere;
      s.radius = 0.2f;
      s.burstSpread = 6.0f;  // each burst somewhere else in the sky
      s.colorPerBurst = true;
      s.lifetime = {1.1f, 1.6f};
      s.speed = {6.0f, 9.0f};
      s.gravity = {0.0f, -3.5f, 0.0f};
      s.drag = 1.4f;
      s.startSize = {0.55f, 0.8f};
      s.endSizeFactor = 0.35f;
      s.startColor = {1.0f, 0.55f, 0.35f, 1.0f};
      s.endColor = {1.0f, 0.3f, 0.7f, 0.0f};
      s.colorVariation = {0.0f, 0.45f, 0.65f, 0.0f};
      break;
    case ParticlePreset::CoinPickup:
      s.maxParticles = 60;
      s.looping = false;
      s.duration = 0.3f;
      s.rate = 60.0f;
      s.burst = 24;
      s.shape = EmitterShape::Sphere;
      s.radius = 0.3f;
      s.lifetime = {0.5f, 0.9f};
      s.speed = {1.0f, 2.5f};
      s.gravity = {0.0f, 2.0f, 0.0f};
      s.drag = 2.0f;
      s.startSize = {0.12f, 0.22f};
      s.endSizeFactor = 0.1f;
      s.startColor = {1.0f, 0.88f, 0.3f, 1.0f};
      s.endColor = {1.0f, 0.65f, 0.1f, 0.0f};
      break;
    case ParticlePreset::Blood:
      s.maxParticles = 80;
      s.looping = false;
      s.duration = 0.2f;
      s.rate = 80.0f;
      s.burst = 30;
      s.shape = EmitterShape::Cone;
      s.coneAngle = 50.0f;
      s.lifetime = {0.5f, 0.8f};
      s.speed = {1.5f, 3.5f};
      s.gravity = {0.0f, -9.0f, 0.0f};
      s.startSize = {0.08f, 0.16f};
      s.endSizeFactor = 0.6f;
      s.startColor = {0.55f, 0.02f, 0.02f, 1.0f};
      s.endColor = {0.3f, 0.0f, 0.0f, 0.0f};
      s.blend = ParticleBlend::Alpha;
      break;
    case ParticlePreset::Hit:
      s.maxParticles = 40;
      s.looping = false;
      s.duration = 0.05f;
      s.rate = 0.0f;
      s.burst = 18;
      s.shape = EmitterShape::Sphere;
      s.radius = 0.1f;
      s.lifetime = {0.15f, 0.3f};
      s.speed = {3.0f, 6.0f};
      s.drag = 4.0f;
      s.startSize = {0.1f, 0.2f};
      s.endSizeFactor = 0.2f;
      s.startColor = {1.0f, 1.0f, 0.85f, 1.0f};
      s.endColor = {1.0f, 0.6f, 0.2f, 0.0f};
      break;
    case ParticlePreset::Dust:
      s.maxParticles = 50;
      s.rate = 14.0f;
      s.shape = EmitterShape::Sphere;
      s.radius = 0.4f;
      s.lifetime = {0.8f, 1.3f};
      s.speed = {0.2f, 0.6f};
      s.gravity = {0.0f, 0.3f, 0.0f};
      s.drag = 1.0f;
      s.startSize = {0.3f, 0.5f};
      s.endSizeFactor = 2.5f;
      s.startColor = {0.72f, 0.6f, 0.44f, 0.5f};
      s.endColor = {0.8f, 0.7f, 0.55f, 0.0f};
      s.blend = ParticleBlend::Alpha;
      break;
  }
  return s;
}

}  // namespace engine
