#include "platform/audio/MusicGenerator.h"

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/audio/Instruments.h"
#include "platform/audio/Synth.h"

namespace engine {

namespace {

// One melody bar is written as "E5/1.5 D5/.5 C5/2" (note/beats; "-" is a rest).
template <class F>
void ForEachNote(std::string_view line, F&& f) {
  float beat = 0.0f;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    size_t end = line.find(' ', i);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view token = line.substr(i, end - i);
    const size_t slash = token.find('/');
    const std::string_view note = token.substr(0, slash);
    float beats = 1.0f;
    if (slash != std::string_view::npos) {
      const std::string text(token.substr(slash + 1));
      beats = std::stof(text);
    }
    if (note != "-") f(beat, Synth::NoteHz(note), beats);
    beat += beats;
    i = end;
  }
}

// Loops repeat their notes many times over; each distinct note is rendered once and
// then mixed in wherever it sounds, which keeps start-up quick.
class NoteCache {
 public:
  enum Voice { kPad, kKalimba, kMarimba, kKeys, kFlute, kBass, kKick, kDrum, kShaker, kClap };

  template <class Render>
  void Play(std::vector<float>& out, float start, float gain, Voice voice, float freq, float gate,
            unsigned variant, Render&& render) {
    const auto key = std::make_tuple(static_cast<int>(voice), freq, gate, variant);
    auto it = notes_.find(key);
    if (it == notes_.end()) {
      std::vector<float> note(Synth::Frames(gate + 1.0f), 0.0f);
      render(note);
      size_t end = note.size();
      while (end > 0 && std::fabs(note[end - 1]) < 1e-5f) --end;
      note.resize(end);
      it = notes_.emplace(key, std::move(note)).first;
    }
    const size_t s0 = Synth::Frames(start);
    const std::vector<float>& note = it->second;
    for (size_t i = 0; i < note.size(); ++i) Synth::Add(out, s0 + i, note[i] * gain, true);
  }

  // Every note is placed: the rendered ones are not needed any more.
  void Clear() { notes_.clear(); }

 private:
  std::map<std::tuple<int, float, float, unsigned>, std::vector<float>> notes_;
};

struct Chord {
  const char* notes[3];
  const char* bass;
};

void ChordHz(const Chord& c, float out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = Synth::NoteHz(c.notes[k]);
}

}  // namespace

std::vector<float> MusicGenerator::MenuTheme() {
  constexpr float kBpm = 96.0f;
  constexpr float kBeat = 60.0f / kBpm;
  constexpr int kBars = 12;
  std::vector<float> out(Synth::Frames(kBars * 4 * kBeat), 0.0f);

  const Chord C{{"C4", "E4", "G4"}, "C2"}, G{{"B3", "D4", "G4"}, "G2"}, Am{{"C4", "E4", "A4"}, "A2"},
      F{{"C4", "F4", "A4"}, "F2"};
  const Chord* prog[kBars] = {&C, &G, &Am, &F, &C, &G, &Am, &F, &C, &G, &Am, &F};
  const char* melody[kBars] = {
      "E5/1.5 D5/.5 C5/1 G4/1", "B4/1.5 C5/.5 D5/2",      "C5/1.5 B4/.5 A4/1 E5/1", "F5/1.5 E5/.5 C5/2",
      "G5/1 E5/1 G5/1 C6/1",    "B5/1.5 A5/.5 G5/2",      "A5/1 G5/1 E5/1 C5/1",    "D5/1 F5/1 E5/1 D5/1",
      "E5/1.5 D5/.5 C5/1 G4/1", "B4/1.5 C5/.5 D5/1 G5/1", "E5/1.5 D5/.5 C5/1 A4/1", "C5/2 -/1 G4/1",
  };
  // Arpeggio over each chord, in eighths: indices into root-third-fifth-octave.
  constexpr int kArp[8] = {0, 1, 2, 3, 2, 1, 2, 1};

  NoteCache cache;
  for (int bar = 0; bar < kBars; ++bar) {
    const float t0 = bar * 4 * kBeat;
    const Chord& ch = *prog[bar];
    float hz[3];
    ChordHz(ch, hz);
    const float padGate = 4 * kBeat - 0.1f;
    cache.Play(out, t0, 0.22f, NoteCache::kPad, hz[0] + hz[1] + hz[2], padGate, 0,
               [&](auto& b) { Instruments::Pad(b, 0, hz, 3, padGate, 1.0f, 1100.0f); });
    const float tones[4] = {hz[0], hz[1], hz[2], hz[0] * 2.0f};
    for (int e = 0; e < 8; ++e) {
      const float f = tones[kArp[e]] * 2.0f;
      cache.Play(out, t0 + e * kBeat * 0.5f, 0.08f, NoteCache::kKalimba, f, 0, 0,
                 [&](auto& b) { Instruments::Kalimba(b, 0, f, 1.0f); });
    }
    const float root = Synth::NoteHz(ch.bass);
    auto bass = [&](float at, float f, float gate, float gain) {
      cache.Play(out, t0 + at * kBeat, gain, NoteCache::kBass, f, gate * kBeat, 0,
                 [&](auto& b) { Instruments::Bass(b, 0, f, gate * kBeat, 1.0f); });
    };
    bass(0.0f, root, 1.8f, 0.30f);
    bass(2.5f, root, 0.4f, 0.18f);
    bass(3.0f, root * 1.5f, 0.9f, 0.22f);
    ForEachNote(melody[bar], [&](float beat, float f, float beats) {
      const float gate = beats * kBeat * 0.95f;
      cache.Play(out, t0 + beat * kBeat, 0.22f, NoteCache::kKeys, f, gate, 0,
                 [&](auto& b) { Instruments::Keys(b, 0, f, gate, 1.0f); });
    });
    // Light drums: soft kick on 1 and 3, clap on 4 every other bar, shaker on eighths.
    auto kick = [&](float at, float gain) {
      cache.Play(out, t0 + at * kBeat, gain, NoteCache::kKick, 0, 0, 0,
                 [&](auto& b) { Instruments::Kick(b, 0, 1.0f); });
    };
    kick(0.0f, 0.35f);
    kick(2.0f, 0.28f);
    if (bar % 2 == 1) {
      const unsigned v = static_cast<unsigned>(bar / 2 % 2);
      cache.Play(out, t0 + 3 * kBeat, 0.10f, NoteCache::kClap, 0, 0, v,
                 [&](auto& b) { Instruments::Clap(b, 0, 1.0f, v); });
    }
    for (int e = 0; e < 8; ++e) {
      const unsigned v = static_cast<unsigned>((bar * 8 + e) % 5);
      cache.Play(out, t0 + e * kBeat * 0.5f, e % 2 ? 0.05f : 0.08f, NoteCache::kShaker, 0, 0, v,
                 [&](auto& b) { Instruments::Shaker(b, 0, 1.0f, v); });
    }
  }
  cache.Clear();  // before the reverb, so the two are never in memory at once
  Instruments::LoopReverb(out, 0.35f, 0.72f);
  for (float& s : out) s = Synth::SoftClip(s);
  Synth::Normalize(out, 0.8f);
  return out;
}

std::vector<float> MusicGenerator::AdventureTheme() {
  constexpr float kBpm = 112.0f;
  constexpr float kBeat = 60.0f / kBpm;
  constexpr int kBars = 16;
  std::vector<float> out(Synth::Frames(kBars * 4 * kBeat), 0.0f);

  const Chord Dm{{"D4", "F4", "A4"}, "D2"}, C{{"C4", "E4", "G4"}, "C2"}, Bb{{"Bb3", "D4", "F4"}, "Bb1"},
      Gm{{"G3", "Bb3", "D4"}, "G1"}, A{{"A3", "C#4", "E4"}, "A1"};
  const Chord* prog[kBars] = {&Dm, &C, &Bb, &C, &Dm, &C, &Bb, &C, &Gm, &Dm, &Bb, &A, &Dm, &C, &Bb, &A};
  const char* melody[kBars] = {
      "D5/1.5 E5/.5 F5/1 A5/1", "G5/1.5 F5/.5 E5/2",      "F5/1 D5/1 Bb4/1 D5/1",    "C5/1 E5/1 G5/2",
      "A5/1.5 G5/.5 F5/1 D5/1", "E5/1 G5/1 C6/1 G5/1",    "F5/1.5 E5/.5 D5/1 Bb4/1", "C5/1 E5/1 D5/2",
      "Bb5/2 A5/1 G5/1",        "F5/2 A5/1 D6/1",         "D6/1.5 C6/.5 Bb5/1 F5/1", "E5/1 C#5/1 E5/1 A5/1",
      "D5/1.5 E5/.5 F5/1 A5/1", "G5/1.5 F5/.5 E5/1 C5/1", "D5/1 F5/1 Bb5/1 A5/1",    "A5/2 -/1 C#5/.5 E5/.5",
  };
  // Marimba ostinato in eighths: root, fifth, octave, fifth, third, fifth, octave, fifth.
  constexpr int kOst[8] = {0, 2, 3, 2, 1, 2, 3, 2};
  // Hand-drum pattern on sixteenths: B bass tone, t open tone, s slap.
  constexpr const char* kDrum = "B..tt.s.B.t.s.ts";

  NoteCache cache;
  for (int bar = 0; bar < kBars; ++bar) {
    const float t0 = bar * 4 * kBeat;
    const Chord& ch = *prog[bar];
    float hz[3];
    ChordHz(ch, hz);
    const float padGate = 4 * kBeat - 0.05f;
    cache.Play(out, t0, 0.18f, NoteCache::kPad, hz[0] + hz[1] + hz[2], padGate, 0,
               [&](auto& b) { Instruments::Pad(b, 0, hz, 3, padGate, 1.0f, 900.0f); });
    const float tones[4] = {hz[0], hz[1], hz[2], hz[0] * 2.0f};
    for (int e = 0; e < 8; ++e) {
      const float f = tones[kOst[e]];
      cache.Play(out, t0 + e * kBeat * 0.5f, 0.12f, NoteCache::kMarimba, f, 0, 0,
                 [&](auto& b) { Instruments::Marimba(b, 0, f, 1.0f); });
    }
    // Syncopated bass: the root on 1 and on the and of 2, the fifth on 4.
    const float root = Synth::NoteHz(ch.bass);
    auto bass = [&](float at, float f, float gate, float gain) {
      cache.Play(out, t0 + at * kBeat, gain, NoteCache::kBass, f, gate * kBeat, 0,
                 [&](auto& b) { Instruments::Bass(b, 0, f, gate * kBeat, 1.0f); });
    };
    bass(0.0f, root, 1.2f, 0.36f);
    bass(1.5f, root, 0.8f, 0.28f);
    bass(3.0f, root * 1.5f, 0.8f, 0.28f);
    ForEachNote(melody[bar], [&](float beat, float f, float beats) {
      const float gate = beats * kBeat * 0.92f;
      cache.Play(out, t0 + beat * kBeat, 0.2f, NoteCache::kFlute, f, gate, 0,
                 [&](auto& b) { Instruments::Flute(b, 0, f, gate, 1.0f); });
    });
    for (int s = 0; s < 16; ++s) {
      const float ts = t0 + s * kBeat * 0.25f;
      // A few takes of each stroke, so repeats do not sound machine-identical.
      const unsigned v = static_cast<unsigned>((bar * 16 + s) % 3);
      auto drum = [&](float pitch, float gain, bool slap) {
        cache.Play(out, ts, gain, NoteCache::kDrum, pitch, 0, v,
                   [&](auto& b) { Instruments::HandDrum(b, 0, pitch, 1.0f, slap, v); });
      };
      switch (kDrum[s]) {
        case 'B':
          drum(80.0f, 0.55f, false);
          break;
        case 't':
          drum(210.0f, 0.28f, false);
          break;
        case 's':
          drum(320.0f, 0.26f, true);
          break;
        default:
          break;
      }
      const unsigned sv = static_cast<unsigned>((bar * 16 + s) % 5);
      cache.Play(out, ts, s % 4 == 2 ? 0.09f : 0.05f, NoteCache::kShaker, 0, 0, sv,
                 [&](auto& b) { Instruments::Shaker(b, 0, 1.0f, sv + 1000u); });
    }
    if (bar % 4 == 3) {
      cache.Play(out, t0 + 3.5f * kBeat, 0.12f, NoteCache::kClap, 0, 0, 0,
                 [&](auto& b) { Instruments::Clap(b, 0, 1.0f, 3u); });
    }
  }
  cache.Clear();  // before the reverb, so the two are never in memory at once
  Instruments::LoopReverb(out, 0.3f, 0.7f);
  for (float& s : out) s = Synth::SoftClip(s);
  Synth::Normalize(out, 0.8f);
  return out;
}

}  // namespace engine
