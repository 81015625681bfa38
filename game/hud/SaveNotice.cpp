/*
 * Uses left_ as both timer and state: above 0 the banner is up and counting down, otherwise the
 * store is asked for a notice. The store is not asked while a banner shows.
 */
#include "game/hud/SaveNotice.h"

#include <string>

#include "game/state/SceneRefs.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

void SaveNotice::Update() {
  if (left_ > 0.0f) {
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0.0f) refs::Show(Banner, false);
    return;
  }
  std::string message;
  if (!engine::PrefStore::TakeSaveNotice(message)) return;
  if (engine::Text* t = Message.Get()) t->SetText(message);
  refs::Show(Banner, true);
  left_ = showSeconds;
}
