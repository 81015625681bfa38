#include "app/GameBindings.h"

#include "game/lion/BlendTreeController.h"

namespace app {

void BindGame(ScriptBindings& b) {
  b.lion = []() -> engine::Entity* {
    BlendTreeController* c = BlendTreeController::Instance.Get();
    return c ? &c->entity() : nullptr;
  };
}

}  // namespace app
