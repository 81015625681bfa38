/*
 * Builds and updates the widgets of the simulated adverts: one full-screen advert at a time, plus
 * a canvas for each banner strip. Open creates the advert and stores references to the parts that
 * change, Refresh updates those parts from the time left, and Close hides and destroys the lot.
 * The buttons do not alter the screen themselves; they call TestAdOverlay, whose Finish comes back
 * here through Close. Banner strips are not recorded in this state, so whoever asked for one must
 * hold its reference and hand it back.
 */
#include "platform/ads/TestAdScreen.h"

#include <cmath>
#include <string>

#include "platform/ads/TestAdOverlay.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {
constexpr int kAdvertSortOrder = 1000;  // over every game canvas
// Lower than the advert's 1000, so a full-screen advert covers the banners too.
constexpr int kBannerSortOrder = 900;

// References to the open advert's changing parts, with the values last drawn. A
// default-constructed state means no advert is up.
struct ScreenState {
  Ref<Entity> root;
  Ref<Text> countdown;
  Ref<Button> close, skip;
  // Real countdown values are never negative, so -1 makes the first Refresh after Open write the
  // text and set the buttons.
  int shownSeconds = -1;
  bool shownWatched = false;
};
ScreenState& S() { return EngineContext::Current().Get<ScreenState>(); }

std::string_view KindLabel(TestAdKind kind) {
  switch (kind) {
    case TestAdKind::Video:
      return "Video";
    case TestAdKind::Partner:
      return "Partner interstitial";
    case TestAdKind::Interstitial:
      return "Interstitial";
    case TestAdKind::None:
      break;
  }
  return "";
}

// A value outside the enum falls back to the bottom, the same choice AdPositionName makes.
UiAnchor AnchorOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return UiAnchor::Top;
    case AdPosition::Bottom:
      return UiAnchor::Bottom;
    case AdPosition::TopLeft:
      return UiAnchor::TopLeft;
    case AdPosition::TopRight:
      return UiAnchor::TopRight;
    case AdPosition::BottomLeft:
      return UiAnchor::BottomLeft;
    case AdPosition::BottomRight:
      return UiAnchor::BottomRight;
    case AdPosition::Center:
      return UiAnchor::Center;
  }
  return UiAnchor::Bottom;
}

Scene& Persistent() { return Runtime::Get().scenes().persistentScene(); }

// The few widgets the test screens need, built from the plain components.
Canvas& AddCanvas(const char* name, int sortOrder) {
  Entity& e = Persistent().CreateEntity(name);
  return e.AddComponent<Canvas>(sortOrder);
}
// The widgets below a canvas start here: the child joins its parent's scene and gets its layout
// before the caller adds the component that draws it.
Entity& AddNode(Entity& parent, const char* name, const UiLayout& layout) {
  Entity& e = parent.scene().CreateEntity(name, &parent);
  e.AddComponent<RectTransform>(layout);
  return e;
}
Image& AddRect(Entity& parent, const char* name, const UiLayout& layout, Color color) {
  return AddNode(parent, name, layout).AddComponent<Image>(color);
}
Text& AddText(Entity& parent, const char* name, const UiLayout& layout, std::string_view text, float size,
              Color color = Color::White()) {
  return AddNode(parent, name, layout).AddComponent<Text>(text, size, TextAlign::MiddleCenter, color);
}
// The image and the button share one entity, while the label is a child stretched over it, so
// switching the button's entity off hides all three.
Button& AddButton(Entity& parent, const char* name, const UiLayout& layout, std::string_view label,
                  Color color, std::function<void()> onClick) {
  Entity& e = AddNode(parent, name, layout);
  e.AddComponent<Image>(color, Sprites::Get("button"));
  Button& b = e.AddComponent<Button>();
  AddText(e, "Text", UiLayout::Stretch(), label, 30, Color::Hex(0x202020FF));
  b.onClick.AddListener(std::move(onClick));
  return b;
}
}  // namespace

void TestAdScreen::Open(TestAdKind kind, const std::string& detail) {
  // Clears an advert still up, so the single stored state never loses track of a canvas.
  Close();
  ScreenState& s = S();
  Canvas& canvas = AddCanvas("TestAdvert", kAdvertSortOrder);
  Entity& root = canvas.entity();
  // An opaque backdrop that also keeps every press away from the game.
  AddRect(root, "Backdrop", UiLayout::Stretch(), Color::Hex(0x101418FF));
  Entity& b = root;  // the rest sits over the backdrop, reachable as TestAdvert/<name>
  AddText(b, "Title", UiLayout::At(UiAnchor::Top, {0, 150}, {1000, 90}), "Test Advertisement", 64);
  // A video for unit "abc" reads "Video - abc"; with no detail it reads just "Video".
  AddText(b, "Detail", UiLayout::At(UiAnchor::Top, {0, 250}, {1000, 50}),
          std::string(KindLabel(kind)) + (detail.empty() ? "" : " - " + detail), 30, Color::Grey());
  Text& countdown = AddText(b, "Countdown", UiLayout::Center({800, 60}, {0, 40}), "", 36);
  // A click only runs the request's click callback; the advert stays up.
  AddButton(b, "ClickButton", UiLayout::Center({320, 80}, {0, 160}), "Learn more", Color::Hex(0x3D8FF2FF),
            [] { TestAdOverlay::Get().Click(); });
  // Close reports Complete for every kind, which for a video means watched. That holds because
  // Refresh hides this button until the countdown has run out.
  Button& close = AddButton(b, "CloseButton", UiLayout::Inset(UiAnchor::TopRight, 30, 30, {180, 70}), "Close",
                            Color::Hex(0xF2B33DFF), [] { TestAdOverlay::Get().Finish(AdOutcome::Complete); });
  Button& skip = AddButton(b, "SkipButton", UiLayout::Inset(UiAnchor::BottomRight, 30, 30, {180, 70}), "Skip",
                           Color::Hex(0xF2B33DFF), [] { TestAdOverlay::Get().Finish(AdOutcome::Skip); });
  // Only a video has a countdown and a skip. Its close button is still active at this point and is
  // hidden by the Refresh that TestAdOverlay::Begin makes straight after Open.
  const bool video = kind == TestAdKind::Video;
  skip.entity().SetActive(video);
  countdown.entity().SetActive(video);
  s.root = root;
  s.countdown = countdown;
  s.close = close;
  s.skip = skip;
  s.shownSeconds = -1;
  s.shownWatched = false;
}

void TestAdScreen::Refresh(double secondsLeft, bool watched) {
  ScreenState& s = S();
  // An inactive countdown marks an interstitial or partner advert, whose close button must stay
  // available throughout, so nothing below may run for it.
  if (!s.root || !s.countdown || !s.countdown->entity().activeSelf()) return;
  // Rounds up, so 4.2 seconds left shows 5, and 0 is reached only when no time remains.
  const int seconds = static_cast<int>(std::ceil(secondsLeft));
  // Runs every frame, but text and buttons change only when the whole second or the watched state
  // does, about once a second.
  if (seconds == s.shownSeconds && watched == s.shownWatched) return;
  s.shownSeconds = seconds;
  s.shownWatched = watched;
  s.countdown->SetText(watched ? "Reward earned" : "Video ends in " + std::to_string(seconds));
  // A video is closed once watched; until then it can only be skipped.
  if (s.close) s.close->entity().SetActive(watched);
  if (s.skip) s.skip->entity().SetActive(!watched);
}

void TestAdScreen::Close() {
  ScreenState& s = S();
  // Hidden now, destroyed at the end of the frame: this may run inside one of its
  // own buttons' click handlers.
  if (Entity* e = s.root.Get()) {
    e->SetActive(false);
    Destroy(*e);
  }
  // Dropping the references now makes current() return null and Refresh do nothing, though the
  // entities last until the end of the frame.
  s = ScreenState{};
}

// Null when no advert is up.
Entity* TestAdScreen::current() { return S().root.Get(); }

// Each banner gets a canvas of its own. At 1.4 units per dp the standard 320x50 banner becomes
// 448x70 units.
Ref<Entity> TestAdScreen::CreateBannerStrip(const std::string& adUnitId, AdSize size, AdPosition position) {
  Canvas& canvas = AddCanvas("TestBanner", kBannerSortOrder);
  // A dp is about 1.4 units of the 720-high canvas on a typical landscape phone; the
  // strip stays clear of the thumb controls in the bottom corners.
  const Vec2 extent(static_cast<float>(size.width) * 1.4f, static_cast<float>(size.height) * 1.4f);
  Image& strip = AddRect(canvas.entity(), "Strip", UiLayout::At(AnchorOf(position), {0, 0}, extent),
                         Color::Hex(0xF4F4F4FF));
  AddText(strip.entity(), "Label", UiLayout::Stretch(8, 4, 8, 4), "Test Banner  " + adUnitId, 20,
          Color::Hex(0x202020FF));
  // The canvas is returned rather than the strip inside it, so destroying the reference removes
  // both.
  return Ref<Entity>(canvas.entity());
}

void TestAdScreen::DestroyBannerStrip(Ref<Entity>& strip) {
  if (Entity* e = strip.Get()) {
    e->SetActive(false);
    Destroy(*e);
  }
  // Emptying the caller's reference makes a repeated call harmless, and lets
  // TestBannerView::Refresh see that it must build a new strip.
  strip.Reset();
}

}  // namespace engine
