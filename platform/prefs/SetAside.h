// SetAside: moves a damaged file out of the way under a name that did not exist before
// (`<path>.damaged-<UTC time>-<n>`), never replacing anything.
#pragma once

#include <string>

namespace engine {

struct SetAsideResult {
  bool moved = false;
  std::string to;     // the new name, when moved
  std::string error;  // why not, when not
};

// Moves `path` aside; when it has a journal (`-wal`) that goes along under the same new
// name, since it belongs to that file and must never be replayed into a fresh one.
SetAsideResult SetAside(const std::string& path);

}  // namespace engine
