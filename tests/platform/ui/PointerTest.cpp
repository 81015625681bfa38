#include "UiFixture.h"

using namespace engine;

// Two overlapping buttons: the later sibling is drawn over the earlier one and wins.
TEST_F(UiFixture, TopmostWidgetTakesThePress) {
  ButtonCounts under, over;
  Button* a = nullptr;
  Button* b = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    a = &ui.AddButton(c.entity(), "Under", UiLayout::Inset(UiAnchor::TopLeft, 100, 100, {200, 100}), "A");
    b = &ui.AddButton(c.entity(), "Over", UiLayout::Inset(UiAnchor::TopLeft, 200, 100, {200, 100}), "B");
  });
  under.Watch(*a);
  over.Watch(*b);
  Tap({250, 150});  // both
  EXPECT_EQ(over.click, 1);
  EXPECT_EQ(under.click, 0);
  Tap({150, 150});  // only the lower one
  EXPECT_EQ(under.click, 1);
  Tap({600, 600});  // nothing
  EXPECT_EQ(under.click + over.click, 2);

  // Hidden, the upper one no longer covers the lower one.
  b->entity().SetActive(false);
  Tap({250, 150});
  EXPECT_EQ(under.click, 2);
}

// A panel drawn over a button takes presses for itself, so a modal panel shields the HUD.
TEST_F(UiFixture, PanelOverAButtonBlocksIt) {
  ButtonCounts hud;
  Image* panel = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    hud.Watch(ui.AddButton(c.entity(), "Claw", UiLayout::Center({100, 100}), "Claw"));
    panel = &ui.AddPanel(c.entity(), "PausePanel", UiLayout::Center({600, 400}));
  });
  EXPECT_FALSE(events->PointerDown(0, 640, 360));
  events->PointerUp(0, 640, 360);
  EXPECT_EQ(hud.down, 0);
  EXPECT_EQ(events->RaycastTop({640, 360}), panel);

  panel->SetEnabled(false);  // an image switched off stops blocking, its entity stays
  Tap({640, 360});
  EXPECT_EQ(hud.click, 1);
}

TEST_F(UiFixture, HigherSortOrderCanvasIsOnTop) {
  ButtonCounts low, high;
  Load([&](UiBuilder& ui) {
    Canvas& top = ui.AddCanvas("Popup", 5);
    high.Watch(ui.AddButton(top.entity(), "Ok", UiLayout::Center({200, 100}), "Ok"));
    Canvas& hud = ui.AddCanvas("HUD", 0);
    low.Watch(ui.AddButton(hud.entity(), "Claw", UiLayout::Center({200, 100}), "Claw"));
  });
  Tap({640, 360});
  EXPECT_EQ(high.click, 1);
  EXPECT_EQ(low.click, 0);
}

// The label on a button does not block it: the press goes to the button.
TEST_F(UiFixture, PressOnALabelGoesToItsButton) {
  ButtonCounts counts;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    Button& b = ui.AddButton(c.entity(), "Play", UiLayout::Center({300, 100}), "Play");
    Image& icon = ui.AddImage(b.entity(), "Icon", UiLayout::Center({40, 40}), "play");
    (void)icon;
    counts.Watch(b);
  });
  Tap({640, 360});
  EXPECT_EQ(counts.click, 1);
}

TEST_F(UiFixture, NonInteractableButtonIgnoresPresses) {
  ButtonCounts counts, below;
  Button* b = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    below.Watch(ui.AddButton(c.entity(), "Below", UiLayout::Center({300, 300}), ""));
    b = &ui.AddButton(c.entity(), "Jump", UiLayout::Center({100, 100}), "Jump");
  });
  counts.Watch(*b);
  b->SetInteractable(false);
  EXPECT_FALSE(events->PointerDown(0, 640, 360));
  events->PointerUp(0, 640, 360);
  EXPECT_EQ(counts.down + counts.up + counts.click, 0);
  EXPECT_EQ(below.down, 0);  // and the press does not fall through to what is below
  EXPECT_FALSE(b->Click());
  EXPECT_FALSE(b->Press());
  EXPECT_EQ(counts.down, 0);

  b->SetInteractable(true);
  Tap({640, 360});
  EXPECT_EQ(counts.click, 1);
}

TEST_F(UiFixture, PressThatStartedElsewhereDoesNotClick) {
  ButtonCounts a, b;
  Button* left = nullptr;
  Button* right = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    left = &ui.AddButton(c.entity(), "Left", UiLayout::Inset(UiAnchor::Left, 100, 0, {200, 200}), "L");
    right = &ui.AddButton(c.entity(), "Right", UiLayout::Inset(UiAnchor::Right, 100, 0, {200, 200}), "R");
  });
  a.Watch(*left);
  b.Watch(*right);
  const Vec2 pl = Center(*left), pr = Center(*right);

  // Pressed on Left, released on Right: Left sees down and up but no click; Right nothing.
  events->PointerDown(0, pl.x, pl.y);
  events->PointerMove(0, pr.x, pr.y);
  events->PointerUp(0, pr.x, pr.y);
  EXPECT_EQ(a.down, 1);
  EXPECT_EQ(a.up, 1);
  EXPECT_EQ(a.click, 0);
  EXPECT_EQ(b.down + b.up + b.click, 0);

  // Pressed on empty space, released on Right: nothing.
  events->PointerDown(0, 640, 50);
  events->PointerUp(0, pr.x, pr.y);
  EXPECT_EQ(b.down + b.up + b.click, 0);

  // Wandering off and back before the release still clicks.
  events->PointerDown(0, pl.x, pl.y);
  events->PointerMove(0, 640, 50);
  events->PointerMove(0, pl.x, pl.y);
  events->PointerUp(0, pl.x, pl.y);
  EXPECT_EQ(a.click, 1);
}

TEST_F(UiFixture, DownAndUpAreSeparateEvents) {
  std::vector<std::string> journal;
  Button* b = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    b = &ui.AddButton(c.entity(), "Run", UiLayout::Center({100, 100}), "Run");
  });
  b->onDown.AddListener([&] { journal.push_back("down"); });
  b->onUp.AddListener([&] { journal.push_back("up"); });
  b->onClick.AddListener([&] { journal.push_back("click"); });
  events->PointerDown(0, 640, 360);
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(journal, std::vector<std::string>{"down"});
  Frames(3);  // held across frames
  events->PointerUp(0, 640, 360);
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_FALSE(b->pressed());
}

// Hiding a held button (the attack group while taking off) releases it, so its hold ends.
TEST_F(UiFixture, HidingAHeldButtonReleasesIt) {
  ButtonCounts counts;
  Button* b = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    RectTransform& group = ui.AddGroup(c.entity(), "AttackButtons");
    b = &ui.AddButton(group.entity(), "ClawButton", UiLayout::Center({100, 100}), "");
  });
  counts.Watch(*b);
  events->PointerDown(3, 640, 360);
  b->entity().parent()->SetActive(false);
  EXPECT_EQ(counts.up, 1);
  events->PointerUp(3, 640, 360);
  EXPECT_EQ(counts.up, 1);
  EXPECT_EQ(counts.click, 0);
}

TEST_F(UiFixture, ScriptHelpersPressReleaseAndClick) {
  ButtonCounts counts;
  Button* b = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    b = &ui.AddButton(c.entity(), "Fly", UiLayout::Center({100, 100}), "");
  });
  counts.Watch(*b);
  EXPECT_FALSE(b->Release());  // not held
  EXPECT_TRUE(b->Press());
  EXPECT_FALSE(b->Press());  // already held
  EXPECT_TRUE(b->Release());
  EXPECT_EQ(counts.down, 1);
  EXPECT_EQ(counts.up, 1);
  EXPECT_EQ(counts.click, 0);
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(counts.click, 1);
  b->entity().SetActive(false);
  EXPECT_FALSE(b->Click());
  EXPECT_EQ(counts.click, 1);
}

// One finger holds the joystick while another presses a button: both work at once.
TEST_F(UiFixture, MultiTouchJoystickAndButton) {
  ButtonCounts claw;
  VirtualJoystick* stick = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    stick = &ui.AddJoystick(c.entity());
    claw.Watch(ui.AddIconButton(c.entity(), "ClawButton",
                                UiLayout::Inset(UiAnchor::BottomRight, 40, 40, {120, 120}), "ability_claw"));
  });
  const Vec2 base = Center(*stick);
  ASSERT_TRUE(events->PointerDown(1, base.x, base.y));
  events->PointerMove(1, base.x + 200, base.y);  // far right: full deflection
  EXPECT_TRUE(stick->held());
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.0f, 1e-4f);

  // Second finger taps the claw button while the stick is held.
  const Vec2 b(1280 - 100, 720 - 100);
  EXPECT_TRUE(events->PointerDown(2, b.x, b.y));
  events->PointerUp(2, b.x, b.y);
  EXPECT_EQ(claw.click, 1);
  EXPECT_TRUE(stick->held());
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);

  // Up on the screen is positive Vertical.
  events->PointerMove(1, base.x, base.y - 200);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-4f);
  events->PointerUp(1, base.x, base.y - 200);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(UiFixture, SwipeAreaFeedsLookAxesUnderTheButtons) {
  ButtonCounts jump;
  SwipeArea* swipe = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    swipe = &ui.AddSwipeArea(c.entity());
    jump.Watch(ui.AddButton(c.entity(), "JumpButton",
                            UiLayout::Inset(UiAnchor::BottomRight, 40, 40, {120, 120}), ""));
  });
  events->PointerDown(4, 900, 300);
  EXPECT_TRUE(swipe->held());
  events->PointerMove(4, 910, 300);
  Input::FixedStep(0.02f);  // the swipe model pays the movement out as the next step's axes
  EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f);
  events->PointerUp(4, 910, 300);
  EXPECT_FALSE(swipe->held());
  // A press on the button over the swipe area goes to the button only.
  Tap({1280 - 100, 720 - 100}, 5);
  EXPECT_EQ(jump.click, 1);
  EXPECT_FALSE(swipe->held());
}

TEST_F(UiFixture, SdlFingerAndMouseEvents) {
  ButtonCounts counts;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    counts.Watch(ui.AddButton(c.entity(), "B", UiLayout::Center({200, 200}), ""));
  });
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 77;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  EXPECT_TRUE(Send(e));
  // The mouse event SDL makes from the same touch is ignored.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.which = SDL_TOUCH_MOUSEID;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 640;
  m.button.y = 360;
  EXPECT_FALSE(Send(m));
  e.type = SDL_FINGERUP;
  EXPECT_TRUE(Send(e));
  EXPECT_EQ(counts.down, 1);
  EXPECT_EQ(counts.click, 1);

  // A real mouse click.
  m.button.which = 0;
  EXPECT_TRUE(Send(m));
  m.type = SDL_MOUSEBUTTONUP;
  EXPECT_TRUE(Send(m));
  EXPECT_EQ(counts.click, 2);
}
