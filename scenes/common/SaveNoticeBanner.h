// SaveNoticeBanner: the banner, hidden until needed, that tells the player progress
// cannot be saved; the same in the menu and in a level.
#pragma once

namespace engine {
class Entity;
class UiBuilder;
struct UiLayout;
}  // namespace engine

namespace scenes {

// Adds "SaveNotice" (the banner, with its text "SaveNoticeText") under `canvas` at
// `where`, and the watcher that shows it.
void AddSaveNoticeBanner(engine::UiBuilder& ui, engine::Entity& canvas, const engine::UiLayout& where);

}  // namespace scenes
