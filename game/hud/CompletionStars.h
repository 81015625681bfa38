// CompletionStars: the three stars over the level-complete panel, lit for the rating
// this run earned (by the time left against the level's thresholds) when it opens,
// with the relaxed-clock caption under them when the run was played with that assist.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

class CompletionStars : public engine::Component {
 public:
  std::array<engine::Ref<engine::Image>, 3> stars;
  engine::Ref<engine::Entity> relaxedMark;

  // 3, 2 or 1, as the completion rates this run.
  static int EarnedStars();
  void OnEnable() override;
};
