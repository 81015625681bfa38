// LiveList: the live instances of a component kind (cameras, rigs, effects) in a flat
// list with O(1) insertion and removal; each instance keeps its own slot index.
#pragma once

#include <vector>

namespace engine {

template <class T>
class LiveList {
 public:
  const std::vector<T*>& items() const { return items_; }

  // Adds `item` unless its slot `index` shows it is in already.
  void Add(T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(items_.size());
    items_.push_back(item);
  }

  // Removes the item at `index` (the last item takes its place); `indexOf` gives an
  // item's own slot index so the moved one can be told where it now is.
  template <class IndexOf>
  void Remove(int& index, IndexOf&& indexOf) {
    if (index < 0) return;
    T* last = items_.back();
    items_[static_cast<size_t>(index)] = last;
    indexOf(last) = index;
    items_.pop_back();
    index = -1;
  }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
