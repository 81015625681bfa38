// AutoPlayer: plays the level on screen the way a player does, with nothing but the
// stick, the look drag and taps on the on-screen buttons. Each frame it reads the screen
// (BotEyes), decides what to do next and moves its hands (BotHands):
//   - it confirms the start panel after reading the objective, and the tutorial's cards;
//   - task 1: it walks (or flies) to the checkpoint, mate or cub the mini-map pins, or
//     hunts until the second task button comes up, taking the named kind first;
//   - task 2: home to the cave, waiting for a mate or cub that falls behind;
//   - hunting: closes in, claws when near and breathes fire a little farther off, fights
//     the wild animals that come for it, eats its kills when hurt and runs from a fight
//     it is losing;
//   - it flies over long ways when the fly button is there and nobody has to follow.
// Steering is closed-loop (turn until the heading error is small), so it keeps working
// whatever the look axis's sensitivity. Add it to the runtime to start playing.
#pragma once

#include <vector>

#include "game/autoplay/BotEyes.h"
#include "game/autoplay/BotHands.h"
#include "game/autoplay/BotView.h"
#include "game/autoplay/ObjectiveReading.h"
#include "platform/core/EngineSystem.h"

namespace autoplay {

class AutoPlayer : public engine::EngineSystem {
 public:
  AutoPlayer();
  ~AutoPlayer() override;

  void Update(float dt) override;

  // Kills the bot saw itself make (free roam's tally).
  int kills() const { return kills_; }
  const BotView& view() const { return view_; }

 private:
  enum class Pace { Walk, Cruise, Sprint };
  struct Carcass {
    engine::Ref<engine::Entity> entity;
    engine::Vec3 position{0.0f};
  };

  bool Screens();
  void Play();
  void NoteDeaths();
  const SeenMarker* PickPrey();
  const SeenMarker* NearestWild(float within) const;
  const SeenMarker* Goal() const;       // the pinned task-1 point
  const SeenMarker* Companion() const;  // the mate or cub, once it is not a place
  const SeenMarker* Home() const;
  const Carcass* NearestCarcass(float within) const;
  const SeenMarker* NearestFood(float within) const;

  void Hunt(const SeenMarker& prey);
  void Flee(const SeenMarker& from);
  void Eat(const engine::Vec3& at);
  void Explore();
  // Walks (or flies) towards a point; true once within `radius` on the ground.
  bool GoTo(const engine::Vec3& target, float radius, Pace pace, bool mayFly, bool airGoal = false,
            float flyFrom = 0.0f);  // flyFrom 0: the usual distance
  void Drive(float error, float forward);
  float ForwardFor(Pace pace);
  float HeadingError(const engine::Vec3& target) const;
  float Flat(const engine::Vec3& target) const;
  bool TapIfReady(const SeenButton& b);
  bool Unstick(float error);

  BotEyes eyes_;
  BotHands hands_;
  BotView view_;
  Objective objective_;
  bool objectiveRead_ = false;
  bool freeRoam_ = false;

  float clock_ = 0.0f;
  float nextTap_ = 0.0f;
  bool resting_ = false;  // letting stamina come back

  engine::Ref<engine::Entity> prey_;
  struct Near {
    engine::Ref<engine::Entity> entity;
    engine::Vec3 position{0.0f};
    std::string label;
  };
  std::vector<Near> near_;  // animals close by last frame, to see which fell
  std::vector<Carcass> carcasses_;
  int kills_ = 0;
  bool namedKill_ = false;
  float eatingUntil_ = 0.0f;

  // Getting unstuck from a rock or tree.
  engine::Vec3 lastSpot_{0.0f};
  float stuckSince_ = 0.0f;
  float unstickUntil_ = 0.0f;
  bool pushing_ = false;
  float detourSide_ = 1.0f;

  // Flight: whether the fly button may help on this level, and the landing underway.
  float landAt_ = 0.0f;
  bool flyAllowed_ = false;
  float groundY_ = 0.0f;  // the lion's height when it last stood on the ground
  std::vector<engine::Vec3> waypoints_;
  size_t waypoint_ = 0;
  float homeSince_ = -1.0f;
};

}  // namespace autoplay
