// Small safe operations on scene references: each does nothing when the reference is
// empty or its target is gone, as a call through an empty field would.
#pragma once

#include <string_view>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace refs {

inline void Show(const engine::Ref<engine::Entity>& e, bool on) {
  if (engine::Entity* p = e.Get()) p->SetActive(on);
}

inline void SetText(const engine::Ref<engine::Text>& t, std::string_view s) {
  if (engine::Text* p = t.Get()) p->SetText(s);
}

// Copies the position, then the rotation, of one entity onto another.
inline void CopyPlacement(const engine::Entity& from, engine::Entity& to) {
  to.transform().SetPosition(from.transform().position());
  to.transform().SetRotation(from.transform().rotation());
}

}  // namespace refs
