/*
 * Checks that a pixel buffer covers its stated size, turns it top-down when asked and has
 * stb_image_write, compiled into this translation unit, encode the file.
 */
#include "platform/render/PngWriter.h"

#include <algorithm>

#include "platform/core/Log.h"

// Kept file-local so another module using stb_image_write cannot clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              bool bottomUp) {
  // The product is taken in size_t so large sizes do not overflow int. A buffer longer than needed
  // is accepted and its tail ignored.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Errorf("Screenshot: no image to write to %s", path.c_str());
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  const uint8_t* data = rgba.data();
  std::vector<uint8_t> flipped;
  // Output row y takes source row height - 1 - y: with height 3, rows 0, 1, 2 come from 2, 1, 0.
  if (bottomUp) {
    flipped.resize(stride * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      const uint8_t* src = rgba.data() + static_cast<size_t>(height - 1 - y) * stride;
      std::copy(src, src + stride, flipped.data() + static_cast<size_t>(y) * stride);
    }
    data = flipped.data();
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, data, static_cast<int>(stride))) {
    Log::Errorf("Screenshot: cannot write %s", path.c_str());
    return false;
  }
  Log::Infof("Screenshot: wrote %s (%dx%d)", path.c_str(), width, height);
  return true;
}

}  // namespace engine
