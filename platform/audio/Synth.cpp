/*
 * Implements the note-name parser, the fast exponential and logarithm, and the buffer finishing
 * steps. NoteHz reduces a name to a semitone number and leaves the frequency to MidiHz. FastExp
 * and FastLog work directly on the bits of a 32-bit IEEE float.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

float Synth::MidiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

float Synth::NoteHz(std::string_view note) {
  if (note.empty()) return 0.0f;
  static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = note[0];
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semis = kSemis[letter - 'A'];
  size_t i = 1;
  if (i < note.size() && note[i] == '#') {
    ++semis;
    ++i;
  } else if (i < note.size() && note[i] == 'b') {
    --semis;
    ++i;
  }
  if (i >= note.size() || note[i] < '0' || note[i] > '9') return 0.0f;
  // Octaves are a single digit. "Bb3" gives 11 - 1 = 10 semitones, then (3 + 1) * 12 + 10 = 58,
  // about 233 Hz.
  const int octave = note[i] - '0';
  return MidiHz(static_cast<float>((octave + 1) * 12 + semis));
}

float Synth::FastExp(float x) {
  if (!(x > -80.0f)) return 0.0f;  // also NaN
  if (x > 80.0f) x = 80.0f;
  // 2^(x log2 e): integer part into the exponent bits, fraction by a cubic.
  const float y = x * 1.44269504f;
  int i = static_cast<int>(y);
  // The cast truncates toward zero, so negatives need a step down to keep f in [0, 1): -1.5
  // becomes -2 with f = 0.5.
  if (y < static_cast<float>(i)) --i;
  const float f = y - static_cast<float>(i);
  const float poly = 1.0f + f * (0.6960656f + f * (0.2244002f + f * 0.0794939f));
  // The clamp keeps the biased exponent within 1 to 254, so the bits form a normal, finite float.
  const uint32_t bits = static_cast<uint32_t>(std::clamp(i, -126, 127) + 127) << 23;
  float scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return poly * scale;
}

float Synth::FastLog(float x) {
  if (!(x > 0.0f)) return -80.0f;
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int e = static_cast<int>((bits >> 23) & 0xff) - 127;
  bits = (bits & 0x007fffffu) | 0x3f800000u;  // mantissa in [1, 2)
  float m;
  std::memcpy(&m, &bits, sizeof m);
  // ln m on [1, 2) through t = (m - 1) / (m + 1): ln m = 2 (t + t^3/3 + t^5/5 + t^7/7).
  const float t = (m - 1.0f) / (m + 1.0f);
  const float t2 = t * t;
  const float lnm = 2.0f * t * (1.0f + t2 * (0.33333333f + t2 * (0.2f + t2 * 0.14285714f)));
  return lnm + static_cast<float>(e) * 0.69314718f;
}

void Synth::Normalize(std::vector<float>& buf, float peak) {
  float m = 0.0f;
  for (float s : buf) m = std::max(m, std::fabs(s));
  // A practically silent buffer is left alone, avoiding a division by zero.
  if (m < 1e-9f) return;
  const float k = peak / m;
  for (float& s : buf) s *= k;
}

void Synth::FadeEdges(std::vector<float>& buf, float inSeconds, float outSeconds) {
  const size_t in = std::min(buf.size(), Frames(inSeconds));
  const size_t out = std::min(buf.size(), Frames(outSeconds));
  for (size_t i = 0; i < in; ++i) buf[i] *= static_cast<float>(i) / static_cast<float>(in);
  // Counts back from the end, so the very last sample becomes 0.
  for (size_t i = 0; i < out; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

float Synth::SoftClip(float x) {
  const float a = std::fabs(x);
  if (a < 0.6f) return x;
  // Meets the straight part at 0.6 with the same slope, then flattens toward 1: an input of 1.0
  // gives about 0.905.
  const float y = 0.6f + 0.4f * std::tanh((a - 0.6f) / 0.4f);
  return x < 0 ? -y : y;
}

}  // namespace engine
