#include "game/lion/PlayerStatus.h"

#include <charconv>
#include <string_view>

#include "platform/anim/AnimationStateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// Writes the figure (and an optional trailing space) without allocating: the text's
// own buffer is reused from the second frame on.
void ShowFigure(const engine::Ref<engine::Text>& label, float value, bool trailingSpace) {
  engine::Text* t = label.Get();
  if (!t) return;
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
  if (ec != std::errc()) end = buf;
  if (trailingSpace) *end++ = ' ';
  t->SetText(std::string_view(buf, static_cast<size_t>(end - buf)));
}

void ShowBar(const engine::Ref<engine::Slider>& bar, float value) {
  if (engine::Slider* s = bar.Get()) s->SetValue(value);
}

}  // namespace

std::string PlayerStatus::FigureText(float value) {
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

void PlayerStatus::Update() {
  ShowFigure(WalkSpeed, WalkSpeedNum, true);
  ShowFigure(RunningSpeed, RunningSpeedNum, true);
  ShowFigure(JumpForce, JumpForceNum, false);
  ShowFigure(Health, HealthNum, false);
  // Rewritten every frame, so a bar the player drags springs back.
  ShowBar(WalkSpeedSlider, MaxWalkspeedSliderValue);
  ShowBar(RunningSlider, MaxRunningSliderValue);
  ShowBar(JumpSlider, MaxJumpSliderValue);
  ShowBar(HealthSlider, MaxHealthSliderValue);
}

void PlayerStatus::OnEnable() { StartCoroutine(RoarCo()); }

void PlayerStatus::OnDisable() {
  // A lion taken off show before its roar gives none; the next showing waits afresh.
  StopAllCoroutines();
  if (auto* machine = GetComponent<engine::AnimationStateMachine>()) machine->SetBool("Roar", false);
}

engine::TimedSequence PlayerStatus::RoarCo() {
  co_await engine::WaitForSeconds(1.9);
  if (auto* machine = GetComponent<engine::AnimationStateMachine>()) machine->SetBool("Roar", true);
  if (auto* voice = GetComponent<engine::AudioSource>()) voice->Play();
}

void PlayerStatus::Fields(engine::FieldList& f) {
  f.Add("WalkSpeedNum", WalkSpeedNum);
  f.Add("RunningSpeedNum", RunningSpeedNum);
  f.Add("JumpForceNum", JumpForceNum);
  f.Add("HealthNum", HealthNum);
  f.Add("MaxWalkspeedSliderValue", MaxWalkspeedSliderValue);
  f.Add("MaxRunningSliderValue", MaxRunningSliderValue);
  f.Add("MaxJumpSliderValue", MaxJumpSliderValue);
  f.Add("MaxHealthSliderValue", MaxHealthSliderValue);
}
