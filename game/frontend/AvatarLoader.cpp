/*
 * Sets the profile image once, at Start, from the static selection; an index outside Avatars
 * leaves it unchanged.
 */
#include "game/frontend/AvatarLoader.h"

#include "game/frontend/AvatarsSel.h"
#include "platform/ui/Image.h"

void AvatarLoader::Start() {
  const int id = AvatarsSel::selectedAvatar;
  if (engine::Image* img = ProfileImage.Get(); img && id >= 0 && id < static_cast<int>(Avatars.size())) {
    img->SetSprite(Avatars[static_cast<size_t>(id)]);
  }
}
