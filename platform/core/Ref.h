// Ref<T>: a handle to an entity or component that reads as empty once its target is
// destroyed (including by its scene being unloaded). Every reference kept past a frame
// is one of these, never a raw pointer.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? target->Life() : nullptr) {}
  Ref(T& target) : life_(target.Life()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : life_(other.life_) {}

  T* Get() const {
    Object* o = life_ ? life_->object : nullptr;
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferenced an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  void Reset() { life_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<LifeBlock> life_;
};

}  // namespace engine
