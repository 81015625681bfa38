// IconArt: the drawings of the generated pictures: icons (white unless the thing has a
// colour of its own, like a coin or a heart), the discs of the round ability buttons,
// and the avatars (animal faces).
#pragma once

#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/IconPainter.h"

namespace engine::icon_art {

// Icon names in atlas order.
extern const int kIconCount;
std::string_view IconName(int index);
// False for an unknown name.
bool DrawIcon(std::string_view name, IconPainter& p);
// The disc colour of the round ability button showing this icon.
Color AbilityColor(std::string_view name);
void DrawAbilityDisc(IconPainter& p, Color color);

constexpr int kAvatarCount = 8;
void DrawAvatar(int index, IconPainter& p);

}  // namespace engine::icon_art
