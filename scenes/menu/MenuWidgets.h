// MenuWidgets: the few widget shapes the menu's panels are made of, on top of
// UiBuilder: labels, gold-rimmed cards, pill buttons with an icon, round icon buttons
// with a caption, and the alias control that lets a control be pressed by the name of
// the operation it performs as well as by the name of the field that holds it.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/UiBuilder.h"

namespace scenes::menu {

engine::Text& Label(engine::UiBuilder& ui, engine::Entity& parent, std::string name,
                    const engine::UiLayout& layout, std::string_view text, float size, engine::Color color,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter, bool bold = true);

// A gold-rimmed card named `name` (its rim is a child "Edge").
engine::Image& AddCard(engine::UiBuilder& ui, engine::Entity& parent, std::string name,
                       const engine::UiLayout& layout, engine::Color color = engine::Color::Hex(0x1B2233F0));

// A full-screen dimmed overlay named `name` holding a centred card; starts hidden.
// Returns the card; the overlay is the card's parent.
engine::Image& AddModal(engine::UiBuilder& ui, engine::Entity& parent, std::string name, engine::Vec2 size,
                        std::string_view title);

// A rounded button in `color` with an icon at its left and a bold label.
engine::Button& AddPillButton(engine::UiBuilder& ui, engine::Entity& parent, std::string name,
                              const engine::UiLayout& layout, std::string_view label, std::string_view icon,
                              engine::Color color, std::function<void()> onClick, float fontSize = 30.0f);

// A round picture button with a caption underneath (outside its rect).
engine::Button& AddRoundButton(engine::UiBuilder& ui, engine::Entity& parent, std::string name,
                               const engine::UiLayout& layout, std::string_view sprite,
                               std::string_view caption, std::function<void()> onClick);

// A child of `target` covering it, named after the operation it performs: pressing it
// clicks `target` (so `target`'s interactable flag still decides). Draws nothing.
engine::Button& AddAlias(engine::UiBuilder& ui, engine::Button& target, std::string operationName);

}  // namespace scenes::menu
