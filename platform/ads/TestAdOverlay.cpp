#include "platform/ads/TestAdOverlay.h"

#include <algorithm>
#include <utility>

#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/TestAdControls.h"
#include "platform/ads/TestAdScreen.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

TestAdOverlay& TestAdOverlay::Get() { return EngineContext::Current().Get<TestAdOverlay>(); }

double TestAdOverlay::elapsed() const { return Time::unscaledTime() - startedAt_; }

double TestAdOverlay::remaining() const {
  if (!showing_ || request_.kind != TestAdKind::Video) return 0.0;
  return std::max(0.0, request_.length - elapsed());
}

bool TestAdOverlay::Begin(TestAdShowRequest request) {
  if (showing_) return false;
  AdCallbackQueue::Get().EnsureRunning();
  request_ = std::move(request);
  showing_ = true;
  startedAt_ = Time::unscaledTime();
  autoOutcome_.reset();
  if (request_.scripted) {
    // A script has said how it ends: it ends so at the next tick, whatever its length,
    // so a script's waits count from the press as the game's own would.
    autoOutcome_ = request_.scripted;
    autoAfter_ = 0.0;
  } else if (TestAdControls::Get().autoFinish) {
    autoOutcome_ = AdOutcome::Complete;
    autoAfter_ = request_.length;
  }
  // The game's time scale is left alone: the game sets it itself as it leaves a level
  // or starts a scene behind the advert, and its end screens and menu wait for
  // presses. Only the sound goes, as the phone's would.
  AudioMixer::Main().SetMuted(true, MuteReason::Advert);
  TestAdScreen::Open(request_.kind, request_.detail);
  TestAdScreen::Refresh(remaining(), watched());
  return true;
}

void TestAdOverlay::TakeDown() {
  TestAdScreen::Close();
  showing_ = false;
  autoOutcome_.reset();
  AudioMixer::Main().SetMuted(false, MuteReason::Advert);
}

bool TestAdOverlay::Finish(AdOutcome outcome) {
  if (!showing_) return false;
  auto onEnd = std::move(request_.onEnd);
  request_ = {};
  TakeDown();
  if (onEnd) onEnd(outcome);
  return true;
}

bool TestAdOverlay::Click() {
  if (!showing_) return false;
  if (request_.onClick) request_.onClick();
  return true;
}

void TestAdOverlay::Tick() {
  if (!showing_) return;
  if (autoOutcome_ && elapsed() + 1e-9 >= autoAfter_) {
    const AdOutcome outcome = *autoOutcome_;
    Finish(outcome);
    return;
  }
  TestAdScreen::Refresh(remaining(), watched());
}

void TestAdOverlay::Reset() {
  if (!showing_) return;
  request_ = {};
  TakeDown();
}

}  // namespace engine
