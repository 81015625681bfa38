#include "platform/overlay/ImGuiBackend.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "imgui.h"
#include "platform/core/Log.h"

namespace engine {

ImGuiBackend::~ImGuiBackend() { Shutdown(); }

bool ImGuiBackend::Init(SDL_Window* window, void* glContext) {
  if (ready_) return true;
  if (!window) return false;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window placement is not worth a file in the working folder
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.95f;
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    Log::Error("overlay: the interface library's SDL2 backend did not start");
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Log::Error("overlay: the interface library's OpenGL3 backend did not start (no GL loader?)");
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  pointerFromEvents_ = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  ready_ = true;
  return true;
}

void ImGuiBackend::Shutdown() {
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
}

bool ImGuiBackend::HandleEvent(const SDL_Event& e) {
  if (!ready_) return false;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      pointerX_ = static_cast<float>(e.motion.x);
      pointerY_ = static_cast<float>(e.motion.y);
      havePointer_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pointerX_ = static_cast<float>(e.button.x);
      pointerY_ = static_cast<float>(e.button.y);
      havePointer_ = true;
      break;
    default:
      break;
  }
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void ImGuiBackend::NewFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  if (pointerFromEvents_ && havePointer_) io.MousePos = ImVec2(pointerX_, pointerY_);
  ImGui::NewFrame();
}

void ImGuiBackend::Render(unsigned framebuffer, int width, int height) {
  ImGui::Render();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
