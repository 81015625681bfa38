// AdEvent: a list of handlers an advert object raises one of its events to. Handlers
// run in the order they were added, on the main thread, from the advert pump — never
// inside the call that caused the event.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  AdEvent& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }

  // Called by the network. A handler may subscribe more while this runs; those wait
  // for the next raise. Each handler runs from a copy, so growing the list is safe.
  void Raise(Args... args) const {
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n && i < handlers_.size(); ++i) {
      Handler h = handlers_[i];
      if (h) h(args...);
    }
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
