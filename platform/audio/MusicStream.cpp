#include "platform/audio/MusicStream.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace engine {

namespace {
// Samples made at a time: a tenth of a second.
constexpr size_t kPiece = 4096;
// How much of the loop's end is heard through the room before its start.
constexpr size_t kWarmFrames = static_cast<size_t>(Synth::kRate) * 3;
}  // namespace

MusicStream::MusicStream(std::shared_ptr<const MusicScore> score)
    : score_(std::move(score)), room_(score_->feedback()), lapStart_(score_->feedback()), dry_(kPiece) {
  const size_t n = score_->frames();
  const size_t warm = std::min(n, kWarmFrames);
  for (size_t from = n - warm; from < n;) {
    const size_t count = std::min(kPiece, n - from);
    Dry(from, count, dry_.data());
    for (size_t i = 0; i < count; ++i) room_.Process(dry_[i]);
    from += count;
  }
  lapStart_ = room_;
  DropNotes();
}

void MusicStream::DropNotes() {
  sounds_.clear();
  sounds_.shrink_to_fit();
}

const std::vector<float>& MusicStream::SoundOf(uint32_t sound) {
  for (Sound& s : sounds_) {
    if (s.sound == sound) {
      s.heard = true;
      return s.samples;
    }
  }
  Sound s{sound, true, {}};
  MusicScore::Render(score_->events()[sound].note, s.samples);
  s.samples.shrink_to_fit();  // its silent tail is cut: only what sounds is kept
  sounds_.push_back(std::move(s));
  return sounds_.back().samples;
}

void MusicStream::Dry(size_t from, size_t count, float* out) {
  std::fill(out, out + count, 0.0f);
  for (Sound& s : sounds_) s.heard = false;
  const auto n = static_cast<ptrdiff_t>(score_->frames());
  const auto lo = static_cast<ptrdiff_t>(from), hi = static_cast<ptrdiff_t>(from + count);
  for (const MusicScore::Event& e : score_->events()) {
    const auto start = static_cast<ptrdiff_t>(e.start);
    const auto reach = static_cast<ptrdiff_t>(MusicScore::MaxFrames(e.note));
    // Where the note begins, and where its part past the loop's end comes round.
    for (const ptrdiff_t at : {start, start - n}) {
      if (at + reach <= lo || at >= hi || (at < start && start + reach <= n)) continue;
      const std::vector<float>& note = SoundOf(e.sound);
      const ptrdiff_t first = std::max(lo - at, ptrdiff_t{0});
      const ptrdiff_t last = std::min(static_cast<ptrdiff_t>(note.size()), hi - at);
      for (ptrdiff_t i = first; i < last; ++i) out[at + i - lo] += note[static_cast<size_t>(i)] * e.gain;
    }
  }
  // Notes not heard in this piece are done with (or far off).
  std::erase_if(sounds_, [](const Sound& s) { return !s.heard; });
}

void MusicStream::Read(int16_t* out, size_t count) {
  const size_t n = score_->frames();
  const float wet = score_->wet(), scale = score_->scale();
  while (count > 0 && n > 0) {
    const size_t piece = std::min({count, kPiece, n - at_});
    Dry(at_, piece, dry_.data());
    for (size_t i = 0; i < piece; ++i) {
      const float dry = dry_[i];
      const float s = Synth::SoftClip(dry + wet * room_.Process(dry)) * scale;
      out[i] = AudioClip::Store(s);
    }
    out += piece;
    count -= piece;
    at_ += piece;
    if (at_ == n) {
      at_ = 0;
      room_ = lapStart_;
    }
  }
}

}  // namespace engine
