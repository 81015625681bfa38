/*
 * Owns an image's pixels on the CPU, which can be dropped and painted again on demand. Changes to
 * size or stored rows bump the version themselves, while writers through MutablePixels must call
 * MarkChanged.
 */
#include "platform/ui/UiTexture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
UiTextureId NextId() {
  // Counting starts at 1 because 0 is kUiNoTexture; the atomic keeps ids distinct across threads.
  static std::atomic<UiTextureId> next{1};
  return next++;
}
}  // namespace

UiTexture::UiTexture(std::string name, int width, int height, UiTextureFormat format)
    : id_(NextId()),
      name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      format_(format),
      storedRows_(height_) {
  pixels_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 0);
}

void UiTexture::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  storedRows_ = height_;
  pixels_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 0);
  MarkChanged();
}

void UiTexture::StoreRows(int rows) {
  storedRows_ = std::clamp(rows, 1, height_);
  pixels_.resize(static_cast<size_t>(width_) * storedRows_ * bytesPerPixel(), 0);
  pixels_.shrink_to_fit();
  MarkChanged();
}

const std::vector<uint8_t>& UiTexture::pixels() const {
  // pixels_ is mutable so that this const read can refill it after a release.
  if (pixels_.empty() && repaint_) pixels_ = repaint_();
  return pixels_;
}

uint8_t* UiTexture::MutablePixels() {
  pixels();
  return pixels_.data();
}

void UiTexture::SetRepaint(std::function<std::vector<uint8_t>()> repaint) { repaint_ = std::move(repaint); }

void UiTexture::ReleasePixels() const {
  // Without a repaint function the pixels could not be recovered, so they stay.
  if (!repaint_) return;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

}  // namespace engine
