// SaveNotice: tells the player, once per run, that progress cannot be saved (a full
// disk, a read-only file, another copy holding the save). It keeps its banner hidden
// until the store reports a problem, shows the store's message for `showSeconds` of
// real time, then hides it again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Entity;
class Text;
}  // namespace engine

class SaveNotice : public engine::Component {
 public:
  engine::Ref<engine::Entity> Banner;
  engine::Ref<engine::Text> Message;
  float showSeconds = 8.0f;

  void Update() override;
  void Fields(engine::FieldList& f) override { f.Add("showSeconds", showSeconds); }

 private:
  float left_ = 0.0f;
};
