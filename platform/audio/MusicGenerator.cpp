/*
 * Composes two loops by filling a MusicScore one bar at a time. For each bar it looks up a chord,
 * turns its note names into frequencies, and schedules pad, arpeggio or ostinato, bass, melody and
 * percussion with Play. Times are counted in beats within the bar and become seconds through kBeat
 * and the bar's start t0. No audio is made while composing: the score only collects events, and
 * the theme functions render them afterwards. The Pad, Tone and Noise helpers fill in just the
 * fields that Play compares and the voice needs.
 */
#include "platform/audio/MusicGenerator.h"

#include <string>
#include <string_view>

#include "platform/audio/Synth.h"

namespace engine {

namespace {

// One melody bar is written as "E5/1.5 D5/.5 C5/2" (note/beats; "-" is a rest).
template <class F>
void ForEachNote(std::string_view line, F&& f) {
  // Running position in beats from the start of the line. "E5/1.5 D5/.5 C5/2" calls f at beats 0,
  // 1.5 and 2; a rest moves the position on without a call, and a token with no slash lasts one
  // beat.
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
      // std::stof accepts ".5" but throws on text that does not start with a number, so each
      // length must be numeric.
      beats = std::stof(text);
    }
    if (note != "-") f(beat, Synth::NoteHz(note), beats);
    beat += beats;
    i = end;
  }
}

// notes[0] is the lowest pad note and not necessarily the root: the menu's F is C4 F4 A4. The bass
// line therefore takes its root from `bass`.
struct Chord {
  const char* notes[3];
  const char* bass;
};

void ChordHz(const Chord& c, float out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = Synth::NoteHz(c.notes[k]);
}

MusicScore::Note Pad(const float hz[3], float gate, float brightness) {
  MusicScore::Note n;
  n.voice = MusicScore::kPad;
  // Play compares freq but not chord, so the sum is what keeps pads on different chords apart: C4
  // E4 G4 gives about 983 Hz, B3 D4 G4 about 933 Hz.
  n.freq = hz[0] + hz[1] + hz[2];
  n.gate = gate;
  for (int k = 0; k < 3; ++k) n.chord[k] = hz[k];
  n.brightness = brightness;
  return n;
}

MusicScore::Note Tone(MusicScore::Voice voice, float freq, float gate) {
  MusicScore::Note n;
  n.voice = voice;
  n.freq = freq;
  n.gate = gate;
  return n;
}

// A noise voice: `variant` tells its takes apart, `seed` makes the take.
MusicScore::Note Noise(MusicScore::Voice voice, unsigned variant, unsigned seed) {
  // Play compares variant but not seed, so within a voice each variant must keep to one seed;
  // otherwise the first seed used is heard for all of them.
  MusicScore::Note n;
  n.voice = voice;
  n.variant = variant;
  n.seed = seed;
  return n;
}

// Each loop's largest sample after the soft clip (MusicScore::MeasureLoudest), so the
// loop played in pieces is levelled from its first sample.
constexpr float kMenuLoudest = 0x1.aebdf8p-1f;
// Tied to the exact notes, gains and room settings of AdventureScore: change any of them and this
// must be measured again, because scale() divides the level by it (0.8 / 0.91, about 0.88).
constexpr float kAdventureLoudest = 0x1.d1e452p-1f;

}  // namespace

MusicScore MusicGenerator::MenuScore() {
  constexpr float kBpm = 96.0f;
  constexpr float kBeat = 60.0f / kBpm;
  constexpr int kBars = 12;
  // 12 bars of 4 beats at 0.625 s make exactly 30 s, so the wrap falls on a bar line.
  MusicScore score(kBars * 4 * kBeat, 0.35f, 0.72f, 0.8f, kMenuLoudest);
  using M = MusicScore;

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

  for (int bar = 0; bar < kBars; ++bar) {
    const float t0 = bar * 4 * kBeat;
    const Chord& ch = *prog[bar];
    float hz[3];
    ChordHz(ch, hz);
    // Let go 0.1 s before the bar ends: 4 * 0.625 - 0.1 = 2.4 s. The gate is the same in every
    // bar, so a chord that returns reuses its rendered pad.
    const float padGate = 4 * kBeat - 0.1f;
    score.Play(t0, 0.22f, Pad(hz, padGate, 1100.0f));
    const float tones[4] = {hz[0], hz[1], hz[2], hz[0] * 2.0f};
    for (int e = 0; e < 8; ++e) {
      // Doubling lifts the arpeggio an octave above the pad: over C it runs C5 E5 G5 C6 G5 E5 G5
      // E5.
      const float f = tones[kArp[e]] * 2.0f;
      score.Play(t0 + e * kBeat * 0.5f, 0.08f, Tone(M::kKalimba, f, 0));
    }
    const float root = Synth::NoteHz(ch.bass);
    // Both `at` and `gate` are in beats, so a gate of 1.8 lasts 1.125 s here.
    auto bass = [&](float at, float f, float gate, float gain) {
      score.Play(t0 + at * kBeat, gain, Tone(M::kBass, f, gate * kBeat));
    };
    bass(0.0f, root, 1.8f, 0.30f);
    bass(2.5f, root, 0.4f, 0.18f);
    // A ratio of 1.5 is a pure fifth above the root: C2 at 65.4 Hz gives 98.1 Hz.
    bass(3.0f, root * 1.5f, 0.9f, 0.22f);
    ForEachNote(melody[bar], [&](float beat, float f, float beats) {
      // Holding 95% of the written length leaves a small gap before the next note: 1.5 beats are
      // 0.94 s, held for 0.89 s.
      const float gate = beats * kBeat * 0.95f;
      score.Play(t0 + beat * kBeat, 0.22f, Tone(M::kKeys, f, gate));
    });
    // Light drums: soft kick on 1 and 3, clap on 4 every other bar, shaker on eighths.
    auto kick = [&](float at, float gain) { score.Play(t0 + at * kBeat, gain, Tone(M::kKick, 0, 0)); };
    kick(0.0f, 0.35f);
    kick(2.0f, 0.28f);
    if (bar % 2 == 1) {
      // Claps fall on odd bars, so halving the bar first makes the takes alternate: bars 1, 3, 5,
      // 7 give 0, 1, 0, 1.
      const unsigned v = static_cast<unsigned>(bar / 2 % 2);
      score.Play(t0 + 3 * kBeat, 0.10f, Noise(M::kClap, v, v));
    }
    for (int e = 0; e < 8; ++e) {
      // Five takes against eight strokes a bar shift the cycle: bar 0 starts on take 0, bar 1 on
      // take 3.
      const unsigned v = static_cast<unsigned>((bar * 8 + e) % 5);
      score.Play(t0 + e * kBeat * 0.5f, e % 2 ? 0.05f : 0.08f, Noise(M::kShaker, v, v));
    }
  }
  return score;
}

MusicScore MusicGenerator::AdventureScore() {
  constexpr float kBpm = 112.0f;
  constexpr float kBeat = 60.0f / kBpm;
  constexpr int kBars = 16;
  // 16 bars of 4 beats at about 0.536 s make about 34.3 s.
  MusicScore score(kBars * 4 * kBeat, 0.3f, 0.7f, 0.8f, kAdventureLoudest);
  using M = MusicScore;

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

  for (int bar = 0; bar < kBars; ++bar) {
    const float t0 = bar * 4 * kBeat;
    const Chord& ch = *prog[bar];
    float hz[3];
    ChordHz(ch, hz);
    const float padGate = 4 * kBeat - 0.05f;
    score.Play(t0, 0.18f, Pad(hz, padGate, 900.0f));
    const float tones[4] = {hz[0], hz[1], hz[2], hz[0] * 2.0f};
    for (int e = 0; e < 8; ++e) {
      // Each chord here is spelled from its root, so the indices match root, third, fifth and
      // octave: Dm plays D4 A4 D5 A4 F4 A4 D5 A4.
      const float f = tones[kOst[e]];
      score.Play(t0 + e * kBeat * 0.5f, 0.12f, Tone(M::kMarimba, f, 0));
    }
    // Syncopated bass: the root on 1 and on the and of 2, the fifth on 4.
    const float root = Synth::NoteHz(ch.bass);
    auto bass = [&](float at, float f, float gate, float gain) {
      score.Play(t0 + at * kBeat, gain, Tone(M::kBass, f, gate * kBeat));
    };
    bass(0.0f, root, 1.2f, 0.36f);
    bass(1.5f, root, 0.8f, 0.28f);
    bass(3.0f, root * 1.5f, 0.8f, 0.28f);
    ForEachNote(melody[bar], [&](float beat, float f, float beats) {
      const float gate = beats * kBeat * 0.92f;
      score.Play(t0 + beat * kBeat, 0.2f, Tone(M::kFlute, f, gate));
    });
    for (int s = 0; s < 16; ++s) {
      const float ts = t0 + s * kBeat * 0.25f;
      // A few takes of each stroke, so repeats do not sound machine-identical.
      const unsigned v = static_cast<unsigned>((bar * 16 + s) % 3);
      // Play ignores slap when it looks for notes alike, so pitch has to separate the strokes: 320
      // Hz must stay the slap's alone.
      auto drum = [&](float pitch, float gain, bool slap) {
        MusicScore::Note n = Noise(M::kDrum, v, v);
        n.freq = pitch;
        n.slap = slap;
        score.Play(ts, gain, n);
      };
      // One character per sixteenth, so the pattern must hold 16; a dot falls to the default and
      // plays nothing. The B strokes at 0 and 8 land on beats 1 and 3.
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
      // The accent falls on the third sixteenth of each beat, halfway through it. The offset of
      // 1000 keeps the shaker's seeds clear of the drum's 0 to 2.
      score.Play(ts, s % 4 == 2 ? 0.09f : 0.05f, Noise(M::kShaker, sv, sv + 1000u));
    }
    // Closes each four-bar phrase (bars 3, 7, 11 and 15) with a clap half a beat before the next
    // bar.
    if (bar % 4 == 3) {
      score.Play(t0 + 3.5f * kBeat, 0.12f, Noise(M::kClap, 0, 3u));
    }
  }
  return score;
}

std::vector<float> MusicGenerator::MenuTheme() { return MenuScore().RenderLoop(); }

std::vector<float> MusicGenerator::AdventureTheme() { return AdventureScore().RenderLoop(); }

}  // namespace engine
