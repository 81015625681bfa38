/*
 * Keeps posted calls with a due time in unscaled seconds and a rising order number, and on each
 * Update runs those that are due, earliest first and in posting order on a tie. Due calls are
 * moved out of the waiting list before the first one runs, so a callback can post or clear without
 * disturbing the loop.
 */
#include "platform/ads/AdCallbackQueue.h"

#include <algorithm>

#include "platform/ads/TestAdOverlay.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace engine {

AdCallbackQueue& AdCallbackQueue::Get() { return EngineContext::Current().Get<AdCallbackQueue>(); }

void AdCallbackQueue::EnsureRunning() { Runtime::Get().AddSystem(this); }

void AdCallbackQueue::Post(double delaySeconds, std::function<void()> callback) {
  EnsureRunning();
  items_.push_back({Time::unscaledTime() + std::max(0.0, delaySeconds), nextOrder_++, std::move(callback)});
}

void AdCallbackQueue::Deliver() {
  if (items_.empty()) return;
  // The small margin absorbs rounding: a call due at 0.30000000000000004 still runs at 0.3.
  const double now = Time::unscaledTime() + 1e-9;
  const uint64_t postedBefore = nextOrder_;
  // Take out what is due first: callbacks may post more while they run.
  for (size_t i = 0; i < items_.size();) {
    if (items_[i].due <= now && items_[i].order < postedBefore) {
      due_.push_back(std::move(items_[i]));
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  std::sort(due_.begin(), due_.end(),
            [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  std::vector<Item> batch;
  // Once a batch has started, Clear from a callback no longer stops the rest of it.
  batch.swap(due_);
  for (Item& item : batch) item.callback();
  batch.clear();
  if (due_.empty()) due_.swap(batch);  // keep the capacity
}

void AdCallbackQueue::Clear() {
  items_.clear();
  due_.clear();
}

void AdCallbackQueue::Update(float) {
  TestAdOverlay::Get().Tick();
  Deliver();
}

}  // namespace engine
