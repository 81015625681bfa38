// EngineSystem: a process-wide service hooked into the frame loop (input, audio,
// rendering, adverts). Systems run in the order they were added.
#pragma once

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}       // before fixed steps: input events
  virtual void FixedStep(float) {}   // after scene services' fixed step
  virtual void Update(float) {}      // after components' Update
  virtual void LateUpdate(float) {}  // after components' LateUpdate: cameras
  virtual void Render() {}
  virtual void EndFrame() {}  // after end-of-frame sequences
};

}  // namespace engine
