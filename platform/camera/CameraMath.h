// Small pieces of camera maths shared by the rigs and the brain.
#pragma once

#include "platform/core/Math.h"

namespace engine::cameramath {

// Fraction of the remaining distance to cover this frame so that about 95% of it is
// covered in `damping` seconds whatever the frame rate (0 damping = all of it).
float DampFraction(float damping, float dt);
// Ease in and out over [0, 1].
float SmoothStep(float t);
// Yaw-only rotation of `q` (its heading about world up).
Quat YawOnly(const Quat& q);

}  // namespace engine::cameramath
