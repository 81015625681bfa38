// StepClimber: lets a walking body get over low steps and slide along what it meets.
// Each fixed step, after the gait has set the body's velocity, it looks a little ahead
// along the motion: a static surface no higher than `stepHeight` above the feet is
// stepped onto (the body is lifted onto it); a taller one turns the motion along its
// face, so a lion walking into a rock at an angle slides past instead of stopping
// dead. Moving bodies (animals) are neither climbed nor slid along.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class StepClimber : public engine::Component {
 public:
  float stepHeight = 0.5f;  // metres above the feet
  float radius = 0.55f;     // the body's own horizontal reach from its centre
  float lookAhead = 0.25f;  // metres beyond the reach that are probed

  void FixedUpdate() override;

  // How far the body was last lifted (0 when it stayed), for tests.
  float lastLift() const { return lastLift_; }

 private:
  float lastLift_ = 0.0f;
};
