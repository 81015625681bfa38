/*
 * Packs a float colour into four bytes, clamping to 0..1 and rounding to nearest: 0.5 becomes 128.
 */
#include "platform/ui/Color.h"

#include <algorithm>

namespace engine {

namespace {
uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
}  // namespace

Rgba8 Color::ToRgba8() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

}  // namespace engine
