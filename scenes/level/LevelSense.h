// LevelSense: the level scene's sense view: the SenseView manager with its tint, its
// trail and the trail's end marker (all off until the sense button or key is held),
// held by the display's sense button and, in the tutorial, by the tutorial's own.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

struct LevelHud;
struct SavannaWorld;

// Call after the level worlds, the lions and the display are built: every creature
// then in the scene is one the view may outline.
void BuildSenseView(engine::Scene& scene, const LevelHud& hud, const SavannaWorld& world);

}  // namespace scenes
