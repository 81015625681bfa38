/*
 * Keeps enabled parts in the current engine context's visible list, with visibleIndex_ as the
 * slot, and builds the matrix that places a part in the world.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/EngineContext.h"
#include "platform/render/VisibleList.h"

namespace engine {

namespace {
VisibleList<MeshRenderer>& Registry() { return EngineContext::Current().Get<VisibleList<MeshRenderer>>(); }
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Visible() { return Registry().items(); }

void MeshRenderer::OnEnable() { Registry().Add(this, visibleIndex_); }
void MeshRenderer::OnDisable() {
  Registry().Remove(visibleIndex_, [](MeshRenderer* m) -> int& { return m->visibleIndex_; });
}
void MeshRenderer::OnDestroy() { OnDisable(); }

// Each factor multiplies on the right, so a vertex meets them in reverse: with scale 2, no
// rotation and offset (1, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (3, 0, 0) in the
// entity's space.
Mat4 MeshRenderer::WorldMatrix() const {
  Mat4 m = transform().drawnToWorld();
  m = glm::translate(m, offset_);
  m = m * glm::mat4_cast(rotation_);
  return glm::scale(m, scale_);
}

}  // namespace engine
