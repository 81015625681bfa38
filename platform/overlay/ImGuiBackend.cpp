/*
 * Bridges engine input and ImGui's frame cycle. Events arriving between frames are written to
 * ImGui's IO state or latched in the button arrays; NewFrame hands over size, time and buttons,
 * the panels then build their windows, and Render closes the frame and draws it. Init must have
 * succeeded before NewFrame or Render, which do not test ready_ themselves.
 */
#include "platform/overlay/ImGuiBackend.h"

#include <epoxy/gl.h>

#include "backends/imgui_impl_opengl3.h"
#include "imgui.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// The interface's named keys, as indices into its key table (our own key codes).
void MapKeys(ImGuiIO& io) {
  struct Pair {
    ImGuiKey imgui;
    KeyCode key;
  };
  static constexpr Pair kKeys[] = {
      {ImGuiKey_Tab, KeyCode::Tab},
      {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
      {ImGuiKey_RightArrow, KeyCode::RightArrow},
      {ImGuiKey_UpArrow, KeyCode::UpArrow},
      {ImGuiKey_DownArrow, KeyCode::DownArrow},
      {ImGuiKey_PageUp, KeyCode::PageUp},
      {ImGuiKey_PageDown, KeyCode::PageDown},
      {ImGuiKey_Home, KeyCode::Home},
      {ImGuiKey_End, KeyCode::End},
      {ImGuiKey_Insert, KeyCode::Insert},
      {ImGuiKey_Delete, KeyCode::Delete},
      {ImGuiKey_Backspace, KeyCode::Backspace},
      {ImGuiKey_Space, KeyCode::Space},
      {ImGuiKey_Enter, KeyCode::Return},
      {ImGuiKey_Escape, KeyCode::Escape},
      {ImGuiKey_KeyPadEnter, KeyCode::Return},
      {ImGuiKey_A, KeyCode::A},
      {ImGuiKey_C, KeyCode::C},
      {ImGuiKey_V, KeyCode::V},
      {ImGuiKey_X, KeyCode::X},
      {ImGuiKey_Y, KeyCode::Y},
      {ImGuiKey_Z, KeyCode::Z},
  };
  // KeyMap holds indices into KeysDown, which SetKey writes with the same key codes, so the two
  // must stay in step. Both Enter keys map to Return.
  for (const Pair& p : kKeys) io.KeyMap[p.imgui] = static_cast<int>(p.key);
}

}  // namespace

ImGuiBackend::~ImGuiBackend() { Shutdown(); }

bool ImGuiBackend::Init() {
  // A second call keeps the running context instead of creating another.
  if (ready_) return true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window placement is not worth a file in the working folder
  io.LogFilename = nullptr;
  io.BackendPlatformName = "prowl";
  MapKeys(io);
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.95f;
  // On failure the context is destroyed and ready_ stays false, so a later Init starts afresh and
  // Shutdown does nothing.
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Log::Error("overlay: the interface library's OpenGL3 backend did not start (no GL loader?)");
    ImGui::DestroyContext();
    return false;
  }
  lastFrame_ = Clock::now();
  ready_ = true;
  return true;
}

void ImGuiBackend::Shutdown() {
  // Lets the destructor follow an explicit Shutdown. The renderer goes first because it keeps its
  // state in the ImGui context, and it deletes GL objects, so the GL context must still be
  // current.
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
}

void ImGuiBackend::SetKey(KeyCode key, bool down) {
  ImGuiIO& io = ImGui::GetIO();
  const int k = static_cast<int>(key);
  // Code 0 and codes beyond the table are dropped rather than written outside KeysDown.
  if (k > 0 && k < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) io.KeysDown[k] = down;
  switch (key) {
    case KeyCode::LeftShift:
    case KeyCode::RightShift:
      // Modifiers are worked out from both keys of a pair: letting go of left Shift while right
      // Shift is held keeps KeyShift set.
      io.KeyShift = io.KeysDown[static_cast<int>(KeyCode::LeftShift)] ||
                    io.KeysDown[static_cast<int>(KeyCode::RightShift)];
      break;
    case KeyCode::LeftControl:
    case KeyCode::RightControl:
      io.KeyCtrl = io.KeysDown[static_cast<int>(KeyCode::LeftControl)] ||
                   io.KeysDown[static_cast<int>(KeyCode::RightControl)];
      break;
    case KeyCode::LeftAlt:
    case KeyCode::RightAlt:
      io.KeyAlt =
          io.KeysDown[static_cast<int>(KeyCode::LeftAlt)] || io.KeysDown[static_cast<int>(KeyCode::RightAlt)];
      break;
    default:
      break;
  }
}

bool ImGuiBackend::HandleEvent(const InputEvent& e) {
  if (!ready_) return false;
  using T = InputEvent::Type;
  ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case T::PointerDown:
    case T::PointerUp:
    case T::PointerMove:
      io.MousePos = ImVec2(e.position.x, e.position.y);
      // Only buttons 0 to 2 are tracked, the size of both arrays; others still move the pointer.
      if (e.type != T::PointerMove && e.button >= 0 && e.button < 3) {
        const bool down = e.type == T::PointerDown;
        held_[e.button] = down;
        if (down) pressed_[e.button] = true;
      }
      // ImGui works out its capture flags in NewFrame, so this answer reflects the interface as of
      // the last frame started, not this event.
      return io.WantCaptureMouse;
    case T::Wheel:
      // Added rather than assigned, so several wheel events between two frames all count.
      io.MouseWheel += e.wheel;
      return io.WantCaptureMouse;
    case T::KeyDown:
    case T::KeyUp:
      SetKey(e.key, e.type == T::KeyDown);
      return io.WantCaptureKeyboard;
    case T::Text:
      io.AddInputCharactersUTF8(e.text);
      return io.WantCaptureKeyboard;
    case T::FocusGained:
    case T::FocusLost:
      // Focus changes are never claimed, so the caller can act on them too.
      io.AddFocusEvent(e.type == T::FocusGained);
      return false;
    default:
      return false;
  }
}

// ready_ is tested first because GetIO needs a live context.
bool ImGuiBackend::wantsText() const { return ready_ && ImGui::GetIO().WantTextInput; }

void ImGuiBackend::NewFrame(int width, int height) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  const Clock::time_point now = Clock::now();
  const float dt = std::chrono::duration<float>(now - lastFrame_).count();
  // ImGui needs a positive time step; 1/60 s stands in when the clock has not advanced between two
  // calls. The first frame is measured from Init.
  io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
  lastFrame_ = now;
  for (int b = 0; b < 3; ++b) {
    // A press and release between two frames leaves pressed_ true and held_ false: the button
    // reads as down in this frame and, with the latch cleared, as up in the next.
    io.MouseDown[b] = pressed_[b] || held_[b];
    pressed_[b] = false;
  }
  ImGui::NewFrame();
}

void ImGuiBackend::Render(unsigned framebuffer, int width, int height) {
  // Ends the ImGui frame and builds the draw data, which GetDrawData returns only after this call.
  ImGui::Render();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
