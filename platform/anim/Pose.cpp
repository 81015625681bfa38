/*
 * Resets, turns and mixes the per-bone offsets and rotations of a pose. BeginBlend zeroes even the
 * quaternions, because an identity left in place would count as an extra pose in the sums that
 * Accumulate builds and EndBlend scales back to unit length. Lerp needs none of these calls.
 */
#include "platform/anim/Pose.h"

namespace engine {

void Pose::Reset() {
  for (auto& b : bones_) b = BonePose{};
}

void Pose::Rotate(int bone, const Vec3& eulerDegrees) {
  BonePose& b = (*this)[bone];
  b.rotation = glm::normalize(b.rotation * math::FromEuler(eulerDegrees));
}

void Pose::BeginBlend() {
  for (auto& b : bones_) {
    b.offset = Vec3(0.0f);
    b.rotation = Quat(0, 0, 0, 0);
  }
}

void Pose::Accumulate(const Pose& source, float weight) {
  if (weight <= 0.0f) return;
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BonePose& s = source.bones_[i];
    BonePose& d = bones_[i];
    d.offset += s.offset * weight;
    // Keep every rotation in the hemisphere of the rest pose so sums do not cancel.
    const Quat q = s.rotation.w < 0.0f ? -s.rotation : s.rotation;
    d.rotation.w += q.w * weight;
    d.rotation.x += q.x * weight;
    d.rotation.y += q.y * weight;
    d.rotation.z += q.z * weight;
  }
}

void Pose::EndBlend() {
  for (auto& b : bones_) {
    const float len2 = glm::dot(b.rotation, b.rotation);
    // Offsets are not rescaled here: with weights adding to 0.5 the rotation still gets unit
    // length, but the offset stays halved. A sum near zero becomes identity instead of dividing by
    // it.
    b.rotation = len2 > 1e-12f ? b.rotation / std::sqrt(len2) : Quat(1, 0, 0, 0);
  }
}

void Pose::Lerp(const Pose& a, const Pose& b, float t, Pose& out) {
  t = math::Clamp01(t);
  for (size_t i = 0; i < out.bones_.size(); ++i) {
    const BonePose& pa = a.bones_[i];
    const BonePose& pb = b.bones_[i];
    BonePose r;
    r.offset = pa.offset + (pb.offset - pa.offset) * t;
    r.rotation = glm::slerp(pa.rotation, pb.rotation, t);
    out.bones_[i] = r;
  }
}

}  // namespace engine
