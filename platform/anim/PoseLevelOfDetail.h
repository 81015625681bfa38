// PoseLevelOfDetail: how often a creature is posed (its motion sampled and written to
// its bones). Close to the drawn camera, or near and in its view, every frame; in view
// but farther, every 2nd frame, and beyond the far distance or out of view every 4th.
// Each creature has its own frame of the cycle, so the cost is the same every frame.
// Near and far are as seen: through a camera narrower than the usual 55° a creature
// counts as nearer by as much as it looks bigger.
// The rules are read afresh every frame: a creature that comes into view or near is
// posed that very frame, so nothing seen up close ever shows an old pose.
//
// The view is the current camera's frustum at the aspect of the screen it is drawn to
// (Camera::screenAspect), widened by a margin that covers the camera turning for a
// frame (the test runs before the cameras move). Without a screen aspect (none set yet)
// only the distance to that camera counts; with no camera every creature is posed every
// frame.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

class PoseLevelOfDetail {
 public:
  struct Settings {
    float closeDistance = 12.0f;  // every frame, in view or not (shadows, sudden turns)
    float nearDistance = 30.0f;   // in view: every frame
    float farDistance = 70.0f;    // in view: every 2nd frame up to here, then every 4th
    int farInterval = 2;
    int distantInterval = 4;  // beyond farDistance
    int outOfViewInterval = 4;
    float viewMarginDegrees = 10.0f;
  };
  // The current engine's settings (scenes may change them).
  static Settings& settings();

  // Frames between poses (1, 2 or 4 with the default settings) for a creature whose
  // bones lie within `radius` of `centre`.
  static int Interval(const Vec3& centre, float radius);
  // Whether a creature posed every `interval` frames, on its own frame `slot` of the
  // cycle, is posed this frame.
  static bool Due(int interval, uint32_t slot);
  // A new creature's slot (consecutive creatures take consecutive slots).
  static uint32_t NextSlot();
};

}  // namespace engine
