/*
 * Renders every effect from a formula of time. A method sets up its noise, filters and oscillators
 * as locals, captures them by reference in a lambda that gives the sample at time t, and hands the
 * lambda to Make, which fills the clip and then levels and fades it. Those locals change from
 * sample to sample, so a lambda has to run once a frame, in order. They are built afresh on every
 * call and each noise source starts from a constant seed, so nothing carries over from one effect
 * to another.
 */
#include "platform/audio/EffectGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthFilter.h"
#include "platform/audio/SynthNoise.h"

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(Synth::kRate);

// Renders `seconds` of f(t) then tidies the clip.
template <class F>
EffectGenerator::Samples Make(float seconds, F&& f, float peak = 0.9f) {
  EffectGenerator::Samples out(Synth::Frames(seconds));
  // Frames go strictly forwards, once each: f steps oscillators, filters and noise as it is
  // called, so skipping, repeating or splitting the range would change the sound.
  for (size_t i = 0; i < out.size(); ++i) out[i] = f(static_cast<float>(i) / kRate);
  // Gains inside f only balance its layers against each other, since the loudness is set here. The
  // peak is taken before the fades, so one that falls inside a faded edge ends up lower than
  // asked.
  Synth::Normalize(out, peak);
  Synth::FadeEdges(out, 0.002f, 0.015f);
  return out;
}

// A phase accumulator for tones whose frequency moves.
struct Osc {
  // Counted in cycles and never wrapped, so the whole part keeps growing. A float near 1000 would
  // resolve only about 0.00006 of a cycle; the double keeps the fraction fine.
  double phase = 0.0;
  double Step(float hz) {
    // Summing small steps keeps the wave continuous while hz moves. Multiplying a moving frequency
    // by t would rescale all the cycles already played and bend the pitch wrongly.
    phase += static_cast<double>(hz) / kRate;
    return phase;
  }
};

float Bell(float t, float f) {
  // Lets a caller delay a bell just by subtracting its start time from t.
  if (t < 0.0f) return 0.0f;
  // The partials at 2.76 and 5.4 times f are not whole multiples, which gives the metallic ring,
  // and they decay faster than the fundamental, so the strike is bright and the tail nearly a pure
  // tone.
  return Synth::Sine(f * t) * Synth::Percussive(t, 0.002f, 0.35f) +
         0.3f * Synth::Sine(2.76f * f * t) * Synth::Percussive(t, 0.001f, 0.12f) +
         0.12f * Synth::Sine(5.4f * f * t) * Synth::Percussive(t, 0.001f, 0.05f);
}

// A brass-like note: a saw whose brightness follows its envelope.
struct Brass {
  // Filter and phase belong to one note, so notes that overlap need a Brass each.
  SynthFilter lp;
  Osc osc;
  float Sample(float t, float f, float gate, float vibrato = 0.0f) {
    // Outside its time the note returns before touching the oscillator or filter, so it starts
    // from a fresh state however late it comes. The 0.3 s after the gate covers the 0.25 s release
    // with a little to spare.
    if (t < 0.0f || t > gate + 0.3f) return 0.0f;
    const float env = Synth::Adsr(t, gate, 0.03f, 0.15f, 0.75f, 0.25f);
    // The cutoff runs from 400 Hz at silence to 3600 Hz at full level; at the 0.75 sustain it is
    // 2800 Hz. It has to be set before Low filters this sample.
    lp.Set(400.0f + 3200.0f * env, 0.9f);
    // Vibrato deepens over the first 0.3 s, so the attack is in tune and short notes hardly waver.
    const float vib = 1.0f + vibrato * Synth::Sine(5.5 * t) * std::clamp(t / 0.3f, 0.0f, 1.0f);
    const float s = Synth::Saw(osc.Step(f * vib)) + 0.5f * Synth::Square(osc.phase * 0.5);
    return lp.Low(s) * env;
  }
};

}  // namespace

EffectGenerator::Samples EffectGenerator::ButtonClick() {
  SynthNoise noise(11);
  SynthFilter lp(4000.0f, 0.7f);
  return Make(0.08f, [&](float t) {
    const float tick = lp.Low(noise.White()) * Synth::Percussive(t, 0.0003f, 0.002f);
    // The pitch is constant, so f * t is already the right phase and no Osc is needed.
    const float body = Synth::Sine(1500.0f * t) * Synth::Percussive(t, 0.0008f, 0.012f);
    const float ping = 0.3f * Synth::Sine(2400.0f * t) * Synth::Percussive(t, 0.0005f, 0.006f);
    return tick * 0.6f + body + ping;
  });
}

EffectGenerator::Samples EffectGenerator::Checkpoint() {
  const float e6 = Synth::NoteHz("E6"), b6 = Synth::NoteHz("B6");
  // The second bell is silent until 0.12 s, then rings over the tail of the first.
  return Make(1.0f, [&](float t) { return Bell(t, e6) + 0.9f * Bell(t - 0.12f, b6); });
}

EffectGenerator::Samples EffectGenerator::Coin() {
  const float b5 = Synth::NoteHz("B5"), e6 = Synth::NoteHz("E6");
  SynthFilter lp(5000.0f, 0.7f);
  return Make(0.5f, [&](float t) {
    float s;
    if (t < 0.07f) {
      s = Synth::Square(b5 * t) * 0.8f;
    } else {
      // The envelope restarts at the switch by using t - 0.07, so the second note is struck anew,
      // while the first is held flat at 0.8.
      s = Synth::Square(e6 * t) * Synth::Percussive(t - 0.07f, 0.001f, 0.13f);
    }
    // One filter runs across both notes, which rounds off the jump in the wave where they meet.
    return lp.Low(s);
  });
}

EffectGenerator::Samples EffectGenerator::WinJingle() {
  struct Note {
    const char* name;
    float at, gate;
  };
  // The rising arpeggio, then the chord under its top note.
  const Note notes[] = {{"C5", 0.0f, 0.13f}, {"E5", 0.15f, 0.13f}, {"G5", 0.30f, 0.13f}, {"C6", 0.45f, 1.1f},
                        {"C4", 0.45f, 1.1f}, {"E4", 0.45f, 1.1f},  {"G4", 0.45f, 1.1f}};
  // One voice per note, since the chord and the top note sound together. The 7 here, in hz and in
  // the loop must match the length of notes.
  Brass voices[7];
  float hz[7];
  for (int i = 0; i < 7; ++i) hz[i] = Synth::NoteHz(notes[i].name);
  const float sparkle1 = Synth::NoteHz("G6"), sparkle2 = Synth::NoteHz("C7");
  return Make(2.4f, [&](float t) {
    float s = 0.0f;
    for (int i = 0; i < 7; ++i) {
      // The first four entries are the melody, at full gain with vibrato; the rest are the chord,
      // at half gain and steady. The order of the table therefore matters.
      const float gain = i < 4 ? 1.0f : 0.5f;
      s += gain * voices[i].Sample(t - notes[i].at, hz[i], notes[i].gate, i < 4 ? 0.006f : 0.0f);
    }
    // A low thump on the same instant as the chord, at 0.45 s.
    const float boom =
        t >= 0.45f ? Synth::Sine(55.0f * (t - 0.45f)) * Synth::Percussive(t - 0.45f, 0.002f, 0.2f) : 0;
    return s + 0.8f * boom + 0.35f * Bell(t - 1.3f, sparkle1) + 0.35f * Bell(t - 1.45f, sparkle2);
  });
}

EffectGenerator::Samples EffectGenerator::FailJingle() {
  struct Note {
    const char* name;
    float at, gate;
  };
  const Note notes[] = {{"G4", 0.0f, 0.32f}, {"F#4", 0.4f, 0.32f}, {"F4", 0.8f, 0.32f}, {"E4", 1.2f, 0.75f}};
  Brass voices[4];
  float hz[4];
  // Halved to sound an octave below the names: G4, about 392 Hz, plays at about 196 Hz.
  for (int i = 0; i < 4; ++i) hz[i] = Synth::NoteHz(notes[i].name) * 0.5f;
  return Make(2.3f, [&](float t) {
    float s = 0.0f;
    for (int i = 0; i < 4; ++i) {
      // Only the last, long note wobbles. It ends by 1.2 + 0.75 + 0.3 = 2.25 s, just inside the
      // clip.
      const float vib = i == 3 ? 0.02f : 0.0f;
      s += voices[i].Sample(t - notes[i].at, hz[i], notes[i].gate, vib);
    }
    return s;
  });
}

EffectGenerator::Samples EffectGenerator::Fireworks() {
  SynthNoise noise(23);
  SynthFilter hiss(5000.0f, 0.7f), bang(1200.0f, 0.7f), crack(3500.0f, 0.8f);
  const float rockets[] = {0.0f, 0.85f, 1.6f};
  // Crackle times after each burst, fixed by the seed.
  float crackles[3][24];
  for (auto& burst : crackles) {
    // These draws come from the same generator as the hiss and bangs, so changing how many there
    // are changes all the noise that follows.
    for (float& c : burst) c = noise.Range(0.05f, 0.9f);
    std::sort(std::begin(burst), std::end(burst));
  }
  // For each rocket, the first crackle that is not finished. Time since the burst only grows, so
  // the index never has to go back.
  size_t firstLive[3] = {0, 0, 0};
  Osc whistle[3];
  return Make(3.6f, [&](float t) {
    float s = 0.0f;
    for (int r = 0; r < 3; ++r) {
      const float u = t - rockets[r];
      if (u < 0.0f) continue;
      if (u < 0.55f) {
        const float f = Synth::Glide(900.0f, 2300.0f, u / 0.55f);
        // Rises over 0.05 s, then sags slowly, to 0.78 at the burst.
        const float env = std::min(1.0f, u / 0.05f) * (1.0f - 0.4f * u);
        s += 0.25f * env * Synth::Sine(whistle[r].Step(f)) + 0.1f * env * hiss.High(noise.White());
      }
      // Time since the burst, which comes 0.55 s after launch. The last rocket bursts at 2.15 s
      // and is cut off at 3.35 s, within the clip.
      const float b = u - 0.55f;
      if (b >= 0.0f && b < 1.2f) {
        s += bang.Low(noise.White()) * Synth::Percussive(b, 0.002f, 0.22f) * 1.6f;
        s += Synth::Sine(50.0f * b) * Synth::Percussive(b, 0.003f, 0.18f);
        // Crackles sorted by time: skip the finished ones, stop at the first not yet due.
        while (firstLive[r] < 24 && b - crackles[r][firstLive[r]] >= 0.01f) ++firstLive[r];
        for (size_t k = firstLive[r]; k < 24 && crackles[r][k] <= b; ++k) {
          s += crack.Band(noise.White()) * Synth::Percussive(b - crackles[r][k], 0.0003f, 0.003f) * 2.0f;
        }
      }
    }
    return s;
  });
}

EffectGenerator::Samples EffectGenerator::Eating() {
  SynthNoise noise(31);
  SynthFilter crunch(1800.0f, 0.9f), squish(400.0f, 0.7f);
  const float chomps[] = {0.0f, 0.32f, 0.62f, 0.95f};
  float grain = 1.0f;
  return Make(1.3f, [&](float t) {
    float s = 0.0f;
    // About one sample in 250 picks a new level, which then holds until the next pick, so the
    // crunch changes in steps and not smoothly.
    if (noise.Uniform() < 0.004f) grain = noise.Range(0.2f, 1.0f);  // crunchy, uneven bites
    for (float at : chomps) {
      const float u = t - at;
      // Bites start at least 0.3 s apart, so this window keeps one from running into the next.
      if (u < 0.0f || u > 0.3f) continue;
      const float f = Synth::Glide(110.0f, 70.0f, u / 0.06f);
      s += 0.7f * Synth::Sine(f * u) * Synth::Percussive(u, 0.002f, 0.05f);
      // The layers are staggered: the thud at once, the crunch 0.01 s later and the squish 0.03 s
      // later.
      s += crunch.Band(noise.White()) * grain * Synth::Percussive(u - 0.01f, 0.004f, 0.06f) * 1.5f;
      s += squish.Low(noise.White()) * Synth::Percussive(u - 0.03f, 0.02f, 0.08f) * 0.8f;
    }
    return s;
  });
}

EffectGenerator::Samples EffectGenerator::RabbitSqueal() {
  SynthNoise noise(41);
  Osc osc;
  return Make(0.9f, [&](float t) {
    // Folds the clip into two squeals: t = 0.5 gives u = 0.05. Pitch and envelope restart, but the
    // oscillator's phase runs on.
    const float u = t < 0.45f ? t : t - 0.45f;
    const float gate = 0.3f;
    const float f = u < 0.08f ? Synth::Glide(1400.0f, 2200.0f, u / 0.08f)
                              : Synth::Glide(2200.0f, 1600.0f, (u - 0.08f) / 0.3f);
    const float trem = 0.75f + 0.25f * Synth::Sine(35.0 * t);
    const double p = osc.Step(f);
    // The overtone uses twice the same phase, so it stays exactly an octave up throughout the
    // glides.
    const float tone = Synth::Sine(p) + 0.3f * Synth::Sine(2.0 * p) + 0.05f * noise.White();
    return tone * trem * Synth::Adsr(u, gate, 0.01f, 0.05f, 0.7f, 0.1f);
  });
}

EffectGenerator::Samples EffectGenerator::ChickenSqueal() {
  SynthNoise noise(43);
  SynthFilter f1(1100.0f, 3.0f), f2(2400.0f, 3.0f);
  Osc osc;
  const float clucks[] = {0.0f, 0.18f, 0.36f, 0.6f};
  return Make(1.35f, [&](float t) {
    // Between calls the level is zero but the oscillator and filters keep running at this resting
    // pitch.
    float env = 0.0f, f = 500.0f;
    for (float at : clucks) {
      const float u = t - at;
      if (u >= 0.0f && u < 0.12f) {
        // Set, not added: the clucks are at least 0.18 s apart and last 0.12 s, so no two are
        // active together.
        env = Synth::Percussive(u, 0.005f, 0.035f);
        f = Synth::Glide(650.0f, 480.0f, u / 0.09f);
      }
    }
    const float b = t - 0.85f;  // the long "ba-gawk"
    if (b >= 0.0f && b < 0.45f) {
      env = Synth::Adsr(b, 0.3f, 0.02f, 0.08f, 0.8f, 0.12f);
      // Both glides meet at 950 Hz, so the pitch turns without a jump.
      f = b < 0.12f ? Synth::Glide(500.0f, 950.0f, b / 0.12f)
                    : Synth::Glide(950.0f, 620.0f, (b - 0.12f) / 0.3f);
    }
    const float src = Synth::Saw(osc.Step(f)) + 0.15f * noise.White();
    return (f1.Band(src) + 0.6f * f2.Band(src)) * env;
  });
}

EffectGenerator::Samples EffectGenerator::Footstep() {
  SynthNoise noise(53);
  SynthFilter lp(500.0f, 0.7f), hp(3000.0f, 0.7f);
  Osc osc;
  // Levelled to 0.7 where the other effects take the default 0.9, which keeps steps quieter.
  return Make(
      0.18f,
      [&](float t) {
        const float thud = Synth::Sine(osc.Step(Synth::Glide(90.0f, 50.0f, t / 0.05f))) *
                           Synth::Percussive(t, 0.002f, 0.03f);
        const float soil = lp.Low(noise.White()) * Synth::Percussive(t, 0.001f, 0.04f);
        const float grass = hp.High(noise.White()) * Synth::Percussive(t, 0.005f, 0.05f) * 0.3f;
        return 0.8f * thud + soil * 1.5f + grass;
      },
      0.7f);
}

EffectGenerator::Samples EffectGenerator::TakeOffWhoosh() {
  SynthNoise noise(61);
  SynthFilter bp;
  Osc flap;
  return Make(1.0f, [&](float t) {
    const float cutoff = t < 0.35f ? Synth::Glide(300.0f, 2200.0f, t / 0.35f)
                                   : Synth::Glide(2200.0f, 500.0f, (t - 0.35f) / 0.65f);
    // The filter gets its cutoff here, before each use; the sweep up and back down is what makes
    // the whoosh.
    bp.Set(cutoff, 1.5f);
    const float env = Synth::Adsr(t, 0.45f, 0.3f, 0.15f, 0.6f, 0.5f);
    const float wing = Synth::Sine(flap.Step(Synth::Glide(120.0f, 60.0f, t / 0.08f))) *
                       Synth::Percussive(t - 0.03f, 0.004f, 0.04f);
    return bp.Band(noise.White()) * env * 2.0f + 0.5f * wing;
  });
}

EffectGenerator::Samples EffectGenerator::LandingThump() {
  SynthNoise noise(67);
  SynthFilter lp(300.0f, 0.7f), hp(2000.0f, 0.7f);
  Osc osc;
  return Make(0.6f, [&](float t) {
    const float body =
        Synth::Sine(osc.Step(Synth::Glide(75.0f, 35.0f, t / 0.2f))) * Synth::Percussive(t, 0.002f, 0.12f);
    const float impact = lp.Low(noise.White()) * Synth::Percussive(t, 0.001f, 0.08f) * 2.0f;
    // The dust swells ten times slower than the body's attack and has the longest decay, so it is
    // what remains after the thump.
    const float dust = hp.High(noise.White()) * Synth::Percussive(t, 0.02f, 0.2f) * 0.15f;
    return body + impact + dust;
  });
}

EffectGenerator::Samples EffectGenerator::Hit() {
  SynthNoise noise(71);
  SynthFilter bp(1200.0f, 1.0f);
  Osc osc;
  return Make(0.3f, [&](float t) {
    const float punch =
        Synth::Sine(osc.Step(Synth::Glide(160.0f, 55.0f, t / 0.12f))) * Synth::Percussive(t, 0.001f, 0.06f);
    const float smack = bp.Band(noise.White()) * Synth::Percussive(t, 0.0005f, 0.02f) * 2.5f;
    return punch + smack;
  });
}

EffectGenerator::Samples EffectGenerator::Death() {
  SynthNoise noise(73);
  SynthFilter f1(500.0f, 2.0f), f2(1100.0f, 3.0f), lp(250.0f, 0.7f);
  Osc osc;
  return Make(1.5f, [&](float t) {
    const float f = Synth::Glide(150.0f, 55.0f, t / 1.0f) * (1.0f + 0.02f * noise.White());
    const float src = Synth::Saw(osc.Step(f));
    const float groan = (f1.Band(src) + 0.5f * f2.Band(src)) * Synth::Adsr(t, 0.9f, 0.05f, 0.3f, 0.7f, 0.6f);
    // The fall lands at 0.95 s, just after the groan's gate closes at 0.9 s, while its 0.6 s
    // release runs to the end of the clip.
    const float fall = lp.Low(noise.White()) * Synth::Percussive(t - 0.95f, 0.002f, 0.09f) * 3.0f;
    return groan + fall;
  });
}

EffectGenerator::Samples EffectGenerator::Roar() {
  SynthNoise noise(79);
  SynthFilter f1(350.0f, 2.0f), f2(900.0f, 3.0f), f3(2300.0f, 4.0f), rasp(600.0f, 1.2f);
  // Noise through very low cutoffs leaves a slow random drift, used as a control and not heard
  // directly: one bends the pitch, the other the loudness.
  SynthFilter jitter(12.0f, 0.7f), growl(30.0f, 0.7f);
  Osc osc;
  return Make(2.2f, [&](float t) {
    const float base =
        t < 0.5f ? Synth::Glide(85.0f, 112.0f, t / 0.5f) : Synth::Glide(112.0f, 72.0f, (t - 0.5f) / 1.6f);
    const float f = base * (1.0f + 0.5f * jitter.Low(noise.White()));
    const double p = osc.Step(f);
    const float src = Synth::Saw(p) + 0.6f * Synth::Square(p, 0.3f);
    const float am = 0.7f + 1.5f * growl.Low(noise.White());
    const float voiced = f1.Band(src) + 0.7f * f2.Band(src) + 0.3f * f3.Band(src);
    const float breath = rasp.Band(noise.White()) * 0.8f;
    const float env = Synth::Adsr(t, 1.5f, 0.25f, 0.3f, 0.8f, 0.7f);
    // Clipping comes after the envelope, so the loud middle is driven hardest and the tail least.
    return Synth::SoftClip((voiced * am + breath) * env * 1.5f);
  });
}

EffectGenerator::Samples EffectGenerator::ClawSwipe() {
  SynthNoise noise(83);
  SynthFilter a, b;
  return Make(0.35f, [&](float t) {
    a.Set(Synth::Glide(4000.0f, 900.0f, t / 0.25f), 2.0f);
    b.Set(Synth::Glide(5000.0f, 1200.0f, (t - 0.06f) / 0.25f), 2.0f);
    // One draw feeds both filters, so the two swipes are different bands of the same noise.
    const float x = noise.White();
    return a.Band(x) * Synth::Percussive(t, 0.01f, 0.08f) +
           0.7f * b.Band(x) * Synth::Percussive(t - 0.06f, 0.01f, 0.07f);
  });
}

EffectGenerator::Samples EffectGenerator::FireBreath() {
  SynthNoise noise(89);
  SynthFilter body(900.0f, 0.7f), rumble(150.0f, 0.7f), flutter(14.0f, 0.7f), crack(3000.0f, 1.0f);
  return Make(1.6f, [&](float t) {
    const float mod = 0.6f + 2.5f * flutter.Low(noise.White());
    float s = body.Low(noise.White()) * mod * 1.5f + rumble.Low(noise.White()) * 2.0f;
    // About one sample in 667 gets a lone spike, added before the envelope so that pops fade with
    // the flame.
    if (noise.Uniform() < 0.0015f) s += 0.6f;  // embers popping
    s += crack.Band(noise.White()) * 0.1f;
    return s * Synth::Adsr(t, 1.1f, 0.08f, 0.2f, 0.85f, 0.5f);
  });
}

EffectGenerator::Samples EffectGenerator::ZebraCall() {
  SynthNoise noise(97);
  SynthFilter formant(1500.0f, 2.0f), low(600.0f, 1.5f);
  Osc osc;
  return Make(1.2f, [&](float t) {
    const float u = std::fmod(t, 0.2f);
    const int bark = static_cast<int>(t / 0.2f);
    // Five barks of 0.2 s fill the first second; the rest is silent. The fifth has index 4, so its
    // pitch is scaled by 0.84 and starts at 546 Hz.
    if (bark >= 5) return 0.0f;
    const float f = Synth::Glide(650.0f, 450.0f, u / 0.12f) * (1.0f - 0.04f * static_cast<float>(bark));
    const float src = Synth::Saw(osc.Step(f)) + 0.3f * noise.White();
    return (formant.Band(src) + 0.7f * low.Band(src)) * Synth::Percussive(u, 0.008f, 0.04f);
  });
}

EffectGenerator::Samples EffectGenerator::DeerCall() {
  SynthFilter formant(1400.0f, 2.0f);
  Osc osc;
  return Make(1.2f, [&](float t) {
    float f =
        t < 0.3f ? Synth::Glide(700.0f, 1300.0f, t / 0.3f) : Synth::Glide(1300.0f, 900.0f, (t - 0.3f) / 0.7f);
    f *= 1.0f + 0.03f * Synth::Sine(7.0 * t);
    const double p = osc.Step(f);
    const float src = Synth::Sine(p) + 0.4f * Synth::Saw(p);
    // Part of the source bypasses the resonance, so the call keeps its body when the pitch is far
    // from 1400 Hz.
    return (0.6f * src + formant.Band(src)) * Synth::Adsr(t, 0.8f, 0.05f, 0.2f, 0.8f, 0.3f);
  });
}

EffectGenerator::Samples EffectGenerator::HyenaCall() {
  Osc osc;
  return Make(1.6f, [&](float t) {
    const float u = t < 0.8f ? t : t - 0.8f;
    const float w = std::clamp(u / 0.6f, 0.0f, 1.0f);
    // Squaring makes the rise slow at first: halfway it is only at 447.5 Hz, and at 0.6 s it
    // reaches 950 Hz, where the clamp holds it.
    const float f = 280.0f + 670.0f * w * w;
    const double p = osc.Step(f);
    return (Synth::Sine(p) + 0.25f * Synth::Sine(2.0 * p)) * Synth::Adsr(u, 0.5f, 0.05f, 0.1f, 0.9f, 0.2f);
  });
}

EffectGenerator::Samples EffectGenerator::WolfCall() {
  SynthNoise noise(101);
  SynthFilter breath(1200.0f, 1.0f);
  Osc osc;
  return Make(2.6f, [&](float t) {
    float f;
    if (t < 0.6f) {
      f = Synth::Glide(380.0f, 620.0f, t / 0.6f);
    } else if (t < 2.0f) {
      f = 620.0f;
    } else {
      f = Synth::Glide(620.0f, 480.0f, (t - 2.0f) / 0.6f);
    }
    // Vibrato stays off for 0.5 s and is full by 0.8 s, once the howl has reached its held pitch.
    f *= 1.0f + 0.015f * Synth::Sine(5.0 * t) * std::clamp((t - 0.5f) / 0.3f, 0.0f, 1.0f);
    const double p = osc.Step(f);
    const float s = Synth::Sine(p) + 0.15f * Synth::Sine(2.0 * p) + 0.08f * breath.Band(noise.White());
    return s * Synth::Adsr(t, 2.0f, 0.3f, 0.3f, 0.85f, 0.6f);
  });
}

EffectGenerator::Samples EffectGenerator::BearCall() {
  SynthNoise noise(103);
  SynthFilter f1(400.0f, 2.0f), f2(800.0f, 3.0f), growl(20.0f, 0.7f), jitter(10.0f, 0.7f);
  Osc osc;
  return Make(1.4f, [&](float t) {
    const float f = 75.0f * (1.0f + 0.6f * jitter.Low(noise.White()));
    const float src = Synth::Saw(osc.Step(f)) + 0.3f * noise.White();
    // The absolute value keeps the level from dropping below 0.6, so the growl only ever swells.
    const float am = 0.6f + 2.0f * std::fabs(growl.Low(noise.White()));
    return Synth::SoftClip((f1.Band(src) + 0.6f * f2.Band(src)) * am *
                           Synth::Adsr(t, 1.0f, 0.15f, 0.2f, 0.8f, 0.4f) * 2.0f);
  });
}

EffectGenerator::Samples EffectGenerator::RhinoCall() {
  SynthNoise noise(107);
  SynthFilter snort(500.0f, 1.0f), lp(400.0f, 0.7f);
  Osc osc;
  return Make(0.9f, [&](float t) {
    // Two snorts 0.45 s apart share one envelope; the noise, filters and tone run on beneath it.
    const float env = Synth::Percussive(t, 0.02f, 0.1f) + Synth::Percussive(t - 0.45f, 0.02f, 0.12f);
    const float air = snort.Band(noise.White()) * 1.5f;
    const float grunt = lp.Low(Synth::Saw(osc.Step(85.0f)));
    return (air + grunt) * env;
  });
}

}  // namespace engine
