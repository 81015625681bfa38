// SplashLoading: the splash scene waits a second, then loads the menu in the
// background with a progress bar and percentage.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SplashLoading : public engine::Component {
 public:
  engine::Ref<engine::Image> LoadingBarFillingImage;
  engine::Ref<engine::Text> LoadingScreenPercentText;

  void Start() override;

 private:
  engine::TimedSequence LoadMainMenu();
};
