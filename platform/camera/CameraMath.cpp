#include "platform/camera/CameraMath.h"

#include <cmath>

namespace engine::cameramath {

float DampFraction(float damping, float dt) {
  if (damping <= 1e-4f) return 1.0f;
  if (dt <= 0.0f) return 0.0f;
  // exp(-3) ~ 5% left after `damping` seconds.
  return 1.0f - std::exp(-3.0f * dt / damping);
}

float SmoothStep(float t) {
  t = math::Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}

Quat YawOnly(const Quat& q) {
  Vec3 f = q * math::Forward();
  f.y = 0.0f;
  if (glm::length(f) < 1e-5f) {
    // Looking straight up or down: take the heading from the up vector instead.
    f = q * math::Up();
    f.y = 0.0f;
    if (glm::length(f) < 1e-5f) return Quat(1, 0, 0, 0);
  }
  return math::LookRotation(glm::normalize(f));
}

}  // namespace engine::cameramath
