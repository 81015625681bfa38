// AvatarsSel: the player profile (name and picture).
#pragma once

#include "platform/core/Component.h"

class AvatarsSel : public engine::Component {
 public:
  static int selectedAvatar;  // index of the chosen profile picture
};
