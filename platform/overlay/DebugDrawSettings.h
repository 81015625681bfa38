// DebugDrawSettings: which world layers the overlay draws over the frame.
#pragma once

namespace engine {

struct DebugDrawSettings {
  bool physics = true;     // collider outlines, through the physics world's debug drawing
  bool navMesh = true;     // navigation mesh polygons
  bool agentPaths = true;  // agents' paths, destinations and velocities
  bool xray = false;       // draw through the scene instead of depth-tested
  float reach = 60.0f;     // physics outlines this far from the camera (metres; 0 = all)
};

}  // namespace engine
