// AdCallbackQueue: where the simulated networks park their callbacks until the frame
// loop delivers them on the main thread. A callback posted now runs at the first
// delivery at least `delay` real seconds later, and never inside the call that posted
// it (not even inside a delivery: what a callback posts waits for the next one).
// It is the engine system of the advert networks: it also ticks the test advert on
// screen. It adds itself to the runtime whenever something is posted or shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace engine {

class AdCallbackQueue : public EngineSystem {
 public:
  static AdCallbackQueue& Get();

  void Post(double delaySeconds, std::function<void()> callback);
  // The life of a listener that is an engine Object (a component), else null.
  template <class Listener>
  static std::shared_ptr<LifeBlock> LifeOf(Listener* listener) {
    if (auto* o = dynamic_cast<Object*>(listener)) return o->Life();
    return nullptr;
  }
  static bool Gone(const std::shared_ptr<LifeBlock>& life) { return life && !life->object; }

  // As Post, but dropped when there is no listener, or when it is a component that has
  // been destroyed by the time the call is due. `life` comes from LifeOf when the
  // pointer was known good.
  template <class Listener>
  void PostTo(Listener* listener, std::shared_ptr<LifeBlock> life, double delaySeconds,
              std::function<void(Listener&)> callback) {
    Post(delaySeconds, [listener, life = std::move(life), cb = std::move(callback)] {
      if (!listener || Gone(life)) return;
      cb(*listener);
    });
  }
  template <class Listener>
  void PostTo(Listener* listener, double delaySeconds, std::function<void(Listener&)> callback) {
    PostTo(listener, LifeOf(listener), delaySeconds, std::move(callback));
  }

  // Delivers what is due (the frame loop does this once a frame, after Update).
  void Deliver();
  size_t pending() const { return items_.size(); }
  void Clear();
  // Makes sure the current runtime runs this system (runtimes are replaced by tests).
  void EnsureRunning();

  void Update(float) override;

 private:
  struct Item {
    double due;
    uint64_t order;
    std::function<void()> callback;
  };
  std::vector<Item> items_;
  std::vector<Item> due_;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
