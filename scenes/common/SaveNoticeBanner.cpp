/*
 * Builds a notice banner that starts switched off, together with a watcher component that is
 * handed the banner's entity and its text.
 */
#include "scenes/common/SaveNoticeBanner.h"

#include "game/hud/SaveNotice.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace scenes {

void AddSaveNoticeBanner(engine::UiBuilder& ui, engine::Entity& canvas, const engine::UiLayout& where) {
  using engine::UiLayout;
  engine::Entity& holder = ui.AddNode(canvas, "SaveNoticeWatcher", UiLayout::Stretch());
  engine::Image& banner = ui.AddPanel(holder, "SaveNotice", where, engine::Color::Hex(0x7A1F1AF0));
  banner.SetRaycastTarget(false);
  engine::Text& text = ui.AddText(banner.entity(), "SaveNoticeText", UiLayout::Stretch(20, 6, 20, 6), "", 24,
                                  engine::TextAlign::MiddleCenter, engine::Color::Hex(0xFFF4DEFF));
  text.SetBold(true);
  text.SetFit(true);
  banner.entity().SetActive(false);
  // The watcher sits on the holder, which stays active, and not on the banner that was switched
  // off just above.
  auto& notice = holder.AddComponent<SaveNotice>();
  notice.Banner = &banner.entity();
  notice.Message = &text;
}

}  // namespace scenes
