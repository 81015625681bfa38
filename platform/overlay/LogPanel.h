// LogPanel: the overlay window with the newest log lines (library messages from Bullet,
// Recast and SDL among them, each with its source), a filter, and following the end
// unless scrolled up.
#pragma once

#include <string>

#include "platform/overlay/LogTail.h"

namespace engine {

class LogPanel {
 public:
  void Draw(float screenWidth, float screenHeight);
  LogTail& tail() { return tail_; }

 private:
  LogTail tail_;
  std::string filter_;
};

}  // namespace engine
