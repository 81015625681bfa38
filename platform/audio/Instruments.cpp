/*
 * Plays notes by adding them straight into the caller's loop buffer, so notes overlap simply by
 * being called in turn. A voice turns its start into a frame, then mixes oscillators, filtered
 * noise and envelopes sample by sample, and passes each result to Synth::Add, asking it to wrap at
 * the end. Oscillators, filters and decays are local to the call, so no note affects another.
 * LoopReverb works on whatever the buffer already holds, so it belongs after the notes that should
 * echo.
 */
#include "platform/audio/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/RoomReverb.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthFilter.h"
#include "platform/audio/SynthNoise.h"

namespace engine {

namespace {
constexpr float kRate = static_cast<float>(Synth::kRate);

// Rounds to the nearest frame, so 10.6 becomes 11, and plays a negative start at 0, since casting
// a negative value to size_t would be undefined.
size_t StartFrame(float start) { return static_cast<size_t>(std::max(0.0f, start) * kRate + 0.5f); }

// An exponential fall from 1 with time constant tau, one multiply a sample.
struct Decay {
  float value = 1.0f;
  float k;
  // After tau seconds the product of all the steps is 1/e, about 0.37. The floor on tau avoids
  // dividing by zero.
  explicit Decay(float tau) : k(Synth::FastExp(-1.0f / (std::max(tau, 1e-5f) * kRate))) {}
  float Next() {
    // Returns the value before the multiply, so the first sample is exactly 1. Call it once a
    // sample, or the time constant is wrong.
    const float v = value;
    value *= k;
    return v;
  }
};

// A short linear attack in front of a decay.
struct Strike {
  Decay decay;
  // At least one frame, so a note starts from zero even with a tiny attack.
  size_t attack;
  Strike(float attackSeconds, float tau)
      : decay(tau), attack(std::max<size_t>(1, Synth::Frames(attackSeconds))) {}
  float At(size_t i) {
    // The decay is not stepped during the attack, so it takes over at exactly 1. With an attack of
    // 4 frames: 0, 0.25, 0.5, 0.75, then 1 and falling. i must rise by one a call.
    return i < attack ? static_cast<float>(i) / static_cast<float>(attack) : decay.Next();
  }
};
}  // namespace

void Instruments::Pad(Buffer& out, float start, const float* freqs, int count, float gate, float gain,
                      float brightness) {
  const float release = 0.8f;
  const size_t n = Synth::Frames(gate + release);
  const size_t s0 = StartFrame(start);
  SynthFilter lp(brightness, 0.6f);
  constexpr int kMax = 4;
  // Notes past the fourth are dropped, as the arrays hold no more.
  count = std::min(count, kMax);
  Synth::Phasor osc[kMax][2];
  float inc[kMax][2];
  for (int k = 0; k < count; ++k) {
    // Different starting phases keep the notes' saws from all jumping at the same moment.
    osc[k][0].phase = 0.31f * static_cast<float>(k);
    osc[k][1].phase = 0.57f * static_cast<float>(k);
    // Each note is a pair, slightly flat and slightly sharp, that beats slowly: at 200 Hz the two
    // are 199.4 and 200.8 Hz, 1.4 beats a second.
    inc[k][0] = freqs[k] * 0.997f;
    inc[k][1] = freqs[k] * 1.004f;
  }
  // Shared over two saws a note, so a chord of three gets gain / 6 each and is no louder for
  // having more notes. The max avoids dividing by zero for an empty chord.
  const float per = gain / static_cast<float>(std::max(count, 1) * 2);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0.0f;
    for (int k = 0; k < count; ++k) {
      v += Synth::SawUnit(osc[k][0].Next(inc[k][0])) + Synth::SawUnit(osc[k][1].Next(inc[k][1]));
    }
    const float env = Synth::Adsr(t, gate, 0.35f, 0.4f, 0.8f, release);
    Synth::Add(out, s0 + i, lp.Low(v * per) * env, true);
  }
}

void Instruments::Kalimba(Buffer& out, float start, float freq, float gain) {
  const size_t n = Synth::Frames(0.9f);
  const size_t s0 = StartFrame(start);
  Synth::Phasor p1, p2, p3;
  // The 5.4 partial fades about nine times faster than the body, which makes the pluck. The body
  // is down to about 4 % when the note is cut at 0.9 s.
  Strike body(0.002f, 0.28f), tine(0.001f, 0.03f), oct(0.002f, 0.12f);
  for (size_t i = 0; i < n; ++i) {
    const float s = Synth::SineUnit(p1.Next(freq)) * body.At(i) +
                    0.35f * Synth::SineUnit(p2.Next(freq * 5.4f)) * tine.At(i) +
                    0.25f * Synth::SineUnit(p3.Next(freq * 2.0f)) * oct.At(i);
    Synth::Add(out, s0 + i, s * gain, true);
  }
}

void Instruments::Marimba(Buffer& out, float start, float freq, float gain) {
  const size_t n = Synth::Frames(0.8f);
  const size_t s0 = StartFrame(start);
  Synth::Phasor p1, p2;
  Strike body(0.003f, 0.22f), over(0.001f, 0.025f);
  for (size_t i = 0; i < n; ++i) {
    // The knock is two octaves above the note and gone almost at once.
    const float s = Synth::SineUnit(p1.Next(freq)) * body.At(i) +
                    0.4f * Synth::SineUnit(p2.Next(freq * 4.0f)) * over.At(i);
    Synth::Add(out, s0 + i, s * gain, true);
  }
}

void Instruments::Keys(Buffer& out, float start, float freq, float gate, float gain) {
  const float release = 0.5f;
  const size_t n = Synth::Frames(gate + release);
  const size_t s0 = StartFrame(start);
  Synth::Phasor mod, car;
  Decay index(0.25f), bite(0.08f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The modulation depth falls from 2 towards 0.4, so the note starts bright and mellows. 0.159
    // is about 1 / (2 * pi), turning radians into the cycles that the phase is counted in.
    const float m = Synth::SineUnit(mod.Next(freq)) * (0.4f + 1.6f * index.Next()) * 0.159f;
    float p = car.Next(freq) + m;
    // The modulation can push p below zero, so floor is needed where a cast would not do: -0.2 has
    // to become 0.8.
    p -= std::floor(p);
    const float env = Synth::Adsr(t, gate, 0.004f, 0.9f, 0.35f, release) * (0.7f + 0.3f * bite.Next());
    Synth::Add(out, s0 + i, Synth::SineUnit(p) * env * gain, true);
  }
}

void Instruments::Flute(Buffer& out, float start, float freq, float gate, float gain) {
  const float release = 0.15f;
  const size_t n = Synth::Frames(gate + release);
  const size_t s0 = StartFrame(start);
  // The seed comes from pitch and start, so a note renders the same every time while notes
  // elsewhere get different breath.
  SynthNoise noise(static_cast<unsigned>(freq * 131.0f) + static_cast<unsigned>(s0));
  SynthFilter breath(freq * 2.0f, 2.0f);
  Synth::Phasor vib, tone;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // No vibrato for 0.25 s, then it deepens to 0.6 % of the pitch by 0.65 s.
    const float vibDepth = std::clamp((t - 0.25f) / 0.4f, 0.0f, 1.0f) * 0.006f;
    const float p = tone.Next(freq * (1.0f + vibDepth * Synth::SineUnit(vib.Next(5.2f))));
    float p2 = 2.0f * p, p3 = 3.0f * p;
    // Wraps the harmonics' phases into one cycle: p = 0.7 gives 1.4, then 0.4. Truncating is
    // enough because p is not negative here.
    p2 -= static_cast<float>(static_cast<int>(p2));
    p3 -= static_cast<float>(static_cast<int>(p3));
    const float s = Synth::SineUnit(p) + 0.22f * Synth::SineUnit(p2) + 0.06f * Synth::SineUnit(p3);
    const float air = breath.Band(noise.White()) * 0.3f;
    const float env = Synth::Adsr(t, gate, 0.07f, 0.2f, 0.85f, release);
    Synth::Add(out, s0 + i, (s + air) * env * gain, true);
  }
}

void Instruments::Bass(Buffer& out, float start, float freq, float gate, float gain) {
  const float release = 0.12f;
  const size_t n = Synth::Frames(gate + release);
  const size_t s0 = StartFrame(start);
  SynthFilter lp(freq * 4.0f, 0.8f);
  Synth::Phasor osc;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float p = osc.Next(freq);
    // Sine and saw share one phase, so they never drift apart, and the cutoff follows the note,
    // which keeps the tone alike from low to high.
    const float s = Synth::SineUnit(p) + 0.3f * lp.Low(Synth::SawUnit(p));
    const float env = Synth::Adsr(t, gate, 0.005f, 0.3f, 0.6f, release);
    Synth::Add(out, s0 + i, s * env * gain, true);
  }
}

void Instruments::Kick(Buffer& out, float start, float gain) {
  const size_t n = Synth::Frames(0.35f);
  const size_t s0 = StartFrame(start);
  Synth::Phasor osc;
  Decay sweep(0.03f);
  Strike amp(0.001f, 0.12f);
  for (size_t i = 0; i < n; ++i) {
    // The pitch drops from 130 Hz towards 45 Hz; after 0.03 s it is near 76 Hz.
    const float s = Synth::SineUnit(osc.Next(45.0f + 85.0f * sweep.Next())) * amp.At(i);
    Synth::Add(out, s0 + i, s * gain, true);
  }
}

void Instruments::HandDrum(Buffer& out, float start, float pitch, float gain, bool slap, unsigned seed) {
  const size_t n = Synth::Frames(slap ? 0.2f : 0.45f);
  const size_t s0 = StartFrame(start);
  SynthNoise noise(seed * 7919u + 17u);
  SynthFilter skin(slap ? 2600.0f : 900.0f, slap ? 1.2f : 0.9f);
  Synth::Phasor osc;
  Decay bend(0.02f);
  // A slap shortens the tone and lengthens the noise; an open hit does the reverse.
  Strike tone(0.001f, slap ? 0.05f : 0.16f), hit(0.0005f, slap ? 0.035f : 0.012f);
  const float toneGain = slap ? 0.5f : 1.0f, hitGain = slap ? 1.6f : 0.6f;
  for (size_t i = 0; i < n; ++i) {
    // The pitch starts 25 % sharp and settles quickly, like a skin relaxing after the blow.
    const float s = Synth::SineUnit(osc.Next(pitch * (1.0f + 0.25f * bend.Next()))) * tone.At(i) * toneGain +
                    skin.Band(noise.White()) * hit.At(i) * hitGain;
    Synth::Add(out, s0 + i, s * gain, true);
  }
}

void Instruments::Shaker(Buffer& out, float start, float gain, unsigned seed) {
  const size_t n = Synth::Frames(0.09f);
  const size_t s0 = StartFrame(start);
  SynthNoise noise(seed * 104729u + 3u);
  SynthFilter hp(6500.0f, 0.7f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = Synth::Adsr(t, 0.02f, 0.012f, 0.01f, 0.6f, 0.05f);
    Synth::Add(out, s0 + i, hp.High(noise.White()) * env * gain, true);
  }
}

void Instruments::Clap(Buffer& out, float start, float gain, unsigned seed) {
  const size_t n = Synth::Frames(0.25f);
  const size_t s0 = StartFrame(start);
  SynthNoise noise(seed * 15485863u + 11u);
  SynthFilter bp(1500.0f, 1.1f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Three quick claps blur into one.
    float env = 0.0f;
    // The strongest clap wins instead of being summed, so overlaps do not build up in level.
    for (float off : {0.0f, 0.011f, 0.023f}) env = std::max(env, Synth::Percussive(t - off, 0.001f, 0.01f));
    // A longer, softer tail follows the third clap.
    env = std::max(env, 0.6f * Synth::Percussive(t - 0.03f, 0.001f, 0.07f));
    Synth::Add(out, s0 + i, bp.Band(noise.White()) * env * gain, true);
  }
}

void Instruments::LoopReverb(Buffer& buf, float wet, float feedback) {
  if (buf.empty()) return;
  const size_t n = buf.size();
  // The loop's last seconds go in front of it, so the echoes of its end ring into its
  // start and the loop stays seamless.
  const size_t warm = std::min(n, static_cast<size_t>(Synth::kRate) * 3);

  // Run sample by sample in place: sample i is read (as input) before its echo is added
  // to it, so no copy of the loop is needed.
  RoomReverb room(feedback);
  // The first warm steps only feed the room and write nothing. For a 10 s loop they read from 7 s
  // to the end; a loop under 3 s is fed through once whole.
  for (size_t i = 0; i < warm + n; ++i) {
    const float tail = room.Process(i < warm ? buf[n - warm + i] : buf[i - warm]);
    if (i >= warm) buf[i - warm] += wet * tail;
  }
}

}  // namespace engine
