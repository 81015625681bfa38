/*
 * Paints the interface's shapes, icons, ability discs and avatars into one texture, a grid of
 * square cells filled left to right, then down. The constructor does all the painting: NextCell
 * claims the next cell, records a Sprite for it and hands back a painter aimed at that cell's
 * pixels, and the caller draws in coordinates that run from 0 to 1 across the cell. The sprites
 * hold a plain pointer to the texture, so they are usable only while the atlas lives.
 */
#include "platform/ui/PictureAtlas.h"

#include <cassert>
#include <string>

#include "platform/ui/IconArt.h"
#include "platform/ui/IconPainter.h"

namespace engine {

namespace {
// An icon takes two cells (plain and on its ability disc) and an avatar one, on top of the 12
// shapes, so adding art may need another row.
constexpr int kColumns = 15;
constexpr int kRows = 6;  // 90 cells
constexpr int kWidth = kColumns * PictureAtlas::kPitch;
constexpr int kHeight = kRows * PictureAtlas::kPitch;
}  // namespace

IconPainter PictureAtlas::NextCell(std::string_view name, Vec4 border) {
  assert(next_ < kColumns * kRows && "picture atlas is full: add rows");
  // Cell 17 is column 2, row 1; with the 2 pixel half gap its pixels start at x = 2 * 132 + 2 =
  // 266, y = 134.
  const int col = next_ % kColumns, row = next_ / kColumns;
  ++next_;
  const int x = col * kPitch + 2, y = row * kPitch + 2;
  Sprite s;
  s.name = std::string(name);
  s.texture = texture_.get();
  // Half a texel in from the cell's edge so bilinear sampling stays inside it.
  s.uv = {(x + 0.5f) / kWidth, (y + 0.5f) / kHeight, (x + kCell - 0.5f) / kWidth,
          (y + kCell - 0.5f) / kHeight};
  s.size = Vec2(static_cast<float>(kCell));
  s.border = border;
  sprites_.push_back(std::move(s));
  return IconPainter(texture_->MutablePixels(), kWidth, x, y, kCell);
}

PictureAtlas::PictureAtlas() : texture_(std::make_unique<UiTexture>("pictures", kWidth, kHeight)) {
  const Color w = Color::White();
  {
    IconPainter p = NextCell("white");
    p.RoundRect({-0.1f, -0.1f}, {1.1f, 1.1f}, 0.0f, w);
  }
  NextCell("circle").Circle({0.5f, 0.5f}, 0.49f, w);
  NextCell("ring").Ring({0.5f, 0.5f}, 0.45f, 0.07f, w);
  NextCell("ring_thin").Ring({0.5f, 0.5f}, 0.475f, 0.03f, w);
  // 9-slice shapes: white so the image colour is the shape's colour.
  NextCell("panel", Vec4(40)).RoundRect({0.01f, 0.01f}, {0.99f, 0.99f}, 0.2f, w);
  // The corner ends 0.01 + 0.24 = 0.25 of the cell in, 32 pixels, inside the 44 pixel border, so
  // stretching the middle keeps it round.
  NextCell("button", Vec4(44))
      .Shape(
          [](Vec2 q) {
            return IconPainter::DistRoundRect(q, {0.01f, 0.01f}, {0.99f, 0.99f}, 0.24f);
          },
          {0, 0}, {1, 1}, Color::White(), Color{0.82f, 0.82f, 0.82f, 1});
  NextCell("slider_track", Vec4(60)).RoundRect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.46f, w);
  {
    IconPainter p = NextCell("slider_handle");
    p.Circle({0.5f, 0.5f}, 0.48f, Color{0.3f, 0.3f, 0.3f, 1});
    // Covers all but the outer 0.06 of the darker disc, which stays as a rim, so it has to be
    // drawn second.
    p.Circle({0.5f, 0.5f}, 0.42f, w);
  }
  {
    IconPainter p = NextCell("button_round");
    p.Circle({0.5f, 0.5f}, 0.48f, Color{0.7f, 0.7f, 0.7f, 1});
    p.Shape([](Vec2 q) { return glm::length(q - Vec2(0.5f)) - 0.43f; }, Vec2(0.07f), Vec2(0.93f), w,
            Color{0.85f, 0.85f, 0.85f, 1});
  }
  {
    IconPainter p = NextCell("joystick_base");
    p.Circle({0.5f, 0.5f}, 0.48f, Color{1, 1, 1, 0.35f});
    p.Ring({0.5f, 0.5f}, 0.46f, 0.04f, w);
    for (int i = 0; i < 4; ++i) {
      const float a = math::kPi * 0.5f * static_cast<float>(i);
      // For i = 0 the arrow points right: tip (0.9, 0.5), base corners (0.82, 0.56) and (0.82,
      // 0.44).
      const Vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
      const Vec2 tip = Vec2(0.5f) + d * 0.4f, base = Vec2(0.5f) + d * 0.32f;
      p.Polygon({tip, base + n * 0.06f, base - n * 0.06f}, w);
    }
  }
  {
    IconPainter p = NextCell("joystick_knob");
    p.Circle({0.5f, 0.5f}, 0.48f, Color{0.75f, 0.75f, 0.75f, 1});
    p.Circle({0.5f, 0.5f}, 0.42f, w);
  }
  {
    // The mini-map's own position: an arrow pointing up.
    IconPainter p = NextCell("map_arrow");
    p.Polygon({{0.5f, 0.06f}, {0.86f, 0.9f}, {0.5f, 0.7f}, {0.14f, 0.9f}}, Color{0.1f, 0.1f, 0.1f, 1});
    p.Polygon({{0.5f, 0.16f}, {0.78f, 0.82f}, {0.5f, 0.64f}, {0.22f, 0.82f}}, w);
  }
  for (int i = 0; i < icon_art::kIconCount; ++i) {
    IconPainter p = NextCell(icon_art::IconName(i));
    icon_art::DrawIcon(icon_art::IconName(i), p);
  }
  for (int i = 0; i < icon_art::kIconCount; ++i) {
    const std::string_view icon = icon_art::IconName(i);
    IconPainter p = NextCell("ability_" + std::string(icon));
    icon_art::DrawAbilityDisc(p, icon_art::AbilityColor(icon));
    // Set after the disc so that only the icon shrinks, to 0.2..0.8 of the cell.
    p.SetTransform(Vec2(0.2f), 0.6f);
    icon_art::DrawIcon(icon, p);
  }
  for (int i = 0; i < icon_art::kAvatarCount; ++i) {
    IconPainter p = NextCell("avatar_" + std::to_string(i));
    icon_art::DrawAvatar(i, p);
  }
  texture_->MarkChanged();
  // Painted the same every time: a second upload (another GL context) paints it again.
  texture_->SetRepaint([] { return PictureAtlas().texture().pixels(); });
}

const Sprite* PictureAtlas::Find(std::string_view name) const {
  for (const Sprite& s : sprites_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace engine
