// PngWriter: RGBA8 pixels to a PNG file (stb_image_write).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `bottomUp` rows (as GL reads them) are flipped so the file is top-down. False, with
// a logged error naming the path, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              bool bottomUp);

// Reads pixel (x, y) from top-down RGBA8 data.
inline const uint8_t* PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

}  // namespace engine
