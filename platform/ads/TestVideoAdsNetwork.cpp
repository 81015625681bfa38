/*
 * Simulates a rewarded-video network by posting delayed callbacks to AdCallbackQueue. Initialize
 * settles whether the network is usable, a load then puts the placement in ready_, and Show takes
 * it out again and hands a request to TestAdOverlay, whose end and click handlers post the results
 * back to the listener. Loads asked for while initialisation is pending keep rescheduling
 * themselves until it settles. Two lifetimes are watched throughout: alive_ for this object and a
 * life token for the listener.
 */
#include "platform/ads/TestVideoAdsNetwork.h"

#include <string>
#include <utility>

#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/TestAdControls.h"
#include "platform/ads/TestAdOverlay.h"

namespace engine {

void TestVideoAdsNetwork::Initialize(std::string_view gameId, bool testMode,
                                     VideoAdsInitializationListener* listener) {
  // A repeated call is dropped without calling its listener. After a failure both flags are false,
  // so Initialize can be called again.
  if (initializing_ || initialized_) return;  // the first call counts
  gameId_ = std::string(gameId);
  testMode_ = testMode;
  initializing_ = true;
  std::weak_ptr<bool> alive = alive_;
  auto life = AdCallbackQueue::LifeOf(listener);
  AdCallbackQueue::Get().Post(TestAdControls::Get().loadDelay, [this, alive, listener, life] {
    if (alive.expired()) return;
    initializing_ = false;
    initialized_ = !gameId_.empty();
    // The flags are set before this check, so initialisation still completes when the listener is
    // null or gone.
    if (!listener || AdCallbackQueue::Gone(life)) return;
    if (initialized_) {
      listener->OnInitializationComplete();
    } else {
      listener->OnInitializationFailed(VideoAdsInitializationError::InvalidArgument, "No game id given");
    }
  });
}

bool TestVideoAdsNetwork::IsReady(std::string_view placementId) const {
  return ready_.find(placementId) != ready_.end();
}

void TestVideoAdsNetwork::Load(std::string_view placementId, VideoAdsLoadListener* listener) {
  ScheduleLoad(std::string(placementId), listener);
}

// Captures its own copy of the placement, since the caller's view may not outlast the delay.
// During initialisation each run posts a fresh one with the full load delay, so a load may wait
// several delays.
void TestVideoAdsNetwork::ScheduleLoad(std::string placement, VideoAdsLoadListener* listener) {
  std::weak_ptr<bool> alive = alive_;
  AdCallbackQueue::Get().PostTo<VideoAdsLoadListener>(
      listener, TestAdControls::Get().loadDelay,
      [this, alive, placement = std::move(placement)](VideoAdsLoadListener& l) {
        if (alive.expired()) return;
        // A load asked for during initialisation waits for it.
        if (initializing_) {
          ScheduleLoad(placement, &l);
          return;
        }
        FinishLoad(placement, l);
      });
}

// The controls are read after the delay, so a change made while the load was waiting counts. The
// first failing check decides the error: an empty placement on an uninitialised network reports
// InitializeFailed, not InvalidArgument.
void TestVideoAdsNetwork::FinishLoad(const std::string& placement, VideoAdsLoadListener& l) {
  const TestAdControls& c = TestAdControls::Get();
  if (!initialized_) {
    l.OnVideoAdsFailedToLoad(placement, VideoAdsLoadError::InitializeFailed,
                             "The network is not initialised");
  } else if (placement.empty()) {
    l.OnVideoAdsFailedToLoad(placement, VideoAdsLoadError::InvalidArgument, "No placement given");
  } else if (!c.enabled) {
    l.OnVideoAdsFailedToLoad(placement, VideoAdsLoadError::NoFill, "Adverts are turned off");
  } else if (c.failLoads) {
    l.OnVideoAdsFailedToLoad(placement, VideoAdsLoadError::NoFill, "No advert available");
  } else {
    // The set holds a placement once, so loading it twice reports success twice but allows one
    // show.
    ready_.insert(placement);
    l.OnVideoAdsAdLoaded(placement);
  }
}

void TestVideoAdsNetwork::Show(std::string_view placementId, VideoAdsShowListener* listener) {
  std::string placement(placementId);
  auto& queue = AdCallbackQueue::Get();
  auto fail = [&](VideoAdsShowError error, std::string message) {
    queue.PostTo<VideoAdsShowListener>(
        listener, 0.0, [placement, error, message = std::move(message)](VideoAdsShowListener& l) {
          l.OnVideoAdsShowFailure(placement, error, message);
        });
  };
  if (!initialized_) return fail(VideoAdsShowError::NotInitialized, "The network is not initialised");
  if (TestAdOverlay::Get().showing())
    return fail(VideoAdsShowError::AlreadyShowing, "Another advert is showing");
  if (!TestAdControls::Get().enabled) return fail(VideoAdsShowError::NotReady, "Adverts are turned off");
  auto it = ready_.find(placementId);
  if (it == ready_.end())
    return fail(VideoAdsShowError::NotReady, "Placement " + placement + " is not ready");
  // The refusals above leave the placement ready for a later try. From here on it is spent, even
  // when the scripted outcome is Fail.
  ready_.erase(it);  // a placement shows once per load
  const auto scripted = TestAdControls::Get().TakeNext();
  if (scripted == AdOutcome::Fail)
    return fail(VideoAdsShowError::VideoPlayerError, "The test video failed to play");

  TestAdShowRequest r;
  r.kind = TestAdKind::Video;
  r.detail = placement;
  r.length = TestAdControls::Get().videoSeconds;
  r.scripted = scripted;
  // Taken now, while the listener is known to the caller. The overlay's handlers run later, when
  // the pointer alone could not tell whether the listener still exists.
  auto life = AdCallbackQueue::LifeOf(listener);
  r.onEnd = [listener, placement, life](AdOutcome outcome) {
    AdCallbackQueue::Get().PostTo<VideoAdsShowListener>(
        listener, life, 0.0, [placement, outcome](VideoAdsShowListener& l) {
          switch (outcome) {
            case AdOutcome::Complete:
              l.OnVideoAdsShowComplete(placement, VideoAdsShowCompletionState::Completed);
              break;
            case AdOutcome::Skip:
              l.OnVideoAdsShowComplete(placement, VideoAdsShowCompletionState::Skipped);
              break;
            case AdOutcome::Fail:
              l.OnVideoAdsShowFailure(placement, VideoAdsShowError::VideoPlayerError,
                                      "The test video stopped playing");
              break;
          }
        });
  };
  r.onClick = [listener, placement, life] {
    AdCallbackQueue::Get().PostTo<VideoAdsShowListener>(
        listener, life, 0.0, [placement](VideoAdsShowListener& l) { l.OnVideoAdsShowClick(placement); });
  };
  TestAdOverlay::Get().Begin(std::move(r));
  queue.PostTo<VideoAdsShowListener>(
      listener, life, 0.0, [placement](VideoAdsShowListener& l) { l.OnVideoAdsShowStart(placement); });
}

}  // namespace engine
