#include "app/Presentation.h"

#include "platform/render/NullRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/input/InputSystem.h"

namespace app {

// Headless shell until the window, renderer and devices are wired in.
Presentation::Presentation() = default;
Presentation::~Presentation() = default;
bool Presentation::Open(const Options&, std::string&) { return true; }
void Presentation::Close() {}
bool Presentation::PollEvents() { return true; }
bool Presentation::Screenshot(const std::string&) { return false; }
void Presentation::Bind(ScriptBindings&) {}

}  // namespace app
