/*
 * Sets up the sense view: a screen tint, a ground trail and the lists of buttons, panels and
 * animals that SenseView works with. The tint and trail start inactive and are handed to the view
 * to control. Buttons and panels come partly from the interface and partly from a scan of the
 * scene, which also links each lesson back to the view. The function therefore has to run after
 * the animals, tutorials and lessons have been created.
 */
#include "scenes/level/LevelSense.h"

#include "game/animals/EnemyAI.h"
#include "game/animals/LionesFollow.h"
#include "game/hud/GameTutorial.h"
#include "game/sense/SenseLesson.h"
#include "game/sense/SenseView.h"
#include "platform/core/Scene.h"
#include "platform/render/GroundRibbon.h"
#include "platform/render/WorldTint.h"
#include "platform/ui/Button.h"
#include "scenes/level/LevelHud.h"
#include "scenes/world/SavannaWorld.h"

namespace scenes {

using engine::Entity;

void BuildSenseView(engine::Scene& scene, const LevelHud& hud, const SavannaWorld& world) {
  Entity& root = scene.CreateEntity("SenseView");
  auto& view = root.AddComponent<SenseView>();

  // A cool dusk over the world, deeper at the edges, so the coloured outlines and the
  // trail stand out while the scene stays readable.
  Entity& tint = scene.CreateEntity("SenseTint", &root);
  auto& t = tint.AddComponent<engine::WorldTint>();
  t.color = {0.72f, 0.8f, 1.0f, 0.85f};
  tint.SetActive(false);
  view.SenseTint = &tint;

  Entity& trail = scene.CreateEntity("SenseTrail", &root);
  auto& ribbon = trail.AddComponent<engine::GroundRibbon>();
  // Takes the view's own target colour at 0.8 opacity, so changing TargetColor there also
  // recolours the trail.
  ribbon.color = engine::Vec4(engine::Vec3(view.TargetColor), 0.8f);
  ribbon.width = 0.9f;
  ribbon.flowSpeed = 2.0f;
  trail.SetActive(false);
  view.SenseTrail = &trail;
  // An empty entity that serves only as a position for the trail's end.
  view.SenseTrailEnd = &scene.CreateEntity("SenseTrailEnd", &root);
  view.terrain = world.terrain;

  // The interface may have no sense button; lessons can still add theirs below.
  if (hud.sense.button) view.SenseButtons.emplace_back(hud.sense.button);
  const LevelPanels& p = hud.panels;
  for (Entity* panel : {p.startObjectivePanel, p.freeModeObjectivePanel, p.pausePanel, p.levelComplete.panel,
                        p.levelFailed.panel, p.freeModeComplete.panel, p.loadingScreen}) {
    if (panel) view.Panels.emplace_back(panel);
  }
  scene.ForEachEntity([&](Entity& e) {
    // One entry per animal, even if it carries both components.
    if (e.GetComponent<EnemyAI>() || e.GetComponent<LionesFollow>()) view.Animals.emplace_back(&e);
    if (auto* tutorial = e.GetComponent<GameTutorial>()) {
      for (const engine::Ref<Entity>* panel :
           {&tutorial->ObjectivePanel, &tutorial->JoystickIntroImage, &tutorial->AttackButtonIntroImage,
            &tutorial->TutorialCompletePanel}) {
        // Tutorial panels that were never set are skipped, so the list holds no empty references.
        if (panel->Get()) view.Panels.push_back(*panel);
      }
    }
    if (auto* lesson = e.GetComponent<SenseLesson>()) {
      // Stores the address of a component in this scene, so a lesson must not use it after the
      // scene is gone.
      lesson->View = &view;
      Entity* button = lesson->SenseButton.Get();
      // Checks both steps: the lesson may have no button entity, or one without a Button
      // component.
      if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr)
        view.SenseButtons.emplace_back(b);
    }
  });
}

}  // namespace scenes
