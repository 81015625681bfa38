/*
 * Checks that a player control setting reaches the value it governs, leaves the other observed
 * values alone and survives a restart. The table test feeds fixed stick values into Input, changes
 * one setting through ControlSettings and compares a snapshot of what comes out. It then resets
 * Input and applies the stored controls again, so the same numbers must come back from PrefStore.
 * Two smaller tests cover stored values outside the allowed range and axis overrides given by
 * scripts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/input/ControlSettings.h"
#include "platform/core/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"

namespace {

using engine::Input;
using engine::InputAxis;
using engine::PrefStore;

struct ControlSettingsTest : ::testing::Test {
  engine::EngineContext context;
  void SetUp() override {
    // The store is opened before anything reads a setting, because ControlSettings keeps its
    // values there and a setting left from an earlier run would change the expected defaults.
    PrefStore::OpenInMemory();
    Input::Reset();
  }
  // What every setting acts on, read in one go.
  struct Seen {
    // Field order matters: the expected rows fill this struct by position, so a field added or
    // moved here must be matched in each row.
    float lookX, lookY, walk, deadZone, buttonSize;
    bool leftHanded, relaxedClock;
  };
  // Feeds 0.5 into three axes rather than 1, so both scaling and inversion show in the result:
  // sensitivity 2 gives 0.5 * 2 = 1.0, and inverted look gives -0.5. The horizontal axis is the
  // control value, which no look setting may alter.
  static Seen Look() {
    Input::SetDeviceAxis(InputAxis::MouseX, Input::kGamepad, 0.5f);
    Input::SetDeviceAxis(InputAxis::MouseY, Input::kGamepad, 0.5f);
    Input::SetDeviceAxis(InputAxis::Horizontal, Input::kGamepad, 0.5f);
    return {Input::GetAxis(InputAxis::MouseX),     Input::GetAxis(InputAxis::MouseY),
            Input::GetAxis(InputAxis::Horizontal), Input::joystickDeadZone(),
            ControlSettings::ButtonSize(),         ControlSettings::LeftHanded(),
            ControlSettings::RelaxedClock()};
  }
};

TEST_F(ControlSettingsTest, EachSettingChangesWhatItNamesAndNothingElse) {
  const Seen defaults{0.5f, 0.5f, 0.5f, 0.1f, 1.0f, false, false};
  struct Row {
    const char* name;
    std::function<void(ControlSettings&)> set;
    Seen want;
  };
  // The two limit rows follow from the same 0.5 input: a sensitivity of 50 is expected to give
  // 1.5, so the factor is held at 3, and a button size of 0.1 is raised to 0.8.
  const Row rows[] = {
      {"look sensitivity",
       [](ControlSettings& c) { c.SetLookSensitivity(2.0f); },
       {1.0f, 1.0f, 0.5f, 0.1f, 1.0f, false, false}},
      {"invert look",
       [](ControlSettings& c) { c.SetInvertLook(true); },
       {0.5f, -0.5f, 0.5f, 0.1f, 1.0f, false, false}},
      {"dead zone",
       [](ControlSettings& c) { c.SetDeadZone(0.3f); },
       {0.5f, 0.5f, 0.5f, 0.3f, 1.0f, false, false}},
      {"button size",
       [](ControlSettings& c) { c.SetButtonSize(1.3f); },
       {0.5f, 0.5f, 0.5f, 0.1f, 1.3f, false, false}},
      {"left handed",
       [](ControlSettings& c) { c.SetLeftHanded(true); },
       {0.5f, 0.5f, 0.5f, 0.1f, 1.0f, true, false}},
      {"relaxed clock",
       [](ControlSettings& c) { c.SetRelaxedClock(true); },
       {0.5f, 0.5f, 0.5f, 0.1f, 1.0f, false, true}},
      // Out-of-range values stop at the row's ends.
      {"sensitivity above range",
       [](ControlSettings& c) { c.SetLookSensitivity(50.0f); },
       {1.5f, 1.5f, 0.5f, 0.1f, 1.0f, false, false}},
      {"button size below range",
       [](ControlSettings& c) { c.SetButtonSize(0.1f); },
       {0.5f, 0.5f, 0.5f, 0.1f, 0.8f, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // GoogleTest runs SetUp once per test, not once per row, so it is called again here to keep
    // one row's setting out of the next.
    SetUp();
    const Seen before = Look();
    EXPECT_FLOAT_EQ(before.lookX, defaults.lookX);
    EXPECT_FLOAT_EQ(before.deadZone, defaults.deadZone);
    ControlSettings c;
    row.set(c);
    const Seen after = Look();
    EXPECT_FLOAT_EQ(after.lookX, row.want.lookX);
    EXPECT_FLOAT_EQ(after.lookY, row.want.lookY);
    EXPECT_FLOAT_EQ(after.walk, row.want.walk);
    EXPECT_FLOAT_EQ(after.deadZone, row.want.deadZone);
    EXPECT_FLOAT_EQ(after.buttonSize, row.want.buttonSize);
    EXPECT_EQ(after.leftHanded, row.want.leftHanded);
    EXPECT_EQ(after.relaxedClock, row.want.relaxedClock);
    // What the player set is what a fresh start reads back.
    Input::Reset();
    // Input has just lost its live values while the store was left open, so the look and dead zone
    // values checked below can only come from what the setters saved.
    ControlSettings::ApplyStoredControls();
    const Seen restarted = Look();
    EXPECT_FLOAT_EQ(restarted.lookX, row.want.lookX);
    EXPECT_FLOAT_EQ(restarted.lookY, row.want.lookY);
    EXPECT_FLOAT_EQ(restarted.deadZone, row.want.deadZone);
    EXPECT_FLOAT_EQ(restarted.buttonSize, row.want.buttonSize);
    EXPECT_EQ(restarted.leftHanded, row.want.leftHanded);
    EXPECT_EQ(restarted.relaxedClock, row.want.relaxedClock);
  }
}

TEST_F(ControlSettingsTest, DamagedStoredValuesAreLimitedWhenApplied) {
  // Writing straight to the store bypasses the setters, so the limits have to be applied on
  // reading: -4 ends at the minimum sensitivity and 7 at the maximum dead zone.
  PrefStore::SetFloat("LookSensitivity", -4.0f);
  PrefStore::SetFloat("DeadZone", 7.0f);
  ControlSettings::ApplyStoredControls();
  EXPECT_FLOAT_EQ(Input::lookSensitivity(), ControlSettings::kMinSensitivity);
  EXPECT_FLOAT_EQ(Input::joystickDeadZone(), ControlSettings::kMaxDeadZone);
}

TEST_F(ControlSettingsTest, ScriptOverridesOfTheLookAxesAreTakenAsGiven) {
  ControlSettings c;
  c.SetLookSensitivity(2.0f);
  c.SetInvertLook(true);
  // If the settings were applied to an override, 0.4 would come back as 0.4 * 2 * -1 = -0.8.
  Input::SetAxisOverride("Mouse Y", 0.4f);
  EXPECT_FLOAT_EQ(Input::GetAxis(InputAxis::MouseY), 0.4f);
}

}  // namespace
