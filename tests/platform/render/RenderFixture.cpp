/*
 * Runs test scenes through the real renderer and reads finished frames back for probing. Load
 * resets the runtime and builds a scene, Frames advances it, and Pixel, Area and Contrast read a
 * cached copy of the window's pixels, which Load and Frames mark stale. The window and renderer
 * are static and outlive each test, while the runtime is reset around every one.
 */
#include "RenderFixture.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace rendertest {

Window* RenderFixture::window_ = nullptr;
Renderer* RenderFixture::renderer_ = nullptr;

void RenderFixture::SetUpTestSuite() {
  if (window_) return;  // one window for the whole program
  window_ = new Window();
  WindowOptions o;
  o.headless = true;
  o.samples = 4;  // the multisampled path a window takes, resolved before reading
  ASSERT_TRUE(window_->Open(o));
  renderer_ = new Renderer(*window_);
  ASSERT_TRUE(renderer_->Init());
}

// Frees nothing, so a later suite finds window_ set and reuses the same window and renderer.
void RenderFixture::TearDownTestSuite() {}

void RenderFixture::TearDown() {
  if (const char* dir = std::getenv("PROWL_RENDER_SHOTS")) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) c = c == '/' ? '_' : c;  // parameterised names hold slashes
    window_->Screenshot(std::string(dir) + "/" + name + ".png");
  }
  Runtime::Reset();
}

void RenderFixture::Load(const Vec3& eye, const Vec3& target, const std::function<void(Scene&)>& build) {
  Runtime::Reset();
  auto& rt = Runtime::Get();
  rt.SetDeterministic(true);
  rt.AddSystem(renderer_);
  // The lambda holds eye, target and build by reference, so it is valid only until Load returns;
  // the scene must not be loaded again by its index later.
  rt.scenes().Register(0, {"render", nullptr, [&](Scene& s, const std::shared_ptr<void>&) {
                             camera_ = &s.CreateEntity("Main Camera");
                             camera_->SetTag("MainCamera");
                             camera_->AddComponent<Camera>(55.0f);
                             camera_->transform().SetPosition(eye);
                             camera_->transform().LookAt(target);
                             build(s);
                           }});
  rt.scenes().LoadSceneImmediately(0);
  pixelsValid_ = false;
}

void RenderFixture::Frames(int n) {
  // A fixed step makes time depend on the count alone: 30 frames are half a second.
  for (int i = 0; i < n; ++i) Runtime::Get().RunFrame(1.0 / 60.0);
  pixelsValid_ = false;
}

Rgb RenderFixture::Pixel(int x, int y) {
  if (!pixelsValid_) {
    EXPECT_TRUE(window_->ReadPixels(pixels_));
    pixelsValid_ = true;
  }
  // Four bytes per pixel, rows from the top: at width 1280, pixel (640, 360) starts at (360 * 1280
  // + 640) * 4 = 1845760. Coordinates are not range-checked.
  const uint8_t* p =
      pixels_.data() +
      (static_cast<size_t>(y) * static_cast<size_t>(window_->width()) + static_cast<size_t>(x)) * 4;
  return {p[0], p[1], p[2]};
}

// half = 3 averages 7 x 7 = 49 pixels. The whole square must lie inside the window, and half must
// not be negative, or n stays 0.
Rgb RenderFixture::Area(int x, int y, int half) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int j = y - half; j <= y + half; ++j) {
    for (int i = x - half; i <= x + half; ++i) {
      const Rgb p = Pixel(i, j);
      r += p.r;
      g += p.g;
      b += p.b;
      ++n;
    }
  }
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

double RenderFixture::Contrast() {
  // Called only to refresh pixels_ when it is stale; the colour is not needed.
  Pixel(0, 0);
  double sum = 0, sq = 0;
  const size_t n = pixels_.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    const double v = (pixels_[i * 4] + pixels_[i * 4 + 1] + pixels_[i * 4 + 2]) / 3.0;
    sum += v;
    sq += v * v;
  }
  const double mean = sum / static_cast<double>(n);
  // Variance is the mean square minus the squared mean: half the frame at 0 and half at 200 gives
  // 20000 - 10000, so 100. Rounding can push an even frame just below zero, where sqrt would give
  // NaN, hence the clamp.
  return std::sqrt(std::max(0.0, sq / static_cast<double>(n) - mean * mean));
}

std::shared_ptr<TerrainData> RenderFixture::Hills(float size, float waterLevel) {
  auto t = std::make_shared<TerrainData>();
  t->cellSize = 2.0f;
  // One more sample than cells, to close the far edge: size 200 gives 100 cells and 101 samples,
  // spanning -100 to 100.
  t->samplesX = t->samplesZ = static_cast<int>(size / t->cellSize) + 1;
  t->origin = {-size / 2, 0, -size / 2};
  t->waterLevel = waterLevel;
  t->heights.resize(static_cast<size_t>(t->samplesX * t->samplesZ));
  for (int z = 0; z < t->samplesZ; ++z) {
    for (int x = 0; x < t->samplesX; ++x) {
      const float wx = t->origin.x + static_cast<float>(x) * t->cellSize;
      const float wz = t->origin.z + static_cast<float>(z) * t->cellSize;
      // Stored row by row along x. Heights stay within 0.6 of zero, so the default water level of
      // -1000 leaves all the ground dry.
      t->heights[static_cast<size_t>(z * t->samplesX + x)] =
          0.6f * std::sin(wx * 0.05f) * std::cos(wz * 0.04f) + 0.02f * (wx + wz) * 0.0f;
    }
  }
  return t;
}

}  // namespace rendertest
