// Time: the clocks of the frame loop. Game time advances by the frame delta times the
// time scale (0 pauses it); fixed steps are 0.02 s of game time. Inside FixedUpdate
// deltaTime() reads as the fixed step.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxFrameDelta = 1.0f / 3.0f;

  static float deltaTime();          // scaled; the fixed step inside FixedUpdate
  static float unscaledDeltaTime();  // real duration of the last frame (capped)
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale();
  static void SetTimeScale(float scale);
  static double time();                  // scaled game time at the start of this frame
  static double fixedTime();             // game time of the current/last fixed step
  static double unscaledTime();          // real time at the start of this frame
  static double realtimeSinceStartup();  // same clock as unscaledTime
  static uint64_t frameCount();
  static bool inFixedStep();
  // How far this frame is past the last fixed step, in steps (0 to 1): what drawing
  // interpolates by.
  static float fixedStepFraction();

 private:
  friend class Runtime;
  struct State {
    float delta = 0, unscaledDelta = 0, timeScale = 1;
    double time = 0, fixedTime = 0, unscaledTime = 0;
    uint64_t frame = 0;
    float fixedFraction = 0;
    bool inFixed = false;
  };
  static State& S();
};

}  // namespace engine
