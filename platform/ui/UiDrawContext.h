// UiDrawContext: what a widget needs while it adds itself to the frame's draw list.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Canvas;

struct UiDrawContext {
  UiDrawList& list;
  const Canvas& canvas;
  float scale = 1.0f;  // screen pixels per canvas unit
  Color tint;          // multiplied into every colour (disabled buttons grey their subtree)
};

}  // namespace engine
