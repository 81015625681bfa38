// EffectGenerator: synthesises the game's sound effects and creature calls. Each one
// is a short mono clip, normalised and faded at its ends so it starts and stops
// without a click.
#pragma once

#include <vector>

namespace engine {

class EffectGenerator {
 public:
  using Samples = std::vector<float>;

  static Samples ButtonClick();
  static Samples Checkpoint();
  static Samples Coin();
  static Samples WinJingle();
  static Samples FailJingle();
  static Samples Fireworks();
  static Samples Eating();
  static Samples RabbitSqueal();
  static Samples ChickenSqueal();
  static Samples Footstep();
  static Samples TakeOffWhoosh();
  static Samples LandingThump();
  static Samples Hit();
  static Samples Death();
  static Samples Roar();
  static Samples ClawSwipe();
  static Samples FireBreath();
  static Samples ZebraCall();
  static Samples DeerCall();
  static Samples HyenaCall();
  static Samples WolfCall();
  static Samples BearCall();
  static Samples RhinoCall();
};

}  // namespace engine
