/*
 * Registers enabled terrain renderers and has their parts made on worker threads before they are
 * drawn. A making started through MakeAhead waits in one shared slot until OnEnable of a renderer
 * with the same data and look claims it; failing that, OnEnable starts its own. TakeMadeAhead then
 * waits for the result and gives it out once. None of this starts unless SetMakeAhead has switched
 * it on.
 */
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

  // Starts making the ground's parts on a worker, which keeps the ground alive while it
  // reads it.
  static std::shared_ptr<Ahead> Start(std::shared_ptr<const TerrainData> ground, const TerrainLook& look) {
    auto ahead = std::make_shared<Ahead>(Ahead{ground.get(), look, {}});
    // A future from std::async waits in its destructor, so releasing the last reference to an
    // unfinished Ahead blocks until its worker is done.
    ahead->parts =
        std::async(std::launch::async, [ground, look] { return TerrainParts::Make(*ground, look); });
    return ahead;
  }
  bool For(const TerrainData* ground, const TerrainLook& l) const { return data == ground && look == l; }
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
  std::shared_ptr<Ahead> ahead = Ahead::Start(std::move(data), look);
  // Declared before the lock so that it is destroyed after it: the wait for a replaced worker then
  // happens with the mutex already released.
  std::shared_ptr<Ahead> dropped;
  std::lock_guard<std::mutex> lock(earlyMutex);
  dropped = std::move(early);  // one unclaimed at most (its worker is waited for)
  early = std::move(ahead);
}

std::unique_ptr<TerrainParts> TerrainRenderer::TakeMadeAhead() const {
  if (!ahead_) return nullptr;
  // Moved out before anything else, so the making is used up even when it proves outdated, and a
  // second call returns null.
  const std::shared_ptr<Ahead> ahead = std::move(ahead_);
  std::unique_ptr<TerrainParts> parts = ahead->parts.get();
  if (!ahead->For(data_.get(), look_)) return nullptr;
  return parts;
}

const std::vector<TerrainRenderer*>& TerrainRenderer::Visible() { return Registry().items(); }

void TerrainRenderer::OnEnable() {
  Registry().Add(this, visibleIndex_);
  if (!makeAhead.load() || ahead_ || !data_) return;
  {
    std::lock_guard<std::mutex> lock(earlyMutex);
    // A making that does not match stays in the slot for another renderer.
    if (early && early->For(data_.get(), look_)) {
      ahead_ = std::move(early);
      return;
    }
  }
  if (TerrainGpu::Holds(data_.get(), look_)) return;
  ahead_ = Ahead::Start(data_, look_);
}
void TerrainRenderer::OnDisable() {
  Registry().Remove(visibleIndex_, [](TerrainRenderer* t) -> int& { return t->visibleIndex_; });
}
void TerrainRenderer::OnDestroy() { OnDisable(); }

}  // namespace engine
