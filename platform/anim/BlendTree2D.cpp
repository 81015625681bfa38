/*
 * Blends animation clips placed on a plane, with two float parameters as the query point. Add
 * fills the point list; Length, Sample and RootVelocity each read the parameters afresh, get one
 * weight per point through WeightsFor, and mix the clips' lengths, poses or velocities with them.
 * Nothing is cached between calls, so the three agree as long as the parameters do not change in
 * between.
 */
#include "platform/anim/BlendTree2D.h"

#include <algorithm>

#include "platform/anim/Pose.h"
#include "platform/core/Log.h"

namespace engine {

BlendTree2D::BlendTree2D(std::string xParameter, std::string yParameter)
    : xParameter_(std::move(xParameter)), yParameter_(std::move(yParameter)) {}

BlendTree2D& BlendTree2D::Add(std::shared_ptr<const AnimationClip> clip, float x, float y) {
  if (!clip) return *this;
  // The cap lets the other methods keep their weights in fixed arrays of kMaxPoints floats on the
  // stack.
  if (points_.size() >= kMaxPoints) {
    Log::Warningf("BlendTree2D (%s, %s): more than %d clips, \"%s\" left out", xParameter_.c_str(),
                  yParameter_.c_str(), kMaxPoints, clip->name().c_str());
    return *this;
  }
  points_.push_back({std::move(clip), Vec2(x, y)});
  return *this;
}

// Gradient-band interpolation: each point's weight is the smallest, over the other
// points, of how far the query still lies on its side of the band between the two.
void BlendTree2D::Weights(float x, float y, float* out) const {
  const size_t n = points_.size();
  // With no points nothing is written to `out`.
  if (n == 0) return;
  if (n == 1) {
    out[0] = 1.0f;
    return;
  }
  const Vec2 q(x, y);
  float sum = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 pi = points_[i].position;
    float w = 1.0f;
    for (size_t j = 0; j < n && w > 0.0f; ++j) {
      if (j == i) continue;
      const Vec2 d = points_[j].position - pi;
      const float len2 = glm::dot(d, d);
      // Points at the same place have no band between them; skipping the pair avoids a division by
      // zero and leaves both with equal weight.
      if (len2 < 1e-12f) continue;
      // Falls from 1 at point i to 0 at point j. With points at x = 0 and x = 2 and a query at
      // 0.5, the first gets 1 - 1/4 = 0.75 and the second 1 - 3/4 = 0.25.
      w = std::min(w, math::Clamp01(1.0f - glm::dot(q - pi, d) / len2));
    }
    out[i] = w;
    sum += w;
  }
  if (sum > 1e-6f) {
    for (size_t i = 0; i < n; ++i) out[i] /= sum;
    return;
  }
  // Outside every band (cannot happen with a sane layout): the nearest point.
  size_t best = 0;
  float bestD = 1e30f;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 d = points_[i].position - q;
    const float dd = glm::dot(d, d);
    if (dd < bestD) bestD = dd, best = i;
    out[i] = 0.0f;
  }
  out[best] = 1.0f;
}

void BlendTree2D::WeightsFor(const MotionParameters& params, float* out) const {
  Weights(params.FloatValue(xParameter_), params.FloatValue(yParameter_), out);
}

float BlendTree2D::Length(const MotionParameters& params) const {
  if (points_.empty()) return 1.0f;
  float w[kMaxPoints];
  WeightsFor(params, w);
  float len = 0.0f;
  for (size_t i = 0; i < points_.size(); ++i) len += w[i] * points_[i].clip->length();
  // The floor keeps the length above zero even if the clips have none.
  return std::max(len, 1e-3f);
}

void BlendTree2D::Sample(float normalizedTime, const MotionParameters& params, Pose& out) const {
  if (points_.empty()) return;
  float w[kMaxPoints];
  WeightsFor(params, w);
  Pose one;
  out.BeginBlend();
  for (size_t i = 0; i < points_.size(); ++i) {
    // Clips with hardly any weight are not sampled, so the accumulated weights may add to slightly
    // less than 1.
    if (w[i] < 1e-3f) continue;
    one.Reset();
    points_[i].clip->Sample(normalizedTime, params, one);
    out.Accumulate(one, w[i]);
  }
  out.EndBlend();
}

Vec3 BlendTree2D::RootVelocity(const MotionParameters& params) const {
  if (points_.empty()) return Vec3(0.0f);
  float w[kMaxPoints];
  WeightsFor(params, w);
  Vec3 v(0.0f);
  for (size_t i = 0; i < points_.size(); ++i) v += w[i] * points_[i].clip->rootVelocity();
  return v;
}

}  // namespace engine
