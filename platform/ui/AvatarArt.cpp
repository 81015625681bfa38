// The avatar pictures: simple animal faces, each on a disc of its own colour.
#include <cmath>

#include "platform/ui/IconArt.h"

namespace engine::icon_art {

namespace {

constexpr float kPi = math::kPi;

// What the shared helpers vary between animals. The faces below fill it by position, so reordering
// the members would silently swap their colours.
struct Face {
  uint32_t background, fur, muzzle, ear, nose;
  enum Ears { Round, Pointed } ears;
};

// `spread` is the distance of each eye from the centre line: 0.1 puts them at x 0.4 and 0.6. The
// highlight shifts the same way in both eyes, not mirrored, so the light seems to come from one
// side.
void Eyes(IconPainter& p, float y, float spread) {
  for (float s : {-1.0f, 1.0f}) {
    p.Circle({0.5f + s * spread, y}, 0.045f, Color::Hex(0x1A1410FF));
    p.Circle({0.5f + s * spread + 0.015f, y - 0.015f}, 0.014f, Color::White());
  }
}

// The position is fixed, so a head using this must cover the area around (0.5, 0.64). Draw it
// after the fur, or the fur hides it.
void Muzzle(IconPainter& p, const Face& f) {
  p.Ellipse({0.5f, 0.64f}, {0.15f, 0.11f}, Color::Hex(f.muzzle));
  p.Polygon({{0.44f, 0.57f}, {0.56f, 0.57f}, {0.5f, 0.64f}}, Color::Hex(f.nose));
  p.Line({0.5f, 0.64f}, {0.5f, 0.69f}, 0.015f, Color::Hex(0x2A1E16FF));
  // The two halves of the mouth mirror each other: centres 0.04 either side of the middle with
  // radius 0.04, so they meet near x 0.5, under the nose line.
  p.Arc({0.46f, 0.68f}, 0.04f, 0.1f, kPi - 0.3f, 0.014f, Color::Hex(0x2A1E16FF));
  p.Arc({0.54f, 0.68f}, 0.04f, 0.3f, kPi - 0.1f, 0.014f, Color::Hex(0x2A1E16FF));
}

// Called before the head is drawn, so that a wide head covers the inner edge of the ears and they
// seem to grow from behind it. `s` mirrors the shape: round ears sit at x 0.28 and 0.72.
void Ears(IconPainter& p, const Face& f) {
  for (float s : {-1.0f, 1.0f}) {
    if (f.ears == Face::Round) {
      p.Circle({0.5f + s * 0.22f, 0.3f}, 0.09f, Color::Hex(f.fur));
      p.Circle({0.5f + s * 0.22f, 0.3f}, 0.05f, Color::Hex(f.ear));
    } else {
      p.Polygon({{0.5f + s * 0.1f, 0.32f}, {0.5f + s * 0.3f, 0.12f}, {0.5f + s * 0.3f, 0.4f}},
                Color::Hex(f.fur));
      p.Polygon({{0.5f + s * 0.16f, 0.32f}, {0.5f + s * 0.27f, 0.2f}, {0.5f + s * 0.27f, 0.36f}},
                Color::Hex(f.ear));
    }
  }
}

void Background(IconPainter& p, uint32_t color) { p.Circle({0.5f, 0.5f}, 0.49f, Color::Hex(color)); }

void Lion(IconPainter& p) {
  Background(p, 0x7EC8E3FF);
  const Color mane = Color::Hex(0xA8541EFF);
  // Twelve tufts, 30 degrees apart; i = 3 lands at (0.5, 0.79). Neighbouring centres are about
  // 0.14 apart and each tuft is 0.24 wide, so they overlap into a scalloped edge.
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 12.0f;
    p.Circle({0.5f + 0.27f * std::cos(a), 0.52f + 0.27f * std::sin(a)}, 0.12f, mane);
  }
  // Fills the hole the ring of tufts leaves in the middle.
  p.Circle({0.5f, 0.52f}, 0.3f, mane);
  const Face f{0, 0xE8A93EFF, 0xF7DFA8FF, 0xC77B2AFF, 0x6B3A2AFF, Face::Round};
  // After the mane, which would otherwise hide the ears. The face that follows is smaller than the
  // mane, so a band of it stays visible all round.
  Ears(p, f);
  p.Circle({0.5f, 0.53f}, 0.22f, Color::Hex(f.fur));
  Eyes(p, 0.47f, 0.085f);
  Muzzle(p, f);
}

void Tiger(IconPainter& p) {
  Background(p, 0x8FD18AFF);
  const Face f{0, 0xF08A24FF, 0xFFF4E0FF, 0xFFF4E0FF, 0xD0646EFF, Face::Round};
  Ears(p, f);
  p.Circle({0.5f, 0.53f}, 0.28f, Color::Hex(f.fur));
  const Color stripe = Color::Hex(0x2A1E16FF);
  p.Line({0.5f, 0.27f}, {0.5f, 0.36f}, 0.04f, stripe);
  p.Line({0.42f, 0.28f}, {0.45f, 0.35f}, 0.03f, stripe);
  p.Line({0.58f, 0.28f}, {0.55f, 0.35f}, 0.03f, stripe);
  // Cheek stripes, running inwards from about the edge of the head.
  for (float s : {-1.0f, 1.0f}) {
    p.Line({0.5f + s * 0.28f, 0.5f}, {0.5f + s * 0.18f, 0.53f}, 0.03f, stripe);
    p.Line({0.5f + s * 0.27f, 0.6f}, {0.5f + s * 0.18f, 0.6f}, 0.03f, stripe);
  }
  Eyes(p, 0.47f, 0.1f);
  Muzzle(p, f);
}

void Bear(IconPainter& p) {
  Background(p, 0xF2C46DFF);
  const Face f{0, 0x7A4B2AFF, 0xC89B6DFF, 0x4E2E18FF, 0x2A1A10FF, Face::Round};
  Ears(p, f);
  p.Circle({0.5f, 0.54f}, 0.29f, Color::Hex(f.fur));
  Eyes(p, 0.47f, 0.1f);
  Muzzle(p, f);
}

void Wolf(IconPainter& p) {
  Background(p, 0x4A5D8CFF);
  const Face f{0, 0x8E96A3FF, 0xE6E9EEFF, 0x4B5260FF, 0x20242CFF, Face::Pointed};
  Ears(p, f);
  // A wide brow narrowing to a chin at y 0.84, in place of the round head.
  p.Polygon({{0.22f, 0.38f}, {0.78f, 0.38f}, {0.74f, 0.62f}, {0.5f, 0.84f}, {0.26f, 0.62f}},
            Color::Hex(f.fur));
  Eyes(p, 0.48f, 0.1f);
  Muzzle(p, f);
}

void Fox(IconPainter& p) {
  Background(p, 0x5BB7A6FF);
  const Face f{0, 0xE8642AFF, 0xFFF4E8FF, 0x3A2A22FF, 0x1E1410FF, Face::Pointed};
  Ears(p, f);
  p.Polygon({{0.2f, 0.36f}, {0.8f, 0.36f}, {0.76f, 0.58f}, {0.5f, 0.82f}, {0.24f, 0.58f}}, Color::Hex(f.fur));
  // Two pale cheeks meet at the chin and leave a wedge of fur between them. They replace the
  // shared muzzle, so the nose is drawn separately, lower down.
  p.Polygon({{0.24f, 0.56f}, {0.42f, 0.56f}, {0.5f, 0.82f}}, Color::Hex(f.muzzle));
  p.Polygon({{0.58f, 0.56f}, {0.76f, 0.56f}, {0.5f, 0.82f}}, Color::Hex(f.muzzle));
  Eyes(p, 0.47f, 0.1f);
  p.Polygon({{0.45f, 0.7f}, {0.55f, 0.7f}, {0.5f, 0.77f}}, Color::Hex(f.nose));
}

void Panda(IconPainter& p) {
  Background(p, 0xE38AAEFF);
  const Face f{0, 0xF5F5F2FF, 0xF5F5F2FF, 0x1E1E22FF, 0x1E1E22FF, Face::Round};
  // The shared ears would have a pale outer part, taken from the fur colour; these are dark
  // throughout.
  for (float s : {-1.0f, 1.0f}) p.Circle({0.5f + s * 0.22f, 0.3f}, 0.09f, Color::Hex(0x1E1E22FF));
  p.Circle({0.5f, 0.54f}, 0.29f, Color::Hex(f.fur));
  for (float s : {-1.0f, 1.0f}) p.Ellipse({0.5f + s * 0.11f, 0.49f}, {0.07f, 0.09f}, Color::Hex(0x1E1E22FF));
  // The shared eyes are dark and would be lost on the dark patches, so these are white with a dark
  // pupil.
  for (float s : {-1.0f, 1.0f}) {
    p.Circle({0.5f + s * 0.11f, 0.48f}, 0.03f, Color::White());
    p.Circle({0.5f + s * 0.11f, 0.48f}, 0.015f, Color::Hex(0x1E1E22FF));
  }
  Muzzle(p, f);
}

void Leopard(IconPainter& p) {
  Background(p, 0xB48AD9FF);
  const Face f{0, 0xF2CF5BFF, 0xFFF4DAFF, 0x8A5A2AFF, 0x8A4A3AFF, Face::Round};
  Ears(p, f);
  p.Circle({0.5f, 0.53f}, 0.28f, Color::Hex(f.fur));
  const Color spot = Color::Hex(0x5A3A1AFF);
  const Vec2 spots[] = {{0.37f, 0.34f}, {0.5f, 0.3f},   {0.63f, 0.34f}, {0.3f, 0.55f},
                        {0.7f, 0.55f},  {0.34f, 0.68f}, {0.66f, 0.68f}};
  // Spots go on after the fur and before the eyes and muzzle, which stay on top.
  for (Vec2 s : spots) p.Ring(s, 0.025f, 0.015f, spot);
  Eyes(p, 0.47f, 0.1f);
  Muzzle(p, f);
}

void Monkey(IconPainter& p) {
  Background(p, 0xF28B6BFF);
  const Face f{0, 0x6B4A33FF, 0xF0C9A0FF, 0xF0C9A0FF, 0x3A2418FF, Face::Round};
  // These ears sit at the sides, level with the eyes, where the shared ones would be too high.
  for (float s : {-1.0f, 1.0f}) {
    p.Circle({0.5f + s * 0.3f, 0.52f}, 0.09f, Color::Hex(f.fur));
    p.Circle({0.5f + s * 0.3f, 0.52f}, 0.05f, Color::Hex(f.ear));
  }
  p.Circle({0.5f, 0.52f}, 0.27f, Color::Hex(f.fur));
  // Three overlapping ellipses merge into one pale mask; the upper two are centred at x 0.43 and
  // 0.57, matching the eye spread of 0.07.
  p.Ellipse({0.43f, 0.48f}, {0.09f, 0.1f}, Color::Hex(f.muzzle));
  p.Ellipse({0.57f, 0.48f}, {0.09f, 0.1f}, Color::Hex(f.muzzle));
  p.Ellipse({0.5f, 0.64f}, {0.17f, 0.12f}, Color::Hex(f.muzzle));
  Eyes(p, 0.48f, 0.07f);
  p.Circle({0.47f, 0.61f}, 0.015f, Color::Hex(f.nose));
  p.Circle({0.53f, 0.61f}, 0.015f, Color::Hex(f.nose));
  p.Arc({0.5f, 0.63f}, 0.07f, 0.3f, kPi - 0.3f, 0.015f, Color::Hex(f.nose));
}

}  // namespace

void DrawAvatar(int index, IconPainter& p) {
  switch (index) {
    case 0:
      Lion(p);
      break;
    case 1:
      Tiger(p);
      break;
    case 2:
      Bear(p);
      break;
    case 3:
      Wolf(p);
      break;
    case 4:
      Fox(p);
      break;
    case 5:
      Panda(p);
      break;
    case 6:
      Leopard(p);
      break;
    // Index 7 and every value outside 0 to 6, negative ones included, draw the monkey, so there is
    // always a picture.
    default:
      Monkey(p);
      break;
  }
}

}  // namespace engine::icon_art
