#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiScreen.h"

namespace engine {

namespace {
// Canvases that have been enabled at some point; dead and disabled ones are skipped
// (and dead ones dropped) when collecting.
std::vector<Ref<Canvas>>& Registry() { return EngineContext::Current().Get<std::vector<Ref<Canvas>>>(); }
}  // namespace

float Canvas::scaleFactor() const { return UiScreen::ScaleFactor(reference_, match_); }

Vec2 Canvas::size() const {
  return Vec2(static_cast<float>(UiScreen::width()), static_cast<float>(UiScreen::height())) / scaleFactor();
}

void Canvas::CollectSorted(std::vector<Canvas*>& out) {
  out.clear();
  auto& reg = Registry();
  std::erase_if(reg, [](const Ref<Canvas>& r) { return !r; });
  for (const auto& r : reg) {
    if (r->isActiveAndEnabled()) out.push_back(r.Get());
  }
  // Insertion sort: a handful of canvases, stable, and no allocation in the frame loop.
  auto before = [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder_ != b->sortOrder_) return a->sortOrder_ < b->sortOrder_;
    return a->entity().serial() < b->entity().serial();
  };
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void Canvas::OnEnable() {
  auto& reg = Registry();
  for (const auto& r : reg) {
    if (r.Get() == this) return;
  }
  reg.emplace_back(this);
}

void Canvas::OnDestroy() {
  std::erase_if(Registry(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

void Canvas::Fields(FieldList& f) { f.Add("sortOrder", sortOrder_); }

}  // namespace engine
