// AnimationClip: a procedural clip. Its pose is a function of normalised time
// (0..1 over one cycle) writing local rotations and offsets into the bones of a rig;
// it may carry its character at a constant local velocity (root motion).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Motion.h"
#include "platform/anim/Pose.h"

namespace engine {

class AnimationClip : public Motion {
 public:
  using SampleFn = std::function<void(float normalizedTime, Pose& out)>;

  AnimationClip(std::string name, float length, bool loop, SampleFn sample, Vec3 rootVelocity = Vec3(0.0f));

  static std::shared_ptr<AnimationClip> Make(std::string name, float length, bool loop, SampleFn sample,
                                             Vec3 rootVelocity = Vec3(0.0f)) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(sample), rootVelocity);
  }

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const Vec3& rootVelocity() const { return rootVelocity_; }
  void SetRootVelocity(const Vec3& v) { rootVelocity_ = v; }

  // Samples directly (out is reset to rest first).
  void SampleAt(float normalizedTime, Pose& out) const;

  float Length(const MotionParameters&) const override { return length_; }
  bool Loops() const override { return loop_; }
  void Sample(float normalizedTime, const MotionParameters&, Pose& out) const override;
  Vec3 RootVelocity(const MotionParameters&) const override { return rootVelocity_; }

 private:
  void SampleInto(float normalizedTime, Pose& out) const;

  std::string name_;
  float length_;
  bool loop_;
  SampleFn sample_;
  Vec3 rootVelocity_;
};

}  // namespace engine
