// The autoplayer's hands go through the player's own input path: its stick feeds the
// named axes like the on-screen joystick, and its taps land on whatever widget shows at
// the button's place on screen, whatever the window's size.
#include <gtest/gtest.h>

#include "game/autoplay/BotHands.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using engine::UiAnchor;
using engine::UiLayout;

TEST_F(UiFixture, TheBotsTapPressesTheButtonWhereItShows) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
    engine::UiScreen::SetSize(w, h);
    ButtonCounts claw;
    engine::Button* button = nullptr;
    Load([&](engine::UiBuilder& b) {
      engine::Canvas& c = b.AddCanvas("HUD");
      button = &b.AddButton(c.entity(), "AttackButton",
                            UiLayout::Inset(UiAnchor::BottomRight, 60, 40, {140, 140}), "Claw");
    });
    claw.Watch(*button);
    autoplay::BotHands hands;
    EXPECT_TRUE(hands.Tap(button->entity())) << w << "x" << h;
    EXPECT_EQ(claw.click, 1) << w << "x" << h;
  }
}

TEST_F(UiFixture, ATapOnACoveredButtonGoesToWhatCoversIt) {
  ButtonCounts claw;
  engine::Button* button = nullptr;
  Load([&](engine::UiBuilder& b) {
    engine::Canvas& c = b.AddCanvas("HUD");
    button = &b.AddButton(c.entity(), "AttackButton", UiLayout::Center({140, 140}), "Claw");
    b.AddPanel(c.entity(), "PausePanel", UiLayout::Center({600, 400}));
  });
  claw.Watch(*button);
  autoplay::BotHands hands;
  EXPECT_FALSE(hands.Tap(button->entity()));
  EXPECT_EQ(claw.down + claw.click, 0);
}

TEST_F(UiFixture, TheBotsStickFeedsTheNamedAxesWhileItHolds) {
  {
    autoplay::BotHands hands;
    hands.Steer(-0.5f, 2.0f, 0.25f);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), 1.0f);  // clamped to full stick
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0.25f);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), 0.0f);
    // A real device pushed harder wins, as between any two sources.
    engine::Input::SetDeviceAxis(engine::InputAxis::MouseX, engine::Input::kGamepad, -0.75f);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), -0.75f);
    engine::Input::SetDeviceAxis(engine::InputAxis::MouseX, engine::Input::kGamepad, 0.0f);
    hands.Release();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), 0.0f);
    hands.Steer(0.0f, 0.8f, 0.0f);
  }
  // Hands gone, the stick is let go.
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), 0.0f);
}

}  // namespace
