// Sprites: the pictures of the interface by name. The picture atlas is drawn by code
// (PictureAtlas) on a worker thread from Preload(), or else the first time any sprite
// is asked for, and never changes after.
//
// Names: "white", "circle", "ring", "ring_thin", "button" and "panel" (rounded, 9-slice),
// "button_round", "joystick_base", "joystick_knob", "slider_track", "slider_handle", "map_arrow",
// the icons "claw", "jump", "fire", "fly", "land", "eat", "drink", "pause", "play",
// "home", "next", "restart", "settings", "shop", "profile", "lock", "star_full",
// "star_empty", "coin", "heart", "stamina", "arrow_left", "arrow_right", "video",
// "close", "hand" (a pointing hand for hints), the round ability buttons "ability_<icon>" (icon on a coloured
// disc), and the avatars "avatar_0" .. "avatar_<avatarCount()-1>".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace engine {

class Sprites {
 public:
  // Starts painting the atlas on a worker thread; the first Get waits for it.
  static void Preload();
  // Null (and one warning per name) for a name that does not exist.
  static const Sprite* Get(std::string_view name);
  static const Sprite* Avatar(int index);  // null outside 0..avatarCount()-1
  static int avatarCount();
  static const UiTexture& atlas();
  static const std::vector<std::string>& Names();
};

}  // namespace engine
