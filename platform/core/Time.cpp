/*
 * Answers time queries from the clock state held by the current engine context; the scale is the
 * one value set here.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/EngineContext.h"

namespace engine {

Time::State& Time::S() { return EngineContext::Current().Get<State>(); }

float Time::deltaTime() {
  const State& s = S();
  return s.inFixed ? kFixedDeltaTime : s.delta;
}
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
float Time::timeScale() { return S().timeScale; }
// Negative scales become 0, as does NaN, because max returns its first argument when the
// comparison fails.
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
double Time::time() { return S().time; }
double Time::fixedTime() { return S().fixedTime; }
double Time::unscaledTime() { return S().unscaledTime; }
double Time::realtimeSinceStartup() { return S().unscaledTime; }
uint64_t Time::frameCount() { return S().frame; }
bool Time::inFixedStep() { return S().inFixed; }
float Time::fixedStepFraction() { return S().fixedFraction; }

}  // namespace engine
