// DebugDrawSettings: which world layers the overlay draws over the frame.
#pragma once

namespace engine {

// All world layers start off: outlining every collider and polygon costs most of a
// frame on a software rasteriser, and the overlay is opened for its panels first.
struct DebugDrawSettings {
  bool physics = false;     // collider outlines, through the physics world's debug drawing
  bool navMesh = false;     // navigation mesh polygons
  bool agentPaths = false;  // agents' paths, destinations and velocities
  bool xray = false;        // draw through the scene instead of depth-tested
  float reach = 60.0f;      // physics outlines this far from the camera (metres; 0 = all)
};

}  // namespace engine
