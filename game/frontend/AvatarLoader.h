// AvatarLoader: shows the chosen profile picture wherever a scene shows one.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class AvatarLoader : public engine::Component {
 public:
  std::vector<const engine::Sprite*> Avatars;
  engine::Ref<engine::Image> ProfileImage;

  void Start() override;
};
