// RenderFixture: one headless window and renderer for the whole test program, and a
// fresh scene per test built by a lambda; frames are run and pixels probed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/Window.h"

namespace rendertest {

using namespace engine;

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

class RenderFixture : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

 protected:
  // With PROWL_RENDER_SHOTS=dir set, each test leaves its last frame there to look at.
  void TearDown() override;
  // Builds the scene: `build` gets the scene; a camera tagged MainCamera is made at
  // `eye` looking at `target`.
  void Load(const Vec3& eye, const Vec3& target, const std::function<void(Scene&)>& build);
  void Frames(int n);
  Rgb Pixel(int x, int y);
  // Mean colour of a square around (x, y).
  Rgb Area(int x, int y, int half);
  // Standard deviation of brightness over the frame (blank frames are near 0).
  double Contrast();

  static std::shared_ptr<TerrainData> Hills(float size = 200.0f, float waterLevel = -1000.0f);

  static Window* window_;
  static Renderer* renderer_;
  Entity* camera_ = nullptr;
  std::vector<uint8_t> pixels_;
  bool pixelsValid_ = false;
};

}  // namespace rendertest
