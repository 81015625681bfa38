// Pose: local offsets and rotations for the bones of one rig, indexed like the rig's
// bone list. Values are relative to each bone's rest placement (offset added to the
// rest position, rotation applied after the rest rotation), so an all-identity pose
// is the rig standing as it was built. Fixed size: sampling and blending never
// allocate.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace engine {

struct BonePose {
  Vec3 offset{0.0f};
  Quat rotation{1, 0, 0, 0};
};

class Pose {
 public:
  static constexpr int kMaxBones = 40;

  Pose() = default;

  BonePose& operator[](int bone) { return bones_[static_cast<size_t>(bone)]; }
  const BonePose& operator[](int bone) const { return bones_[static_cast<size_t>(bone)]; }

  // Back to rest: zero offsets, identity rotations.
  void Reset();
  // Turns a bone by Euler degrees (Z, X, Y) on top of what it already has.
  void Rotate(int bone, const Vec3& eulerDegrees);
  void Offset(int bone, const Vec3& delta) { (*this)[bone].offset += delta; }

  // Weighted sums: clear with BeginBlend(), add any number of weighted poses, then
  // EndBlend() normalises the rotations. Weights should add to 1.
  void BeginBlend();
  void Accumulate(const Pose& source, float weight);
  void EndBlend();

  // out = a blended towards b by t (0 = a, 1 = b); out may alias a or b.
  static void Lerp(const Pose& a, const Pose& b, float t, Pose& out);

 private:
  std::array<BonePose, kMaxBones> bones_{};
};

}  // namespace engine
