#include "game/frontend/AvatarsSel.h"

int AvatarsSel::selectedAvatar = 0;
