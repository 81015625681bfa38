// MenuStyle: the front end's palette and sizes, so every panel of the menu reads as one
// game: dark cards with a gold rim over the 3D savanna, warm accents, thumb-sized
// buttons (nothing pressable under 80 canvas units).
#pragma once

#include "platform/ui/Color.h"

namespace scenes::menu {

inline constexpr engine::Color kCard = engine::Color::Hex(0x1B2233F0);
inline constexpr engine::Color kCardEdge = engine::Color::Hex(0xF2B33DFF);
inline constexpr engine::Color kDim = engine::Color::Hex(0x0A0D14B8);
inline constexpr engine::Color kPill = engine::Color::Hex(0x121826D0);
inline constexpr engine::Color kGold = engine::Color::Hex(0xFFC94AFF);
inline constexpr engine::Color kCream = engine::Color::Hex(0xFFF4DEFF);
inline constexpr engine::Color kMuted = engine::Color::Hex(0xB8B2A6FF);
inline constexpr engine::Color kGreen = engine::Color::Hex(0x43B357FF);
inline constexpr engine::Color kRed = engine::Color::Hex(0xD9434BFF);
inline constexpr engine::Color kBlue = engine::Color::Hex(0x3D7DD8FF);
inline constexpr engine::Color kOrange = engine::Color::Hex(0xF0A020FF);
inline constexpr engine::Color kPurple = engine::Color::Hex(0x8A5BD6FF);
inline constexpr engine::Color kSlate = engine::Color::Hex(0x5B6B82FF);

// Room the advert banner takes along the bottom edge.
inline constexpr float kBannerRoom = 64.0f;

}  // namespace scenes::menu
