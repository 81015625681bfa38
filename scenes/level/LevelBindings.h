// LevelBindings: what a scene editor's inspector would hold for the level scene's
// managers: every field of GameUIManager and GameManager pointed at the interface,
// cameras, lions and worlds, and every control bound to the operation it calls.
// Bindings hold handles, so a control whose target is gone does nothing.
#pragma once

#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class GameManager;
class GameUIManager;
class LionController;
class RewardedVideo;

namespace engine {
class ParticleEffect;
}

namespace scenes {

struct LevelCameras;
struct LevelHud;
struct LionShowcase;

void WireGameUIManager(GameUIManager& ui, const LevelHud& hud, const std::vector<LionShowcase>& showcases);

struct GameManagerInputs {
  std::vector<engine::Ref<engine::Entity>> lions;
  std::vector<engine::Ref<engine::Entity>> levels;
  engine::Entity* freeMode = nullptr;
  engine::Entity* spawnPointFreeMode = nullptr;
  engine::ParticleEffect* winParticals = nullptr;
};
void WireGameManager(GameManager& gm, const LevelHud& hud, const LevelCameras& cameras,
                     const GameManagerInputs& inputs);

// Binds the controls. `video` may be null (no doubling offer); `bridge` receives the
// press and release of the claw and jump buttons.
void BindLevelControls(const LevelHud& hud, GameUIManager& ui, GameManager& gm, RewardedVideo* video,
                       LionController* bridge);

}  // namespace scenes
