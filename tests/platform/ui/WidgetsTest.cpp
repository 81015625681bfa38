/*
 * Checks how sliders, images, texts, input fields and their events turn input into values, layout
 * and notifications. The plain tests make objects on their own and call them directly; the fixture
 * tests build a scene, keep a pointer to the widget from the build callback and drive it through
 * the event system or its own methods. Such a pointer is good until the next Load replaces the
 * scene. Expected pixel positions follow from layouts centred on (640, 360) in the 1280x720
 * window. Listeners write into local lists, so the tests can check the order and number of events
 * as well as the final state.
 */
#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/ui/TextLayout.h"

using namespace engine;

TEST(Slider, RaisesValueChangedOnlyWhenTheValueChanges) {
  Slider s(-80, 0, -20);
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s.SetValue(-20);  // same value
  EXPECT_TRUE(seen.empty());
  s.SetValue(-10);
  s.SetValue(-10);
  s.SetValue(5);   // clamped to 0
  s.SetValue(50);  // still 0 after clamping: no change
  EXPECT_EQ(seen, (std::vector<float>{-10, 0}));
  // The silent setter moves the value but leaves the list at its two entries.
  s.SetValueWithoutNotify(-40);
  EXPECT_EQ(s.value(), -40);
  EXPECT_EQ(seen.size(), 2u);
  s.SetWholeNumbers(true);
  // Rounding comes before the event: listeners get -12, not the -12.4 passed in.
  s.SetValue(-12.4f);
  EXPECT_EQ(s.value(), -12);
  EXPECT_EQ(seen.back(), -12);
}

TEST_F(UiFixture, SliderFollowsADrag) {
  Slider* s = nullptr;
  std::vector<float> seen;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("Settings");
    // 400 wide, 40 high: the handle's centre travels from x = 460 to 820.
    s = &ui.AddSlider(c.entity(), "MusicSlider", UiLayout::Center({400, 40}), 0, 1, 0.5f,
                      [&](float v) { seen.push_back(v); });
  });
  events->PointerDown(0, 640, 360);  // at the middle: no change
  EXPECT_TRUE(seen.empty());
  events->PointerMove(0, 820, 360);
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  events->PointerMove(0, 2000, 360);  // past the end: stays at the maximum, no new event
  // The travel is 360 pixels long, so x = 550 gives (550 - 460) / 360 = 0.25.
  events->PointerMove(0, 550, 360);
  EXPECT_NEAR(s->value(), 0.25f, 1e-5f);
  events->PointerUp(0, 550, 360);
  // Just the moves to 1 and to 0.25 were reported; the press in the middle and the overshoot
  // changed nothing.
  ASSERT_EQ(seen.size(), 2u);
  s->SetInteractable(false);
  // On an interactable slider this press at the left end of the travel would give 0.
  events->PointerDown(0, 460, 360);
  events->PointerUp(0, 460, 360);
  EXPECT_NEAR(s->value(), 0.25f, 1e-5f);
}

TEST(Image, FillAmountIsClampedToZeroOne) {
  struct Case {
    float in, out;
  };
  // NaN needs its own case: every ordered comparison with it is false, so a plain min/max clamp
  // could let it through. It has to end up as 0, an empty fill.
  const Case cases[] = {{-1, 0},
                        {0, 0},
                        {0.25f, 0.25f},
                        {1, 1},
                        {2.5f, 1},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    Image img;
    img.SetFillAmount(c.in);
    EXPECT_EQ(img.fillAmount(), c.out);
  }
}

TEST(Text, KeepsLeadingAndTrailingSpaces) {
  Text t;
  t.SetText(" Bring Your Mate Home  ");
  EXPECT_EQ(t.text(), " Bring Your Mate Home  ");
  const TextStyle st{28, false, 1.0f};
  const float plain = TextLayout::LineWidth("Go", st);
  const float spaced = TextLayout::LineWidth(" Go ", st);
  const float space = TextLayout::LineWidth(" ", st);
  ASSERT_GT(space, 0.0f);
  EXPECT_NEAR(spaced, plain + 2 * space, 0.5f);
  // A measured label is as wide as its spaces make it.
  EXPECT_NEAR(TextLayout::Measure("  Go", st).x, plain + 2 * space, 0.5f);
}

TEST(Text, WrapsAtWordsAndHonoursNewlines) {
  const TextStyle st{20, false, 1.0f};
  const Vec2 one = TextLayout::Measure("Kill 5 animals", st);
  const Vec2 two = TextLayout::Measure("Kill 5\nanimals", st);
  EXPECT_NEAR(two.y, one.y * 2, 0.01f);
  const float word = TextLayout::LineWidth("animals", st);
  // One pixel more than the longest word leaves room for "animals" but not for the whole sentence,
  // so the break falls at a space and the height is that of two lines.
  const Vec2 wrapped = TextLayout::Measure("Kill 5 animals", st, word + 1);
  EXPECT_NEAR(wrapped.y, one.y * 2, 0.01f);
  EXPECT_LE(wrapped.x, word + 1);
  // A word longer than the line is broken rather than lost.
  const Vec2 broken = TextLayout::Measure("Unbreakable", st, word * 0.5f);
  EXPECT_GE(broken.y, one.y * 2);
}

TEST_F(UiFixture, TextAlignmentPlacesGlyphs) {
  Text* label = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("HUD");
    label = &ui.AddText(c.entity(), "Label", UiLayout::Center({600, 100}), "Hi", 30, TextAlign::MiddleLeft);
  });
  // Rebuilds the draw list and returns the leftmost and rightmost vertex. This finds the glyphs
  // because the label is the only widget in the scene; anything else drawn would widen the range.
  auto glyphXRange = [&] {
    ui->Build();
    float lo = 1e9f, hi = -1e9f;
    for (const UiVertex& v : ui->drawList().vertices()) {
      lo = std::min(lo, v.pos.x);
      hi = std::max(hi, v.pos.x);
    }
    return std::pair(lo, hi);
  };
  auto [l0, l1] = glyphXRange();
  // The box is 600 wide around x = 640, so it spans 340 to 940. The text has to start within 20
  // pixels of the left edge, and later end within 20 of the right one.
  EXPECT_GE(l0, 340);
  EXPECT_LT(l0, 360);
  label->SetAlignment(TextAlign::MiddleRight);
  auto [r0, r1] = glyphXRange();
  EXPECT_LE(r1, 940.5f);
  EXPECT_GT(r1, 920);
  // Alignment moves the glyphs without changing their spread.
  EXPECT_NEAR(r1 - r0, l1 - l0, 1.0f);
}

TEST_F(UiFixture, InputFieldTypingLimitAndEndEdit) {
  InputField* field = nullptr;
  std::vector<std::string> ended;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("Profile");
    field = &ui.AddInputField(c.entity(), "NameInput", UiLayout::Center({400, 60}), "Your name", 5);
    ui.AddPanel(c.entity(), "Elsewhere", UiLayout::Inset(UiAnchor::TopLeft, 0, 0, {100, 100}));
  });
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  events->PointerDown(0, 640, 360);
  events->PointerUp(0, 640, 360);
  ASSERT_TRUE(field->focused());
  EXPECT_EQ(events->focused(), field);

  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", "Léo");
  EXPECT_TRUE(Send(e));
  // Three code points are already in, so of "nardo" just "na" fits under the limit of five.
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", "nardo");
  Send(e);
  EXPECT_EQ(field->text(), "Léona");  // 5 code points, the é counting once
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
  Send(k);
  EXPECT_EQ(field->text(), "Léon");
  EXPECT_TRUE(ended.empty());

  // A press elsewhere ends the edit.
  events->PointerDown(0, 50, 50);
  events->PointerUp(0, 50, 50);
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ended, std::vector<std::string>{"Léon"});

  // Type works without focus: it replaces the old text, cuts the new one to the limit, and reports
  // the end of the edit at once.
  field->Type("Guest player");
  EXPECT_EQ(field->text(), "Guest");
  EXPECT_EQ(ended.back(), "Guest");
  EXPECT_FALSE(field->focused());
}

TEST(UiEvent, ListenersMayChangeTheListWhileRaised) {
  UiEvent<> ev;
  int a = 0, b = 0;
  ev.AddListener([&] {
    ++a;
    // Each raise adds one more listener. The second raise runs the one added by the first, while
    // its own addition waits, hence b is 1 and not 2.
    ev.AddListener([&] { ++b; });
  });
  ev.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);  // added during the raise: runs from the next one
  ev.Invoke();
  EXPECT_EQ(b, 1);
  UiEvent<int> clearing;
  int calls = 0;
  clearing.AddListener([&](int) {
    ++calls;
    // Clearing the list in the middle of a raise also stops the listeners not yet reached, so the
    // second one never adds to the count.
    clearing.RemoveAllListeners();
  });
  clearing.AddListener([&](int) { ++calls; });
  clearing.Invoke(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(clearing.listenerCount(), 0u);
}

TEST(Slider, LoudnessTrackSpendsItsTravelOnAudibleVolumes) {
  // Decibels at each quarter of the track: even steps in loudness, silence only at
  // the very left, and no step in the top half larger than about 7 dB.
  struct Case {
    float position, decibels;
  };
  const Case cases[] = {{0.0f, -80.0f}, {0.25f, -23.6f}, {0.5f, -11.9f}, {0.75f, -5.0f}, {1.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    Slider s(-80, 0, -80);
    s.SetTrack(SliderTrack::Loudness);
    s.SetTrackPosition(c.position);
    EXPECT_NEAR(s.value(), c.decibels, 0.1f);
    EXPECT_NEAR(s.trackPosition(), c.position, 1e-4f) << "the knob is drawn where it was put";
  }
  // A value stored by an older build, in decibels, shows at its taper position.
  Slider old(-80, 0, -40);
  old.SetTrack(SliderTrack::Loudness);
  // On an even track -40 would sit at 0.5. Here it sits near the left end, because most of the
  // travel is given to the louder values.
  EXPECT_NEAR(old.trackPosition(), 0.091f, 0.001f);
  EXPECT_EQ(old.value(), -40.0f) << "the track changes how it is drawn, never the value";
}

TEST_F(UiFixture, SliderEndsAnswerAPressOnTheirVeryEdge) {
  Slider* s = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("Settings");
    // 440..840 across, 340..380 down.
    s = &ui.AddSlider(c.entity(), "MusicSlider", UiLayout::Center({400, 40}), -80, 0, -40, [](float) {});
    s->SetTrack(SliderTrack::Loudness);
  });
  struct Case {
    float x, want;
  };
  // The first two presses lie inside the slider but beyond the handle's travel; the last two are 8
  // pixels outside its rectangle and must still count. All must give the exact end value, so the
  // comparison has no tolerance.
  const Case cases[] = {{839.5f, 0.0f}, {440.0f, -80.0f}, {848.0f, 0.0f}, {432.0f, -80.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // Starting from -40 each time, without an event, means a press that misses cannot pass on the
    // value left by the case before.
    s->SetValueWithoutNotify(-40);
    Tap({c.x, 360});
    EXPECT_EQ(s->value(), c.want);
  }
}

TEST_F(UiFixture, HeldBackspaceRepeatsAtOneRateWhateverTheFrameRate) {
  // Held for one second: the press, then after 0.4 s one more every 0.04 s — sixteen
  // characters at any frame rate; the system's own repeats change nothing.
  rt().AddSystem(events.get());  // as the app does: the repeat is kept per frame
  // At 15 frames a second one frame lasts about 0.067 s, longer than the 0.04 s interval, so a
  // single frame may owe more than one deletion.
  for (const int fps : {15, 30, 60, 120}) {
    SCOPED_TRACE(fps);
    InputField* field = nullptr;
    Load([&](UiBuilder& ui) {
      Canvas& c = ui.AddCanvas("Profile");
      field = &ui.AddInputField(c.entity(), "NameInput", UiLayout::Center({400, 60}), "", 0);
    });
    field->SetText(std::string(40, 'a'));
    field->Focus();
    InputEvent down{};
    down.type = InputEvent::Type::KeyDown;
    down.key = KeyCode::Backspace;
    events->HandleEvent(down);
    for (int i = 0; i < fps; ++i) {
      rt().RunFrame(1.0 / fps);
      // Stands in for the system's key repeats, which come at a rate tied to the frames here. If
      // they deleted too, the count would differ between frame rates.
      if (i % 3 == 0) {
        InputEvent again = down;
        again.repeat = true;
        events->HandleEvent(again);
      }
    }
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    events->HandleEvent(up);
    // Half a second after the release is longer than the first delay, so a repeat still running
    // would show in the count.
    Frames(30);
    // One press plus (1 - 0.4) / 0.04 = 15 repeats makes 16, leaving 24 characters; one either way
    // is allowed for where the frames fall.
    EXPECT_NEAR(static_cast<int>(field->text().size()), 40 - 16, 1);
  }
  // The fixture owns the event system, so the runtime gives up its raw pointer here.
  rt().RemoveSystem(events.get());
}

TEST_F(UiFixture, ReturnSubmitsAndEscapeCancelsTheEdit) {
  InputField* field = nullptr;
  std::vector<std::string> seen;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("Profile");
    field = &ui.AddInputField(c.entity(), "NameInput", UiLayout::Center({400, 60}), "", 0);
  });
  field->onSubmit.AddListener([&](const std::string& s) { seen.push_back("submit " + s); });
  field->onCancel.AddListener([&](const std::string& s) { seen.push_back("cancel " + s); });
  struct Case {
    KeyCode key;
    const char* want;
  };
  for (const Case& c : {Case{KeyCode::Return, "submit Leo"}, Case{KeyCode::Escape, "cancel Leo"}}) {
    seen.clear();
    field->SetText("Leo");
    field->Focus();
    InputEvent e{};
    e.type = InputEvent::Type::KeyDown;
    e.key = c.key;
    EXPECT_TRUE(events->HandleEvent(e)) << "the focused field takes the key";
    EXPECT_FALSE(field->focused());
    // The list holds exactly one entry, so submit and cancel exclude each other, and a cancel
    // still carries the text.
    EXPECT_EQ(seen, std::vector<std::string>{c.want});
  }
}

TEST_F(UiFixture, AFieldMadeToFocusOnEnableTakesTheKeyboardWhenShown) {
  InputField* field = nullptr;
  Entity* box = nullptr;
  Load([&](UiBuilder& ui) {
    Canvas& c = ui.AddCanvas("Profile");
    box = &ui.AddPanel(c.entity(), "Box", UiLayout::Center({500, 300})).entity();
    field = &ui.AddInputField(*box, "NameInput", UiLayout::Center({400, 60}), "", 0);
    field->SetFocusOnEnable(true);
    // Hidden after the flag is set, so the focus has to come from showing the parent; the field
    // itself is never switched.
    box->SetActive(false);
  });
  EXPECT_FALSE(field->focused());
  box->SetActive(true);
  EXPECT_TRUE(field->focused());
  EXPECT_EQ(events->focused(), field);
}
