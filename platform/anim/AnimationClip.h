// AnimationClip: a procedural clip. Its pose is a function of normalised time
// (0..1 over one cycle) writing local rotations and offsets into the bones of a rig;
// it may carry its character at a constant local velocity (root motion).
//
// The function is sampled once, when the clip is built, into keys (ClipKeys), and play
// interpolates them; a clip built with ClipSampling::Procedural evaluates the function
// each time instead (for comparisons). Clips whose functions are the same may name
// them with one `keysId` to share their keys.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/ClipKeys.h"
#include "platform/anim/Motion.h"
#include "platform/anim/Pose.h"

namespace engine {

enum class ClipSampling { Keyed, Procedural };

struct ClipBuild {
  ClipSampling sampling = ClipSampling::Keyed;
  std::string keysId;  // empty: keys of its own
};

class AnimationClip : public Motion {
 public:
  using SampleFn = std::function<void(float normalizedTime, Pose& out)>;

  AnimationClip(std::string name, float length, bool loop, SampleFn sample, Vec3 rootVelocity = Vec3(0.0f),
                const ClipBuild& build = {});

  static std::shared_ptr<AnimationClip> Make(std::string name, float length, bool loop, SampleFn sample,
                                             Vec3 rootVelocity = Vec3(0.0f), const ClipBuild& build = {}) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(sample), rootVelocity,
                                           build);
  }

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const Vec3& rootVelocity() const { return rootVelocity_; }
  void SetRootVelocity(const Vec3& v) { rootVelocity_ = v; }
  // Null for a procedural clip.
  const ClipKeys* keys() const { return keys_.get(); }

  // Samples directly (out is reset to rest first).
  void SampleAt(float normalizedTime, Pose& out) const;
  // Evaluates the clip's function itself, keys or not (out is reset to rest first).
  void SampleProcedural(float normalizedTime, Pose& out) const;

  float Length(const MotionParameters&) const override { return length_; }
  bool Loops() const override { return loop_; }
  void Sample(float normalizedTime, const MotionParameters&, Pose& out) const override;
  Vec3 RootVelocity(const MotionParameters&) const override { return rootVelocity_; }

 private:
  float CycleTime(float normalizedTime) const;
  void SampleInto(float normalizedTime, Pose& out) const;

  std::string name_;
  float length_;
  bool loop_;
  SampleFn sample_;
  Vec3 rootVelocity_;
  std::shared_ptr<const ClipKeys> keys_;
};

}  // namespace engine
