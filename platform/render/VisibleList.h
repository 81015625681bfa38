// VisibleList: the intrusive registry the drawable components keep of themselves while
// enabled and active, so the renderer walks only what is shown (no per-frame search).
#pragma once

#include <vector>

namespace engine {

template <class T>
class VisibleList {
 public:
  void Add(T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  // `indexOf` reads the stored index of an item (the moved-in last one is renumbered).
  template <class IndexOf>
  void Remove(int& index, IndexOf indexOf) {
    if (index < 0) return;
    const size_t i = static_cast<size_t>(index);
    items_[i] = items_.back();
    indexOf(items_[i]) = index;
    items_.pop_back();
    index = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
