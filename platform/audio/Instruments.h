// Instruments: the voices the game's music is played on. Each call adds one note into
// a loop buffer, running round its end so a loop's last notes ring on into its start.
// Times are in seconds from the start of the buffer.
#pragma once

#include <vector>

namespace engine {

class Instruments {
 public:
  using Buffer = std::vector<float>;

  // Warm sustained chord: detuned saws through a soft low pass.
  static void Pad(Buffer& out, float start, const float* freqs, int count, float gate, float gain,
                  float brightness = 1200.0f);
  // Thumb-piano pluck: bright attack, quick metallic decay.
  static void Kalimba(Buffer& out, float start, float freq, float gain);
  // Wooden bar: round tone with a short knock.
  static void Marimba(Buffer& out, float start, float freq, float gain);
  // Electric-piano-like tone (two-operator FM), for chords and melodies.
  static void Keys(Buffer& out, float start, float freq, float gate, float gain);
  // Breathy wooden flute with delayed vibrato.
  static void Flute(Buffer& out, float start, float freq, float gate, float gain);
  // Round plucked bass.
  static void Bass(Buffer& out, float start, float freq, float gate, float gain);
  // Drums.
  static void Kick(Buffer& out, float start, float gain);
  static void HandDrum(Buffer& out, float start, float pitch, float gain, bool slap, unsigned seed);
  static void Shaker(Buffer& out, float start, float gain, unsigned seed);
  static void Clap(Buffer& out, float start, float gain, unsigned seed);

  // A small room: a few damped echoes, run round the loop so the tail wraps.
  static void LoopReverb(Buffer& buf, float wet, float feedback);
};

}  // namespace engine
