#include "game/lion/WingsVisibility.h"

#include <vector>

#include "platform/anim/AnimationStateMachine.h"
#include "platform/render/MeshRenderer.h"

void WingsVisibility::Start() {
  shown_ = true;  // built visible; the first update settles it
  LateUpdate();
}

void WingsVisibility::LateUpdate() {
  bool want = showWithoutMachine;
  if (auto* machine = GetComponent<engine::AnimationStateMachine>()) {
    want = machine->HasParameter("fly", engine::AnimParameterKind::Bool) && machine->GetBool("fly");
  }
  if (want != shown_) Show(want);
}

void WingsVisibility::Show(bool on) {
  shown_ = on;
  // Meshes are switched rather than bones, so the machine keeps posing the wings.
  std::vector<engine::MeshRenderer*> meshes;
  entity().GetComponentsInChildren(meshes, true);
  for (engine::MeshRenderer* m : meshes) m->SetEnabled(on);
}
