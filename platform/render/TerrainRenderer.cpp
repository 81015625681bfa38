#include "platform/render/TerrainRenderer.h"

#include <atomic>
#include <mutex>

#include "platform/core/EngineContext.h"
#include "platform/render/TerrainGpu.h"
#include "platform/render/TerrainParts.h"
#include "platform/render/VisibleList.h"

namespace engine {

namespace {
VisibleList<TerrainRenderer>& Registry() {
  return EngineContext::Current().Get<VisibleList<TerrainRenderer>>();
}
std::atomic<bool> makeAhead{false};
}  // namespace

struct TerrainRenderer::Ahead {
  const TerrainData* data;
  TerrainLook look;
  std::future<std::unique_ptr<TerrainParts>> parts;
};

TerrainRenderer::~TerrainRenderer() = default;

void TerrainRenderer::SetMakeAhead(bool on) { makeAhead.store(on); }

namespace {
// A making started by a loader thread, waiting for the TerrainRenderer it is for.
std::mutex earlyMutex;
std::shared_ptr<TerrainRenderer::Ahead> early;
}  // namespace

void TerrainRenderer::MakeAhead(std::shared_ptr<const TerrainData> data, const TerrainLook& look) {
  if (!makeAhead.load() || !data || TerrainGpu::Holds(data.get(), look)) return;
  auto ahead = std::make_shared<Ahead>(Ahead{data.get(), look, {}});
  ahead->parts = std::async(std::launch::async, [data, look] { return TerrainParts::Make(*data, look); });
  std::shared_ptr<Ahead> dropped;
  std::lock_guard<std::mutex> lock(earlyMutex);
  dropped = std::move(early);  // one unclaimed at most (its worker is waited for)
  early = std::move(ahead);
}

std::unique_ptr<TerrainParts> TerrainRenderer::TakeMadeAhead() const {
  if (!ahead_) return nullptr;
  const std::shared_ptr<Ahead> ahead = std::move(ahead_);
  std::unique_ptr<TerrainParts> parts = ahead->parts.get();
  if (ahead->data != data_.get() || !(ahead->look == look_)) return nullptr;
  return parts;
}

const std::vector<TerrainRenderer*>& TerrainRenderer::Visible() { return Registry().items(); }

void TerrainRenderer::OnEnable() {
  Registry().Add(this, visibleIndex_);
  if (!makeAhead.load() || ahead_ || !data_) return;
  {
    std::lock_guard<std::mutex> lock(earlyMutex);
    if (early && early->data == data_.get() && early->look == look_) {
      ahead_ = std::move(early);
      return;
    }
  }
  if (TerrainGpu::Holds(data_.get(), look_)) return;
  // The worker keeps the ground alive while it reads it.
  std::shared_ptr<const TerrainData> data = data_;
  const TerrainLook look = look_;
  ahead_ = std::make_shared<Ahead>(Ahead{data.get(), look, {}});
  ahead_->parts = std::async(std::launch::async, [data, look] { return TerrainParts::Make(*data, look); });
}
void TerrainRenderer::OnDisable() {
  Registry().Remove(visibleIndex_, [](TerrainRenderer* t) -> int& { return t->visibleIndex_; });
}
void TerrainRenderer::OnDestroy() { OnDisable(); }

}  // namespace engine
