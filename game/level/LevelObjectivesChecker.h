// LevelObjectivesChecker: one level world's settings and its two tasks (task 1: kills,
// a checkpoint, or a mate or cub; task 2: home), checked on every fixed step.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class LevelObjectivesChecker : public engine::Component {
 public:
  engine::Ref<engine::Entity> LevelSpawnPoint;
  float forthreestarleveltime = 0.0f;
  float forTwostarleveltime = 0.0f;
  float foronestarleveltime = 0.0f;
  std::string ObjectiveText;
  int EnemiesToKill = 0;
  std::string EnemyNameTokill;
  float LevelTime = 0.0f;
  engine::Ref<engine::Entity> FirstTrigger;
  engine::Ref<engine::Entity> SecondTrigger;
  engine::Ref<engine::Entity> Mate;
  bool Obj0 = false;
  bool Obj1 = false;
  bool Obj2 = false;
  bool MateIsHome = false;
  engine::Ref<engine::Entity> Task1CheckMark;
  engine::Ref<engine::Entity> Task2CheckMark;
  bool Friend = false;
  static engine::Ref<LevelObjectivesChecker> Instance;  // newer copy overwrites
  engine::Ref<engine::Entity> CuB;
  // This run started on the relaxed clock (read once, as the level starts).
  bool RelaxedClock = false;

  // The time left as the stars and the time reward count it: on the relaxed clock the
  // seconds the assist added are taken off first, so a rating means the same play
  // with or without it.
  float RatedSecondsLeft() const;
  // 3, 2 or 1, as the completion rates this run.
  int EarnedStars() const;

  void CheckKillCompletedOrNot();
  void FirstTriggerFunction();
  void ObjCompleteCheck();
  void On1stTaskCompletion();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Fields(engine::FieldList& f) override;

 private:
  engine::TimedSequence FindMate();
  engine::TimedSequence CubCo();
  // Switches the task-1 point off and takes its marker off the mini-map.
  void RetireFirstTrigger();
  static void EnableFollower(engine::Entity* companion);

  bool NotComplete = true;
};
