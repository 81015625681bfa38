/*
 * Draws the UI's icons from simple shapes and finds them by name. Coordinates run from 0 to 1
 * across the icon with y downwards. Each icon is a plain function that paints onto the IconPainter
 * it is given, and later shapes cover or erase earlier ones, so their order matters. The kDefs
 * table ties a name to its function and disc colour; DrawIcon, IconName and AbilityColor all read
 * that table, while DrawAbilityDisc paints the round backing from a colour alone.
 */
#include "platform/ui/IconArt.h"

#include <algorithm>
#include <cmath>

namespace engine::icon_art {

namespace {

constexpr float kPi = math::kPi;
const Color kW = Color::White();

// With y downwards, a growing angle turns clockwise on screen: 0 is right, pi / 2 is down.
Vec2 Polar(Vec2 c, float r, float a) { return c + r * Vec2(std::cos(a), std::sin(a)); }

// Each arc is the left side of a circle centred far to the right, so the strokes bulge to the
// left, reaching x = 0.22, 0.40 and 0.58.
void Claw(IconPainter& p) {
  for (int i = -1; i <= 1; ++i) {
    const float dx = 0.18f * static_cast<float>(i);
    p.Arc({0.95f + dx, 0.55f}, 0.55f, kPi * 0.78f, kPi * 1.22f, 0.09f, kW);
  }
}

void Jump(IconPainter& p) {
  p.Polygon({{0.5f, 0.1f}, {0.8f, 0.42f}, {0.2f, 0.42f}}, kW);
  // The shaft begins at 0.38, inside the arrowhead that ends at 0.42, so no seam shows between
  // them.
  p.RoundRect({0.41f, 0.38f}, {0.59f, 0.7f}, 0.03f, kW);
  p.Line({0.18f, 0.85f}, {0.82f, 0.85f}, 0.08f, kW);
}

void Fire(IconPainter& p) {
  // A main tongue of flame with a smaller one on each side.
  p.Circle({0.5f, 0.64f}, 0.24f, kW);
  p.Polygon({{0.27f, 0.6f}, {0.36f, 0.36f}, {0.52f, 0.06f}, {0.6f, 0.3f}, {0.74f, 0.62f}}, kW);
  p.Circle({0.31f, 0.7f}, 0.13f, kW);
  p.Polygon({{0.19f, 0.7f}, {0.2f, 0.42f}, {0.36f, 0.62f}}, kW);
  p.Circle({0.7f, 0.7f}, 0.13f, kW);
  p.Polygon({{0.64f, 0.62f}, {0.82f, 0.4f}, {0.82f, 0.7f}}, kW);
  // Cuts a smaller flame out of the middle. The mode stays set on the painter, so each icon that
  // erases must switch back to Over before it returns.
  p.SetMode(IconPainter::Mode::Erase);
  p.Circle({0.5f, 0.72f}, 0.1f, kW);
  p.Polygon({{0.41f, 0.71f}, {0.52f, 0.44f}, {0.6f, 0.71f}}, kW);
  p.SetMode(IconPainter::Mode::Over);
}

void Wings(IconPainter& p, float y) {
  // Three feathers a side, fanning upwards from the body.
  for (int side = -1; side <= 1; side += 2) {
    const float sx = static_cast<float>(side);
    const float angles[3] = {-0.95f, -0.55f, -0.18f};
    const float lengths[3] = {0.4f, 0.34f, 0.26f};
    for (int i = 0; i < 3; ++i) {
      const Vec2 root{0.5f + sx * 0.06f, y + 0.04f * static_cast<float>(i)};
      // Negative angles point up, and sx mirrors the feather to the other side. With y = 0.55 the
      // top right feather runs from (0.56, 0.55) to about (0.79, 0.22).
      const Vec2 tip = root + lengths[i] * Vec2(sx * std::cos(angles[i]), std::sin(angles[i]));
      p.Line(root, tip, 0.085f, kW);
    }
  }
  p.Ellipse({0.5f, y + 0.06f}, {0.075f, 0.15f}, kW);
}

void Fly(IconPainter& p) {
  Wings(p, 0.55f);
  p.Polygon({{0.5f, 0.08f}, {0.64f, 0.26f}, {0.36f, 0.26f}}, kW);
}

// The counterpart of Jump: shaft on top, head pointing down at the ground line.
void Land(IconPainter& p) {
  p.RoundRect({0.42f, 0.1f}, {0.58f, 0.45f}, 0.03f, kW);
  p.Polygon({{0.5f, 0.72f}, {0.77f, 0.42f}, {0.23f, 0.42f}}, kW);
  p.Line({0.18f, 0.86f}, {0.82f, 0.86f}, 0.08f, kW);
}

void Eat(IconPainter& p) {
  p.Ellipse({0.4f, 0.4f}, {0.25f, 0.22f}, kW);
  p.Line({0.5f, 0.5f}, {0.74f, 0.74f}, 0.1f, kW);
  p.Circle({0.8f, 0.72f}, 0.07f, kW);
  p.Circle({0.72f, 0.8f}, 0.07f, kW);
}

void Drink(IconPainter& p) {
  p.Circle({0.5f, 0.62f}, 0.24f, kW);
  // The base corners lie just inside the circle, so the straight sides run into the round part and
  // form a drop.
  p.Polygon({{0.28f, 0.55f}, {0.5f, 0.1f}, {0.72f, 0.55f}}, kW);
  p.SetMode(IconPainter::Mode::Erase);
  // These angles lie in the lower left quarter, where the erased arc reads as a highlight.
  p.Arc({0.5f, 0.62f}, 0.14f, kPi * 0.55f, kPi * 0.95f, 0.05f, kW);
  p.SetMode(IconPainter::Mode::Over);
}

void Pause(IconPainter& p) {
  p.RoundRect({0.26f, 0.2f}, {0.42f, 0.8f}, 0.04f, kW);
  p.RoundRect({0.58f, 0.2f}, {0.74f, 0.8f}, 0.04f, kW);
}

void Play(IconPainter& p) { p.Polygon({{0.3f, 0.16f}, {0.82f, 0.5f}, {0.3f, 0.84f}}, kW); }

void Home(IconPainter& p) {
  p.Polygon({{0.5f, 0.1f}, {0.9f, 0.48f}, {0.1f, 0.48f}}, kW);
  p.RoundRect({0.22f, 0.44f}, {0.78f, 0.86f}, 0.03f, kW);
  p.SetMode(IconPainter::Mode::Erase);
  // Reaches to 0.9, past the wall's end at 0.86, so the doorway is open at the bottom.
  p.RoundRect({0.42f, 0.6f}, {0.58f, 0.9f}, 0.02f, kW);
  p.SetMode(IconPainter::Mode::Over);
}

void Next(IconPainter& p) {
  p.Polygon({{0.2f, 0.18f}, {0.66f, 0.5f}, {0.2f, 0.82f}}, kW);
  p.RoundRect({0.68f, 0.18f}, {0.8f, 0.82f}, 0.03f, kW);
}

void Restart(IconPainter& p) {
  const Vec2 c{0.5f, 0.53f};
  // The arc starts 0.5 rad right of the top and runs clockwise to 0.35 rad before it, which leaves
  // a gap for the arrowhead.
  const float r = 0.3f, a0 = -kPi * 0.5f + 0.5f, a1 = -kPi * 0.5f + 2 * kPi - 0.35f;
  p.Arc(c, r, a0, a1, 0.1f, kW);
  // Arrowhead at the end of the arc, pointing on around the circle.
  const Vec2 tip = Polar(c, r, a1 + 0.45f);
  // The base sits 0.05 rad back on the arc so that the two overlap. The tip reaches 0.1 rad past
  // the top, still 0.4 rad short of where the arc begins.
  const Vec2 e1 = Polar(c, r + 0.13f, a1 - 0.05f), e2 = Polar(c, r - 0.13f, a1 - 0.05f);
  p.Polygon({tip, e1, e2}, kW);
}

void Settings(IconPainter& p) {
  const Vec2 c{0.5f, 0.5f};
  p.Circle(c, 0.31f, kW);
  for (int i = 0; i < 8; ++i) {
    const float a = kPi * 2 * static_cast<float>(i) / 8.0f;
    // Each tooth is rooted at 0.26, inside the body's radius of 0.31, and narrows from 0.3 to 0.17
    // rad either side of its middle.
    p.Polygon({Polar(c, 0.26f, a - 0.3f), Polar(c, 0.44f, a - 0.17f), Polar(c, 0.44f, a + 0.17f),
               Polar(c, 0.26f, a + 0.3f)},
              kW);
  }
  p.SetMode(IconPainter::Mode::Erase);
  p.Circle(c, 0.13f, kW);
  p.SetMode(IconPainter::Mode::Over);
}

void Shop(IconPainter& p) {
  p.RoundRect({0.18f, 0.36f}, {0.82f, 0.88f}, 0.06f, kW);
  // From pi to 2 pi is the upper half of the circle, which makes the handle above the bag.
  p.Arc({0.5f, 0.36f}, 0.17f, kPi, 2 * kPi, 0.07f, kW);
}

void Profile(IconPainter& p) {
  p.Circle({0.5f, 0.33f}, 0.17f, kW);
  p.RoundRect({0.18f, 0.58f}, {0.82f, 0.9f}, 0.16f, kW);
}

void Lock(IconPainter& p) {
  p.Arc({0.5f, 0.44f}, 0.17f, kPi, 2 * kPi, 0.08f, kW);
  // The legs continue the arc's ends at 0.5 - 0.17 and 0.5 + 0.17 down to 0.5, inside the body
  // that starts at 0.46.
  p.Line({0.33f, 0.44f}, {0.33f, 0.5f}, 0.08f, kW);
  p.Line({0.67f, 0.44f}, {0.67f, 0.5f}, 0.08f, kW);
  p.RoundRect({0.22f, 0.46f}, {0.78f, 0.88f}, 0.06f, kW);
  p.SetMode(IconPainter::Mode::Erase);
  p.Circle({0.5f, 0.62f}, 0.06f, kW);
  p.Polygon({{0.47f, 0.63f}, {0.53f, 0.63f}, {0.55f, 0.77f}, {0.45f, 0.77f}}, kW);
  p.SetMode(IconPainter::Mode::Over);
}

void StarFull(IconPainter& p) {
  // The larger dark star is painted first and stays visible as a rim around the smaller one.
  p.Star({0.5f, 0.53f}, 0.46f, 0.2f, 5, Color::Hex(0xB06A00FF));
  p.Star({0.5f, 0.53f}, 0.38f, 0.165f, 5, Color::Hex(0xFFD23AFF));
}

// Same geometry as StarFull, so one can replace the other without a shift.
void StarEmpty(IconPainter& p) {
  p.Star({0.5f, 0.53f}, 0.46f, 0.2f, 5, Color::Hex(0x3A3A44FF));
  p.Star({0.5f, 0.53f}, 0.38f, 0.165f, 5, Color::Hex(0x6B6B78FF));
}

void Coin(IconPainter& p) {
  // Painted from large to small; the darker disc remains as an edge 0.07 wide.
  p.Circle({0.5f, 0.5f}, 0.42f, Color::Hex(0xB77A0AFF));
  p.Circle({0.5f, 0.5f}, 0.35f, Color::Hex(0xFFC933FF));
  p.Ring({0.5f, 0.5f}, 0.27f, 0.03f, Color::Hex(0xE0A21CFF));
  p.Star({0.5f, 0.51f}, 0.17f, 0.075f, 5, Color::Hex(0xE0A21CFF));
}

void Heart(IconPainter& p) {
  const Color red = Color::Hex(0xE5333FFF);
  p.Circle({0.33f, 0.38f}, 0.2f, red);
  p.Circle({0.67f, 0.38f}, 0.2f, red);
  // The triangle's top edge passes through both circles and nearly spans their outer sides,
  // closing the gap below them.
  p.Polygon({{0.14f, 0.45f}, {0.86f, 0.45f}, {0.5f, 0.88f}}, red);
}

void Stamina(IconPainter& p) {
  // The outline has two inward corners, at (0.47, 0.56) and (0.55, 0.42), so it is not convex.
  p.Polygon({{0.6f, 0.06f}, {0.22f, 0.56f}, {0.47f, 0.56f}, {0.38f, 0.94f}, {0.8f, 0.42f}, {0.55f, 0.42f}},
            Color::Hex(0xFFD93BFF));
}

void ArrowLeft(IconPainter& p) {
  p.Line({0.64f, 0.18f}, {0.34f, 0.5f}, 0.13f, kW);
  p.Line({0.34f, 0.5f}, {0.64f, 0.82f}, 0.13f, kW);
}

// ArrowLeft mirrored, each x replaced by 1 - x.
void ArrowRight(IconPainter& p) {
  p.Line({0.36f, 0.18f}, {0.66f, 0.5f}, 0.13f, kW);
  p.Line({0.66f, 0.5f}, {0.36f, 0.82f}, 0.13f, kW);
}

void Video(IconPainter& p) {
  p.RoundRect({0.1f, 0.28f}, {0.64f, 0.72f}, 0.07f, kW);
  p.Polygon({{0.6f, 0.5f}, {0.9f, 0.3f}, {0.9f, 0.7f}}, kW);
}

void Close(IconPainter& p) {
  p.Line({0.24f, 0.24f}, {0.76f, 0.76f}, 0.13f, kW);
  p.Line({0.76f, 0.24f}, {0.24f, 0.76f}, 0.13f, kW);
}

void Hand(IconPainter& p) {
  // A hand pointing up with its index finger, for tutorial hints.
  const Color skin = Color::Hex(0xFFD9B3FF), edge = Color::Hex(0x7A4A2AFF);
  // The whole outline is painted before any skin. Outlining part by part would leave dark lines
  // where the fingers meet the palm.
  for (int pass = 0; pass < 2; ++pass) {
    const Color c = pass == 0 ? edge : skin;
    const float g = pass == 0 ? 0.035f : 0.0f;  // the outline pass is drawn fatter
    p.Line({0.46f, 0.14f}, {0.46f, 0.56f}, 0.13f + 2 * g, c);
    p.RoundRect({0.33f - g, 0.44f - g}, {0.8f + g, 0.9f + g}, 0.12f + g, c);
    p.Line({0.6f, 0.48f}, {0.6f, 0.56f}, 0.12f + 2 * g, c);
    p.Line({0.72f, 0.5f}, {0.72f, 0.58f}, 0.11f + 2 * g, c);
    p.Line({0.36f, 0.68f}, {0.2f, 0.52f}, 0.11f + 2 * g, c);
  }
}

void Sense(IconPainter& p) {
  // An open eye: an almond where two circles overlap, and the iris in a gap.
  const Vec2 above{0.5f, 0.92f}, below{0.5f, 0.08f};
  // The larger of the two distances is below 0.62 only where both circles overlap. Their centres
  // are 0.42 from the middle, so the eye is 0.2 high and about 0.456 wide to each side, which fits
  // the box given here.
  p.Shape([above, below](Vec2 q) { return std::max(glm::length(q - above), glm::length(q - below)) - 0.62f; },
          {0.02f, 0.25f}, {0.98f, 0.75f}, kW, kW);
  p.SetMode(IconPainter::Mode::Erase);
  // Slightly less than the eye's half height of 0.2, so a thin line remains above and below the
  // gap.
  p.Circle({0.5f, 0.5f}, 0.19f, kW);
  p.SetMode(IconPainter::Mode::Over);
  p.Circle({0.5f, 0.5f}, 0.12f, kW);
}

struct IconDef {
  std::string_view name;
  void (*draw)(IconPainter&);
  uint32_t disc;
};

// Names must be unique, since lookups stop at the first match. The order here sets the index that
// IconName takes.
const IconDef kDefs[] = {
    {"claw", Claw, 0xD9434BFF},
    {"jump", Jump, 0x43B357FF},
    {"fire", Fire, 0xF07F1DFF},
    {"fly", Fly, 0x3FA9E0FF},
    {"land", Land, 0x2F6FD1FF},
    {"eat", Eat, 0xA0642EFF},
    {"drink", Drink, 0x1FA6A6FF},
    {"pause", Pause, 0x5B6B82FF},
    {"play", Play, 0x43B357FF},
    {"home", Home, 0x3D7DD8FF},
    {"next", Next, 0x43B357FF},
    {"restart", Restart, 0xF0A020FF},
    {"settings", Settings, 0x5B6B82FF},
    {"shop", Shop, 0xE36AA0FF},
    {"profile", Profile, 0x8A5BD6FF},
    {"lock", Lock, 0x5B6B82FF},
    {"star_full", StarFull, 0x2B3A55FF},
    {"star_empty", StarEmpty, 0x2B3A55FF},
    {"coin", Coin, 0x2B3A55FF},
    {"heart", Heart, 0x2B3A55FF},
    {"stamina", Stamina, 0x2B3A55FF},
    {"arrow_left", ArrowLeft, 0xF0A020FF},
    {"arrow_right", ArrowRight, 0xF0A020FF},
    {"video", Video, 0xD9434BFF},
    {"close", Close, 0xD9434BFF},
    {"hand", Hand, 0x2B3A55FF},
    {"sense", Sense, 0x6A4FC8FF},
};

}  // namespace

const int kIconCount = static_cast<int>(sizeof(kDefs) / sizeof(kDefs[0]));

// An index out of range gives an empty name.
std::string_view IconName(int index) { return index >= 0 && index < kIconCount ? kDefs[index].name : ""; }

// For an unknown name it returns false and paints nothing.
bool DrawIcon(std::string_view name, IconPainter& p) {
  for (const auto& d : kDefs) {
    if (d.name == name) {
      d.draw(p);
      return true;
    }
  }
  return false;
}

Color AbilityColor(std::string_view name) {
  for (const auto& d : kDefs) {
    if (d.name == name) return Color::Hex(d.disc);
  }
  // Unknown names get the same colour as pause, settings and lock.
  return Color::Hex(0x5B6B82FF);
}

void DrawAbilityDisc(IconPainter& p, Color c) {
  const Color rim{c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1};
  // Brightened and capped at 1: a component of 0.5 gives 0.68 here and 0.275 in the rim, while 0.8
  // would give 1.04 and is cut to 1. Both ignore the alpha of c.
  const Color light{std::min(1.0f, c.r * 1.2f + 0.08f), std::min(1.0f, c.g * 1.2f + 0.08f),
                    std::min(1.0f, c.b * 1.2f + 0.08f), 1};
  p.Circle({0.5f, 0.5f}, 0.48f, rim);
  const Vec2 ctr{0.5f, 0.5f};
  // The face's radius of 0.43 leaves 0.05 of the rim showing, and its box is exactly 0.5 plus and
  // minus that radius.
  p.Shape([ctr](Vec2 q) { return glm::length(q - ctr) - 0.43f; }, Vec2(0.07f), Vec2(0.93f), light, c);
  // A faint white line over the seam between face and rim, so it has to come last.
  p.Ring(ctr, 0.43f, 0.02f, Color{1, 1, 1, 0.35f});
}

}  // namespace engine::icon_art
