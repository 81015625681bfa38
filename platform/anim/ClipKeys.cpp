/*
 * Reduces a motion, given as a sampling function, to short key tracks and plays them back. Bake
 * samples one cycle on an even grid, skips bones that stay unturned or unmoved, and gives each
 * remaining track the coarsest key spacing that keeps within the error limits. Rotations and
 * offsets have separate tracks, each pointing to its run of keys in one shared array. Sample
 * interpolates between two neighbouring keys of each track, and BakeShared keeps baked results by
 * id.
 */
#include "platform/anim/ClipKeys.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {

namespace {

constexpr int kGrid = ClipKeys::kMaxSegments;

// Blends component by component and scales back to unit length. It does not choose the shorter way
// itself, so the signs of the inputs must already match.
Quat Nlerp(const Quat& a, const Quat& b, float f) {
  const Quat q(a.w + (b.w - a.w) * f, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f);
  return q * (1.0f / std::sqrt(glm::dot(q, q)));
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float f) { return a + (b - a) * f; }

// The coarsest power-of-two segment count whose interpolation between every `step`th
// grid value reproduces every grid value within `fits`; at the finest, every grid
// value is a key.
template <class T, class Interpolate, class Fits>
int CoarsestSegments(const std::vector<T>& grid, Interpolate interpolate, Fits fits) {
  for (int segments = 1; segments < ClipKeys::kMaxSegments; segments *= 2) {
    // Halving the step keeps every key on a grid value, which needs kMaxSegments to be a power of
    // two. On a grid of 32, 4 segments give a step of 8, and grid value 13 is checked against the
    // blend of 8 and 16 at 5/8.
    const int step = kGrid / segments;
    bool ok = true;
    for (int g = 0; g <= kGrid && ok; ++g) {
      // The last grid value belongs to the last segment with f = 1; without the limit, k + 1 would
      // point past the grid.
      const int k = std::min(g / step, segments - 1);
      const float f = static_cast<float>(g - k * step) / static_cast<float>(step);
      ok =
          fits(interpolate(grid[static_cast<size_t>(k * step)], grid[static_cast<size_t>((k + 1) * step)], f),
               grid[static_cast<size_t>(g)]);
    }
    if (ok) return segments;
  }
  return ClipKeys::kMaxSegments;
}

}  // namespace

std::shared_ptr<const ClipKeys> ClipKeys::Bake(const SampleFn& sample) {
  auto keys = std::make_shared<ClipKeys>();
  // Without a sampling function the result has no tracks, and its Sample changes nothing.
  if (!sample) return keys;
  std::vector<Pose> grid(kGrid + 1);
  for (int g = 0; g <= kGrid; ++g) sample(static_cast<float>(g) / kGrid, grid[static_cast<size_t>(g)]);

  // Two unit quaternions a rotation angle θ apart differ by 2 sin(θ/4) in length.
  const float quarter = kMaxAngleError * math::kDeg2Rad * 0.25f;
  // Squared, since the fit test compares squared distances and so needs no square root.
  const float maxRotationGap2 = 4.0f * std::sin(quarter) * std::sin(quarter);
  const float maxOffsetGap2 = kMaxOffsetError * kMaxOffsetError;
  std::vector<Quat> rotations(kGrid + 1);
  std::vector<Vec3> offsets(kGrid + 1);
  for (int bone = 0; bone < Pose::kMaxBones; ++bone) {
    bool turns = false, moves = false;
    for (const Pose& pose : grid) {
      const BonePose& b = pose[bone];
      // Only x, y and z are tested because they vanish for the identity whichever sign w has. One
      // grid value above the threshold is enough to give the bone a track, so a constant turn is
      // kept too.
      turns = turns || std::abs(b.rotation.x) + std::abs(b.rotation.y) + std::abs(b.rotation.z) > 1e-7f;
      moves = moves || glm::dot(b.offset, b.offset) > 1e-14f;
    }
    if (turns) {
      for (int g = 0; g <= kGrid; ++g) {
        Quat q = glm::normalize(grid[static_cast<size_t>(g)][bone].rotation);
        // Neighbouring keys in one hemisphere, so interpolation takes the short way.
        if (g > 0 && glm::dot(q, rotations[static_cast<size_t>(g - 1)]) < 0.0f) q = -q;
        rotations[static_cast<size_t>(g)] = q;
      }
    }
    if (moves) {
      for (int g = 0; g <= kGrid; ++g)
        offsets[static_cast<size_t>(g)] = grid[static_cast<size_t>(g)][bone].offset;
    }
    if (turns) {
      const int segments = CoarsestSegments(rotations, Nlerp, [&](const Quat& a, const Quat& b) {
        // q and -q are the same rotation, so the smaller of the two distances counts.
        return std::min(glm::dot(a - b, a - b), glm::dot(a + b, a + b)) <= maxRotationGap2;
      });
      // The track's first index is the array size before its keys are added; segments + 1 keys
      // follow.
      keys->rotationTracks_.push_back({static_cast<uint16_t>(bone), static_cast<uint16_t>(segments),
                                       static_cast<uint32_t>(keys->rotations_.size())});
      const int step = kGrid / segments;
      for (int k = 0; k <= segments; ++k)
        keys->rotations_.push_back(rotations[static_cast<size_t>(k * step)]);
    }
    if (moves) {
      // An offset that never changes fits at once with one segment, stored as two equal keys.
      const int segments = CoarsestSegments(offsets, Lerp, [&](const Vec3& a, const Vec3& b) {
        return glm::dot(a - b, a - b) <= maxOffsetGap2;
      });
      keys->offsetTracks_.push_back({static_cast<uint16_t>(bone), static_cast<uint16_t>(segments),
                                     static_cast<uint32_t>(keys->offsets_.size())});
      const int step = kGrid / segments;
      for (int k = 0; k <= segments; ++k) keys->offsets_.push_back(offsets[static_cast<size_t>(k * step)]);
    }
  }
  keys->rotations_.shrink_to_fit();
  keys->offsets_.shrink_to_fit();
  return keys;
}

// Writes only the bones that have tracks, so `out` must already hold the values wanted for the
// others. Times outside 0..1 are held at the ends, not wrapped.
void ClipKeys::Sample(float t, Pose& out) const {
  t = math::Clamp01(t);
  for (const Track& track : rotationTracks_) {
    const float x = t * static_cast<float>(track.segments);
    // With 4 segments, t = 0.6 gives x = 2.4, so keys 2 and 3 are blended at 0.4. At t = 1 the
    // limit picks segment 3 with a fraction of 1, which lands on the last key instead of reading
    // beyond it.
    const int k = std::min(static_cast<int>(x), track.segments - 1);
    const Quat* q = &rotations_[track.first + static_cast<uint32_t>(k)];
    out[track.bone].rotation = Nlerp(q[0], q[1], x - static_cast<float>(k));
  }
  for (const Track& track : offsetTracks_) {
    const float x = t * static_cast<float>(track.segments);
    const int k = std::min(static_cast<int>(x), track.segments - 1);
    const Vec3* o = &offsets_[track.first + static_cast<uint32_t>(k)];
    out[track.bone].offset = Lerp(o[0], o[1], x - static_cast<float>(k));
  }
}

// The id alone decides what is returned: a later call with the same id gets the first result and
// its `sample` is ignored, so different motions need different ids.
std::shared_ptr<const ClipKeys> ClipKeys::BakeShared(const std::string& id, const SampleFn& sample) {
  // Kept for the run, not only while a clip lives: a reload builds the same creatures
  // again right after the old scene let go of theirs, and the keys of every creature
  // the content holds come to about a MiB.
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const ClipKeys>, std::less<>> baked;
  // Held while baking too, so two threads cannot bake the same id twice. `sample` must not call
  // BakeShared itself, as this mutex cannot be locked again by its owner.
  std::lock_guard<std::mutex> lock(mutex);
  if (auto it = baked.find(id); it != baked.end()) return it->second;
  auto keys = Bake(sample);
  baked[id] = keys;
  return keys;
}

// Returns 0 for a bone without a rotation track.
int ClipKeys::rotationSegments(int bone) const {
  for (const Track& track : rotationTracks_) {
    if (track.bone == bone) return track.segments;
  }
  return 0;
}

}  // namespace engine
