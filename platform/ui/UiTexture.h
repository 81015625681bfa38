// UiTexture: an image the interface draws from (the font atlas, the picture atlas).
// The renderer uploads it by id and uploads again whenever version() changes. Pixels
// are rows top to bottom: RGBA8, 4 bytes per pixel, not premultiplied; or Alpha8, one
// byte of coverage per pixel, drawn as white of that alpha (glyphs: a quarter of the
// memory, on the CPU and in the driver).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

using UiTextureId = uint32_t;
// Commands with no texture draw plain vertex colour.
constexpr UiTextureId kUiNoTexture = 0;

enum class UiTextureFormat : uint8_t { Rgba8, Alpha8 };

class UiTexture {
 public:
  UiTexture(std::string name, int width, int height, UiTextureFormat format = UiTextureFormat::Rgba8);
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  UiTextureId id() const { return id_; }
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  UiTextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == UiTextureFormat::Alpha8 ? 1 : 4; }
  uint32_t version() const { return version_; }
  // The stored rows, top to bottom: storedRows() rows of width() pixels (painted again
  // first if they were released).
  const std::vector<uint8_t>& pixels() const;
  // Rows that hold pixels, from the top (all of them unless StoreRows said fewer). The
  // rest are transparent and are neither kept nor uploaded: a glyph atlas fills from
  // the top and is mostly empty, and a texture's rows in the driver take memory only
  // once written.
  int storedRows() const { return storedRows_; }
  // Keeps `rows` rows (1 to the height): added rows are transparent, dropped rows are
  // lost. Bumps the version.
  void StoreRows(int rows);

  // Writers change pixels through this and then call MarkChanged().
  uint8_t* MutablePixels();

  // For a texture drawn by code that never changes: `repaint` paints its pixels again.
  // The renderer then lets them go once it has uploaded them (the driver holds its own
  // copy), and they are painted again only if another upload asks for them.
  void SetRepaint(std::function<std::vector<uint8_t>()> repaint);
  // Lets go of the pixels if they can be painted again; else keeps them.
  void ReleasePixels() const;
  void MarkChanged() { ++version_; }
  // New size, all pixels transparent; bumps the version.
  void Resize(int width, int height);

 private:
  UiTextureId id_;
  std::string name_;
  int width_, height_;
  UiTextureFormat format_;
  uint32_t version_ = 1;
  int storedRows_;
  mutable std::vector<uint8_t> pixels_;
  std::function<std::vector<uint8_t>()> repaint_;
};

}  // namespace engine
