// PlayerStatus: the stats panel of a lion on show (walking and running speed, jump
// force, health as figures and bars), rewritten every frame, and the roar the lion
// gives 1.9 s after each time it comes into view. The figures are for display only.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class PlayerStatus : public engine::Component {
 public:
  engine::Ref<engine::Text> WalkSpeed;
  engine::Ref<engine::Text> RunningSpeed;
  engine::Ref<engine::Text> JumpForce;
  engine::Ref<engine::Text> Health;
  float WalkSpeedNum = 0.0f;
  float RunningSpeedNum = 0.0f;
  float JumpForceNum = 0.0f;
  float HealthNum = 0.0f;
  engine::Ref<engine::Slider> WalkSpeedSlider;
  engine::Ref<engine::Slider> RunningSlider;
  engine::Ref<engine::Slider> JumpSlider;
  engine::Ref<engine::Slider> HealthSlider;
  float MaxWalkspeedSliderValue = 0.0f;
  float MaxRunningSliderValue = 0.0f;
  float MaxJumpSliderValue = 0.0f;
  float MaxHealthSliderValue = 0.0f;

  // The shortest decimal text that reads back as `value` ("12", "3.5").
  static std::string FigureText(float value);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldList& f) override;

 private:
  engine::TimedSequence RoarCo();
};
