// LionData: the playable lions as the designers set them in data/lions.toml, in the
// order of the selection carousel (index 0 is owned from the start). Read when a scene
// is built; a malformed file yields no lions and a message naming file, line and field.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace scenes::prefabs {

// Figures of the selection screen's stats panel; display only, they govern nothing.
struct LionDisplayFigures {
  float walk = 0, run = 0, jump = 0, health = 0;              // the numbers shown
  float walkBar = 0, runBar = 0, jumpBar = 0, healthBar = 0;  // the bar positions
};

struct LionSpec {
  std::string name;
  int price = 0;  // coins
  engine::Vec3 coat{0.79f, 0.6f, 0.29f};
  engine::Vec3 mane{0.42f, 0.25f, 0.11f};
  engine::Vec3 wings{0.91f, 0.85f, 0.71f};
  float maxStamina = 100;
  float staminaDrain = 10;  // per second while running
  float flightSpeed = 12;   // forward, metres per second at full stick
  float climbFactor = 10;   // the altitude hold climbs 0.6 x this metres per second
  int damage = 25;          // per blow or breath
  float hitPoints = 100;
  float walkSpeed = 1.8f;  // gait speeds of the walk and run clips, metres per second
  float runSpeed = 7.0f;
  float size = 1.0f;  // scale of the body
  LionDisplayFigures display;
};

struct LionDataResult {
  std::vector<LionSpec> lions;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// `sourceName` names the text in messages (usually its path).
LionDataResult ParseLions(const std::string& text, const std::string& sourceName);
LionDataResult LoadLions(const std::string& path);

}  // namespace scenes::prefabs
