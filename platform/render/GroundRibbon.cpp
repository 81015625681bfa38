/*
 * Keeps the ribbon's points and its place in the current engine context's list of visible ribbons.
 * Enabling adds it to the list and disabling removes it, with visibleIndex_ recording its slot.
 */
#include "platform/render/GroundRibbon.h"

#include "platform/core/EngineContext.h"
#include "platform/render/VisibleList.h"

namespace engine {

namespace {
VisibleList<GroundRibbon>& Registry() { return EngineContext::Current().Get<VisibleList<GroundRibbon>>(); }
}  // namespace

const std::vector<GroundRibbon*>& GroundRibbon::Visible() { return Registry().items(); }

void GroundRibbon::SetPoints(const std::vector<Vec3>& points) {
  points_.assign(points.begin(), points.end());
  pointCount_ = static_cast<int>(points_.size());
}

void GroundRibbon::OnEnable() { Registry().Add(this, visibleIndex_); }

void GroundRibbon::OnDisable() {
  // The lambda gives the list access to the private slot index of a ribbon.
  Registry().Remove(visibleIndex_, [](GroundRibbon* r) -> int& { return r->visibleIndex_; });
}

void GroundRibbon::OnDestroy() { OnDisable(); }

void GroundRibbon::Fields(FieldList& f) {
  // Counted afresh from points_, so the exposed field cannot carry a stale value into the list.
  pointCount_ = static_cast<int>(points_.size());
  f.Add("width", width);
  f.Add("pointCount", pointCount_);
}

}  // namespace engine
