// Motion: what an animation state plays: a single clip or a blend of clips. It is
// sampled at a normalised time (0..1 over one cycle) and also says how fast it carries
// its character (root motion, metres per second in the character's own axes).
#pragma once

#include <string_view>

#include "platform/core/Math.h"

namespace engine {

class Pose;

// Reads float parameters for motions that blend on them (no warning when missing).
class MotionParameters {
 public:
  virtual ~MotionParameters() = default;
  virtual float FloatValue(std::string_view name) const = 0;
};

class Motion {
 public:
  virtual ~Motion() = default;
  // Seconds for one cycle at the given parameters.
  virtual float Length(const MotionParameters& params) const = 0;
  virtual bool Loops() const = 0;
  // Writes the pose at `normalizedTime` (0..1) into `out` (which starts at rest).
  virtual void Sample(float normalizedTime, const MotionParameters& params, Pose& out) const = 0;
  // Root motion velocity in local space, metres per second.
  virtual Vec3 RootVelocity(const MotionParameters& params) const = 0;
};

}  // namespace engine
