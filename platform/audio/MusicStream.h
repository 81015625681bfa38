// MusicStream: a music loop made piece by piece as it plays, instead of whole: only the
// notes sounding now are rendered, and the room's echoes are carried from piece to piece.
// The samples are the very ones the loop rendered whole would hold (as an AudioClip
// stores them), lap after lap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/MusicScore.h"
#include "platform/audio/RoomReverb.h"

namespace engine {

class MusicStream {
 public:
  // At the loop's start, with the echoes of its end already ringing (as the loop made
  // whole begins).
  explicit MusicStream(std::shared_ptr<const MusicScore> score);

  // The next `count` samples, 16-bit, running round the loop's end into its start.
  void Read(int16_t* out, size_t count);
  // Frame of the loop the next sample comes from.
  size_t position() const { return at_; }
  size_t frames() const { return score_->frames(); }
  // Lets go of the rendered notes (a copy kept to start from later renders them again).
  void DropNotes();

 private:
  struct Sound {
    uint32_t sound;
    bool heard;
    std::vector<float> samples;
  };
  // The loop's samples [from, from + count) before the room: every note heard there,
  // added in the score's order (as the whole loop adds them).
  void Dry(size_t from, size_t count, float* out);
  const std::vector<float>& SoundOf(uint32_t sound);

  std::shared_ptr<const MusicScore> score_;
  RoomReverb room_;
  RoomReverb lapStart_;  // each lap starts from the same echoes
  size_t at_ = 0;
  std::vector<Sound> sounds_;
  std::vector<float> dry_;
};

}  // namespace engine
