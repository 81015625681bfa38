/*
 * Keeps the player's control settings in the preference store, with a copy in the fields for the
 * settings screen. The static getters read the store afresh and limit what they find, so they work
 * without an instance. OnEnable loads the values into fields and sliders, and each setter limits
 * its value where needed, stores it and, for look and dead zone, passes it to the input at once.
 */
#include "game/input/ControlSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"

namespace {
float StoredFloat(const char* key, float fallback, float lo, float hi) {
  const float v = engine::PrefStore::GetFloat(key, fallback);
  // Tested before the clamp, because NaN passes through std::clamp unchanged. A stored NaN or
  // infinity gives the fallback, and a finite value outside the range gives the nearer limit.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

void SetSlider(const engine::Ref<engine::Slider>& slider, float value) {
  // Set without notifying, so filling the sliders does not call back into the setters and write
  // the store again.
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}
}  // namespace

float ControlSettings::LookSensitivity() {
  return StoredFloat("LookSensitivity", 1.0f, kMinSensitivity, kMaxSensitivity);
}

bool ControlSettings::InvertLook() { return engine::PrefStore::GetInt("InvertLook", 0) != 0; }

float ControlSettings::DeadZone() { return StoredFloat("DeadZone", 0.1f, kMinDeadZone, kMaxDeadZone); }

float ControlSettings::ButtonSize() {
  return StoredFloat("ButtonSize", 1.0f, kMinButtonSize, kMaxButtonSize);
}

bool ControlSettings::LeftHanded() { return engine::PrefStore::GetInt("LeftHanded", 0) != 0; }

bool ControlSettings::RelaxedClock() { return engine::PrefStore::GetInt("RelaxedClock", 0) != 0; }

// Hands the input the three values it needs. Button size, handedness and the relaxed clock are not
// pushed anywhere; code that needs them asks the getters.
void ControlSettings::ApplyStoredControls() {
  engine::Input::SetLookSensitivity(LookSensitivity());
  engine::Input::SetInvertLook(InvertLook());
  engine::Input::SetJoystickDeadZone(DeadZone());
}

void ControlSettings::OnEnable() {
  lookSensitivity_ = LookSensitivity();
  // The switches are held as 0 or 1, which lets them share the sliders and the integer
  // preferences.
  invertLook_ = InvertLook() ? 1 : 0;
  deadZone_ = DeadZone();
  buttonSize_ = ButtonSize();
  leftHanded_ = LeftHanded() ? 1 : 0;
  relaxedClock_ = RelaxedClock() ? 1 : 0;
  SetSlider(LookSensitivitySlider, lookSensitivity_);
  SetSlider(InvertLookSlider, static_cast<float>(invertLook_));
  SetSlider(DeadZoneSlider, deadZone_);
  SetSlider(ButtonSizeSlider, buttonSize_);
  SetSlider(LeftHandedSlider, static_cast<float>(leftHanded_));
  SetSlider(RelaxedClockSlider, static_cast<float>(relaxedClock_));
  ApplyStoredControls();
}

void ControlSettings::SetLookSensitivity(float scale) {
  // A value that is not finite becomes 1, the same default that LookSensitivity falls back to;
  // keep the two equal.
  lookSensitivity_ = std::isfinite(scale) ? std::clamp(scale, kMinSensitivity, kMaxSensitivity) : 1.0f;
  engine::PrefStore::SetFloat("LookSensitivity", lookSensitivity_);
  engine::Input::SetLookSensitivity(lookSensitivity_);
}

void ControlSettings::SetInvertLook(bool on) {
  invertLook_ = on ? 1 : 0;
  engine::PrefStore::SetInt("InvertLook", invertLook_);
  engine::Input::SetInvertLook(on);
}

void ControlSettings::SetDeadZone(float fraction) {
  // The 0.1 here likewise matches the fallback in DeadZone.
  deadZone_ = std::isfinite(fraction) ? std::clamp(fraction, kMinDeadZone, kMaxDeadZone) : 0.1f;
  engine::PrefStore::SetFloat("DeadZone", deadZone_);
  engine::Input::SetJoystickDeadZone(deadZone_);
}

void ControlSettings::SetButtonSize(float scale) {
  buttonSize_ = std::isfinite(scale) ? std::clamp(scale, kMinButtonSize, kMaxButtonSize) : 1.0f;
  // Only stored, so a new size takes effect when ButtonSize is next read.
  engine::PrefStore::SetFloat("ButtonSize", buttonSize_);
}

void ControlSettings::SetLeftHanded(bool on) {
  leftHanded_ = on ? 1 : 0;
  engine::PrefStore::SetInt("LeftHanded", leftHanded_);
}

// Stored as 0 or 1 and not sent to a running clock from here.
void ControlSettings::SetRelaxedClock(bool on) {
  relaxedClock_ = on ? 1 : 0;
  engine::PrefStore::SetInt("RelaxedClock", relaxedClock_);
}

void ControlSettings::Fields(engine::FieldList& f) {
  f.Add("lookSensitivity", lookSensitivity_);
  f.Add("invertLook", invertLook_);
  f.Add("deadZone", deadZone_);
  f.Add("buttonSize", buttonSize_);
  f.Add("leftHanded", leftHanded_);
  f.Add("relaxedClock", relaxedClock_);
}
