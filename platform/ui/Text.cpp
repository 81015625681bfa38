/*
 * Measures and draws a label, optionally fitted to its rect. Draw converts the font size to pixels
 * and, with fit on, calls Refit when the text version, rect size or pixel size differs from the
 * last fitting, then draws the stored result. Refit first shrinks the text, then cuts it. Both
 * work on Shown, a capped view into text_ that is valid only until the string changes.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace engine {

Text::Text() { raycastTarget_ = false; }

Text::Text(std::string_view text, float fontSize, TextAlign align, Color color)
    : text_(text), fontSize_(fontSize), align_(align), color_(color) {
  raycastTarget_ = false;
}

std::string_view Text::Shown() const {
  if (text_.size() <= kMaxShownBytes) return text_;
  // Bytes of the form 10xxxxxx continue a code point, so the end moves back to where one starts.
  size_t end = kMaxShownBytes;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;  // whole code points
  return std::string_view(text_).substr(0, end);
}

Vec2 Text::PreferredSize(float maxWidth) const {
  const TextStyle st{std::max(1, static_cast<int>(std::lround(fontSize_))), bold_, lineSpacing_};
  return TextLayout::Measure(Shown(), st, maxWidth);
}

void Text::Refit(const UiRect& rect, int px) {
  fittedVersion_ = version_;
  fittedW_ = rect.w;
  fittedH_ = rect.h;
  fittedForPx_ = px;
  const std::string_view shown = Shown();
  const float maxWidth = wrap_ ? std::max(1.0f, rect.w) : 0.0f;
  auto fits = [&](std::string_view t, int size) {
    const Vec2 need = TextLayout::Measure(t, {size, bold_, lineSpacing_}, maxWidth);
    // Wrapped text is held to the width by its line breaks, so only its height is tested, with
    // half a pixel of slack.
    return wrap_ ? need.y <= rect.h + 0.5f : need.x <= rect.w + 0.5f;
  };
  // At 40 pixels the floor is 24 and the sizes tried are 40, 37, 34, 32, 30, 28, 26 and 24.
  const int minPx = std::max(1, static_cast<int>(std::lround(px * kMinFitScale)));
  int size = px;
  while (size > minPx && !fits(shown, size)) size = std::max(minPx, size - std::max(1, size / 12));
  fittedPx_ = static_cast<float>(size);
  if (fits(shown, size)) {
    fitted_.assign(shown.data(), shown.size());
    return;
  }
  // The longest start that fits with an ellipsis after it.
  static constexpr std::string_view kEllipsis = "\u2026";
  int lo = 0, hi = utf8::Length(shown);
  std::string candidate;
  while (lo < hi) {
    // Rounding up keeps the search moving: with lo 4 and hi 5, rounding down would test 4 forever.
    // If no prefix fits, lo stays 0 and just the ellipsis is drawn.
    const int mid = (lo + hi + 1) / 2;
    candidate.assign(utf8::Prefix(shown, mid));
    candidate += kEllipsis;
    if (fits(candidate, size)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  std::string_view kept = utf8::Prefix(shown, lo);
  while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
  fitted_.assign(kept.data(), kept.size());
  fitted_ += kEllipsis;
}

void Text::Draw(UiDrawContext& ctx, const UiRect& rect) {
  const Color c = color_ * ctx.tint;
  if (text_.empty() || c.a <= 0) return;
  int px = std::max(1, static_cast<int>(std::lround(fontSize_ * ctx.scale)));
  std::string_view shown = Shown();
  if (fit_) {
    if (fittedVersion_ != version_ || fittedW_ != rect.w || fittedH_ != rect.h || fittedForPx_ != px)
      Refit(rect, px);
    shown = fitted_;
    px = static_cast<int>(fittedPx_);
  }
  const TextStyle st{px, bold_, lineSpacing_};
  if (shadow_) {
    // Text of 28 pixels gets a shadow 2 pixels off, and small text at least 1.
    const float o = std::max(1.0f, std::round(st.pixelSize / 14.0f));
    TextLayout::Draw(ctx.list, shown, {rect.x + o, rect.y + o, rect.w, rect.h}, st, align_, wrap_,
                     Color{0, 0, 0, 0.55f * c.a});
  }
  TextLayout::Draw(ctx.list, shown, rect, st, align_, wrap_, c);
}

void Text::Fields(FieldList& f) {
  f.Add("text", text_);
  f.Add("fontSize", fontSize_);
}

}  // namespace engine
