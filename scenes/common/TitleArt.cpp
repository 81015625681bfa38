/*
 * Draws the title picture, the logo and the loading bar from tinted circles, panels and text.
 * Small helpers place shapes by their centre, and the larger figures and the public builders are
 * made of calls to them. There is no depth value: what is added later lies over what was added
 * earlier, so the order of calls is part of the drawing. Positions have y growing downwards, which
 * is why upward offsets are negative.
 */
#include "scenes/common/TitleArt.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiBuilder.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Entity;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::UiLayout;
using engine::Vec2;

constexpr Color kSilhouette = Color::Hex(0x2A1424FF);
constexpr Color kGold = Color::Hex(0xFFC94AFF);
constexpr Color kCream = Color::Hex(0xFFF4DEFF);

// Blends all four channels in a straight line: t of 0 gives `a`, 1 gives `b`. It does not clamp t,
// so callers keep it within 0 to 1.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A shape placed by its centre on the 1280x720 art board.
engine::Image& Shape(UiBuilder& ui, Entity& board, const char* name, const char* sprite, Vec2 centre,
                     Vec2 size, Color color) {
  // The layout wants the top left corner, so half the size is taken off the centre: the sun at
  // {640, 452} with size {360, 360} gets its corner at {460, 272}.
  engine::Image& img =
      ui.AddImage(board, name, UiLayout::At(UiAnchor::TopLeft, centre - size * 0.5f, size), sprite, color);
  // Without this the round sprite could not be stretched into the flat ellipses used for canopies,
  // rocks and the body.
  img.SetPreserveAspect(false);
  img.SetRaycastTarget(false);
  return img;
}

engine::Image& Blob(UiBuilder& ui, Entity& board, const char* name, Vec2 centre, Vec2 size,
                    Color color = kSilhouette) {
  return Shape(ui, board, name, "circle", centre, size, color);
}

engine::Image& Bar(UiBuilder& ui, Entity& board, const char* name, Vec2 centre, Vec2 size,
                   Color color = kSilhouette) {
  return Shape(ui, board, name, "panel", centre, size, color);
}

// `base` is the foot of the trunk and `s` scales both offsets and sizes. At `s` 1 the trunk
// reaches from the base to 120 above it, and its top ends inside the canopy, which spans 106 to
// 150 above.
void Acacia(UiBuilder& ui, Entity& board, Vec2 base, float s) {
  Bar(ui, board, "Trunk", base + Vec2(0, -60 * s), Vec2(14, 120) * s);
  Bar(ui, board, "Branch", base + Vec2(-18 * s, -112 * s), Vec2(60, 10) * s);
  Blob(ui, board, "Canopy", base + Vec2(0, -128 * s), Vec2(230, 44) * s);
  Blob(ui, board, "CanopyTop", base + Vec2(-20 * s, -146 * s), Vec2(150, 34) * s);
}

// A lion facing left, standing on a rock outcrop, as a dark cut-out against the sun.
// `at` is the middle of its body.
void Lion(UiBuilder& ui, Entity& board, Vec2 at) {
  // The group covers the whole board, so offsets added to `at` remain board positions.
  Entity& lion = ui.AddNode(board, "LionSilhouette", UiLayout::Stretch());
  auto p = [at](float x, float y) { return at + Vec2(x, y); };
  // The outcrop.
  constexpr Color kRock = Color::Hex(0x1E0D18FF);
  Blob(ui, lion, "RockBase", p(60, 200), {640, 170}, kRock);
  Blob(ui, lion, "Rock", p(50, 160), {470, 110}, kRock);
  Blob(ui, lion, "RockTop", p(30, 126), {340, 46}, kRock);
  // The far legs first, then the body over them.
  Bar(ui, lion, "BackLegFar", p(164, 58), {26, 104});
  Bar(ui, lion, "FrontLegFar", p(-60, 58), {26, 104});
  // The tail rises from the rump and curls over, ending in its tuft.
  for (int k = 0; k < 9; ++k) {
    // Nine dots run from -0.2 to -1.48 radians, and a negative sine means upwards. The first lands
    // near (241, -10) from the body's middle and the last near (186, -66), just below the tuft;
    // changing the curve means moving the tuft too.
    const float a = -0.2f - 0.16f * static_cast<float>(k);
    Blob(ui, lion, "Tail", p(170 + 62 * std::cos(a) + 10, -8 + 70 * std::sin(a) + 12), {18, 18});
  }
  Blob(ui, lion, "TailTuft", p(188, -84), {32, 40});
  Blob(ui, lion, "Body", p(60, 0), {290, 98});
  Blob(ui, lion, "Haunch", p(160, 4), {112, 112});
  Blob(ui, lion, "Belly", p(60, 24), {220, 60});
  Bar(ui, lion, "BackLeg", p(134, 62), {32, 112});
  Bar(ui, lion, "FrontLeg", p(-32, 64), {32, 112});
  // The four x values are the centres of the legs above, and the 6 taken off pushes the paws
  // forward, to the left. Move a leg and its value here must follow.
  for (const float x : {-60.0f, -32.0f, 134.0f, 164.0f}) Blob(ui, lion, "Paw", p(x - 6, 116), {46, 20});
  Blob(ui, lion, "Chest", p(-40, 6), {126, 124});
  // A shaggy mane: tufts round one disc over the back of the head and the neck; the
  // face stands out in front of it.
  Blob(ui, lion, "Mane", p(-86, -46), {144, 150});
  for (int k = 0; k < 9; ++k) {
    // The angles go from -2.5 to 1.5 radians in steps of 0.5, over the top and down the back of
    // the neck. The rest of the circle, at the lower left, is left open for the muzzle and jaw.
    const float a = -2.5f + 0.5f * static_cast<float>(k);
    Blob(ui, lion, "ManeTuft", p(-86 + 66 * std::cos(a), -46 + 70 * std::sin(a)), {46, 46});
  }
  Blob(ui, lion, "Ear", p(-132, -98), {28, 28});
  Blob(ui, lion, "Head", p(-152, -52), {96, 82});
  Blob(ui, lion, "Brow", p(-170, -70), {60, 34});
  Blob(ui, lion, "Muzzle", p(-200, -36), {66, 46});
  Blob(ui, lion, "Jaw", p(-182, -14), {54, 28});
}

}  // namespace

void BuildSunsetBackdrop(UiBuilder& ui, Entity& parent) {
  // The sky in bands, deep dusk above, gold at the horizon.
  Entity& sky = ui.AddNode(parent, "Sky", UiLayout::Stretch());
  const Color stops[] = {Color::Hex(0x2A1A4CFF), Color::Hex(0x6B2A63FF), Color::Hex(0xC4456AFF),
                         Color::Hex(0xF0803CFF), Color::Hex(0xFFC45AFF)};
  constexpr int kBands = 56;
  for (int b = 0; b < kBands; ++b) {
    const float t = static_cast<float>(b) / (kBands - 1);
    const float pos = t * 4.0f;
    // Five stops make four spans, so `k` may be at most 3. The last band has `pos` 4 exactly;
    // without the limit `k + 1` would read past the array, with it the blend is the last stop in
    // full.
    const int k = std::min(3, static_cast<int>(pos));
    const Color c = Mix(stops[k], stops[k + 1], pos - static_cast<float>(k));
    const float y0 = 0.72f * static_cast<float>(b) / kBands;
    // The extra 0.002 makes a band overlap the next one slightly, so rounding cannot leave a seam
    // between them.
    const float y1 = 0.72f * static_cast<float>(b + 1) / kBands + 0.002f;
    engine::Image& band = ui.AddPanel(sky, "Band", UiLayout::Region({0, y0}, {1, y1}), c, "");
    band.SetRaycastTarget(false);
  }
  ui.AddPanel(sky, "Haze", UiLayout::Region({0, 0.6f}, {1, 0.74f}), Color::Hex(0xFFD98A40), "")
      .SetRaycastTarget(false);

  // Everything else on a centred 1280x720 board, so the picture keeps its composition on
  // wider screens while the sky and the ground reach the edges.
  Entity& board = ui.AddNode(parent, "Art", UiLayout::Center({1280, 720}));
  // The discs go from largest to smallest, two translucent glows and then two opaque ones, so that
  // none hides a smaller one. The sun reaches down to 632, and the ground added later covers its
  // foot.
  Blob(ui, board, "SunGlow", {640, 452}, {640, 640}, Color::Hex(0xFFD36B30));
  Blob(ui, board, "SunHalo", {640, 452}, {470, 470}, Color::Hex(0xFFD36B55));
  Blob(ui, board, "Sun", {640, 452}, {360, 360}, Color::Hex(0xFFE08AFF));
  Blob(ui, board, "SunCore", {640, 452}, {300, 300}, Color::Hex(0xFFF0B8FF));
  // Thin clouds across the sun.
  Bar(ui, board, "Cloud", {560, 380}, {260, 10}, Color::Hex(0xE9A05A90));
  Bar(ui, board, "Cloud", {760, 420}, {220, 8}, Color::Hex(0xE9A05A80));
  Bar(ui, board, "Cloud", {300, 250}, {300, 12}, Color::Hex(0xD0647060));
  Bar(ui, board, "Cloud", {1010, 210}, {340, 12}, Color::Hex(0xB5507060));

  // Hills and ground.
  Entity& ground = ui.AddNode(parent, "Ground", UiLayout::Stretch());
  engine::Image& far = ui.AddPanel(ground, "FarHills", UiLayout::Region({-0.1f, 0.66f}, {0.55f, 0.8f}),
                                   Color::Hex(0x5A2540FF), "circle");
  far.SetRaycastTarget(false);
  ui.AddPanel(ground, "FarHills", UiLayout::Region({0.42f, 0.68f}, {1.1f, 0.8f}), Color::Hex(0x5A2540FF),
              "circle")
      .SetRaycastTarget(false);
  ui.AddPanel(ground, "Plain", UiLayout::Region({0, 0.74f}, {1, 1}), Color::Hex(0x3A1A2EFF), "")
      .SetRaycastTarget(false);
  // A second board with the size and centre of "Art", so the same coordinates apply, but added
  // after the ground so that trees, grass and lion stand in front of it.
  Entity& front = ui.AddNode(parent, "Front", UiLayout::Center({1280, 720}));
  Acacia(ui, front, {170, 560}, 1.25f);
  Acacia(ui, front, {1120, 545}, 0.9f);
  Acacia(ui, front, {980, 560}, 0.6f);
  // Grass tufts along the foreground.
  for (int k = 0; k < 16; ++k) {
    // The remainders break up the even spacing: `k` 5 gives x = -60 + 450 + 34 = 424 and y 692.
    // The centres run from -60 to 1290, so the row passes both ends of the board.
    const float x = -60.0f + k * 90.0f + (k % 3) * 17.0f;
    Blob(ui, front, "Tuft", {x, 700.0f - (k % 2) * 8.0f}, {120, 40});
  }
  Lion(ui, front, {650, 392});
}

void BuildProwlLogo(UiBuilder& ui, Entity& parent, float top, float scale) {
  Entity& logo = ui.AddNode(parent, "Logo", UiLayout::At(UiAnchor::Top, {0, top}, Vec2(900, 230) * scale));
  // Font sizes are given at full scale and multiplied here, while layouts must arrive already
  // scaled by the caller. Text goes under the logo unless `under` names another parent.
  auto text = [&](const char* name, const char* s, const UiLayout& layout, float size, Color c,
                  Entity* under = nullptr) -> engine::Text& {
    engine::Text& t =
        ui.AddText(under ? *under : logo, name, layout, s, size * scale, engine::TextAlign::MiddleCenter, c);
    t.SetBold(true);
    t.SetRaycastTarget(false);
    return t;
  };
  // A dark rim under the gold letters keeps them readable on any part of the sky.
  for (const Vec2 d : {Vec2(-5, 0), Vec2(5, 0), Vec2(0, -5), Vec2(0, 7), Vec2(5, 7), Vec2(-5, 7)}) {
    // The shifted copies must be added before the gold title, or they would cover it. The shift is
    // scaled with the letters, so at scale 0.5 the lower rim of 7 units becomes 3.5.
    text("LogoRim", "PROWL", UiLayout::Center(Vec2(900, 170) * scale, (Vec2(0, -24) + d) * scale), 168,
         Color::Hex(0x3A1220FF));
  }
  text("Title", "PROWL", UiLayout::Center(Vec2(900, 170) * scale, Vec2(0, -24) * scale), 168, kGold)
      .SetShadow(true);
  engine::Image& ribbon = ui.AddPanel(
      logo, "Ribbon", UiLayout::Center(Vec2(520, 46) * scale, Vec2(0, 84) * scale), Color::Hex(0x8C1F2FE6));
  ribbon.SetRaycastTarget(false);
  // Placed under the ribbon rather than the logo, so stretching centres it on the ribbon and it
  // needs no scaled layout of its own.
  text("Tagline", "KING OF THE SAVANNA", UiLayout::Stretch(), 28, kCream, &ribbon.entity());
}

LoadingBarParts BuildLoadingBar(UiBuilder& ui, Entity& parent, float bottom) {
  LoadingBarParts parts;
  // `bottom` is negated because y grows downwards: 40 puts the group 40 units above the lower
  // edge.
  Entity& group = ui.AddNode(parent, "LoadingBar", UiLayout::At(UiAnchor::Bottom, {0, -bottom}, {760, 70}));
  engine::Text& caption = ui.AddText(group, "Caption", UiLayout::Inset(UiAnchor::TopLeft, 6, 0, {300, 30}),
                                     "LOADING", 24, engine::TextAlign::MiddleLeft, kCream);
  caption.SetBold(true);
  caption.SetShadow(true);
  parts.percent =
      &ui.AddText(group, "LoadingScreenPercentText", UiLayout::Inset(UiAnchor::TopRight, 6, 0, {200, 30}),
                  "0%", 26, engine::TextAlign::MiddleRight, kGold);
  parts.percent->SetBold(true);
  parts.percent->SetShadow(true);
  engine::Image& track =
      ui.AddPanel(group, "Track", UiLayout::Inset(UiAnchor::Bottom, 0, 0, {760, 30}), Color::Hex(0x1A0C16C8));
  track.SetRaycastTarget(false);
  // The inset of 5 on every side leaves a 750 by 20 bar inside the 760 by 30 track, whose dark
  // edge stays visible as a frame.
  parts.fill = &ui.AddFillImage(track.entity(), "LoadingBarFillingImage", UiLayout::Stretch(5, 5, 5, 5),
                                "white", kGold, engine::FillMethod::Horizontal, engine::FillOrigin::Left);
  parts.fill->SetFillAmount(0.0f);
  return parts;
}

}  // namespace scenes
