// ControlSettings: the settings panel's control rows. Each row's value goes into the
// preference store and at once into the input system (look sensitivity, invert look,
// joystick dead zone); button size and the left-handed layout are read by the level
// HUD when it is built; the relaxed clock is read by each level as it starts (a level
// already running keeps the clock it started with). Stored values are limited to the rows' ranges, so a
// damaged preference cannot make the controls unusable.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Slider;
}  // namespace engine

class ControlSettings : public engine::Component {
 public:
  static constexpr float kMinSensitivity = 0.25f, kMaxSensitivity = 3.0f;
  static constexpr float kMinDeadZone = 0.0f, kMaxDeadZone = 0.5f;
  static constexpr float kMinButtonSize = 0.8f, kMaxButtonSize = 1.4f;
  // The relaxed clock's countdown against the level's own.
  static constexpr float kRelaxedClockFactor = 1.5f;

  engine::Ref<engine::Slider> LookSensitivitySlider;
  engine::Ref<engine::Slider> InvertLookSlider;
  engine::Ref<engine::Slider> DeadZoneSlider;
  engine::Ref<engine::Slider> ButtonSizeSlider;
  engine::Ref<engine::Slider> LeftHandedSlider;
  engine::Ref<engine::Slider> RelaxedClockSlider;

  void SetLookSensitivity(float scale);
  void SetInvertLook(bool on);
  void SetDeadZone(float fraction);
  void SetButtonSize(float scale);
  void SetLeftHanded(bool on);
  void SetRelaxedClock(bool on);

  // The stored values, limited to their ranges.
  static float LookSensitivity();
  static bool InvertLook();
  static float DeadZone();
  static float ButtonSize();
  static bool LeftHanded();
  static bool RelaxedClock();
  // Hands the stored look and stick settings to the input system. Called when the
  // game's first managers are made, so they hold however the game was started.
  static void ApplyStoredControls();

  void OnEnable() override;
  void Fields(engine::FieldList& f) override;

 private:
  float lookSensitivity_ = 1.0f;
  int invertLook_ = 0;
  float deadZone_ = 0.1f;
  float buttonSize_ = 1.0f;
  int leftHanded_ = 0;
  int relaxedClock_ = 0;
};
