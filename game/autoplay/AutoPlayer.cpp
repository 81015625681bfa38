#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Runtime.h"
#include "platform/physics/TriggerVolume.h"

namespace autoplay {

using engine::MarkerKind;
using engine::Vec3;

namespace {

constexpr float kRad2Deg = 57.2957795f;
// Taps come no faster than a quick thumb.
constexpr float kTapGap = 0.15f;
// Stamina bar fills between which the bot stops running and starts again.
constexpr float kTired = 0.15f, kRested = 0.55f;
// The claw reaches from about 1 to 2.5 m in front of the lion, the fire breath from
// about 2 to 5.5 m; blows land 0.6 s and 1 s after the tap.
constexpr float kClawReach = 2.6f, kFireNear = 1.6f, kFireReach = 5.4f;
constexpr float kCloseIn = 1.9f;
// Prey takes flight inside 10 to 14 m; the pounce starts a little outside that.
constexpr float kPounceFrom = 16.0f, kHuntFlyFrom = 30.0f;
// The fastest walk below the run band (the stick past 0.6 runs and spends stamina).
constexpr float kWalk = 0.62f;
// Long ways are flown; a flight comes down this far short of where it is going.
constexpr float kFlyFrom = 50.0f, kLandShort = 9.0f;
// A fight is left below this much health; a meal is wanted below this.
constexpr float kFleeBelow = 0.3f, kHungryBelow = 0.7f;
// Animals small enough to be caught whole are not hunted with blows.
bool SmallPrey(std::string_view label) { return label == "Rabbit" || label == "Chicken"; }
// What a seasoned player knows of each kind: how much longer the big ones take.
float Toughness(std::string_view label) {
  if (label == "Elephant") return 80.0f;
  if (label == "Rhino") return 40.0f;
  if (label == "Buffalo" || label == "Bear") return 25.0f;
  return 0.0f;
}

bool IsAnimal(MarkerKind k) { return k == MarkerKind::Prey || k == MarkerKind::Enemy; }
bool IsPlace(const SeenMarker& m) {
  const engine::Entity* e = m.entity.Get();
  return e && e->GetComponent<engine::TriggerVolume>() != nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer() = default;
AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Update(float dt) {
  clock_ += dt;
  eyes_.Look(view_);
  if (!view_.inLevel || !view_.hasLion || view_.won || view_.lost || view_.freeRoamOver) {
    hands_.Release();
    return;
  }
  if (Screens()) {
    hands_.Release();
    return;
  }
  NoteDeaths();
  Play();
}

bool AutoPlayer::TapIfReady(const SeenButton& b) {
  if (!b || clock_ < nextTap_) return false;
  engine::Entity* e = b.entity.Get();
  if (!e) return false;
  nextTap_ = clock_ + kTapGap;
  return hands_.Tap(*e);
}

bool AutoPlayer::Screens() {
  for (const SeenButton& d : view_.dialogs) {
    TapIfReady(d);
    return true;
  }
  if (view_.startLevel.shown) {
    if (!objectiveRead_) {
      objective_ = ReadObjective(view_.objective);
      objectiveRead_ = true;
    }
    TapIfReady(view_.startLevel);
    return true;
  }
  if (view_.startFreeRoam.shown) {
    freeRoam_ = true;
    TapIfReady(view_.startFreeRoam);
    return true;
  }
  return false;
}

void AutoPlayer::NoteDeaths() {
  // An animal close by last frame whose marker has gone fell to the lion.
  for (const Near& n : near_) {
    engine::Entity* e = n.entity.Get();
    if (!e || !e->activeInHierarchy()) continue;
    const bool stillMarked = std::any_of(view_.markers.begin(), view_.markers.end(),
                                         [&](const SeenMarker& m) { return m.entity.Get() == e; });
    if (stillMarked) continue;
    ++kills_;
    if (!objective_.kind.empty() && n.label == objective_.kind) namedKill_ = true;
    carcasses_.push_back({n.entity, e->transform().position()});
  }
  near_.clear();
  for (const SeenMarker& m : view_.markers) {
    if (IsAnimal(m.kind) && Flat(m.position) < 12.0f) near_.push_back({m.entity, m.position, m.label});
  }
  std::erase_if(carcasses_, [](const Carcass& c) {
    const engine::Entity* e = c.entity.Get();
    return !e || !e->activeInHierarchy();
  });
}

float AutoPlayer::Flat(const Vec3& target) const {
  Vec3 d = target - view_.lionPosition;
  d.y = 0.0f;
  return glm::length(d);
}

float AutoPlayer::HeadingError(const Vec3& target) const {
  Vec3 d = target - view_.lionPosition;
  d.y = 0.0f;
  const float x = glm::dot(d, view_.lionRight), z = glm::dot(d, view_.lionForward);
  if (x == 0.0f && z == 0.0f) return 0.0f;
  return std::atan2(x, z) * kRad2Deg;
}

const SeenMarker* AutoPlayer::NearestWild(float within) const {
  const SeenMarker* best = nullptr;
  float bestD = within;
  for (const SeenMarker& m : view_.markers) {
    if (m.kind != MarkerKind::Enemy) continue;
    const float d = Flat(m.position);
    if (d < bestD) best = &m, bestD = d;
  }
  return best;
}

const SeenMarker* AutoPlayer::Goal() const {
  const SeenMarker* best = nullptr;
  float bestD = 1e9f;
  for (const SeenMarker& m : view_.markers) {
    const bool goalKind =
        m.kind == MarkerKind::Checkpoint || m.kind == MarkerKind::Mate || m.kind == MarkerKind::Cub;
    if (!goalKind || !IsPlace(m)) continue;
    const float d = Flat(m.position);
    if (d < bestD) best = &m, bestD = d;
  }
  return best;
}

const SeenMarker* AutoPlayer::Companion() const {
  for (const SeenMarker& m : view_.markers) {
    if ((m.kind == MarkerKind::Mate || m.kind == MarkerKind::Cub) && !IsPlace(m)) return &m;
  }
  return nullptr;
}

const SeenMarker* AutoPlayer::Home() const {
  for (const SeenMarker& m : view_.markers) {
    if (m.kind == MarkerKind::Home) return &m;
  }
  return nullptr;
}

const AutoPlayer::Carcass* AutoPlayer::NearestCarcass(float within) const {
  const Carcass* best = nullptr;
  float bestD = within;
  for (const Carcass& c : carcasses_) {
    const float d = Flat(c.position);
    if (d < bestD) best = &c, bestD = d;
  }
  return best;
}

const SeenMarker* AutoPlayer::NearestFood(float within) const {
  const SeenMarker* best = nullptr;
  float bestD = within;
  for (const SeenMarker& m : view_.markers) {
    if (m.kind != MarkerKind::Food) continue;
    const float d = Flat(m.position);
    if (d < bestD) best = &m, bestD = d;
  }
  return best;
}

const SeenMarker* AutoPlayer::PickPrey() {
  const bool wantNamed = !objective_.kind.empty() && !namedKill_;
  const bool onlyNamed = wantNamed && kills_ + 1 >= objective_.kills;
  const SeenMarker* best = nullptr;
  float bestScore = 1e9f;
  const SeenMarker* current = nullptr;
  for (const SeenMarker& m : view_.markers) {
    if (!IsAnimal(m.kind) || !m.inRange || SmallPrey(m.label)) continue;
    const bool named = wantNamed && m.label == objective_.kind;
    if (onlyNamed && !named) continue;
    float score = Flat(m.position) + Toughness(m.label);
    if (named) score -= 60.0f;
    if (m.entity.Get() == prey_.Get()) current = &m, score -= 10.0f;
    if (score < bestScore) best = &m, bestScore = score;
  }
  if (!best) best = current;
  return best;
}

float AutoPlayer::ForwardFor(Pace pace) {
  if (view_.stamina < kTired) resting_ = true;
  if (view_.stamina > kRested) resting_ = false;
  switch (pace) {
    case Pace::Walk:
      return kWalk;
    case Pace::Cruise:
      return resting_ ? kWalk : 1.0f;
    case Pace::Sprint:
      return view_.stamina > 0.04f ? 1.0f : kWalk;
  }
  return kWalk;
}

void AutoPlayer::Drive(float error, float forward) {
  // Proportional turning: full look at 4 degrees off, less as the error shrinks.
  const float look = std::clamp(error / 4.0f, -1.0f, 1.0f);
  // In the air the stick turns the lion as well as the look drag does.
  hands_.Steer(view_.flying ? look : 0.0f, forward, look);
}

bool AutoPlayer::Unstick(float error) {
  if (clock_ < unstickUntil_) {
    // Round the obstacle: hold a heading well off to one side of the way.
    Drive(error + detourSide_ * 80.0f, 0.8f);
    return true;
  }
  if (!pushing_ || view_.flying || glm::length(view_.lionPosition - lastSpot_) > 0.8f) {
    lastSpot_ = view_.lionPosition;
    stuckSince_ = clock_;
    return false;
  }
  if (clock_ - stuckSince_ > 1.0f) {
    // Pressing on without getting anywhere: try the other side from last time.
    detourSide_ = -detourSide_;
    unstickUntil_ = clock_ + 1.6f;
    stuckSince_ = clock_ + 1.6f;
    TapIfReady(view_.jump);
    Drive(error + detourSide_ * 80.0f, 0.8f);
    return true;
  }
  return false;
}

bool AutoPlayer::GoTo(const Vec3& target, float radius, Pace pace, bool mayFly, bool airGoal, float flyFrom) {
  const float d = Flat(target), e = HeadingError(target);
  if (view_.flying) {
    pushing_ = false;
    if (airGoal) {
      Drive(e, std::fabs(e) > 45.0f ? 0.3f : 1.0f);
      return d <= radius;
    }
    const bool landing = clock_ - landAt_ < 4.0f;
    if (!landing && (d < kLandShort || !mayFly) && view_.fly) {
      TapIfReady(view_.fly);
      landAt_ = clock_;
    }
    if (clock_ - landAt_ < 4.0f) {
      Drive(e, 0.0f);
    } else {
      // Flying forward spends stamina as running does; below the run band it comes back.
      Drive(e, std::fabs(e) > 45.0f ? 0.3f : ForwardFor(Pace::Cruise));
    }
    return false;
  }
  if (airGoal && view_.fly) {
    TapIfReady(view_.fly);
    hands_.Release();
    return false;
  }
  if (d <= radius) {
    pushing_ = false;
    hands_.Release();
    return true;
  }
  if (mayFly && d > (flyFrom > 0.0f ? flyFrom : kFlyFrom) && view_.fly && clock_ - landAt_ > 4.0f)
    TapIfReady(view_.fly);
  float forward = ForwardFor(pace);
  if (d < 4.0f) forward = std::min(forward, kWalk);
  if (std::fabs(e) > 70.0f) forward = 0.2f;
  pushing_ = forward > 0.4f;
  if (Unstick(e)) return false;
  Drive(e, forward);
  return false;
}

void AutoPlayer::Hunt(const SeenMarker& prey) {
  prey_ = prey.entity;
  const float d = Flat(prey.position), e = HeadingError(prey.position);
  // Far off, fly over (prey pays no heed to a lion high above) and come down near it.
  if (view_.flying || (d > kHuntFlyFrom && flyAllowed_ && view_.fly)) {
    GoTo(prey.position, 0.0f, Pace::Sprint, true, false, kHuntFlyFrom);
    return;
  }
  if (d > kFireNear && d < kFireReach && std::fabs(e) < 12.0f) TapIfReady(view_.fire);
  if (d < kClawReach && std::fabs(e) < 25.0f) TapIfReady(view_.attack);
  float forward = 0.0f;
  if (d > kCloseIn) {
    // Stalk at a walk until near enough to pounce with the stamina to run it down.
    const bool stalk = prey.kind == MarkerKind::Prey && d > kPounceFrom && view_.stamina < 0.8f;
    forward = stalk ? kWalk : ForwardFor(Pace::Sprint);
  }
  if (std::fabs(e) > 70.0f) forward = std::min(forward, 0.2f);
  pushing_ = forward > 0.4f && d > 4.0f;
  if (d > 4.0f && Unstick(e)) return;
  Drive(e, forward);
}

void AutoPlayer::Flee(const SeenMarker& from) {
  if (view_.fly && flyAllowed_) {
    TapIfReady(view_.fly);
    landAt_ = clock_ - 10.0f;
  }
  Vec3 away = view_.lionPosition - from.position;
  away.y = 0.0f;
  const float len = glm::length(away);
  away = len > 0.01f ? away / len : -view_.lionForward;
  GoTo(view_.lionPosition + away * 30.0f, 0.0f, Pace::Sprint, false);
}

void AutoPlayer::Eat(const Vec3& at) {
  if (view_.eat) {
    TapIfReady(view_.eat);
    eatingUntil_ = clock_ + 3.8f;
    hands_.Release();
    return;
  }
  GoTo(at, 0.8f, Pace::Cruise, flyAllowed_);
}

void AutoPlayer::Explore() {
  if (waypoints_.empty()) {
    // Round the plain in two rings, as a player would sweep it looking at the map.
    for (int ring = 0; ring < 2; ++ring) {
      const float r = ring == 0 ? 45.0f : 95.0f;
      const int n = ring == 0 ? 6 : 10;
      for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        waypoints_.push_back({r * std::sin(a), view_.lionPosition.y, r * std::cos(a)});
      }
    }
    float best = 1e9f;
    for (size_t i = 0; i < waypoints_.size(); ++i) {
      if (const float d = Flat(waypoints_[i]); d < best) best = d, waypoint_ = i;
    }
  }
  if (Flat(waypoints_[waypoint_]) < 20.0f) waypoint_ = (waypoint_ + 1) % waypoints_.size();
  Vec3 to = waypoints_[waypoint_];
  to.y = view_.lionPosition.y;
  GoTo(to, 0.0f, Pace::Cruise, flyAllowed_);
}

void AutoPlayer::Play() {
  if (clock_ < eatingUntil_) {
    hands_.Release();
    return;
  }
  if (!view_.flying) groundY_ = view_.lionPosition.y;
  const SeenMarker* companion = Companion();
  flyAllowed_ = view_.fly.shown && !(view_.task1Done && companion);
  const SeenMarker* wild = NearestWild(9.0f);

  if (!view_.flying && wild && view_.health < kFleeBelow) return Flee(*wild);
  if (view_.eat && (view_.health < 0.9f || view_.tutorial)) return Eat(view_.lionPosition);
  if (view_.health < kHungryBelow && !NearestWild(14.0f)) {
    if (const Carcass* c = NearestCarcass(35.0f)) return Eat(c->position);
    if (view_.health < 0.5f) {
      if (const SeenMarker* f = NearestFood(view_.mapRadius)) return Eat(f->position);
    }
  }
  if (view_.tutorial && view_.jump && !view_.flying) TapIfReady(view_.jump);
  if (!view_.flying && wild && Flat(wild->position) < 6.0f) return Hunt(*wild);

  if (!view_.task1Done) {
    if (const SeenMarker* g = Goal()) {
      // A checkpoint floating well above the ground is met only in flight.
      const bool air = g->kind == MarkerKind::Checkpoint && g->position.y > groundY_ + 8.0f;
      GoTo(g->position, air ? 3.0f : 1.5f, Pace::Cruise, flyAllowed_, air);
      return;
    }
    const bool hunting = objective_.kills > 0 || freeRoam_ || view_.tutorial;
    if (hunting) {
      if (const SeenMarker* p = PickPrey()) return Hunt(*p);
    }
    return Explore();
  }

  const SeenMarker* home = Home();
  if (companion && Flat(companion->position) > 22.0f) {
    GoTo(companion->position, 6.0f, Pace::Cruise, false);
    return;
  }
  if (!home) return Explore();
  if (GoTo(home->position, 2.5f, Pace::Cruise, flyAllowed_)) {
    // Home, but the companion has not come in: turning swings the point it follows.
    if (companion) hands_.Steer(0.0f, 0.0f, 1.0f);
  }
}

}  // namespace autoplay
