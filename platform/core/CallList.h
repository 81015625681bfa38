// CallList: the components one per-step callback (FixedUpdate, Update or LateUpdate)
// goes to, in creation order. Only live, started components that have the callback are
// in it, so a frame costs nothing for inactive worlds or components without the hook.
//
// Removal leaves a hole that the next walk closes; out-of-order additions outside a
// walk wait in a side list merged before the next walk, so switching a whole world on
// or off costs one merge, not one shift per component. An addition during a walk goes
// straight in, and is visited in this walk when it comes after the one being called,
// as it would be in one list of every component.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class CallList {
 public:
  void Add(Component* c, uint64_t serial);
  void Remove(Component* c, uint64_t serial);

  template <class F>
  void ForEach(F&& call) {
    Settle();
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
      if (Component* c = entries_[cursor_].component) call(*c);
    }
    walking_ = false;
  }

  // Components in the list (test and overlay figures).
  size_t size() const { return entries_.size() - holes_ + pending_.size(); }
  void Clear();

 private:
  struct Entry {
    uint64_t serial;
    Component* component;  // null: a hole left by a removal
  };
  size_t Find(uint64_t serial) const;
  // Closes holes and merges pending additions.
  void Settle();

  std::vector<Entry> entries_;  // ascending serials
  std::vector<Entry> pending_;
  std::vector<Entry> merged_;  // scratch for Settle, kept to reuse its memory
  size_t holes_ = 0;
  size_t cursor_ = 0;
  bool walking_ = false;
};

}  // namespace engine
