/*
 * Keeps the components sorted by serial, so a removal or a re-addition finds its entry by binary
 * search. Removals leave null entries, and older components added outside a walk queue in a side
 * list; Settle folds both into one sorted list before ForEach starts calling. Remove never shifts
 * entries_, so during a walk the cursor needs correcting only for an insertion at or before it.
 */
#include "platform/core/CallList.h"

#include <algorithm>

namespace engine {

size_t CallList::Find(uint64_t serial) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                                   [](const Entry& e, uint64_t s) { return e.serial < s; });
  return static_cast<size_t>(it - entries_.begin());
}

void CallList::Add(Component* c, uint64_t serial) {
  if (entries_.empty() || entries_.back().serial < serial) {
    // The usual case: a component newer than every other one starts.
    entries_.push_back({serial, c});
    return;
  }
  const size_t at = Find(serial);
  if (at < entries_.size() && entries_[at].serial == serial) {
    // Its own hole from an earlier removal.
    if (!entries_[at].component) --holes_;
    entries_[at].component = c;
    return;
  }
  if (!walking_) {
    pending_.push_back({serial, c});
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{serial, c});
  // The insertion moved the component being called one place on. With the cursor at 2 and an
  // insertion at 1, that component now sits at 3, and without this step it would be called again.
  if (at <= cursor_) ++cursor_;
}

void CallList::Remove(Component* c, uint64_t serial) {
  const size_t at = Find(serial);
  // A hole's null pointer does not match a real component, so a repeated removal cannot count the
  // same hole twice.
  if (at < entries_.size() && entries_[at].serial == serial && entries_[at].component == c) {
    entries_[at].component = nullptr;
    ++holes_;
    return;
  }
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (pending_[i].component == c) {
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void CallList::Settle() {
  if (holes_ == 0 && pending_.empty()) return;
  std::sort(pending_.begin(), pending_.end(),
            [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
  merged_.clear();
  merged_.reserve(entries_.size() - holes_ + pending_.size());
  size_t p = 0;
  for (const Entry& e : entries_) {
    if (!e.component) continue;
    while (p < pending_.size() && pending_[p].serial < e.serial) merged_.push_back(pending_[p++]);
    merged_.push_back(e);
  }
  while (p < pending_.size()) merged_.push_back(pending_[p++]);
  entries_.swap(merged_);
  pending_.clear();
  holes_ = 0;
}

void CallList::Clear() {
  entries_.clear();
  pending_.clear();
  holes_ = 0;
}

}  // namespace engine
