// Image: a coloured rectangle, optionally showing a sprite (9-sliced when the sprite has
// borders), optionally partly filled (cool-down overlays, loading bars, stat bars).
// A Panel is an Image with a colour. Turning the component off (SetEnabled(false))
// hides the picture and stops it blocking pointers, while the entity stays active.
#pragma once

#include <string_view>

#include "platform/ui/Sprite.h"
#include "platform/ui/UiElement.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: where the fill starts.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public UiElement {
 public:
  Image() = default;
  explicit Image(Color color, const Sprite* sprite = nullptr);

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  const Sprite* sprite() const { return sprite_; }
  // A sliced sprite makes the image Sliced, another one Simple, unless it is Filled.
  void SetSprite(const Sprite* sprite);
  void SetSprite(std::string_view name);

  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  // Clamped to 0..1 (NaN reads as 0).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  bool fillClockwise() const { return fillClockwise_; }
  // Makes the image Filled with this method and origin.
  void SetFill(FillMethod method, FillOrigin origin, bool clockwise = true);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  void Draw(UiDrawContext& ctx, const UiRect& rect) override;
  void Fields(FieldList& f) override;

 private:
  void DrawFilled(UiDrawContext& ctx, const UiRect& rect, Color c);
  void DrawSliced(UiDrawContext& ctx, const UiRect& rect, Color c);

  Color color_ = Color::White();
  const Sprite* sprite_ = nullptr;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = FillOrigin::Top;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
