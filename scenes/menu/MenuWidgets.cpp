/*
 * Composes UiBuilder calls into the menu's recurring widgets. Decorative pieces such as faces,
 * icons, banners and texts are taken out of raycasting so that a press lands on the control
 * beneath them. AddModal builds on AddCard, the pill and round buttons draw their text through
 * Label, and each function returns the part its caller goes on to fill or bind.
 */
#include "scenes/menu/MenuWidgets.h"

#include "platform/core/Ref.h"
#include "scenes/menu/MenuStyle.h"

namespace scenes::menu {

using engine::Color;
using engine::Entity;
using engine::UiAnchor;
using engine::UiLayout;
using engine::Vec2;

// The text shadow is always switched on here; a caller that wants flat text turns it off on the
// returned reference, as AddGuide does.
engine::Text& Label(engine::UiBuilder& ui, Entity& parent, std::string name, const UiLayout& layout,
                    std::string_view text, float size, Color color, engine::TextAlign align, bool bold) {
  engine::Text& t = ui.AddText(parent, std::move(name), layout, text, size, align, color);
  t.SetBold(bold);
  t.SetShadow(true);
  t.SetRaycastTarget(false);
  return t;
}

// The rim is the outer panel itself, filled with the edge colour; the face is inset 4 units on
// each side and leaves a border of that width. The returned image is the outer panel, so content
// added to it becomes a sibling of the face.
engine::Image& AddCard(engine::UiBuilder& ui, Entity& parent, std::string name, const UiLayout& layout,
                       Color color) {
  engine::Image& card = ui.AddPanel(parent, std::move(name), layout, kCardEdge);
  ui.AddPanel(card.entity(), "Face", UiLayout::Stretch(4, 4, 4, 4), color).SetRaycastTarget(false);
  return card;
}

// To open the dialog, activate the parent of the returned card: activating the card alone shows
// nothing while the overlay above it is inactive. An empty title leaves out the banner.
engine::Image& AddModal(engine::UiBuilder& ui, Entity& parent, std::string name, Vec2 size,
                        std::string_view title) {
  engine::Image& dim = ui.AddPanel(parent, std::move(name), UiLayout::Stretch(), kDim, "");
  engine::Image& card = AddCard(ui, dim.entity(), "Card", UiLayout::Center(size));
  if (!title.empty()) {
    engine::Image& banner =
        ui.AddPanel(card.entity(), "TitleBanner", UiLayout::At(UiAnchor::Top, {0, -30}, {420, 68}), kOrange);
    banner.SetRaycastTarget(false);
    Label(ui, banner.entity(), "Title", UiLayout::Stretch(), title, 38, Color::White());
  }
  dim.entity().SetActive(false);
  return card;
}

engine::Button& AddPillButton(engine::UiBuilder& ui, Entity& parent, std::string name, const UiLayout& layout,
                              std::string_view label, std::string_view icon, Color color,
                              std::function<void()> onClick, float fontSize) {
  engine::Button& b = ui.AddButton(parent, std::move(name), layout, "", std::move(onClick), color);
  // Icon and label positions derive from sizeDelta.y, so the layout has to carry the button's
  // height there. A height of 100 gives a 62-unit icon placed 26 from the left, and the label
  // starts at 88; without an icon it starts at 16.
  const float h = layout.sizeDelta.y;
  float textLeft = 16;
  if (!icon.empty()) {
    const float s = h * 0.62f;
    ui.AddImage(b.entity(), "Icon", UiLayout::Inset(UiAnchor::Left, h * 0.26f, 0, {s, s}), icon)
        .SetRaycastTarget(false);
    textLeft = h * 0.26f + s;
  }
  Label(ui, b.entity(), "Text", UiLayout::Stretch(textLeft, 2, 12, 2), label, fontSize, Color::White());
  return b;
}

engine::Button& AddRoundButton(engine::UiBuilder& ui, Entity& parent, std::string name,
                               const UiLayout& layout, std::string_view sprite, std::string_view caption,
                               std::function<void()> onClick) {
  engine::Button& b = ui.AddIconButton(parent, std::move(name), layout, sprite, std::move(onClick));
  if (!caption.empty()) {
    Label(ui, b.entity(), "Caption", UiLayout::At(UiAnchor::Bottom, {0, 26}, {180, 30}), caption, 20, kCream);
  }
  return b;
}

// Forwards through the target's Click() instead of copying its handler, so listeners added to the
// target later run for the alias too.
engine::Button& AddAlias(engine::UiBuilder& ui, engine::Button& target, std::string operationName) {
  Entity& e = ui.AddNode(target.entity(), std::move(operationName), UiLayout::Stretch());
  engine::Button& alias = e.AddComponent<engine::Button>();
  engine::Ref<engine::Button> ref(&target);
  alias.onClick.AddListener([ref] {
    if (engine::Button* b = ref.Get()) b->Click();
  });
  // Greys with its target, never on its own.
  alias.SetColors(Color::White(), Color::White(), Color::White());
  return alias;
}

}  // namespace scenes::menu
