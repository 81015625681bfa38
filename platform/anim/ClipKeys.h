// ClipKeys: a procedural clip sampled once, when it is built, into keys evenly spaced in
// normalised time, so playing it interpolates stored values instead of evaluating the
// clip's trigonometry for every bone each frame. Each moving bone has its own track,
// only as dense as its motion needs: the coarsest of 1, 2, 4 ... kMaxSegments segments
// whose interpolation stays within kMaxAngleError (rotations, normalised linear
// interpolation) and kMaxOffsetError (offsets) of the function, checked against the
// function sampled kMaxSegments times (the densest track keys every sample). Bones the clip never moves have
// no track and keep their rest pose.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Pose.h"

namespace engine {

class ClipKeys {
 public:
  using SampleFn = std::function<void(float normalizedTime, Pose& out)>;

  static constexpr int kMaxSegments = 256;
  static constexpr float kMaxAngleError = 0.2f;      // degrees
  static constexpr float kMaxOffsetError = 0.0005f;  // metres

  // Samples `sample` over normalised time 0..1 (both ends) and keeps what it moves.
  static std::shared_ptr<const ClipKeys> Bake(const SampleFn& sample);
  // The same, shared between clips built with the same `id` for the rest of the run:
  // the id must name the function exactly (clip and every value it depends on).
  static std::shared_ptr<const ClipKeys> BakeShared(const std::string& id, const SampleFn& sample);

  // Writes the keyed pose at `t` (0..1) into `out`, which starts at rest.
  void Sample(float t, Pose& out) const;

  int trackCount() const { return static_cast<int>(rotationTracks_.size() + offsetTracks_.size()); }
  // Segments of the bone's rotation track, 0 when the clip does not turn it.
  int rotationSegments(int bone) const;
  size_t keyBytes() const { return rotations_.size() * sizeof(Quat) + offsets_.size() * sizeof(Vec3); }

 private:
  struct Track {
    uint16_t bone = 0;
    uint16_t segments = 0;
    uint32_t first = 0;  // index of the track's first key
  };

  std::vector<Track> rotationTracks_;
  std::vector<Quat> rotations_;
  std::vector<Track> offsetTracks_;
  std::vector<Vec3> offsets_;
};

}  // namespace engine
