// BlendTree2D: clips placed at points of a plane spanned by two float parameters
// (say, sideways and forward), blended by gradient-band weights: along a line of
// points the blend is linear, so speeds and poses rise smoothly between them. Clip
// phases are synchronised (one shared normalised time), which keeps the legs of a
// walk and a run in step while blending.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Motion.h"

namespace engine {

class BlendTree2D : public Motion {
 public:
  BlendTree2D(std::string xParameter, std::string yParameter);

  static std::shared_ptr<BlendTree2D> Make(std::string xParameter, std::string yParameter) {
    return std::make_shared<BlendTree2D>(std::move(xParameter), std::move(yParameter));
  }

  BlendTree2D& Add(std::shared_ptr<const AnimationClip> clip, float x, float y);

  const std::string& xParameter() const { return xParameter_; }
  const std::string& yParameter() const { return yParameter_; }
  int pointCount() const { return static_cast<int>(points_.size()); }
  const AnimationClip& clip(int i) const { return *points_[static_cast<size_t>(i)].clip; }

  // Weights of the points at (x, y), adding to 1; `out` holds pointCount() floats.
  void Weights(float x, float y, float* out) const;

  float Length(const MotionParameters& params) const override;
  bool Loops() const override { return true; }
  void Sample(float normalizedTime, const MotionParameters& params, Pose& out) const override;
  Vec3 RootVelocity(const MotionParameters& params) const override;

  static constexpr int kMaxPoints = 16;

 private:
  struct Point {
    std::shared_ptr<const AnimationClip> clip;
    Vec2 position;
  };
  void WeightsFor(const MotionParameters& params, float* out) const;

  std::string xParameter_;
  std::string yParameter_;
  std::vector<Point> points_;
};

}  // namespace engine
