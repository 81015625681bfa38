#include "platform/render/TerrainGpu.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/TerrainMesh.h"
#include "platform/render/TerrainScenery.h"

namespace engine {

namespace {

// Whether any terrain sample within the box (and one cell around it) lies low enough
// for water to show over it.
bool AnyWetSample(const TerrainData& data, const Vec3& lo, const Vec3& hi) {
  const auto index = [&](float world, float origin) {
    return static_cast<int>(std::floor((world - origin) / data.cellSize));
  };
  const int x0 = index(lo.x, data.origin.x) - 1, x1 = index(hi.x, data.origin.x) + 2;
  const int z0 = index(lo.z, data.origin.z) - 1, z1 = index(hi.z, data.origin.z) + 2;
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      if (data.SampleAt(x, z) < data.waterLevel + 0.3f) return true;
    }
  }
  return false;
}

}  // namespace

TerrainGpu::~TerrainGpu() { Release(); }

void TerrainGpu::Release() {
  chunks_.clear();
  coarse_.clear();
  if (waterVbo_) glDeleteBuffers(1, &waterVbo_);
  if (waterEbo_) glDeleteBuffers(1, &waterEbo_);
  if (waterVao_) glDeleteVertexArrays(1, &waterVao_);
  if (heightTex_) glDeleteTextures(1, &heightTex_);
  waterVao_ = waterVbo_ = waterEbo_ = heightTex_ = 0;
  waterTiles_.clear();
  for (auto& s : scenery_) s.clear();
  for (auto& s : spheres_) s.clear();
}

void TerrainGpu::Build(const TerrainData& data, const TerrainLook& look) {
  Release();
  for (const TerrainChunk& c : BuildTerrainMesh(data, look)) {
    GpuMesh fine, coarse;
    fine.Upload(c.mesh);
    coarse.Upload(c.coarse);
    chunks_.push_back(std::move(fine));
    coarse_.push_back(std::move(coarse));
  }
  std::vector<MeshData> kindMeshes;
  std::vector<std::pair<Vec3, float>> kindBounds;
  for (int k = 0; k < static_cast<int>(SceneryKind::Count); ++k) {
    MeshData m = BuildSceneryMesh(static_cast<SceneryKind>(k));
    const Vec3 c = (m.boundsMin + m.boundsMax) * 0.5f;
    float r = 0.0f;
    for (const auto& v : m.vertices) r = std::max(r, glm::length(v.position - c));
    kindBounds.push_back({c, r});
  }
  for (const SceneryInstance& s : PlaceTerrainScenery(data, look)) {
    const size_t k = static_cast<size_t>(s.kind);
    InstanceData inst;
    inst.model = s.model;
    inst.color = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
    inst.stripe = Vec4(0.0f);
    inst.stripeParams = Vec4(0.0f);
    scenery_[k].push_back(inst);
    const float scale = std::max(
        {glm::length(Vec3(s.model[0])), glm::length(Vec3(s.model[1])), glm::length(Vec3(s.model[2]))});
    spheres_[k].push_back(
        Vec4(Vec3(s.model * Vec4(kindBounds[k].first, 1.0f)), kindBounds[k].second * scale));
  }

  waterLevel_ = data.waterLevel;
  const float lowest = *std::min_element(data.heights.begin(), data.heights.end());
  if (look.drawWater && data.waterLevel > lowest && data.samplesX > 1 && data.samplesZ > 1) {
    // The heights as a texture, for the water's depth.
    glGenTextures(1, &heightTex_);
    glBindTexture(GL_TEXTURE_2D, heightTex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, data.samplesX, data.samplesZ, 0, GL_RED, GL_FLOAT,
                 data.heights.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Texel centres sit on the samples.
    const float sx = data.sizeX(), sz = data.sizeZ();
    const float hx = data.cellSize * 0.5f;
    heightRect_ = Vec4(data.origin.x - hx, data.origin.z - hx, 1.0f / (sx + data.cellSize),
                       1.0f / (sz + data.cellSize));

    // A grid over the wet part of the terrain only.
    float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
    for (int z = 0; z < data.samplesZ; ++z) {
      for (int x = 0; x < data.samplesX; ++x) {
        if (data.SampleAt(x, z) < data.waterLevel + 0.3f) {
          const float wx = data.origin.x + static_cast<float>(x) * data.cellSize;
          const float wz = data.origin.z + static_cast<float>(z) * data.cellSize;
          minX = std::min(minX, wx);
          maxX = std::max(maxX, wx);
          minZ = std::min(minZ, wz);
          maxZ = std::max(maxZ, wz);
        }
      }
    }
    minX -= data.cellSize * 2;
    minZ -= data.cellSize * 2;
    maxX += data.cellSize * 2;
    maxZ += data.cellSize * 2;
    const int nx = std::clamp(static_cast<int>((maxX - minX) / 2.0f), 2, 160);
    const int nz = std::clamp(static_cast<int>((maxZ - minZ) / 2.0f), 2, 160);
    std::vector<Vec2> verts;
    verts.reserve(static_cast<size_t>((nx + 1) * (nz + 1)));
    for (int z = 0; z <= nz; ++z) {
      for (int x = 0; x <= nx; ++x) {
        verts.push_back({minX + (maxX - minX) * static_cast<float>(x) / static_cast<float>(nx),
                         minZ + (maxZ - minZ) * static_cast<float>(z) / static_cast<float>(nz)});
      }
    }
    // The grid in tiles, each culled on its own; tiles over dry ground only are left out.
    std::vector<uint32_t> idx;
    waterTiles_.clear();
    const float stepX = (maxX - minX) / static_cast<float>(nx),
                stepZ = (maxZ - minZ) / static_cast<float>(nz);
    for (int tz = 0; tz < nz; tz += kWaterTileQuads) {
      for (int tx = 0; tx < nx; tx += kWaterTileQuads) {
        const int ex = std::min(nx, tx + kWaterTileQuads), ez = std::min(nz, tz + kWaterTileQuads);
        const Vec3 lo(minX + stepX * static_cast<float>(tx), data.waterLevel - 0.1f,
                      minZ + stepZ * static_cast<float>(tz));
        const Vec3 hi(minX + stepX * static_cast<float>(ex), data.waterLevel + 0.1f,
                      minZ + stepZ * static_cast<float>(ez));
        if (!AnyWetSample(data, lo, hi)) continue;
        WaterTile tile{idx.size(), 0, lo, hi};
        for (int z = tz; z < ez; ++z) {
          for (int x = tx; x < ex; ++x) {
            const uint32_t a = static_cast<uint32_t>(z * (nx + 1) + x), b = a + 1;
            const uint32_t c = a + static_cast<uint32_t>(nx + 1), d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
          }
        }
        tile.indexCount = idx.size() - tile.firstIndex;
        waterTiles_.push_back(tile);
      }
    }
    waterIndices_ = static_cast<int>(idx.size());
    glGenVertexArrays(1, &waterVao_);
    glBindVertexArray(waterVao_);
    glGenBuffers(1, &waterVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, waterVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vec2)), verts.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glGenBuffers(1, &waterEbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, waterEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
}

int TerrainGpu::DrawWater(const Frustum& frustum) const {
  if (!waterVao_) return 0;
  glBindVertexArray(waterVao_);
  int calls = 0;
  for (const WaterTile& t : waterTiles_) {
    if (!frustum.BoxVisible(t.boundsMin, t.boundsMax)) continue;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(t.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(t.firstIndex * sizeof(uint32_t)));
    ++calls;
  }
  return calls;
  return 1;
}

}  // namespace engine
