/*
 * Keeps the profile's picture index and name in the preference store and mirrors them in the
 * panel. LoadStats is the one path from store to screen: Start runs it first, and SaveName runs it
 * again after writing. SelectAvatar stores its choice at once but recolours only the borders.
 */
#include "game/frontend/AvatarsSel.h"

#include "game/state/SceneRefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

int AvatarsSel::selectedAvatar = 0;

void AvatarsSel::Start() {
  LoadStats();
  // A stored value above zero means the name dialog has already been offered, so it opens by
  // itself only once.
  if (engine::PrefStore::GetInt("firstTime") <= 0) {
    engine::PrefStore::SetInt("firstTime", 2);
    engine::PrefStore::Save();
    refs::Show(ChangenameBox, true);
  }
}

void AvatarsSel::LoadStats() {
  selectedAvatar = engine::PrefStore::GetInt("SelectedAvatar");
  // Called for the border highlight; it also writes the same index back to the store.
  SelectAvatar(selectedAvatar);
  if (engine::Image* img = profileImage1.Get()) {
    // A stored index beyond the pictures shows the first one rather than nothing.
    const int n = static_cast<int>(Avatars.size());
    if (n > 0)
      img->SetSprite(
          Avatars[static_cast<size_t>(selectedAvatar >= 0 && selectedAvatar < n ? selectedAvatar : 0)]);
  }
  playerName = ClipName(engine::PrefStore::GetString("PlayerName"));
  if (engine::Text* t = nameText1.Get()) t->SetText(playerName);
}

std::string AvatarsSel::ClipName(std::string_view name) {
  return std::string(engine::utf8::Prefix(name, kNameLimit));
}

void AvatarsSel::SelectAvatar(int id) {
  // Every border is reset to white first, so at most one stays green. An index without a border
  // highlights none but is still stored.
  selectedAvatar = id;
  for (auto& border : avatarBorders) {
    if (engine::Image* b = border.Get()) b->SetColor(engine::Color::White());
  }
  if (id >= 0 && id < static_cast<int>(avatarBorders.size())) {
    if (engine::Image* b = avatarBorders[static_cast<size_t>(id)].Get())
      b->SetColor(engine::Color{0.2f, 0.85f, 0.3f, 1.0f});
  }
  engine::PrefStore::SetInt("SelectedAvatar", id);
  engine::PrefStore::Save();
}

void AvatarsSel::SaveName() {
  engine::InputField* field = NameInput.Get();
  if (!field) return;
  // An empty name is replaced in the field itself, so the dialog shows the same "Guest" that gets
  // saved.
  if (field->text().empty()) field->SetText("Guest");
  engine::PrefStore::SetString("PlayerName", ClipName(field->text()));
  engine::PrefStore::Save();
  LoadStats();
}

void AvatarsSel::ChangeName() {
  // Starts the edit from the current name, dropping text left from an earlier, unsaved edit.
  if (engine::InputField* field = NameInput.Get()) field->SetText(playerName);
  refs::Show(ChangenameBox, true);
}

void AvatarsSel::Fields(engine::FieldList& f) {
  f.Add("selectedAvatar", selectedAvatar);
  f.Add("playerName", playerName);
  f.Add("ChangenameBox", ChangenameBox);
}
