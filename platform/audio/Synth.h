// Synth: the small toolkit the game's sounds are made with: note names, waveforms,
// envelopes and buffer helpers. Everything works on mono float samples at 44.1 kHz.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class Synth {
 public:
  static constexpr int kRate = 44100;
  static constexpr float kTwoPi = 6.28318530718f;

  // "A4" = 440 Hz; sharps as "C#5", flats as "Bb4". Unknown text gives 0.
  static float NoteHz(std::string_view note);
  static float MidiHz(float midi);

  // A phase in cycles kept within [0, 1): cheaper than taking the fraction of t * f.
  struct Phasor {
    float phase = 0.0f;
    float Next(float hz) {
      phase += hz * (1.0f / kRate);
      if (phase >= 1.0f) phase -= static_cast<float>(static_cast<int>(phase));
      return phase;
    }
  };

  // e^x, within about 1e-4 relative, for envelopes and glides (x below 80).
  static float FastExp(float x);
  // ln x for x > 0, within about 1e-4.
  static float FastLog(float x);
  // From a to b (both above 0) along an exponential curve; u is clamped to [0, 1].
  static float Glide(float a, float b, float u) {
    u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    return a * FastExp(u * FastLog(b / a));
  }
  // sin(2 pi p) for p in [0, 1): a parabola with one refinement step, within 0.1% of
  // sin and several times faster, which matters for the minute of music made at start.
  static float SineUnit(float p) {
    float x = 1.0f - 2.0f * p;  // sin(2 pi p) = sin(pi x) for x in (-1, 1]
    const float y = 4.0f * x * (1.0f - (x < 0 ? -x : x));
    return 0.225f * (y * (y < 0 ? -y : y) - y) + y;
  }
  static float SawUnit(float p) { return 2.0f * p - 1.0f; }
  static float SquareUnit(float p, float duty = 0.5f) { return p < duty ? 1.0f : -1.0f; }

  // The fractional part, inline (std::floor is a library call on plain x86-64).
  static float Fraction(double phase) {
    double whole = static_cast<double>(static_cast<long long>(phase));
    if (whole > phase) whole -= 1.0;
    return static_cast<float>(phase - whole);
  }
  // Waveforms of a phase in cycles (any real number).
  static float Sine(double phase) { return SineUnit(Fraction(phase)); }
  static float Triangle(double phase) {
    const float p = Fraction(phase);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
  }
  static float Saw(double phase) { return SawUnit(Fraction(phase)); }
  static float Square(double phase, float duty = 0.5f) { return SquareUnit(Fraction(phase), duty); }

  // Attack-decay-sustain-release for a note held `gate` seconds; `t` past the gate is
  // in the release.
  static float Adsr(float t, float gate, float attack, float decay, float sustain, float release) {
    if (t < 0.0f) return 0.0f;
    const float u = t < gate ? t : gate;
    float level;
    if (u < attack) {
      level = u / attack;
    } else if (u - attack < decay) {
      level = 1.0f - (1.0f - sustain) * ((u - attack) / decay);
    } else {
      level = sustain;
    }
    if (t < gate) return level;
    const float r = t - gate;
    return r >= release ? 0.0f : level * (1.0f - r / release);
  }
  // A quick rise then an exponential fall with time constant `tau`.
  static float Percussive(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return FastExp(-(t - attack) / tau);
  }

  static size_t Frames(float seconds) { return static_cast<size_t>(seconds * kRate + 0.5f); }
  static std::vector<float> Silence(float seconds) { return std::vector<float>(Frames(seconds), 0.0f); }
  // Adds v at frame i; with wrap the index runs round the buffer (seamless loops).
  static void Add(std::vector<float>& buf, size_t i, float v, bool wrap) {
    if (i < buf.size()) {
      buf[i] += v;
    } else if (wrap && !buf.empty()) {
      buf[i % buf.size()] += v;
    }
  }
  // Scales so the largest sample is `peak`.
  static void Normalize(std::vector<float>& buf, float peak);
  // Short fades at both ends so a one-shot starts and stops without a click.
  static void FadeEdges(std::vector<float>& buf, float inSeconds, float outSeconds);
  // A soft saturation that keeps quiet parts linear.
  static float SoftClip(float x);
};

}  // namespace engine
