// CompletionStars: the three stars over the level-complete panel, lit for the rating
// this run earned (by the time left against the level's thresholds) when it opens.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

class CompletionStars : public engine::Component {
 public:
  std::array<engine::Ref<engine::Image>, 3> stars;

  // 3, 2 or 1, as the completion rates this run.
  static int EarnedStars();
  void OnEnable() override;
};
