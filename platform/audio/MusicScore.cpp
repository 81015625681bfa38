/*
 * Stores scheduled notes as events and turns them into finished audio. Play links each event to
 * the first one that sounds alike, which lets RenderUnleveled render a sound once and mix it at
 * many starts and gains. The mix then goes through the room and the soft clip, in that order.
 * RenderLoop scales that result to the level, while MeasureLoudest reports its peak.
 */
#include "platform/audio/MusicScore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/Instruments.h"
#include "platform/audio/Synth.h"

namespace engine {

MusicScore::MusicScore(float seconds, float wet, float feedback, float level, float loudest)
    : frames_(Synth::Frames(seconds)), wet_(wet), feedback_(feedback), level_(level), loudest_(loudest) {}

void MusicScore::Play(float start, float gain, const Note& note) {
  Event e;
  e.start = Synth::Frames(start);
  e.gain = gain;
  e.note = note;
  // A new sound points at its own index. A match copies o.sound, which already names the first of
  // its kind, so there are no chains to follow.
  e.sound = static_cast<uint32_t>(events_.size());
  for (const Event& o : events_) {
    const Note& n = o.note;
    if (n.voice == note.voice && n.freq == note.freq && n.gate == note.gate && n.variant == note.variant) {
      e.sound = o.sound;
      break;
    }
  }
  events_.push_back(e);
}

// The extra second leaves room for the ring after the gate: a 2.4 s pad gets 3.4 s, or 149940
// frames.
size_t MusicScore::MaxFrames(const Note& note) { return Synth::Frames(note.gate + 1.0f); }

void MusicScore::Render(const Note& n, std::vector<float>& out) {
  // Rendered at gain 1, since events sharing these samples each apply their own gain.
  out.assign(MaxFrames(n), 0.0f);
  switch (n.voice) {
    case kPad:
      Instruments::Pad(out, 0, n.chord, 3, n.gate, 1.0f, n.brightness);
      break;
    case kKalimba:
      Instruments::Kalimba(out, 0, n.freq, 1.0f);
      break;
    case kMarimba:
      Instruments::Marimba(out, 0, n.freq, 1.0f);
      break;
    case kKeys:
      Instruments::Keys(out, 0, n.freq, n.gate, 1.0f);
      break;
    case kFlute:
      Instruments::Flute(out, 0, n.freq, n.gate, 1.0f);
      break;
    case kBass:
      Instruments::Bass(out, 0, n.freq, n.gate, 1.0f);
      break;
    case kKick:
      Instruments::Kick(out, 0, 1.0f);
      break;
    case kDrum:
      Instruments::HandDrum(out, 0, n.freq, 1.0f, n.slap, n.seed);
      break;
    case kShaker:
      Instruments::Shaker(out, 0, 1.0f, n.seed);
      break;
    case kClap:
      Instruments::Clap(out, 0, 1.0f, n.seed);
      break;
  }
  // Trims trailing samples below 1e-5; a note that is silent throughout ends up empty and adds
  // nothing to the mix.
  size_t end = out.size();
  while (end > 0 && std::fabs(out[end - 1]) < 1e-5f) --end;
  out.resize(end);
}

std::vector<float> MusicScore::RenderUnleveled() const {
  std::vector<float> out(frames_, 0.0f);
  {
    // Each sound is rendered once and mixed in wherever it is heard.
    std::map<uint32_t, std::vector<float>> sounds;
    for (const Event& e : events_) {
      auto it = sounds.find(e.sound);
      if (it == sounds.end()) {
        it = sounds.emplace(e.sound, std::vector<float>()).first;
        Render(events_[e.sound].note, it->second);
      }
      const std::vector<float>& note = it->second;
      // Wrapping carries a tail past the last frame into the loop's start, so the seam does not
      // cut it off.
      for (size_t i = 0; i < note.size(); ++i) Synth::Add(out, e.start + i, note[i] * e.gain, true);
    }
  }  // the sounds go before the room, so the two are never in memory at once
  Instruments::LoopReverb(out, wet_, feedback_);
  for (float& s : out) s = Synth::SoftClip(s);
  return out;
}

std::vector<float> MusicScore::RenderLoop() const {
  // The peak is measured afresh here, so loudest_ plays no part in the whole render.
  std::vector<float> out = RenderUnleveled();
  Synth::Normalize(out, level_);
  return out;
}

float MusicScore::MeasureLoudest() const {
  float m = 0.0f;
  for (float s : RenderUnleveled()) m = std::max(m, std::fabs(s));
  return m;
}

}  // namespace engine
