// Renderer: draws every loaded scene through the current camera once per frame:
// sky gradient and sun, terrain with water, instanced obstacles and decoration, the
// MeshRenderer parts of creatures and props (instanced per shape, with a directional
// shadow map and distance fog), particles, then the UI on top. At the end of the frame,
// after every other system has drawn too, it presents the frame.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderSystem.h"

namespace engine {

class Window;
class UiDrawList;

struct LightingSettings {
  Vec3 sunDirection = glm::normalize(Vec3(-0.55f, -0.5f, -0.62f));  // direction the light travels
  Vec3 sunColor{1.0f, 0.87f, 0.68f};
  float sunIntensity = 1.25f;
  Vec3 ambientSky{0.62f, 0.72f, 0.88f};
  Vec3 ambientGround{0.55f, 0.46f, 0.34f};
  float ambientIntensity = 0.9f;
  Vec3 skyTop{0.22f, 0.46f, 0.80f};
  Vec3 skyHorizon{0.80f, 0.82f, 0.82f};
  Vec3 fogColor{0.88f, 0.80f, 0.68f};
  float fogStart = 60.0f;
  float fogEnd = 320.0f;
  float shadowDistance = 55.0f;  // shadows are drawn this far from the camera
};

class Renderer : public RenderSystem {
 public:
  explicit Renderer(Window& window);
  ~Renderer() override;

  // Compiles shaders and builds the shared meshes; false (logged) on failure.
  bool Init();

  void Render() override;
  void EndFrame() override;
  bool Screenshot(const std::string& path) override;
  const RenderStats& stats() const override { return stats_; }
  bool drawsFrames() const override { return true; }

  LightingSettings& lighting() { return lighting_; }
  // The UI drawn over the scene each frame; by default the current UiSystem's list.
  void SetUiDrawList(const UiDrawList* list) { ui_ = list; }
  // Clear colour used when no camera is live (menus without a 3D view).
  void SetBackground(const Vec3& color) { background_ = color; }

 private:
  // Scales the scene up into the frame and draws the interface over it; draw calls.
  int DrawInterface();
  const UiDrawList* CurrentUi() const;
  struct Impl;
  Window& window_;
  std::unique_ptr<Impl> impl_;
  LightingSettings lighting_;
  RenderStats stats_;
  const UiDrawList* ui_ = nullptr;
  Vec3 background_{0.08f, 0.09f, 0.11f};
  bool dayDriven_ = false;  // the lighting last came from a SkyClock
};

}  // namespace engine
