// BriefNotice: shows its notice for a moment, the way the menu says why a greyed
// button did nothing (held back until a first level has been played). A new call
// while it shows starts the moment again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TimedSequence.h"

namespace engine {
class Entity;
}

class BriefNotice : public engine::Component {
 public:
  engine::Ref<engine::Entity> Notice;
  float seconds = 1.5f;

  void Show();
  void Fields(engine::FieldList& f) override;

 private:
  engine::TimedSequence ShowCo();
};
