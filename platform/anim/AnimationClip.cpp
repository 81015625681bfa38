#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop, SampleFn sample, Vec3 rootVelocity)
    : name_(std::move(name)),
      length_(std::max(length, 1e-3f)),
      loop_(loop),
      sample_(std::move(sample)),
      rootVelocity_(rootVelocity) {}

void AnimationClip::SampleAt(float normalizedTime, Pose& out) const {
  out.Reset();
  SampleInto(normalizedTime, out);
}

void AnimationClip::Sample(float normalizedTime, const MotionParameters&, Pose& out) const {
  SampleInto(normalizedTime, out);
}

void AnimationClip::SampleInto(float normalizedTime, Pose& out) const {
  // Looping clips wrap; one-shot clips hold their last pose.
  float t = normalizedTime;
  if (loop_) {
    t -= std::floor(t);
  } else {
    t = std::clamp(t, 0.0f, 1.0f);
  }
  if (sample_) sample_(t, out);
}

}  // namespace engine
