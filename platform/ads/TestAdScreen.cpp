#include "platform/ads/TestAdScreen.h"

#include <cmath>
#include <string>

#include "platform/ads/TestAdOverlay.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiBuilder.h"

namespace engine {

namespace {
constexpr int kAdvertSortOrder = 1000;  // over every game canvas
constexpr int kBannerSortOrder = 900;

struct ScreenState {
  Ref<Entity> root;
  Ref<Text> countdown;
  Ref<Button> close, skip;
  int shownSeconds = -1;
  bool shownWatched = false;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}

std::string_view KindLabel(TestAdKind kind) {
  switch (kind) {
    case TestAdKind::Video: return "Video";
    case TestAdKind::Partner: return "Partner interstitial";
    case TestAdKind::Interstitial: return "Interstitial";
    case TestAdKind::None: break;
  }
  return "";
}

UiAnchor AnchorOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return UiAnchor::Top;
    case AdPosition::Bottom: return UiAnchor::Bottom;
    case AdPosition::TopLeft: return UiAnchor::TopLeft;
    case AdPosition::TopRight: return UiAnchor::TopRight;
    case AdPosition::BottomLeft: return UiAnchor::BottomLeft;
    case AdPosition::BottomRight: return UiAnchor::BottomRight;
    case AdPosition::Center: return UiAnchor::Center;
  }
  return UiAnchor::Bottom;
}

Scene& Persistent() { return Runtime::Get().scenes().persistentScene(); }
}  // namespace

void TestAdScreen::Open(TestAdKind kind, const std::string& detail) {
  Close();
  ScreenState& s = S();
  UiBuilder ui(Persistent());
  Canvas& canvas = ui.AddCanvas("TestAdvert", kAdvertSortOrder);
  Entity& root = canvas.entity();
  // An opaque backdrop that also keeps every press away from the game.
  Image& backdrop = ui.AddPanel(root, "Backdrop", UiLayout::Stretch(), Color::Hex(0x101418FF), "");
  Entity& b = backdrop.entity();
  ui.AddText(b, "Title", UiLayout::At(UiAnchor::Top, {0, 150}, {1000, 90}), "Test Advertisement", 64);
  ui.AddText(b, "Detail", UiLayout::At(UiAnchor::Top, {0, 250}, {1000, 50}),
             std::string(KindLabel(kind)) + (detail.empty() ? "" : " - " + detail), 30, TextAlign::MiddleCenter,
             Color::Grey());
  Text& countdown = ui.AddText(b, "Countdown", UiLayout::Center({800, 60}, {0, 40}), "", 36);
  ui.AddButton(b, "ClickButton", UiLayout::Center({320, 80}, {0, 160}), "Learn more",
               [] { TestAdOverlay::Get().Click(); }, Color::Hex(0x3D8FF2FF));
  Button& close = ui.AddButton(b, "CloseButton", UiLayout::Inset(UiAnchor::TopRight, 30, 30, {180, 70}), "Close",
                               [] { TestAdOverlay::Get().Finish(AdOutcome::Complete); });
  Button& skip = ui.AddButton(b, "SkipButton", UiLayout::Inset(UiAnchor::BottomRight, 30, 30, {180, 70}), "Skip",
                              [] { TestAdOverlay::Get().Finish(AdOutcome::Skip); });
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
  if (!s.root || !s.countdown || !s.countdown->entity().activeSelf()) return;
  const int seconds = static_cast<int>(std::ceil(secondsLeft));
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
  s = ScreenState{};
}

Entity* TestAdScreen::current() { return S().root.Get(); }

Ref<Entity> TestAdScreen::CreateBannerStrip(const std::string& adUnitId, AdSize size, AdPosition position) {
  UiBuilder ui(Persistent());
  Canvas& canvas = ui.AddCanvas("TestBanner", kBannerSortOrder);
  // Density-independent pixels are about two units of the 720-high canvas.
  const Vec2 extent(static_cast<float>(size.width) * 2.0f, static_cast<float>(size.height) * 2.0f);
  Image& strip = ui.AddPanel(canvas.entity(), "Strip", UiLayout::At(AnchorOf(position), {0, 0}, extent),
                             Color::Hex(0xF4F4F4FF), "");
  ui.AddText(strip.entity(), "Label", UiLayout::Stretch(8, 4, 8, 4), "Test Banner  " + adUnitId, 26,
             TextAlign::MiddleCenter, Color::Hex(0x202020FF));
  return Ref<Entity>(canvas.entity());
}

void TestAdScreen::DestroyBannerStrip(Ref<Entity>& strip) {
  if (Entity* e = strip.Get()) {
    e->SetActive(false);
    Destroy(*e);
  }
  strip.Reset();
}

}  // namespace engine
