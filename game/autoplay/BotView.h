// BotView: one frame of what a player of the level sees, as the autoplayer reads it:
// the lion where the camera shows it, its health and stamina bars, the mini-map's
// markers (animals within its radius, goals pinned to its rim), the on-screen buttons
// and panels, and the texts on them. Nothing here is hidden game state.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/minimap/MinimapMarker.h"

namespace autoplay {

struct SeenMarker {
  engine::MarkerKind kind = engine::MarkerKind::Other;
  engine::Vec3 position{0.0f};
  engine::Ref<engine::Entity> entity;
  std::string label;    // an animal's name tag, empty for places
  bool inRange = true;  // inside the map's circle (else pinned to its rim)
};

// An on-screen button: shown, and whether it takes a press now.
struct SeenButton {
  engine::Ref<engine::Entity> entity;
  bool shown = false;
  bool ready = false;
  explicit operator bool() const { return shown && ready; }
};

struct BotView {
  bool inLevel = false;  // the level's display is up
  bool hasLion = false;
  engine::Vec3 lionPosition{0.0f};
  engine::Vec3 lionForward{0.0f, 0.0f, 1.0f};
  engine::Vec3 lionRight{1.0f, 0.0f, 0.0f};
  float health = 1.0f;    // the bar's fill
  float stamina = 1.0f;   // the bar's fill
  bool flying = false;    // the altitude slider stands in for the attack buttons
  bool tutorial = false;  // the tutorial's own buttons are up
  float mapRadius = 60.0f;
  std::vector<SeenMarker> markers;

  std::string objective;   // the start panel's text, while it is up
  std::string message;     // the task message panel's text, while it is up
  bool task1Done = false;  // task button 2 has come up
  bool won = false, lost = false, freeRoamOver = false;

  SeenButton attack, fire, fly, eat, jump, startLevel, startFreeRoam;
  std::vector<SeenButton> dialogs;  // OK / NEXT buttons of the tutorial's cards
};

}  // namespace autoplay
