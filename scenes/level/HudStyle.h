// HudStyle: the level interface's palette and sizes, in one place so every panel of
// the heads-up display and the end screens looks like one game.
#pragma once

#include "platform/ui/Color.h"

namespace scenes::hud {

inline constexpr engine::Color kCard = engine::Color::Hex(0x1B2233F2);      // panel cards
inline constexpr engine::Color kCardEdge = engine::Color::Hex(0xF2B33DFF);  // gold rim
inline constexpr engine::Color kDim = engine::Color::Hex(0x0A0D14B0);       // behind modals
inline constexpr engine::Color kPill = engine::Color::Hex(0x121826C8);      // small HUD backs
inline constexpr engine::Color kGold = engine::Color::Hex(0xFFC94AFF);
inline constexpr engine::Color kCream = engine::Color::Hex(0xFFF4DEFF);
inline constexpr engine::Color kGreen = engine::Color::Hex(0x43B357FF);
inline constexpr engine::Color kRed = engine::Color::Hex(0xD9434BFF);
inline constexpr engine::Color kBlue = engine::Color::Hex(0x3D7DD8FF);
inline constexpr engine::Color kOrange = engine::Color::Hex(0xF0A020FF);
inline constexpr engine::Color kHealthGreen = engine::Color::Hex(0x7CE07CFF);
// The cool-down ring sweeping round a greyed button as it recharges.
inline constexpr engine::Color kCoolDownRing = engine::Color::Hex(0xFFE7A8FF);

// Thumb-sized targets: nothing pressable in play is under 96 canvas units (about
// 9 mm on a phone held in landscape), the main attack is bigger still.
inline constexpr float kMainAction = 156.0f;
inline constexpr float kAction = 112.0f;
inline constexpr float kCorner = 88.0f;  // pause and other corner buttons

}  // namespace scenes::hud
