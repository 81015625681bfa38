/*
 * Advances an hour of the day in game time and publishes the last enabled clock in a slot of the
 * current engine context.
 */
#include "platform/render/SkyClock.h"

#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
struct CurrentClockSlot {
  SkyClock* clock = nullptr;
};
SkyClock*& Current() { return EngineContext::Current().Get<CurrentClockSlot>().clock; }
}  // namespace

SkyClock* SkyClock::current() { return Current(); }

void SkyClock::SetHours(float hours) {
  // fmod keeps the sign: 25 gives 1, but -1 stays -1 and needs the added day to become 23.
  hours_ = std::fmod(hours, 24.0f);
  if (hours_ < 0.0f) hours_ += 24.0f;
}

void SkyClock::Update() {
  if (hoursPerSecond_ != 0.0f) SetHours(hours_ + hoursPerSecond_ * Time::deltaTime());
}

void SkyClock::OnEnable() { Current() = this; }

void SkyClock::OnDisable() {
  // A newer clock may hold the slot by now; it must stay.
  if (Current() == this) Current() = nullptr;
}

void SkyClock::OnDestroy() { OnDisable(); }

void SkyClock::Fields(FieldList& f) {
  f.Add("hours", hours_);
  f.Add("hoursPerSecond", hoursPerSecond_);
}

}  // namespace engine
