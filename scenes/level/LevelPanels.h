// LevelPanels: the level scene's modal panels, on a canvas above the heads-up display:
// pause, the two start panels, the three end panels, the reward notices and the
// loading screen. Each panel is a dimmed full-screen backdrop (which keeps touches off
// the game behind it) holding a card; all start hidden.
#pragma once

namespace engine {
class Button;
class Canvas;
class Entity;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace scenes {

struct EndPanel {
  engine::Entity* panel = nullptr;
  engine::Text* title = nullptr;
  engine::Text* reward = nullptr;
  engine::Button* home = nullptr;
  engine::Button* restart = nullptr;
  engine::Button* next = nullptr;          // the completion panel only
  engine::Button* doubleReward = nullptr;  // a rewarded video doubles the reward
};

struct LevelPanels {
  engine::Canvas* canvas = nullptr;  // "Panels"

  engine::Entity* pausePanel = nullptr;
  engine::Button* resume = nullptr;
  engine::Button* pauseRestart = nullptr;
  engine::Button* pauseHome = nullptr;

  engine::Entity* startObjectivePanel = nullptr;
  engine::Text* startObjectiveText = nullptr;
  engine::Button* startTimer = nullptr;  // confirms the panel

  engine::Entity* freeModeObjectivePanel = nullptr;
  engine::Button* freeModeStartOk = nullptr;

  EndPanel levelComplete, levelFailed, freeModeComplete;

  // Shown by the rewarded video while it pays, when it was skipped, when none came.
  engine::Entity* reward = nullptr;
  engine::Entity* skipped = nullptr;
  engine::Entity* failed = nullptr;

  engine::Entity* loadingScreen = nullptr;
  engine::Text* loadingScreenPercentText = nullptr;
  engine::Image* loadingBarFillingImage = nullptr;
};

LevelPanels BuildLevelPanels(engine::Scene& scene);

}  // namespace scenes
