// The key caps on the buttons: each action names its first bound key in words a player
// reads, and the caps are worth showing only while a keyboard is in use.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/input/KeyLabel.h"

using engine::Input;
using engine::KeyCode;

namespace {

struct KeyLabels : ::testing::Test {
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(KeyLabels, EachActionNamesItsFirstKey) {
  Input::BindAction("Claw", KeyCode::J);
  Input::BindAction("Claw", KeyCode::H);
  const struct {
    const char* action;
    const char* label;
  } cases[] = {{"Claw", "J"},       {"Jump", "Space"},     {"Fire1", "Left Ctrl"}, {"Pause", "Esc"},
               {"Submit", "Enter"}, {"Fire2", "Left Alt"}, {"Nothing bound", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(engine::KeyLabel(Input::ActionKey(c.action))), c.label) << c.action;
  }
  EXPECT_EQ(std::string(engine::KeyLabel(KeyCode::Alpha7)), "7");
  EXPECT_EQ(std::string(engine::KeyLabel(KeyCode::F11)), "F11");
}

TEST_F(KeyLabels, AKeyOrTheMouseShowsThemAndAFingerHidesThem) {
  EXPECT_FALSE(Input::keyboardInUse());
  Input::FeedKey(KeyCode::W, true);
  EXPECT_TRUE(Input::keyboardInUse());
  Input::FeedPointer(engine::PointerEvent::Type::Down, 3, {100, 100});
  EXPECT_FALSE(Input::keyboardInUse()) << "a finger: a touch screen";
  Input::FeedPointer(engine::PointerEvent::Type::Down, engine::kMousePointerId, {100, 100});
  EXPECT_TRUE(Input::keyboardInUse()) << "a mouse press: a desk";
}

}  // namespace
