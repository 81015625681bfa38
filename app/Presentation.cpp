#include "app/Presentation.h"

namespace app {

bool Presentation::Open(const Options& /*options*/, std::string& /*error*/) {
  open_ = true;
  return true;
}

void Presentation::Close() { open_ = false; }

bool Presentation::PollEvents() { return true; }

bool Presentation::Screenshot(const std::string& /*path*/) { return false; }

void Presentation::Bind(ScriptBindings& /*bindings*/) {}

}  // namespace app
