/*
 * Keeps a banner's strip in step with three facts: it has loaded, it is not destroyed, and the
 * networks are on. LoadAd posts a delayed call to Loaded, which records success and calls Refresh.
 * Refresh then creates or removes the strip to match.
 */
#include "platform/ads/TestBannerView.h"

#include <utility>

#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/TestAdControls.h"
#include "platform/ads/TestAdScreen.h"
#include "platform/core/Log.h"

namespace engine {

TestBannerView::TestBannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

TestBannerView::~TestBannerView() { TestAdScreen::DestroyBannerStrip(strip_); }

void TestBannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  // The banner must be owned by a shared_ptr for this to work. The weak reference keeps a pending
  // load from prolonging the banner's life.
  std::weak_ptr<TestBannerView> self = shared_from_this();
  AdCallbackQueue::Get().Post(TestAdControls::Get().loadDelay, [self] {
    if (auto banner = self.lock()) banner->Loaded();
  });
}

void TestBannerView::Loaded() {
  const TestAdControls& c = TestAdControls::Get();
  // Destroy may have run while the load was waiting.
  if (destroyed_) return;
  if (adUnitId_.empty()) {
    Log::Debug("Test banner: no ad unit given");
    return;
  }
  // A failed load leaves `loaded_` alone, so a strip from an earlier load stays up.
  if (!c.enabled || c.failLoads) return;
  loaded_ = true;
  Refresh();
}

// Repeated calls change nothing: a strip is built only when absent and removed only when present.
void TestBannerView::Refresh() {
  const bool show = loaded_ && !destroyed_ && TestAdControls::Get().enabled;
  if (show && !strip_) {
    strip_ = TestAdScreen::CreateBannerStrip(adUnitId_, size_, position_);
  } else if (!show && strip_) {
    TestAdScreen::DestroyBannerStrip(strip_);
  }
}

// Final: later loads return at once, and Refresh cannot bring the strip back.
void TestBannerView::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  TestAdScreen::DestroyBannerStrip(strip_);
}

bool TestBannerView::isShowing() const { return loaded_ && !destroyed_ && TestAdControls::Get().enabled; }

}  // namespace engine
