// UiEvent: the list of callbacks a widget raises (a button's onClick, a slider's
// onValueChanged). Scene builders bind plain callables. A listener may add listeners
// or clear the list while the event is being raised; additions wait for the next raise.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() {
    if (raising_ > 0) {
      clearPending_ = true;
    } else {
      listeners_.clear();
    }
  }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    const size_t count = listeners_.size();
    ++raising_;
    // A deque keeps earlier elements in place when listeners are appended mid-call.
    for (size_t i = 0; i < count && !clearPending_; ++i) {
      if (listeners_[i]) listeners_[i](args...);
    }
    if (--raising_ == 0 && clearPending_) {
      clearPending_ = false;
      listeners_.clear();
    }
  }

 private:
  std::deque<Listener> listeners_;
  int raising_ = 0;
  bool clearPending_ = false;
};

}  // namespace engine
