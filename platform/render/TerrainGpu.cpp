/*
 * Uploads one terrain's ground, water grid and height texture, and keeps its scenery instances for
 * drawing. Build takes parts made ahead, or makes them, and replaces whatever was held before.
 * Each object also enters itself in a shared list, where Holds looks from any thread for a ground
 * already built from the same data and look. One mutex guards that list and the source and look
 * that SetSource writes; the GL work stays outside it.
 */
#include "platform/render/TerrainGpu.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace engine {

namespace {
// Every live ground on the GPU, for the question whether one need be made again; a
// scene's loader thread asks it too.
std::mutex& LiveMutex() {
  static std::mutex mutex;
  return mutex;
}
// Callers must hold LiveMutex while they use the list.
std::vector<const TerrainGpu*>& Live() {
  static std::vector<const TerrainGpu*> live;
  return live;
}
}  // namespace

TerrainGpu::TerrainGpu() {
  std::lock_guard<std::mutex> lock(LiveMutex());
  Live().push_back(this);
}

TerrainGpu::~TerrainGpu() {
  // Frees the GL objects before taking the lock, so a thread asking Holds does not wait for the
  // driver.
  Release();
  std::lock_guard<std::mutex> lock(LiveMutex());
  std::erase(Live(), this);
}

void TerrainGpu::SetSource(std::weak_ptr<const TerrainData> data, const TerrainLook& builtLook) {
  std::lock_guard<std::mutex> lock(LiveMutex());
  source = std::move(data);
  look = builtLook;
}

bool TerrainGpu::Holds(const TerrainData* data, const TerrainLook& look) {
  std::lock_guard<std::mutex> lock(LiveMutex());
  for (const TerrainGpu* t : Live()) {
    // A source that has died locks to null, so a new terrain at the same address is not taken for
    // the old one.
    if (t->source.lock().get() == data && t->look == look) return true;
  }
  return false;
}

void TerrainGpu::Release() {
  chunks_.clear();
  coarse_.clear();
  if (waterVbo_) glDeleteBuffers(1, &waterVbo_);
  if (waterEbo_) glDeleteBuffers(1, &waterEbo_);
  if (waterVao_) glDeleteVertexArrays(1, &waterVao_);
  if (heightTex_) glDeleteTextures(1, &heightTex_);
  // Zeroed names make a second Release harmless and turn hasWater false until a Build with water.
  waterVao_ = waterVbo_ = waterEbo_ = heightTex_ = 0;
  waterTiles_.clear();
  for (auto& s : scenery_) s.clear();
  for (auto& s : spheres_) s.clear();
}

void TerrainGpu::Build(const TerrainData& data, const TerrainLook& look, std::unique_ptr<TerrainParts> made) {
  Release();
  // The parts are used up: instances, spheres and water tiles are moved out of them below.
  const std::unique_ptr<TerrainParts> parts = made ? std::move(made) : TerrainParts::Make(data, look);
  for (const TerrainChunk& c : parts->chunks) {
    GpuMesh fine, coarse;
    fine.Upload(c.mesh);
    coarse.Upload(c.coarse);
    // Fine and coarse meshes are pushed together, so one index means the same chunk in both lists.
    chunks_.push_back(std::move(fine));
    coarse_.push_back(std::move(coarse));
  }
  for (size_t k = 0; k < TerrainParts::kKinds; ++k) {
    scenery_[k] = std::move(parts->scenery[k]);
    spheres_[k] = std::move(parts->spheres[k]);
  }
  waterLevel_ = parts->waterLevel;
  // A dry terrain ends here with the water names still 0 from Release, which is how DrawWater
  // knows to draw nothing.
  if (!parts->water) return;
  // The heights as a texture, for the water's depth.
  glGenTextures(1, &heightTex_);
  glBindTexture(GL_TEXTURE_2D, heightTex_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // One float texel per height sample; GL reads samplesX * samplesZ floats, so `heights` must hold
  // that many.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, data.samplesX, data.samplesZ, 0, GL_RED, GL_FLOAT,
               data.heights.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  heightRect_ = parts->heightRect;
  waterTiles_ = std::move(parts->waterTiles);
  const std::vector<Vec2>& verts = parts->waterVertices;
  const std::vector<uint32_t>& idx = parts->waterIndices;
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
  // The vertex array remembers this binding, so it must be bound at this point; DrawWater then
  // binds nothing else.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, waterEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

int TerrainGpu::DrawWater(const Frustum& frustum) const {
  if (!waterVao_) return 0;
  glBindVertexArray(waterVao_);
  int calls = 0;
  for (const TerrainWaterTile& t : waterTiles_) {
    if (!frustum.BoxVisible(t.boundsMin, t.boundsMax)) continue;
    // The offset is in bytes: a tile starting at index 600 begins at byte 2400.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(t.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(t.firstIndex * sizeof(uint32_t)));
    ++calls;
  }
  return calls;
  return 1;
}

}  // namespace engine
