/*
 * Samples a clip either from baked keys or by calling its function, after mapping the time into
 * one cycle.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop, SampleFn sample, Vec3 rootVelocity,
                             const ClipBuild& build)
    : name_(std::move(name)),
      length_(std::max(length, 1e-3f)),
      loop_(loop),
      sample_(std::move(sample)),
      rootVelocity_(rootVelocity) {
  // Without keys, SampleInto falls back to the function, or writes nothing if there is none.
  if (!sample_ || build.sampling == ClipSampling::Procedural) return;
  keys_ = build.keysId.empty() ? ClipKeys::Bake(sample_) : ClipKeys::BakeShared(build.keysId, sample_);
}

void AnimationClip::SampleAt(float normalizedTime, Pose& out) const {
  out.Reset();
  SampleInto(normalizedTime, out);
}

void AnimationClip::SampleProcedural(float normalizedTime, Pose& out) const {
  out.Reset();
  if (sample_) sample_(CycleTime(normalizedTime), out);
}

// Does not reset out, unlike SampleAt, so the caller must clear it first.
void AnimationClip::Sample(float normalizedTime, const MotionParameters&, Pose& out) const {
  SampleInto(normalizedTime, out);
}

// Looping clips wrap; one-shot clips hold their last pose.
float AnimationClip::CycleTime(float normalizedTime) const {
  // A looping time of 2.25 becomes 0.25, and exactly 1 becomes 0. A one-shot clip keeps 1 as its
  // end.
  if (loop_) return normalizedTime - std::floor(normalizedTime);
  return std::clamp(normalizedTime, 0.0f, 1.0f);
}

void AnimationClip::SampleInto(float normalizedTime, Pose& out) const {
  const float t = CycleTime(normalizedTime);
  if (keys_) {
    keys_->Sample(t, out);
  } else if (sample_) {
    sample_(t, out);
  }
}

}  // namespace engine
