/*
 * Runs an animal as a state machine stepped by FixedUpdate, which finds the lion, measures the
 * distance, picks _currentState and lets RunHandler call the matching handler. The handlers steer
 * the agent and the animator and start timed sequences for the longer actions; flags set in those
 * sequences tell later steps what is still under way. The animal's parts are optional, and the
 * small helpers near the end skip empty references. Dead and CurrentPlayerDamage are static, so
 * the whole herd shares them. Die stops the sequences and switches the component off.
 */
#include "game/animals/EnemyAI.h"

#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/state/SceneRefs.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

int EnemyAI::CurrentPlayerDamage = 0;
bool EnemyAI::Dead = false;

namespace {

// Steps between two searches for a lion that is not there (one second).
constexpr int kLionSearchSteps = 50;

// A whole-number offset on the ground plane, each axis from -range to range.
engine::Vec3 RandomGroundOffset(int range) {
  // The axes are drawn separately, so the area is a square: a range of 50 can give (50, 0, -50),
  // about 70.7 m away, or no offset at all.
  const int x = engine::Random::RangeInclusive(-range, range);
  const int z = engine::Random::RangeInclusive(-range, range);
  return {static_cast<float>(x), 0.0f, static_cast<float>(z)};
}

}  // namespace

void EnemyAI::Awake() {
  body_ = GetComponent<engine::PhysicsBody>();
  capsule_ = GetComponent<engine::CapsuleCollider>();
  call_ = GetComponent<engine::AudioSource>();
  // An agent or animator already assigned is kept; the three parts above are always taken from the
  // animal itself.
  if (!_agent) _agent = GetComponent<engine::NavigationAgent>();
  if (!_anim) _anim = GetComponent<engine::AnimationStateMachine>();
}

void EnemyAI::Start() {
  // A static outlives the scene, so without this reset a value left by an earlier level would keep
  // the animals idle.
  Dead = false;
  if (engine::Text* label = EnemyNameText.Get()) label->SetText(EnemyNameString);
  if (!ThePlayer) ThePlayer = engine::FindWithTag("Player");
  lionSeen_ = static_cast<bool>(ThePlayer);
}

engine::Entity* EnemyAI::Lion() {
  if (engine::Entity* lion = ThePlayer.Get()) return lion;
  if (lionSearchCooldown_ > 0) {
    --lionSearchCooldown_;
    return nullptr;
  }
  // Set before the search, whatever its result. After a search that finds nothing, the next 50
  // calls only count down and the 51st looks again.
  lionSearchCooldown_ = kLionSearchSteps;
  ThePlayer = engine::FindWithTag("Player");
  return ThePlayer.Get();
}

// ---------------------------------------------------------------- the decision

void EnemyAI::FixedUpdate() {
  // Far from the lion the crowd steps the animal only every few steps; its body may
  // follow as seldom, since nothing there meets it.
  if (engine::PhysicsBody* body = body_.Get()) {
    const engine::NavigationAgent* agent = _agent.Get();
    const int interval = agent ? agent->stepStride() : 1;
    if (body->followInterval != interval) body->followInterval = interval;
  }
  engine::Entity* lion = Lion();
  if (lion) {
    Distance = engine::math::Distance(transform().position(), lion->transform().position());
    lionSeen_ = true;
  }
  // Once a lion has been seen this stays false. If the lion then goes missing, Distance keeps its
  // last value and the choice below works with that.
  if (!lionSeen_) {
    // No lion has ever been in play: nothing to react to, so the animal only wanders.
    _currentState = enemyStates::Idle;
    Idle();
    return;
  }
  const float d = Distance;
  const float F = FollowRange;
  const float A = AttackRange;

  // With the default ranges 10 and 3, at 12 m the animal idles; at 6 m a wild one chases and prey
  // flees; at 2 m a wild one attacks and prey freezes. At exactly FollowRange neither this test
  // nor the next applies, so the previous state stands.
  if (d > F) _currentState = enemyStates::Idle;
  if (d < F) {
    if (WildAnimal && !Dead) {
      _currentState = enemyStates::Chase;
    } else if (d > A && !Dead) {
      _currentState = enemyStates::Scare;
    }
  }
  // Comes after the chase test so that Attack replaces the Chase just set. Prey with scare1
  // already set gets no new state here and stays in Scare2 until changeScare moves it on.
  if (d <= A) {
    if (WildAnimal && !Dead) {
      _currentState = enemyStates::Attack;
    } else if (!scare1 && !Dead) {
      _currentState = enemyStates::Scare2;
    }
  }

  // With Dead set, the tests above can only assign Idle beyond FollowRange, so a nearer animal
  // would otherwise keep its old state.
  if (Dead) {
    _currentState = enemyStates::Idle;
    Idle();
  } else {
    RunHandler();
  }
}

void EnemyAI::RunHandler() {
  switch (_currentState) {
    case enemyStates::Chase:
      Chase();
      break;
    case enemyStates::Idle:
      Idle();
      break;
    case enemyStates::Attack:
      Attack();
      break;
    case enemyStates::Scare:
      Scare();
      break;
    case enemyStates::Scare2:
      Scare2();
      break;
    // FixedUpdate does not pick this state; Die sets it itself and then disables the component.
    case enemyStates::Die:
      Die();
      break;
  }
}

// ---------------------------------------------------------------- handlers

void EnemyAI::Idle() {
  if (AgentStill()) {
    SetBool("Walk", false);
    SetBool("Run", false);
  } else {
    SetBool("Walk", true);
  }
  // Idle runs every step, but isIdle stays set for the 90 s of IdleCO, so a new wander point is
  // drawn at most once in that time.
  if (!isIdle) StartCoroutine(IdleCO());
}

void EnemyAI::Scare() {
  if (AgentStill()) {
    SetBool("Walk", false);
    SetBool("Run", false);
  } else {
    SetBool("Run", true);
  }
  // Scaring lasts 6 s, which limits the flight to one call and one flee point per spell.
  if (!Scaring) StartCoroutine(CangeScareBool());
}

void EnemyAI::Scare2() {
  // No guard: while the animal stays frozen each step starts one more changeScare.
  SetBool("Run", false);
  SetBool("Walk", false);
  FireTrigger("Idle");
  ZeroBodyVelocity();
  // The agent stays stopped until CangeScareBool or IdleCO releases it.
  SetAgentStopped(true);
  StartCoroutine(changeScare());
}

void EnemyAI::Chase() {
  SetAgentStopped(false);
  SetAgentSpeed(EnemyRunSpeed);
  SetBool("Walk", true);
  SetBool("Run", true);
  const float d = Distance;
  // With StopDistance 6 and offsetDist 1, a new destination is set below 5 m or above 7 m; in
  // between the old one stands, so small moves of the lion cause no new path.
  if (d < FollowRange && (d > StopDistance + offsetDist || d < StopDistance - offsetDist)) {
    if (engine::Entity* lion = ThePlayer.Get()) {
      // The offset follows the animal's own facing: facing +z with StopDistance 3 and the lion at
      // z = 10, it heads for z = 7.
      SetAgentDestination(lion->transform().position() - transform().forward() * StopDistance);
    }
  }
}

void EnemyAI::Attack() {
  SetBool("Run", false);
  SetBool("Walk", false);
  SetAgentStopped(true);
  // ax climbs by the step time to 1 and then starts again from 0. It is the share of the remaining
  // angle turned in one step, so at 0.5 a gap of 40 degrees shrinks to 20.
  if (ax >= 1.0f) {
    ax = 0.0f;
  } else {
    ax += engine::Time::deltaTime();
  }
  if (Distance > StopDistance + offsetDist) _currentState = enemyStates::Chase;
  if (engine::Entity* lion = ThePlayer.Get()) {
    engine::Vec3 offset = lion->transform().position() - transform().position();
    // Flattened so that the animal turns on the ground plane and does not tilt towards a higher or
    // lower lion.
    offset.y = 0.0f;
    // Skips the turn when the two stand within about 0.1 mm of each other, where normalizing would
    // divide by almost zero.
    if (glm::dot(offset, offset) > 1e-8f) {
      const engine::Quat target = engine::math::LookRotation(glm::normalize(offset));
      transform().SetRotation(engine::math::Slerp(transform().rotation(), target, ax));
    }
  }
  if (!isAttacking) StartCoroutine(attacking());
}

// ---------------------------------------------------------------- sequences

engine::TimedSequence EnemyAI::IdleCO() {
  isIdle = true;
  SetAgentSpeed(EnemyWalkSpeed);
  SetBool("Run", false);
  SetBool("Walk", true);
  FireTrigger("Idle");
  SetAgentStopped(false);
  RandomPos = RandomGroundOffset(WanderRange);
  // Measured from where the animal is now, not from a home point, so successive wanders can carry
  // it further than WanderRange.
  SetAgentDestination(transform().position() + RandomPos);
  co_await engine::WaitForSeconds(90.0);
  isIdle = false;
}

// Plays out in two halves: after 3 s scare1 is cleared and the prey can freeze again, and after 6
// s Scaring is cleared so that Scare can choose a new flee point.
engine::TimedSequence EnemyAI::CangeScareBool() {
  Scaring = true;
  PlayCall();
  SetBool("Run", true);
  SetBool("Walk", true);
  SetAgentSpeed(EnemyRunSpeed);
  SetAgentStopped(false);
  const engine::Vec3 offset = RandomGroundOffset(FleeRange);
  if (Distance < FollowRange) SetAgentDestination(transform().position() + offset);
  co_await engine::WaitForSeconds(3.0);
  scare1 = false;
  co_await engine::WaitForSeconds(3.0);
  Scaring = false;
}

engine::TimedSequence EnemyAI::changeScare() {
  PlayCall();
  scare1 = true;
  co_await engine::WaitForSeconds(FreezeSeconds);
  // Lasts past the next step only while the lion is within AttackRange and scare1 is set;
  // otherwise FixedUpdate chooses the state anew.
  _currentState = enemyStates::Scare;
}

engine::TimedSequence EnemyAI::attacking() {
  // Set before the strike box is switched on 2 s later, because Brask_Bullet copies this figure
  // when the box first starts.
  CurrentPlayerDamage = DamageRate;
  isAttacking = true;
  // The animation trigger comes at 1.5 s, the box is on from 2.0 s to 2.5 s, and isAttacking then
  // clears for the next strike. A lion that walks away does not cut this short.
  co_await engine::WaitForSeconds(1.5);
  FireTrigger("Attack");
  PlayCall();
  ZeroBodyVelocity();
  co_await engine::WaitForSeconds(0.5);
  refs::Show(attackTrigger, true);
  co_await engine::WaitForSeconds(0.5);
  refs::Show(attackTrigger, false);
  isAttacking = false;
}

void EnemyAI::Die() {
  // A death in mid-strike stops the attacking sequence before it can switch the box off, so it is
  // done here.
  refs::Show(attackTrigger, false);
  GameUIManager* ui = GameUIManager::Instance.Get();
  if (ui) {
    refs::Show(ui->killTextContainer, true);
    if (engine::Text* text = ui->KillText.Get()) text->SetText(std::string("Kill") + "+ 1");
  }
  GameManager::EnemyKilled += 1;
  // A missing ModeToPlay reads as 0 and reports to the objectives as well; in other modes the kill
  // is only counted.
  if (engine::PrefStore::GetInt("ModeToPlay", 0) == 0) {
    if (LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get()) {
      // Obj0 is set before the check below so that this kill already counts in it.
      if (EnemyNameString == checker->EnemyNameTokill) checker->Obj0 = true;
      checker->CheckKillCompletedOrNot();
    }
  }
  // Has to come before DieCo is started at the end, or it would stop that sequence too.
  StopAllCoroutines();
  FireTrigger("Death");
  if (auto* marker = GetComponent<engine::MinimapMarker>()) marker->Remove();
  _currentState = enemyStates::Die;
  SetAgentStopped(true);
  if (engine::NavigationAgent* agent = _agent.Get()) agent->SetEnabled(false);
  if (engine::CapsuleCollider* capsule = capsule_.Get()) capsule->SetEnabled(false);
  // Ends the fixed steps, so no handler goes on to change the animation or the agent after death.
  SetEnabled(false);
  // A sequence cannot start on an inactive entity; a carcass switched off by its
  // health's bindings simply leaves the pop-up to the next kill.
  if (entity().activeInHierarchy()) StartCoroutine(DieCo());
}

engine::TimedSequence EnemyAI::DieCo() {
  co_await engine::WaitForSeconds(1.5);
  // Looked up again after the wait, since the interface may have gone in the meantime.
  if (GameUIManager* ui = GameUIManager::Instance.Get()) {
    refs::Show(ui->killTextContainer, false);
  }
}

void EnemyAI::OnEating() { StartCoroutine(OnEatingCo()); }

engine::TimedSequence EnemyAI::OnEatingCo() {
  co_await engine::WaitForSeconds(0.5);
  entity().SetActive(false);
}

// ---------------------------------------------------------------- parts

void EnemyAI::PlayCall() {
  if (engine::AudioSource* call = call_.Get()) call->Play();
}

void EnemyAI::SetBool(const char* name, bool value) {
  if (engine::AnimationStateMachine* anim = _anim.Get()) anim->SetBool(name, value);
}

void EnemyAI::FireTrigger(const char* name) {
  if (engine::AnimationStateMachine* anim = _anim.Get()) anim->SetTrigger(name);
}

bool EnemyAI::AgentStill() const {
  const engine::NavigationAgent* agent = _agent.Get();
  // An animal without an agent counts as still, so Idle and Scare clear its walk and run flags.
  return !agent || glm::length(agent->velocity()) == 0.0f;
}

void EnemyAI::SetAgentStopped(bool stopped) {
  if (engine::NavigationAgent* agent = _agent.Get()) agent->isStopped = stopped;
}

void EnemyAI::SetAgentSpeed(float speed) {
  if (engine::NavigationAgent* agent = _agent.Get()) agent->speed = speed;
}

void EnemyAI::SetAgentDestination(const engine::Vec3& target) {
  engine::NavigationAgent* agent = _agent.Get();
  // Only an active agent is given a destination; Die disables it.
  if (agent && agent->isActiveAndEnabled()) agent->SetDestination(target);
}

void EnemyAI::ZeroBodyVelocity() {
  if (engine::PhysicsBody* body = body_.Get()) body->SetVelocity(engine::Vec3(0.0f));
}

namespace {

// Gives null for an empty reference, so scripts see an unset part as no entity.
template <class T>
engine::Entity* OwnerOf(const engine::Ref<T>& part) {
  T* p = part.Get();
  return p ? &p->entity() : nullptr;
}

}  // namespace

void EnemyAI::Fields(engine::FieldList& f) {
  // References to parts read as the entity that carries them.
  nameTextField_ = OwnerOf(EnemyNameText);
  agentField_ = OwnerOf(_agent);
  animField_ = OwnerOf(_anim);
  f.Add("EnemyNameString", EnemyNameString);
  f.Add("ThePlayer", ThePlayer);
  f.Add("EnemyNameText", nameTextField_);
  f.Add("FollowRange", FollowRange);
  f.Add("AttackRange", AttackRange);
  f.Add("EnemyRunSpeed", EnemyRunSpeed);
  f.Add("EnemyWalkSpeed", EnemyWalkSpeed);
  f.Add("WildAnimal", WildAnimal);
  // Scripts read the state as its number, as it stands (sequences change it too).
  stateField_ = static_cast<int>(_currentState);
  f.Add("_currentState", stateField_);
  f.Add("_agent", agentField_);
  f.Add("_anim", animField_);
  f.Add("StopDistance", StopDistance);
  f.Add("Scaring", Scaring);
  f.Add("scare1", scare1);
  f.Add("attackTrigger", attackTrigger);
  f.Add("RandomPos", RandomPos);
  f.Add("isAttacking", isAttacking);
  f.Add("isIdle", isIdle);
  f.Add("DamageRate", DamageRate);
  f.Add("Distance", Distance);
  f.Add("offsetDist", offsetDist);
  f.Add("ax", ax);
  f.Add("WanderRange", WanderRange);
  f.Add("FleeRange", FleeRange);
  f.Add("FreezeSeconds", FreezeSeconds);
}
