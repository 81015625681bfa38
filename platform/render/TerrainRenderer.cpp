#include "platform/render/TerrainRenderer.h"

#include "platform/core/EngineContext.h"
#include "platform/render/VisibleList.h"

namespace engine {

namespace {
VisibleList<TerrainRenderer>& Registry() {
  return EngineContext::Current().Get<VisibleList<TerrainRenderer>>();
}
}  // namespace

const std::vector<TerrainRenderer*>& TerrainRenderer::Visible() { return Registry().items(); }

void TerrainRenderer::OnEnable() { Registry().Add(this, visibleIndex_); }
void TerrainRenderer::OnDisable() {
  Registry().Remove(visibleIndex_, [](TerrainRenderer* t) -> int& { return t->visibleIndex_; });
}
void TerrainRenderer::OnDestroy() { OnDisable(); }

}  // namespace engine
