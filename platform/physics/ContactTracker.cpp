/*
 * Compares the contacts gathered in the current step with the pairs known from the step before,
 * and sorts out which pairs began and which ended. Add collects raw contacts between BeginStep and
 * EndStep; EndStep then walks both lists in key order, like a merge of two sorted lists. The
 * result becomes the known list for the next step.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::Reserve(size_t pairs) {
  gathered_.reserve(pairs * 2);
  known_.reserve(pairs);
  next_.reserve(pairs);
  began_.reserve(pairs / 4 + 16);
  ended_.reserve(pairs / 4 + 16);
}

void ContactTracker::Add(uint32_t a, uint32_t genA, uint32_t b, uint32_t genB, bool touching) {
  if (a == b) return;
  if (a > b) {
    // The generations travel with their slots, so that both orders of one pair give the same key
    // and merge in EndStep.
    std::swap(a, b);
    std::swap(genA, genB);
  }
  gathered_.push_back({a, b, genA, genB, touching});
}

void ContactTracker::Clear() {
  gathered_.clear();
  known_.clear();
  next_.clear();
  began_.clear();
  ended_.clear();
}

void ContactTracker::EndStep(const std::vector<uint32_t>& generations) {
  auto valid = [&](const ContactPair& p) {
    return p.a < generations.size() && p.b < generations.size() && generations[p.a] == p.genA &&
           generations[p.b] == p.genB;
  };
  std::sort(gathered_.begin(), gathered_.end(),
            [](const ContactPair& x, const ContactPair& y) { return x.key() < y.key(); });
  // Merge the contact points of one pair.
  size_t w = 0;
  for (size_t r = 0; r < gathered_.size(); ++r) {
    if (w > 0 && gathered_[w - 1].key() == gathered_[r].key()) {
      gathered_[w - 1].touching = gathered_[w - 1].touching || gathered_[r].touching;
    } else {
      gathered_[w++] = gathered_[r];
    }
  }
  gathered_.resize(w);

  next_.clear();
  began_.clear();
  ended_.clear();
  size_t i = 0, j = 0;
  while (i < gathered_.size() || j < known_.size()) {
    const bool takeOld = i == gathered_.size() || (j < known_.size() && known_[j].key() < gathered_[i].key());
    if (takeOld) {
      // A known pair with no contact left has ended. With 1-2 and 3-4 known, and 3-4 and a
      // touching 5-6 gathered, 1-2 ends, 3-4 goes on and 5-6 begins.
      if (valid(known_[j])) ended_.push_back(known_[j]);
      ++j;
      continue;
    }
    const ContactPair& g = gathered_[i];
    const bool same = j < known_.size() && known_[j].key() == g.key();
    if (same && valid(known_[j]) && known_[j].genA == g.genA && known_[j].genB == g.genB) {
      next_.push_back(g);  // goes on while any contact point remains
    } else if (g.touching) {
      next_.push_back(g);
      began_.push_back(g);
    }
    ++i;
    if (same) ++j;
  }
  known_.swap(next_);
}

}  // namespace engine
