// CameraClearance: keeps a chase camera out of hills, rocks, trees and the cave. Each
// frame, before the camera rigs move, it looks along the line from the followed body
// to where the rig wants to be; when static scenery is in the way the rig is drawn in
// along that line to just short of it, and it never sinks under the ground or the
// water. Moving
// bodies (animals, the lion) never pull it in.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CameraClearance : public engine::Component {
 public:
  float margin = 0.4f;           // metres kept from what the camera would sink into
  float groundClearance = 0.7f;  // metres kept above the ground
  float closest = 0.2f;          // the shortest the offset gets, as a fraction of its own
  float waterLevel = -1e9f;      // the lakes' surface: the camera keeps above it too

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 offset_{0.0f};  // the rig's own offset, as built
  bool started_ = false;
};
