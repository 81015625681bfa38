/*
 * Builds the animation clips of a four-legged creature from formulas. Each clip method hands Clip
 * a lambda that, for a normalised time, adds sine waves and eased envelopes to a resting pose as
 * bone turns and offsets. Turns of one bone multiply in call order, so helpers such as Stride and
 * TailSway combine with a clip's own turns. Clip joins the clip's name and a suffix made from the
 * proportions into the id for its keys, so whatever a lambda captures has to follow from those
 * two. GaitBlendTree arranges the gaits on a plane of two parameters.
 */
#include "platform/anim/QuadrupedClips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

using R = QuadrupedRig;
// One full turn in radians, which lets times and phases be counted in cycles.
constexpr float kTau = 2.0f * math::kPi;

// Rotation signs on this rig: +X pitches a bone's tip down/back (a leg swings back,
// the head nods down), +Y yaws towards the right, +Z rolls the right side up.

struct Leg {
  int upper, lower;
  // Fraction of a cycle the leg runs ahead: with 0.25 it does at t = 0 what a leg of phase 0 does
  // at t = 0.25.
  float phase;
};

// A whole multiple of t ends where it began, so a looping clip closes without a jump. Phase is in
// cycles as well: 0.25 turns the sine into a cosine.
float Wave(float t, float phase = 0.0f) { return std::sin(kTau * (t + phase)); }
float Smooth(float a, float b, float t) {
  // The floor on b - a makes equal bounds a near step instead of a division by zero.
  const float x = math::Clamp01((t - a) / std::max(b - a, 1e-4f));
  return x * x * (3.0f - 2.0f * x);
}
// 0 before a, up to 1 between a and b, held to c, back to 0 at d.
float Envelope(float t, float a, float b, float c, float d) {
  // When b equals c the peak lasts an instant: bounds 0, 0.18, 0.18, 0.3 give 0.5 at t = 0.09, 1
  // at 0.18 and 0.5 again at 0.24. If c came before b, the two slopes would overlap and the
  // product would stay below 1.
  return Smooth(a, b, t) * (1.0f - Smooth(c, d, t));
}

// One stride of a leg: the upper bone swings fore and aft, the lower one folds while
// the foot travels forward (so feet lift on the way forward and plant on the way back).
void Stride(Pose& p, const Leg& leg, float t, float swing, float fold) {
  const float a = kTau * (t + leg.phase);
  // Since +X swings a leg back, the minus sign moves it forward while the sine rises, which is
  // just when the cosine below is positive and folds the lower bone. For phase 0 and a swing of
  // 22, the fold is deepest at t = 0, the leg is straight and 22° forward at 0.25, and it travels
  // back unfolded until 0.75.
  p.Rotate(leg.upper, {-swing * std::sin(a), 0.0f, 0.0f});
  p.Rotate(leg.lower, {fold * std::max(0.0f, std::cos(a)), 0.0f, 0.0f});
}

// The lower bone folds with the same timing as in Stride; the upper one rolls about Z instead of
// pitching, and dir (1 or -1) flips that roll.
void StrideSideways(Pose& p, const Leg& leg, float t, float swing, float fold, float dir) {
  const float a = kTau * (t + leg.phase);
  p.Rotate(leg.upper, {0.0f, 0.0f, dir * swing * std::sin(a)});
  p.Rotate(leg.lower, {fold * std::max(0.0f, std::cos(a)), 0.0f, 0.0f});
}

// A foot plants when t + phase reaches 0.25 (or 1.25), so a larger phase lands earlier: front left
// at t = 0, back left at 0.25, front right at 0.5, back right at 0.75. The even quarters give a
// four-beat walk.
const Leg kWalkLegs[4] = {{R::LegBL, R::LowerLegBL, 0.0f},
                          {R::LegFL, R::LowerLegFL, 0.25f},
                          {R::LegBR, R::LowerLegBR, 0.5f},
                          {R::LegFR, R::LowerLegFR, 0.75f}};
// The hind feet land close together, right at t = 0.15 and left at 0.25, and the front feet follow
// half a cycle later, at 0.65 and 0.75.
const Leg kGallopLegs[4] = {{R::LegBL, R::LowerLegBL, 0.0f},
                            {R::LegBR, R::LowerLegBR, 0.1f},
                            {R::LegFL, R::LowerLegFL, 0.5f},
                            {R::LegFR, R::LowerLegFR, 0.6f}};

// The front legs reach forward and fold back at the lower bone, while the hind legs stretch out
// behind. The amount scales each angle: Glide's 0.9 pitches the front legs by -58.5°.
void TuckLegs(Pose& p, float amount) {
  p.Rotate(R::LegFL, {-65.0f * amount, 0.0f, 0.0f});
  p.Rotate(R::LegFR, {-65.0f * amount, 0.0f, 0.0f});
  p.Rotate(R::LowerLegFL, {95.0f * amount, 0.0f, 0.0f});
  p.Rotate(R::LowerLegFR, {95.0f * amount, 0.0f, 0.0f});
  p.Rotate(R::LegBL, {60.0f * amount, 0.0f, 0.0f});
  p.Rotate(R::LegBR, {60.0f * amount, 0.0f, 0.0f});
  p.Rotate(R::LowerLegBL, {-40.0f * amount, 0.0f, 0.0f});
  p.Rotate(R::LowerLegBR, {-40.0f * amount, 0.0f, 0.0f});
}

// The wing bones are parameters because WingsFlap passes 0 and 1 where Fly and Glide pass the
// quadruped's own wing bones. The angle swings around the bias: amplitude 45 and bias 5 run from
// 50° up to 40° down.
void Flap(Pose& p, int wingL, int wingR, float t, float amplitude, float bias) {
  const float a = amplitude * Wave(t) + bias;
  // Raising a wing: the left one rolls its tip up with -Z, the right one with +Z.
  p.Rotate(wingL, {0.0f, 0.0f, -a});
  p.Rotate(wingR, {0.0f, 0.0f, a});
}

void Fold(Pose& p, int wingL, int wingR) {
  // The yaw turns each wing back along the body; both angles change sign between the sides to keep
  // the pair mirrored.
  p.Rotate(wingL, {0.0f, -80.0f, 15.0f});
  p.Rotate(wingR, {0.0f, 80.0f, -15.0f});
}

void TailSway(Pose& p, float t, float yaw, float lift) {
  p.Rotate(R::Tail, {-lift, yaw * Wave(t), 0.0f});
  // The tip follows 0.15 of a cycle late with 80% of the yaw, so the sway seems to run along the
  // tail.
  p.Rotate(R::TailTip, {0.0f, yaw * 0.8f * Wave(t, -0.15f), 0.0f});
}

}  // namespace

QuadrupedClips::QuadrupedClips(const QuadrupedProportions& p, GaitSpeeds speeds, ClipSampling sampling)
    : p_(p), speeds_(speeds), sampling_(sampling) {
  // Exact (hexadecimal) values, so only identical proportions share keys.
  char buf[512];
  // Each proportion a clip reads has to be in this list, or creatures that differ in it would get
  // the same id. The gait speeds can stay out because they set root velocities and do not shape a
  // pose. Text beyond the buffer would be cut off, dropping the last values from the id.
  std::snprintf(buf, sizeof buf, "|%a|%a|%a|%a|%a|%a|%a|%a|%a|%a|%a|%d", p.bodyLength, p.bodyHeight,
                p.bodyWidth, p.legLength, p.upperLegShare, p.legSpacing, p.neckLength, p.neckPitch,
                p.headLength, p.tailLength, p.wingSpan, p.wings ? 1 : 0);
  keysSuffix_ = buf;
}

QuadrupedClips::ClipPtr QuadrupedClips::Clip(const std::string& name, float length, bool loop,
                                             AnimationClip::SampleFn sample, Vec3 rootVelocity) const {
  ClipBuild build;
  build.sampling = sampling_;
  // Two clips with different motion therefore need different names. Length, looping and root
  // velocity are left out, as the sampled function sees nothing but normalised time.
  build.keysId = "QuadrupedClips|" + name + keysSuffix_;
  return AnimationClip::Make(name, length, loop, std::move(sample), rootVelocity, build);
}

QuadrupedClips::ClipPtr QuadrupedClips::Idle() const {
  // Copied so that the lambda does not hold this object, which the clip may outlive. Offsets are
  // fractions of the leg length and so grow with the creature; angles need no scaling.
  const float leg = p_.legLength;
  return Clip("Idle", 3.0f, true, [leg](float t, Pose& p) {
    p.Offset(R::Pelvis, {0.0f, 0.004f * leg * Wave(t), 0.0f});
    p.Rotate(R::Spine, {1.5f * Wave(t), 0.0f, 0.0f});
    p.Rotate(R::Neck, {-3.0f * Wave(t, 0.1f), 0.0f, 0.0f});
    // The yaw uses half a sine, going from 0 to 8° and back: the head looks to one side and still
    // meets its starting angle when the clip loops.
    p.Rotate(R::Head, {2.0f * Wave(t, 0.3f), 8.0f * Wave(t * 0.5f), 0.0f});
    TailSway(p, t, 12.0f, 10.0f);
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::Walk() const {
  const float leg = p_.legLength;
  return Clip(
      "Walk", kWalkCycle, true,
      [leg](float t, Pose& p) {
        for (const Leg& l : kWalkLegs) Stride(p, l, t, 22.0f, 35.0f);
        // Two footfalls of each pair per cycle: the body dips and the head nods twice.
        p.Offset(R::Pelvis, {0.0f, 0.02f * leg * Wave(2.0f * t), 0.0f});
        p.Rotate(R::Pelvis, {0.0f, 0.0f, 2.0f * Wave(t)});
        p.Rotate(R::Neck, {4.0f * Wave(2.0f * t, 0.1f), 0.0f, 0.0f});
        // In phase with the neck but opposite in sign, the head takes back 3° of the neck's 4°
        // nod.
        p.Rotate(R::Head, {-3.0f * Wave(2.0f * t, 0.1f), 3.0f * Wave(t), 0.0f});
        TailSway(p, t, 15.0f, 5.0f);
      },
      Vec3(0.0f, 0.0f, speeds_.walkSpeed));
}

QuadrupedClips::ClipPtr QuadrupedClips::Run() const {
  const float leg = p_.legLength;
  return Clip(
      "Run", kRunCycle, true,
      [leg](float t, Pose& p) {
        for (const Leg& l : kGallopLegs) Stride(p, l, t, 42.0f, 55.0f);
        // The spine flexes and stretches with each bound; the head counters it.
        p.Offset(R::Pelvis, {0.0f, 0.06f * leg * Wave(t, 0.25f), 0.0f});
        p.Rotate(R::Pelvis, {6.0f * Wave(t), 0.0f, 0.0f});
        p.Rotate(R::Spine, {-8.0f * Wave(t, 0.1f), 0.0f, 0.0f});
        // The constant 10 is larger than the wave's 8, so the neck stays between 2° and 18° lower
        // than at rest.
        p.Rotate(R::Neck, {10.0f + 8.0f * Wave(t, 0.3f), 0.0f, 0.0f});
        p.Rotate(R::Head, {-6.0f * Wave(t, 0.3f), 0.0f, 0.0f});
        TailSway(p, t, 8.0f, -15.0f);
      },
      Vec3(0.0f, 0.0f, speeds_.runSpeed));
}

QuadrupedClips::ClipPtr QuadrupedClips::WalkBack() const {
  const float leg = p_.legLength;
  return Clip(
      "WalkBack", kWalkCycle * 1.2f, true,
      [leg](float t, Pose& p) {
        // Reversed time makes the feet lift on the way back and push forward while planted. The
        // loop still closes, because r = 1 and r = 0 are a whole cycle apart. The tail keeps
        // running on t.
        const float r = 1.0f - t;  // the walk played backwards
        for (const Leg& l : kWalkLegs) Stride(p, l, r, 16.0f, 30.0f);
        p.Offset(R::Pelvis, {0.0f, 0.015f * leg * Wave(2.0f * r), 0.0f});
        p.Rotate(R::Neck, {6.0f, 0.0f, 0.0f});
        p.Rotate(R::Head, {-2.0f * Wave(2.0f * r), 0.0f, 0.0f});
        TailSway(p, t, 10.0f, 0.0f);
      },
      Vec3(0.0f, 0.0f, -speeds_.backSpeed));
}

QuadrupedClips::ClipPtr QuadrupedClips::StepLeft() const {
  const float leg = p_.legLength;
  return Clip(
      "StepLeft", kWalkCycle, true,
      [leg](float t, Pose& p) {
        for (const Leg& l : kWalkLegs) StrideSideways(p, l, t, 14.0f, 30.0f, 1.0f);
        p.Offset(R::Pelvis, {0.0f, 0.015f * leg * Wave(2.0f * t), 0.0f});
        // A fixed turn towards the side it steps to, held for the whole cycle.
        p.Rotate(R::Head, {0.0f, -12.0f, 0.0f});
        TailSway(p, t, 10.0f, 0.0f);
      },
      Vec3(-speeds_.sideSpeed, 0.0f, 0.0f));
}

// Differs from StepLeft in the signs of the leg roll, the head yaw and the velocity, so a change
// to the amounts in one belongs in the other too.
QuadrupedClips::ClipPtr QuadrupedClips::StepRight() const {
  const float leg = p_.legLength;
  return Clip(
      "StepRight", kWalkCycle, true,
      [leg](float t, Pose& p) {
        for (const Leg& l : kWalkLegs) StrideSideways(p, l, t, 14.0f, 30.0f, -1.0f);
        p.Offset(R::Pelvis, {0.0f, 0.015f * leg * Wave(2.0f * t), 0.0f});
        p.Rotate(R::Head, {0.0f, 12.0f, 0.0f});
        TailSway(p, t, 10.0f, 0.0f);
      },
      Vec3(speeds_.sideSpeed, 0.0f, 0.0f));
}

QuadrupedClips::ClipPtr QuadrupedClips::Fly() const {
  const float leg = p_.legLength;
  return Clip("Fly", 0.5f, true, [leg](float t, Pose& p) {
    // The wings are highest at t = 0.25 and lowest at 0.75, two beats a second with this
    // half-second cycle.
    Flap(p, R::WingL, R::WingR, t, 45.0f, 5.0f);
    TuckLegs(p, 1.0f);
    // The body rises on each downstroke.
    p.Offset(R::Pelvis, {0.0f, 0.05f * leg * Wave(t, 0.25f), 0.0f});
    p.Rotate(R::Pelvis, {-4.0f + 3.0f * Wave(t), 0.0f, 0.0f});
    p.Rotate(R::Neck, {18.0f, 0.0f, 0.0f});
    p.Rotate(R::Head, {-10.0f + 3.0f * Wave(t, 0.2f), 0.0f, 0.0f});
    TailSway(p, t, 6.0f, -25.0f);
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::Glide() const {
  return Clip("Glide", 4.0f, true, [](float t, Pose& p) {
    // The wings hardly move, staying raised between 5° and 11°.
    Flap(p, R::WingL, R::WingR, t, 3.0f, 8.0f);
    TuckLegs(p, 0.9f);
    p.Rotate(R::Pelvis, {-2.0f, 0.0f, 5.0f * Wave(t)});
    p.Rotate(R::Neck, {18.0f, 0.0f, 0.0f});
    // The yaw is a quarter cycle away from the pelvis roll, so the head faces straight ahead when
    // the body banks most.
    p.Rotate(R::Head, {-10.0f, 6.0f * Wave(t, 0.25f), 0.0f});
    TailSway(p, t, 5.0f, -25.0f);
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::Jump() const {
  const float leg = p_.legLength;
  return Clip(
      "Jump", 1.0f, false,
      [leg](float t, Pose& p) {
        // Two crouches share one value: the take-off, deepest at t = 0.18, and the landing,
        // deepest at 0.88. Both overlap the airborne envelope below, so the legs pass from one
        // shape to the other without stopping at rest.
        const float crouch = Envelope(t, 0.0f, 0.18f, 0.18f, 0.3f) + Envelope(t, 0.78f, 0.88f, 0.88f, 1.0f);
        const float air = Envelope(t, 0.2f, 0.35f, 0.65f, 0.85f);
        // A parabola over the airborne part.
        const float u = math::Clamp01((t - 0.22f) / 0.6f);
        // Here u runs from 0 at t = 0.22 to 1 at t = 0.82, and 4u(1 - u) peaks at 1 halfway. At t
        // = 0.52 the pelvis is thus 0.55 leg lengths up, and outside that span the height is 0.
        const float height = 4.0f * u * (1.0f - u) * 0.55f * leg;
        p.Offset(R::Pelvis, {0.0f, height - 0.18f * leg * crouch, 0.0f});
        // The weight moves from the first angle to the second during the flight, tipping the body
        // from nose up at take-off to nose down before landing.
        p.Rotate(R::Pelvis, {-12.0f * air * (1.0f - u) + 10.0f * air * u, 0.0f, 0.0f});
        for (int s = 0; s < 2; ++s) {
          const int fu = s ? R::LegFR : R::LegFL, fl = s ? R::LowerLegFR : R::LowerLegFL;
          const int bu = s ? R::LegBR : R::LegBL, bl = s ? R::LowerLegBR : R::LowerLegBL;
          p.Rotate(fu, {-50.0f * air - 20.0f * crouch, 0.0f, 0.0f});
          p.Rotate(fl, {40.0f * air + 50.0f * crouch, 0.0f, 0.0f});
          p.Rotate(bu, {45.0f * air - 30.0f * crouch, 0.0f, 0.0f});
          p.Rotate(bl, {-20.0f * air + 55.0f * crouch, 0.0f, 0.0f});
        }
        p.Rotate(R::Neck, {-10.0f * air + 10.0f * crouch, 0.0f, 0.0f});
        TailSway(p, t, 4.0f, 20.0f * air);
      },
      Vec3(0.0f, 0.0f, 2.0f));
}

QuadrupedClips::ClipPtr QuadrupedClips::ClawStrike(int variant) const {
  const float leg = p_.legLength;
  const char* names[3] = {"ClawAttack", "RightAttack", "LeftAttack"};
  // Clamped before it indexes the names: -1 gives ClawAttack and 7 gives LeftAttack. The variant
  // also shapes the pose, which is sound for shared keys because each one has its own name.
  variant = std::clamp(variant, 0, 2);
  return Clip(names[variant], 1.0f, false, [leg, variant](float t, Pose& p) {
    const float raise = Envelope(t, 0.05f, 0.4f, 0.6f, 0.95f);
    const float strike = Envelope(t, 0.4f, 0.55f, 0.62f, 0.9f);
    if (variant == 0) {
      // Rears up and brings both paws down.
      p.Rotate(R::Pelvis, {-28.0f * raise + 10.0f * strike, 0.0f, 0.0f});
      p.Offset(R::Pelvis, {0.0f, 0.05f * leg * raise, 0.0f});
      for (int s = 0; s < 2; ++s) {
        const int u = s ? R::LegFR : R::LegFL, l = s ? R::LowerLegFR : R::LowerLegFL;
        // The strike is subtracted from a raise that is still held: the upper leg is at -85° at t
        // = 0.4 and at -25° by 0.55, a fast 60° downward blow.
        p.Rotate(u, {-85.0f * raise + 60.0f * strike, 0.0f, 0.0f});
        p.Rotate(l, {50.0f * raise - 40.0f * strike, 0.0f, 0.0f});
      }
      p.Rotate(R::LegBL, {25.0f * raise, 0.0f, 0.0f});
      p.Rotate(R::LegBR, {25.0f * raise, 0.0f, 0.0f});
      p.Rotate(R::Neck, {20.0f * raise, 0.0f, 0.0f});
    } else {
      // One paw swipes across: the right paw sweeps to the left, the left to the right.
      const float side = variant == 1 ? 1.0f : -1.0f;
      const int u = variant == 1 ? R::LegFR : R::LegFL;
      const int l = variant == 1 ? R::LowerLegFR : R::LowerLegFL;
      p.Rotate(R::Pelvis, {-10.0f * raise, 8.0f * side * strike, 0.0f});
      // For the right paw the roll goes from 30° outward at t = 0.4 to 30 - 70 = -40° at 0.55,
      // carrying it across the chest. The left paw gets the opposite signs through side.
      p.Rotate(u, {-90.0f * raise + 30.0f * strike, 0.0f, side * (30.0f * raise - 70.0f * strike)});
      p.Rotate(l, {40.0f * raise - 30.0f * strike, 0.0f, 0.0f});
      p.Rotate(R::Spine, {0.0f, -10.0f * side * strike, 0.0f});
      p.Rotate(R::Head, {0.0f, -15.0f * side * strike, 0.0f});
    }
    p.Rotate(R::Jaw, {25.0f * strike, 0.0f, 0.0f});
    TailSway(p, t, 10.0f, 15.0f * raise);
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::FireBreath() const {
  return Clip("FireBreath", 1.6f, false, [](float t, Pose& p) {
    const float draw = Envelope(t, 0.0f, 0.25f, 0.25f, 0.4f);
    const float breathe = Envelope(t, 0.3f, 0.4f, 0.85f, 1.0f);
    p.Rotate(R::Pelvis, {6.0f * draw - 4.0f * breathe, 0.0f, 0.0f});
    // The neck pulls back to -25° at t = 0.25, then swings through to +25° by 0.4, when the breath
    // is at full strength.
    p.Rotate(R::Neck, {-25.0f * draw + 25.0f * breathe, 0.0f, 0.0f});
    // The head sweeps from side to side six times per clip; the breathe factor fades the sweep in
    // and out with the flame pose.
    p.Rotate(R::Head, {-15.0f * draw - 10.0f * breathe, 4.0f * breathe * Wave(t * 6.0f), 0.0f});
    p.Rotate(R::Jaw, {10.0f * draw + 38.0f * breathe, 0.0f, 0.0f});
    p.Rotate(R::LegFL, {-10.0f * breathe, 0.0f, -6.0f * breathe});
    p.Rotate(R::LegFR, {-10.0f * breathe, 0.0f, 6.0f * breathe});
    TailSway(p, t, 8.0f, 20.0f * breathe);
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::Eat() const {
  const float leg = p_.legLength;
  return Clip("Eat", 3.0f, false, [leg](float t, Pose& p) {
    // Apart from the tail, each movement is scaled by this value, so the clip leaves the standing
    // pose and comes back to it.
    const float down = Envelope(t, 0.0f, 0.15f, 0.85f, 1.0f);
    p.Offset(R::Pelvis, {0.0f, -0.05f * leg * down, 0.0f});
    p.Rotate(R::LegFL, {-15.0f * down, 0.0f, 0.0f});
    p.Rotate(R::LegFR, {-15.0f * down, 0.0f, 0.0f});
    p.Rotate(R::LowerLegFL, {25.0f * down, 0.0f, 0.0f});
    p.Rotate(R::LowerLegFR, {25.0f * down, 0.0f, 0.0f});
    p.Rotate(R::Neck, {65.0f * down, 0.0f, 0.0f});
    // Tearing and chewing: the head tugs while the jaw works.
    p.Rotate(R::Head, {10.0f * down + 8.0f * down * Wave(t * 4.0f), 6.0f * down * Wave(t * 2.0f), 0.0f});
    // The wave is lifted by its own amplitude, so eight chews open the jaw between 0° and 20° and
    // do not push it past its closed rest.
    p.Rotate(R::Jaw, {down * (10.0f + 10.0f * Wave(t * 8.0f)), 0.0f, 0.0f});
    TailSway(p, t, 12.0f, 0.0f);
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::Drink() const {
  const float leg = p_.legLength;
  return Clip("Drink", 3.0f, false, [leg](float t, Pose& p) {
    const float down = Envelope(t, 0.0f, 0.15f, 0.85f, 1.0f);
    p.Offset(R::Pelvis, {0.0f, -0.08f * leg * down, 0.0f});
    // Front legs splayed to reach the water.
    p.Rotate(R::LegFL, {-20.0f * down, 0.0f, -12.0f * down});
    p.Rotate(R::LegFR, {-20.0f * down, 0.0f, 12.0f * down});
    p.Rotate(R::LowerLegFL, {30.0f * down, 0.0f, 0.0f});
    p.Rotate(R::LowerLegFR, {30.0f * down, 0.0f, 0.0f});
    p.Rotate(R::Neck, {70.0f * down, 0.0f, 0.0f});
    // Head and jaw share ten beats per clip, so each dip of the head comes with an opening of the
    // jaw, as in lapping.
    p.Rotate(R::Head, {15.0f * down + 3.0f * down * Wave(t * 10.0f), 0.0f, 0.0f});
    p.Rotate(R::Jaw, {down * (6.0f + 6.0f * Wave(t * 10.0f)), 0.0f, 0.0f});
    TailSway(p, t, 10.0f, 0.0f);
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::Roar() const {
  return Clip("Roar", 1.8f, false, [](float t, Pose& p) {
    const float r = Envelope(t, 0.05f, 0.3f, 0.75f, 0.95f);
    p.Rotate(R::Pelvis, {-6.0f * r, 0.0f, 0.0f});
    p.Rotate(R::LegFL, {-12.0f * r, 0.0f, -8.0f * r});
    p.Rotate(R::LegFR, {-12.0f * r, 0.0f, 8.0f * r});
    p.Rotate(R::Neck, {-20.0f * r, 0.0f, 0.0f});
    // A tremble around the raised head: at full roar it shakes between -18° and -12°, nine times
    // over the clip.
    p.Rotate(R::Head, {-15.0f * r + 3.0f * r * Wave(t * 9.0f), 0.0f, 0.0f});
    p.Rotate(R::Jaw, {42.0f * r, 0.0f, 0.0f});
    TailSway(p, t, 6.0f, 30.0f * r);
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::Hit() const {
  const float leg = p_.legLength;
  return Clip("Hit", 0.5f, false, [leg](float t, Pose& p) {
    // A quick jolt and a slow recovery: over half a second the recoil peaks after 0.06 s, holds
    // until 0.1 s and then takes 0.4 s to fade.
    const float k = Envelope(t, 0.0f, 0.12f, 0.2f, 1.0f);
    p.Offset(R::Pelvis, {0.0f, -0.05f * leg * k, -0.12f * leg * k});
    p.Rotate(R::Pelvis, {-5.0f * k, 0.0f, 4.0f * k});
    p.Rotate(R::Spine, {8.0f * k, 0.0f, 0.0f});
    p.Rotate(R::Neck, {-15.0f * k, 10.0f * k, 0.0f});
    p.Rotate(R::Jaw, {20.0f * k, 0.0f, 0.0f});
    p.Rotate(R::Tail, {-30.0f * k, 0.0f, 0.0f});
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::Die() const {
  const QuadrupedProportions pr = p_;
  return Clip("Die", 1.6f, false, [pr](float t, Pose& p) {
    // These three ramps overlap, so the legs give way, the body rolls and the limbs settle as one
    // movement. None of them returns to 0: the last sample is the lying pose and can be held.
    const float buckle = Smooth(0.0f, 0.4f, t);
    const float fall = Smooth(0.25f, 0.8f, t);
    const float still = Smooth(0.7f, 1.0f, t);
    // Rolls onto its left side, the trunk coming to rest half its width above ground.
    const float drop = pr.legLength - pr.bodyWidth * 0.5f;
    // With legs of 1 m and a trunk 0.4 m wide, the pelvis ends 1 - 0.2 = 0.8 m lower and 0.2 m to
    // the left.
    p.Offset(R::Pelvis, {-0.2f * pr.legLength * fall, -drop * fall, 0.0f});
    p.Rotate(R::Pelvis, {0.0f, 0.0f, 88.0f * fall});
    for (int s = 0; s < 4; ++s) {
      const int u = s == 0 ? R::LegFL : s == 1 ? R::LegFR : s == 2 ? R::LegBL : R::LegBR;
      // Relies on each lower leg bone coming directly after its upper one in the rig's numbering;
      // a new bone between them would make this turn the wrong one.
      const int l = u + 1;
      const float front = s < 2 ? -1.0f : 1.0f;
      // The front pair bends forward and the hind pair back, reaching up to 25° and easing to 25 -
      // 10 = 15° once still is 1. The lower legs relax from 40° to 10° with it.
      p.Rotate(u, {front * (25.0f * buckle - 10.0f * still), 0.0f, 0.0f});
      p.Rotate(l, {40.0f * buckle * (1.0f - still) + 10.0f * still, 0.0f, 0.0f});
    }
    // The head sinks to the ground; the jaw falls slack.
    p.Rotate(R::Neck, {25.0f * buckle - 15.0f * fall, 0.0f, -20.0f * fall});
    p.Rotate(R::Head, {10.0f * fall, 0.0f, -15.0f * fall});
    p.Rotate(R::Jaw, {12.0f * still, 0.0f, 0.0f});
    p.Rotate(R::Tail, {20.0f * fall, 0.0f, 0.0f});
    p.Rotate(R::WingL, {0.0f, 0.0f, -20.0f * fall});
    p.Rotate(R::WingR, {0.0f, 0.0f, 60.0f * fall});
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::Sit() const {
  const float leg = p_.legLength;
  // The creature is seated from the first sample on; going down is not part of this clip, which
  // loops small movements around fixed angles.
  return Clip("Sit", 3.0f, true, [leg](float t, Pose& p) {
    // Hindquarters down, chest up: the front legs stay straight under the shoulders.
    p.Offset(R::Pelvis, {0.0f, -0.55f * leg, 0.05f * leg});
    p.Rotate(R::Pelvis, {-32.0f, 0.0f, 0.0f});
    p.Rotate(R::LegBL, {-75.0f, 0.0f, 0.0f});
    p.Rotate(R::LegBR, {-75.0f, 0.0f, 0.0f});
    p.Rotate(R::LowerLegBL, {140.0f, 0.0f, 0.0f});
    p.Rotate(R::LowerLegBR, {140.0f, 0.0f, 0.0f});
    // Undoes the pelvis pitch of -32°, so these two angles have to change together for the front
    // legs to stay upright.
    p.Rotate(R::LegFL, {32.0f, 0.0f, 0.0f});
    p.Rotate(R::LegFR, {32.0f, 0.0f, 0.0f});
    p.Rotate(R::Spine, {1.5f * Wave(t), 0.0f, 0.0f});
    p.Rotate(R::Neck, {20.0f + 2.0f * Wave(t, 0.2f), 0.0f, 0.0f});
    p.Rotate(R::Head, {8.0f, 10.0f * Wave(t * 0.5f), 0.0f});
    p.Rotate(R::Tail, {-60.0f, 20.0f * Wave(t), 0.0f});
  });
}

// A cycle 0.85 times as long at 1.15 times the speed covers about 0.98 of the ground Run covers
// per cycle, so the two factors should be changed together to keep the feet in step with the
// ground.
QuadrupedClips::ClipPtr QuadrupedClips::FleeRun() const {
  const float leg = p_.legLength;
  return Clip(
      "FleeRun", kRunCycle * 0.85f, true,
      [leg](float t, Pose& p) {
        for (const Leg& l : kGallopLegs) Stride(p, l, t, 48.0f, 60.0f);
        // The bob is centred 0.05 leg lengths below rest and runs from 0.02 above it to 0.12
        // below, for a crouched gallop.
        p.Offset(R::Pelvis, {0.0f, 0.07f * leg * Wave(t, 0.25f) - 0.05f * leg, 0.0f});
        p.Rotate(R::Pelvis, {7.0f * Wave(t), 0.0f, 0.0f});
        p.Rotate(R::Spine, {-10.0f * Wave(t, 0.1f), 0.0f, 0.0f});
        // Head low and stretched out.
        p.Rotate(R::Neck, {25.0f + 6.0f * Wave(t, 0.3f), 0.0f, 0.0f});
        p.Rotate(R::Head, {-15.0f, 0.0f, 0.0f});
        TailSway(p, t, 6.0f, 35.0f);
      },
      Vec3(0.0f, 0.0f, speeds_.runSpeed * 1.15f));
}

QuadrupedClips::ClipPtr QuadrupedClips::Attack() const {
  const float leg = p_.legLength;
  return Clip("Attack", 1.0f, false, [leg](float t, Pose& p) {
    const float crouch = Envelope(t, 0.0f, 0.25f, 0.3f, 0.45f);
    const float lunge = Envelope(t, 0.3f, 0.45f, 0.6f, 0.9f);
    const float bite = Envelope(t, 0.42f, 0.5f, 0.55f, 0.65f);
    // The body draws down, shoots 0.3 leg lengths forward and is back in place by t = 0.9, so the
    // clip ends where it started.
    p.Offset(R::Pelvis, {0.0f, -0.12f * leg * crouch, 0.3f * leg * lunge});
    p.Rotate(R::Pelvis, {8.0f * crouch - 6.0f * lunge, 0.0f, 0.0f});
    p.Rotate(R::LegBL, {-20.0f * crouch + 30.0f * lunge, 0.0f, 0.0f});
    p.Rotate(R::LegBR, {-20.0f * crouch + 30.0f * lunge, 0.0f, 0.0f});
    p.Rotate(R::LowerLegBL, {30.0f * crouch, 0.0f, 0.0f});
    p.Rotate(R::LowerLegBR, {30.0f * crouch, 0.0f, 0.0f});
    p.Rotate(R::LegFL, {-35.0f * lunge, 0.0f, 0.0f});
    p.Rotate(R::LegFR, {-35.0f * lunge, 0.0f, 0.0f});
    p.Rotate(R::Neck, {15.0f * crouch - 20.0f * lunge, 0.0f, 0.0f});
    p.Rotate(R::Head, {-10.0f * lunge, 0.0f, 0.0f});
    // The jaw opens with the lunge and the bite cancels it: fully shut from t = 0.5 to 0.55, open
    // again by 17.5° at 0.6, then closing as the lunge fades.
    p.Rotate(R::Jaw, {35.0f * (lunge - bite), 0.0f, 0.0f});
    TailSway(p, t, 10.0f, 20.0f * lunge);
  });
}

QuadrupedClips::ClipPtr QuadrupedClips::WingsFlap() const {
  // Uses the same length, amplitude and bias as Fly, so wings posed by this clip beat just like
  // those of a flying body.
  return Clip("WingsFlap", 0.5f, true, [](float t, Pose& p) { Flap(p, 0, 1, t, 45.0f, 5.0f); });
}

QuadrupedClips::ClipPtr QuadrupedClips::WingsFolded() const {
  return Clip("WingsFolded", 3.0f, true, [](float t, Pose& p) {
    Fold(p, 0, 1);
    // Applied after Fold, so this slight stir turns about the axes of the already folded wing.
    p.Rotate(0, {0.0f, 0.0f, -2.0f * Wave(t)});
    p.Rotate(1, {0.0f, 0.0f, 2.0f * Wave(t)});
  });
}

std::shared_ptr<BlendTree2D> QuadrupedClips::GaitBlendTree(std::string x, std::string y) const {
  auto tree = BlendTree2D::Make(std::move(x), std::move(y));
  // A separate call, so the higher velocity goes to a clip of its own and not to the one placed at
  // -0.6. Both have the same name and thus the same keys id, which fits because their poses are
  // equal.
  auto fastBack = WalkBack();
  fastBack->SetRootVelocity(Vec3(0.0f, 0.0f, -speeds_.backSpeed * 1.5f));
  auto fastLeft = StepLeft();
  fastLeft->SetRootVelocity(Vec3(-speeds_.sideSpeed * 1.5f, 0.0f, 0.0f));
  auto fastRight = StepRight();
  fastRight->SetRootVelocity(Vec3(speeds_.sideSpeed * 1.5f, 0.0f, 0.0f));
  // The first coordinate is sideways and the second forward, with walking pace at 0.6 and full
  // pace at 1. Back and side steps have no faster motion of their own: their outer points repeat
  // the same cycle at 1.5 times the speed.
  tree->Add(Idle(), 0.0f, 0.0f)
      .Add(Walk(), 0.0f, 0.6f)
      .Add(Run(), 0.0f, 1.0f)
      .Add(WalkBack(), 0.0f, -0.6f)
      .Add(fastBack, 0.0f, -1.0f)
      .Add(StepLeft(), -0.6f, 0.0f)
      .Add(fastLeft, -1.0f, 0.0f)
      .Add(StepRight(), 0.6f, 0.0f)
      .Add(fastRight, 1.0f, 0.0f);
  return tree;
}

}  // namespace engine
