// QuadrupedClips: the procedural clip set of the quadruped rig: gaits (legs in
// diagonal pairs, head bobbing with the footfalls), flight, attacks, feeding and the
// rest. Clips are made per creature because offsets scale with its proportions.
// Gait clips carry root motion at the speeds given.
#pragma once

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/BlendTree2D.h"
#include "platform/anim/QuadrupedRig.h"

namespace engine {

struct GaitSpeeds {
  float walkSpeed = 1.8f;  // metres per second at the walk point
  float runSpeed = 7.0f;   // at the run point
  float sideSpeed = 1.2f;  // sideways steps
  float backSpeed = 1.2f;  // walking backwards
};

class QuadrupedClips {
 public:
  using ClipPtr = std::shared_ptr<AnimationClip>;

  // Clips are keyed unless `sampling` says otherwise; creatures of the same proportions
  // share the keys of each clip.
  explicit QuadrupedClips(const QuadrupedProportions& p, GaitSpeeds speeds = {},
                          ClipSampling sampling = ClipSampling::Keyed);

  const QuadrupedProportions& proportions() const { return p_; }
  const GaitSpeeds& speeds() const { return speeds_; }

  ClipPtr Idle() const;
  ClipPtr Walk() const;
  ClipPtr Run() const;
  ClipPtr WalkBack() const;
  ClipPtr StepLeft() const;
  ClipPtr StepRight() const;
  ClipPtr Fly() const;    // wings beating, legs tucked
  ClipPtr Glide() const;  // wings spread, still
  ClipPtr Jump() const;   // crouch, leap, land (one shot)
  // variant 0: both paws forward; 1: right paw swipe; 2: left paw swipe.
  ClipPtr ClawStrike(int variant) const;
  ClipPtr FireBreath() const;
  ClipPtr Eat() const;
  ClipPtr Drink() const;
  ClipPtr Roar() const;
  ClipPtr Hit() const;
  ClipPtr Die() const;  // falls and lies on its side (one shot, holds)
  ClipPtr Sit() const;
  ClipPtr FleeRun() const;  // a faster, lower run
  ClipPtr Attack() const;   // an animal's lunge and bite
  // Wings-only clips for a machine whose rig is QuadrupedRig::WingBoneNames().
  ClipPtr WingsFlap() const;
  ClipPtr WingsFolded() const;

  // The ground gaits over a sideways parameter `x` and a forward parameter `y`:
  // idle at (0,0), walk at (0,0.6), run at (0,1), walking back at (0,-0.6) and (0,-1),
  // side steps at (±0.6,0) and (±1,0). Forward speed rises linearly from 0 to
  // walkSpeed at 0.6 and on to runSpeed at 1.
  std::shared_ptr<BlendTree2D> GaitBlendTree(std::string x, std::string y) const;

  // Cycle lengths, seconds.
  static constexpr float kWalkCycle = 1.0f;
  static constexpr float kRunCycle = 0.6f;

 private:
  ClipPtr Clip(const std::string& name, float length, bool loop, AnimationClip::SampleFn sample,
               Vec3 rootVelocity = Vec3(0.0f)) const;

  QuadrupedProportions p_;
  GaitSpeeds speeds_;
  ClipSampling sampling_;
  std::string keysSuffix_;  // the proportions, which is all a clip's function depends on
};

}  // namespace engine
