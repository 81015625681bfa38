/*
 * Builds the input, interface, render and audio systems, registers them with the engine runtime
 * and takes them down again. Open has to succeed before events are polled or injected, since Route
 * uses events_, input_ and ui_ without testing them. Polled and injected events alike pass the tap
 * and then Route, which offers them to the developer overlay, the interface and the input system
 * in that order. In scripted runs that render, renderOnDemand_ keeps the renderer and overlay out
 * of the runtime, and Screenshot draws the frame itself.
 */
#include "app/Presentation.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/overlay/DevOverlay.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace app {

Presentation::Presentation() = default;
Presentation::~Presentation() { Close(); }

bool Presentation::Open(const Options& options, float renderScale, std::string& error) {
  engine::Runtime& rt = engine::Runtime::Get();
  input_ = std::make_unique<engine::InputSystem>();
  events_ = std::make_unique<engine::EventSystem>();
  ui_ = std::make_unique<engine::UiSystem>();
  rt.AddSystem(input_.get());
  rt.AddSystem(events_.get());

  if (!options.noRender) {
    window_ = std::make_unique<engine::Window>();
    engine::WindowOptions wo;
    wo.headless = options.headless;
    wo.renderScale = renderScale;
    if (!window_->Open(wo)) {
      error = options.headless ? "prowl: cannot start offscreen rendering (is Mesa's EGL installed?)"
                               : "prowl: cannot open a window; try --headless";
      return false;
    }
    // onAttention_ is tested when the event comes, so the callback may be set after Open.
    window_->SetOnFocusChanged([this](bool focused) {
      if (onAttention_) onAttention_(focused);
    });
    window_->SetOnMinimized([this](bool minimized) {
      if (onAttention_) onAttention_(!minimized);
    });
    // Held in a local until Init succeeds, so renderer_ stays null after a failure and Screenshot
    // returns false.
    auto renderer = std::make_unique<engine::Renderer>(*window_);
    if (!renderer->Init()) {
      error = "prowl: the renderer could not start (see log.txt)";
      return false;
    }
    // The renderer gets the address of a list that ui_ owns, so Close destroys the renderer before
    // ui_.
    renderer->SetUiDrawList(&ui_->drawList());
    ui_->SetScreenSize(window_->width(), window_->height());
    engine::Input::SetScreenSize(
        {static_cast<float>(window_->width()), static_cast<float>(window_->height())});
    renderer_ = std::move(renderer);
    if (!options.headless) window_->EnableGamepads();
  } else {
    renderer_ = std::make_unique<engine::NullRenderer>();
    ui_->SetScreenSize(1280, 720);
    engine::Input::SetScreenSize({1280.0f, 720.0f});
    // The world runs as it would on that screen: what it would not show is animated as
    // sparingly as in a window.
    engine::Camera::SetScreenAspect(1280.0f / 720.0f);
  }
  rt.AddSystem(ui_.get());
  engine::AudioSystem::Get().Open();
  rt.AddSystem(&engine::AudioSystem::Get());
  // Scripts draw only the frames they photograph: the simulation is what they check,
  // and drawing every frame through a software rasteriser would slow them tenfold.
  renderOnDemand_ = !options.script.empty() && !options.noRender;
  // When frames are drawn on demand the interface is not built each frame; Screenshot calls Build
  // before it renders.
  ui_->SetBuildEachFrame(!options.noRender && !renderOnDemand_);
  // A ground about to be drawn is made on a worker while its scene is built.
  engine::TerrainRenderer::SetMakeAhead(!options.noRender && !renderOnDemand_);
  // With --no-render renderOnDemand_ is false, so the null renderer is registered here like a real
  // one.
  if (!renderOnDemand_) rt.AddSystem(renderer_.get());
  // The F1 developer overlay draws over everything else.
  overlay_ = std::make_unique<engine::DevOverlay>(window_.get());
  overlay_->SetRenderer(renderer_.get());
  if (!renderOnDemand_) rt.AddSystem(overlay_.get());
  open_ = true;
  return true;
}

void Presentation::Close() {
  // The destructor also calls Close, so a second call ends here.
  if (!open_) return;
  engine::TerrainRenderer::SetMakeAhead(false);
  engine::Runtime& rt = engine::Runtime::Get();
  if (overlay_) rt.RemoveSystem(overlay_.get());
  overlay_.reset();  // frees its GL objects while the context lives
  // Each system leaves the runtime before it is destroyed, so the runtime is not left with a
  // dangling pointer. In on-demand runs RemoveSystem is also called for a renderer and overlay
  // that were not added.
  for (engine::EngineSystem* s :
       {static_cast<engine::EngineSystem*>(renderer_.get()),
        static_cast<engine::EngineSystem*>(&engine::AudioSystem::Get()),
        static_cast<engine::EngineSystem*>(ui_.get()), static_cast<engine::EngineSystem*>(events_.get()),
        static_cast<engine::EngineSystem*>(input_.get())}) {
    if (s) rt.RemoveSystem(s);
  }
  engine::AudioSystem::Get().StopAll();
  engine::AudioSystem::Get().Close();
  // The renderer was built on *window_, so it goes first and the window closes last.
  renderer_.reset();
  ui_.reset();
  events_.reset();
  input_.reset();
  if (window_) window_->Close();
  window_.reset();
  open_ = false;
}

bool Presentation::PollEvents() {
  // Without a window nothing can ask to quit, so a --no-render run carries on.
  if (!window_) return true;
  window_->PollEvents([this](const engine::InputEvent& e) {
    if (tap_) tap_(e);
    Route(e);
  });
  return !window_->quitRequested();
}

void Presentation::Inject(const engine::InputEvent& e) {
  using T = engine::InputEvent::Type;
  if (tap_) tap_(e);
  // Injected events bypass the window and its callbacks, so the attention change is reported here:
  // FocusLost and Minimized give false, FocusGained and Restored give true.
  if (onAttention_) {
    if (e.type == T::FocusGained || e.type == T::FocusLost) onAttention_(e.type == T::FocusGained);
    if (e.type == T::Minimized || e.type == T::Restored) onAttention_(e.type == T::Restored);
  }
  Route(e);
}

void Presentation::Route(const engine::InputEvent& e) {
  using T = engine::InputEvent::Type;
  // What the overlay takes reaches neither the interface nor the game.
  if (overlay_ && overlay_->HandleEvent(e)) return;
  // The result only holds back PointerDown. Moves and releases still reach the input system when a
  // widget used them, so a drag begun outside a widget can end over one.
  const bool usedByUi = events_->HandleEvent(e);
  // A press on a widget is the widget's, not a camera drag.
  if (!usedByUi || e.type != T::PointerDown) input_->HandleEvent(e);
  if (e.type == T::Resized) ui_->SetScreenSize(e.width, e.height);
}

bool Presentation::Screenshot(const std::string& path) {
  if (!renderer_) return false;
  // Build comes first because the renderer reads the interface's draw list, and the overlay comes
  // last so that it lies on top.
  if (renderOnDemand_) {
    ui_->Build();
    renderer_->Render();
    if (overlay_) overlay_->Render();
  }
  return renderer_->Screenshot(path);
}

void Presentation::Bind(ScriptBindings& b) {
  b.axis = [](const std::string& name, float value) {
    if (!engine::Input::SetAxisOverride(name, value))
      engine::Log::Warning("script: no input axis named " + name);
  };
  b.clearAxes = [] { engine::Input::ClearOverrides(); };
  // The binding keeps this, so it must not be called once the Presentation is gone.
  b.inject = [this](const engine::InputEvent& e) { Inject(e); };
}

}  // namespace app
