#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TextLayout.h"

namespace engine {

Text::Text() { raycastTarget_ = false; }

Text::Text(std::string_view text, float fontSize, TextAlign align, Color color)
    : text_(text), fontSize_(fontSize), align_(align), color_(color) {
  raycastTarget_ = false;
}

Vec2 Text::PreferredSize(float maxWidth) const {
  const TextStyle st{std::max(1, static_cast<int>(std::lround(fontSize_))), bold_, lineSpacing_};
  return TextLayout::Measure(text_, st, maxWidth);
}

void Text::Draw(UiDrawContext& ctx, const UiRect& rect) {
  const Color c = color_ * ctx.tint;
  if (text_.empty() || c.a <= 0) return;
  const TextStyle st{std::max(1, static_cast<int>(std::lround(fontSize_ * ctx.scale))), bold_, lineSpacing_};
  if (shadow_) {
    const float o = std::max(1.0f, std::round(st.pixelSize / 14.0f));
    TextLayout::Draw(ctx.list, text_, {rect.x + o, rect.y + o, rect.w, rect.h}, st, align_, wrap_,
                     Color{0, 0, 0, 0.55f * c.a});
  }
  TextLayout::Draw(ctx.list, text_, rect, st, align_, wrap_, c);
}

void Text::Fields(FieldList& f) {
  f.Add("text", text_);
  f.Add("fontSize", fontSize_);
}

}  // namespace engine
