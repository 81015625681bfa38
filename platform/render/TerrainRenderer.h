// TerrainRenderer: draws an outdoor world's ground, its water and its obstacles
// (trees, rocks, the cave...) plus scattered bushes and grass tufts. The same
// TerrainData feeds physics and navigation, so what is drawn is where the ground is.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TerrainData.h"

namespace engine {

struct TerrainParts;

struct TerrainLook {
  Vec3 grass{0.46f, 0.58f, 0.22f};
  Vec3 dryGrass{0.8f, 0.67f, 0.38f};  // savanna straw
  Vec3 earth{0.64f, 0.47f, 0.3f};     // bare patches
  Vec3 sand{0.86f, 0.77f, 0.56f};     // shores
  Vec3 rock{0.5f, 0.45f, 0.4f};       // steep slopes
  Vec3 water{0.18f, 0.46f, 0.55f};
  float decorationDensity = 1.0f;  // bushes and grass tufts per 100 m^2 is ~3 x this
  uint32_t decorationSeed = 7;
  bool drawWater = true;

  bool operator==(const TerrainLook&) const = default;
};

class TerrainRenderer : public Component {
 public:
  TerrainRenderer() = default;
  explicit TerrainRenderer(std::shared_ptr<const TerrainData> data, TerrainLook look = {})
      : data_(std::move(data)), look_(look) {}
  ~TerrainRenderer() override;

  const std::shared_ptr<const TerrainData>& data() const { return data_; }
  void SetData(std::shared_ptr<const TerrainData> data) {
    data_ = std::move(data);
    ++version_;
  }
  const TerrainLook& look() const { return look_; }
  void SetLook(const TerrainLook& look) {
    look_ = look;
    ++version_;
  }
  // Bumped whenever data or look change, so the renderer rebuilds its meshes.
  uint64_t version() const { return version_; }

  static const std::vector<TerrainRenderer*>& Visible();

  // Where every frame is drawn, a ground the renderer does not hold in this look yet
  // has its parts made on a worker from when it is enabled, while the rest of its scene
  // is built; its first frame then only uploads them.
  static void SetMakeAhead(bool on);
  // Starts making the parts of `data` in `look` now, from any thread (a scene's loader,
  // before the scene is built); the TerrainRenderer enabled for them takes them over.
  static void MakeAhead(std::shared_ptr<const TerrainData> data, const TerrainLook& look);
  // The parts made ahead for the current data and look (waiting for the worker), or
  // null: none were, or data or look changed since.
  std::unique_ptr<TerrainParts> TakeMadeAhead() const;
  struct Ahead;  // a making under way (TerrainRenderer.cpp)

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const TerrainData> data_;
  TerrainLook look_;
  uint64_t version_ = 1;
  int visibleIndex_ = -1;
  mutable std::shared_ptr<Ahead> ahead_;
};

}  // namespace engine
