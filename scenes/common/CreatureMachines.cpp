/*
 * Builds animation state machines for creatures from clips made to each model's proportions. Each
 * function adds the component to the root entity, names its states, links them with timed or
 * parameter-driven transitions, and returns the machine for the caller to drive. The grazing and
 * prey machines share one idle and graze loop.
 */
#include "scenes/common/CreatureMachines.h"

#include "platform/anim/AnimationStateMachine.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/anim/QuadrupedRig.h"
#include "platform/core/Entity.h"

namespace scenes {

namespace {

engine::AnimationStateMachine& NewMachine(engine::Entity& root) {
  auto& m = root.AddComponent<engine::AnimationStateMachine>();
  m.SetRig(engine::QuadrupedRig::BodyBoneNames());
  return m;
}

void AddGrazing(engine::AnimationStateMachine& m, const engine::QuadrupedClips& clips) {
  m.AddState("Idle", clips.Idle());
  m.AddState("Graze", clips.Eat());
  m.SetDefaultState("Idle");
  m.AddTransition("Idle", "Graze").AtExitTime(2.0f).Fade(0.4f);
  m.AddTransition("Graze", "Idle").AtExitTime(3.0f).Fade(0.4f);
}

}  // namespace

// "Proud" has no transition to "Roar", so the bool must go off and on again for another roar.
// Switching it off during the roar fades straight to "Idle", skipping the sit.
engine::AnimationStateMachine& AddShowcaseLionMachine(engine::Entity& root,
                                                      const models::CreatureModel& model) {
  const engine::QuadrupedClips clips(model.proportions);
  auto& m = NewMachine(root);
  m.DeclareBool("Roar");
  m.AddState("Idle", clips.Idle());
  m.AddState("Roar", clips.Roar());
  m.AddState("Proud", clips.Sit());
  m.SetDefaultState("Idle");
  m.AddTransition("Idle", "Roar").WhenBool("Roar", true).Fade(0.2f);
  m.AddTransition("Roar", "Proud").AtExitTime(0.95f).Fade(0.5f);
  m.AddTransition("Proud", "Idle").WhenBool("Roar", false).Fade(0.3f);
  m.AddTransition("Roar", "Idle").WhenBool("Roar", false).Fade(0.2f);
  return m;
}

engine::AnimationStateMachine& AddGrazingMachine(engine::Entity& root, const models::CreatureModel& model,
                                                 float phase) {
  const engine::QuadrupedClips clips(model.proportions);
  auto& m = NewMachine(root);
  AddGrazing(m, clips);
  // Replaces the default set by AddGrazing, so animals in the upper half of the phase range begin
  // with their heads down.
  if (phase >= 0.5f) m.SetDefaultState("Graze");
  // Speed runs from 0.85 at phase 0 through 1.0 at 0.5 to 1.15 at 1, so animals with different
  // phases drift out of step.
  m.speed = 0.85f + 0.3f * phase;
  return m;
}

engine::AnimationStateMachine& AddCarcassMachine(engine::Entity& root, const models::CreatureModel& model) {
  const engine::QuadrupedClips clips(model.proportions);
  auto& m = NewMachine(root);
  m.AddState("Dead", clips.Die());
  // The start position of 1.0 shows the end of the fall at once, so the carcass is never seen
  // dropping.
  m.Play("Dead", 1.0f);
  return m;
}

engine::AnimationStateMachine& AddPreyMachine(engine::Entity& root, const models::CreatureModel& model) {
  const engine::QuadrupedClips clips(model.proportions);
  auto& m = NewMachine(root);
  m.DeclareTrigger("Death");
  AddGrazing(m, clips);
  m.AddState("Death", clips.Die());
  // Death can interrupt either idling or grazing, and no transition leads out of it, so the animal
  // stays down.
  m.AddAnyStateTransition("Death").WhenTrigger("Death").Fade(0.2f);
  return m;
}

}  // namespace scenes
