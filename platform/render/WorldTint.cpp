/*
 * Keeps one pointer per engine context to the tint enabled last; disabling that tint clears it,
 * with no return to one enabled earlier.
 */
#include "platform/render/WorldTint.h"

#include "platform/core/EngineContext.h"

namespace engine {

namespace {
struct CurrentTintSlot {
  WorldTint* tint = nullptr;
};
WorldTint*& Current() { return EngineContext::Current().Get<CurrentTintSlot>().tint; }
}  // namespace

WorldTint* WorldTint::current() { return Current(); }

void WorldTint::OnEnable() { Current() = this; }

void WorldTint::OnDisable() {
  // A tint already replaced by a later one must not clear its successor.
  if (Current() == this) Current() = nullptr;
}

void WorldTint::OnDestroy() { OnDisable(); }

void WorldTint::Fields(FieldList& f) { f.Add("strength", color.a); }

}  // namespace engine
