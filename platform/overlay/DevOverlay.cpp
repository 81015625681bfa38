/*
 * Runs the overlay through each frame: input toggles it, the frame hooks record timings, and
 * Render gathers world lines, draws them and then builds the windows. Gathering works without a
 * window; graphics are created on the first open frame that has one. Each line batch has an
 * uploaded flag, cleared when the batch changes and set once its vertices are handed to the
 * renderer, so an unchanged batch is not sent again. The windows come last, so a setting changed
 * there affects the next frame's gathering.
 */
#include "platform/overlay/DevOverlay.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>

#include "imgui.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavigationService.h"
#include "platform/overlay/AgentPathLines.h"
#include "platform/overlay/DebugDrawPanel.h"
#include "platform/overlay/HierarchyPanel.h"
#include "platform/overlay/ImGuiBackend.h"
#include "platform/overlay/InspectorPanel.h"
#include "platform/overlay/LineRenderer.h"
#include "platform/overlay/LogPanel.h"
#include "platform/overlay/NavMeshLines.h"
#include "platform/overlay/StaticsPanel.h"
#include "platform/overlay/TimePanel.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/sdl/TextInput.h"

namespace engine {

// The windows, kept together so their text boxes and scratch lists live across frames.
struct OverlayPanels {
  HierarchyPanel hierarchy;
  InspectorPanel inspector;
  TimePanel time;
  LogPanel log;
  StaticsPanel statics;
  DebugDrawPanel drawing;
};

namespace {
using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
// The camera the renderer draws through.
Camera* ViewCamera() {
  // Null when there is neither a current nor a main camera; callers must check.
  if (Camera* c = Camera::current()) return c;
  return Camera::main();
}
}  // namespace

DevOverlay::DevOverlay(Window* window)
    : window_(window),
      paths_(std::make_unique<AgentPathLines>()),
      panels_(std::make_unique<OverlayPanels>()) {}

DevOverlay::~DevOverlay() {
  // GL objects and the interface context go while the window's context still exists.
  lineRenderer_.reset();
  gui_.reset();
}

bool DevOverlay::interfaceReady() const { return gui_ && gui_->ready(); }

void DevOverlay::SetOpen(bool open) {
  // Without this, opening an already open overlay would wipe its timings.
  if (open == open_) return;
  open_ = open;
  if (open_) {
    timings_.Clear();
  } else {
    // Render normally keeps this request up to date but returns early while closed, so a field
    // that had the keyboard must release it here.
    WantText(false);
    paths_->Clear();
    physicsGathered_ = false;  // the world will have moved on by the next opening
  }
}

bool DevOverlay::HandleEvent(const InputEvent& e) {
  using T = InputEvent::Type;
  // Release and repeat events of F1 are consumed too, so the game does not see half a key press,
  // but only the first press toggles; holding the key does not flicker the overlay.
  if ((e.type == T::KeyDown || e.type == T::KeyUp) && e.key == KeyCode::F1) {
    if (e.type == T::KeyDown && !e.repeat) Toggle();
    return true;
  }
  if (!open_ || !gui_ || !gui_->ready()) return false;
  return gui_->HandleEvent(e);
}

void DevOverlay::BeginFrame() {
  if (!open_) return;
  timings_.BeginFrame();
}

void DevOverlay::FixedStep(float) {
  if (!open_) return;
  timings_.StepDone();
}

void DevOverlay::Render() {
  if (!open_) return;
  // Called before the overlay's own work, whose cost is measured separately into counts_.
  timings_.EndFrame(Time::unscaledDeltaTime());
  const Clock::time_point started = Clock::now();
  GatherWorldLines();
  const bool draw = window_ && window_->isOpen() && EnsureGraphics();
  if (draw) DrawWorldLines();
  counts_.linesMilliseconds = MillisecondsSince(started);
  if (!draw) return;
  const Clock::time_point panelsStarted = Clock::now();
  DrawPanels();
  WantText(gui_ && gui_->wantsText());
  // Written after the windows are built, so the panel shows the previous frame's figure for
  // windows but this frame's for lines.
  counts_.panelsMilliseconds = MillisecondsSince(panelsStarted);
}

void DevOverlay::WantText(bool wanted) {
  // Passing on changes only keeps an idle overlay from cancelling, every frame, a text request
  // made by the game's own fields.
  if (wanted == textWanted_) return;
  textWanted_ = wanted;
  SetTextInputActive(wanted);
}

void DevOverlay::GatherWorldLines() {
  GatherPhysicsLines();
  pathLines_.Clear();
  counts_.agents = 0;
  if (drawing_.agentPaths) {
    paths_->Add(pathLines_);
    counts_.agents = paths_->agentCount();
  }
  counts_.pathLines = pathLines_.lineCount();
  pathsUploaded_ = false;
  if (drawing_.navMesh) RefreshNavMeshLines();
}

void DevOverlay::GatherPhysicsLines() {
  if (!drawing_.physics) {
    // Emptied once on switching off, and marked for upload so the renderer's copy is replaced as
    // well. Clearing physicsGathered_ makes the next switch-on gather at once instead of waiting
    // out the interval.
    if (physicsGathered_) {
      physicsLines_.Clear();
      physicsUploaded_ = false;
    }
    physicsGathered_ = false;
    counts_.physicsLines = counts_.physicsOffered = 0;
    return;
  }
  const bool settingsChanged = !physicsGathered_ || physicsReach_ != drawing_.reach;
  // With an interval of 4, the three frames after a gathering return here and the fourth gathers
  // again. In between, the lines stay cut around the camera position of the last gathering.
  if (!settingsChanged && ++physicsAge_ < physicsInterval_) return;
  const Clock::time_point started = Clock::now();
  physicsLines_.Clear();
  Camera* cam = ViewCamera();
  physicsLines_.SetReach(cam ? cam->transform().position() : Vec3(0.0f), drawing_.reach);
  for (Scene* s : OverlayModel::Scenes()) {
    if (const PhysicsWorld* w = s->FindService<PhysicsWorld>()) w->DebugDraw(physicsLines_);
  }
  counts_.physicsLines = physicsLines_.lineCount();
  counts_.physicsOffered = physicsLines_.offered();
  counts_.physicsMilliseconds = MillisecondsSince(started);
  // Keep the physics walk near kPhysicsBudgetMs per frame on average.
  constexpr double kPhysicsBudgetMs = 3.0;
  // A 10 ms walk gives 3 + 1 = 4 frames, or 2.5 ms per frame; a 2 ms walk gives 1. The cap of 30
  // bounds how old the outlines get, so walks above 90 ms exceed the budget.
  physicsInterval_ = std::clamp(static_cast<int>(counts_.physicsMilliseconds / kPhysicsBudgetMs) + 1, 1, 30);
  physicsAge_ = 0;
  physicsGathered_ = true;
  physicsReach_ = drawing_.reach;
  physicsUploaded_ = false;
}

void DevOverlay::RefreshNavMeshLines() {
  bool same = true;
  size_t n = 0;
  for (Scene* s : OverlayModel::Scenes()) {
    const NavigationService* nav = s->FindService<NavigationService>();
    if (!nav || !nav->navMesh()) continue;
    const NavMeshData* mesh = nav->navMesh().get();
    // The address alone is not enough, as a new mesh may be allocated where a freed one was; the
    // weak pointer no longer locks in that case. The size test comes first to keep both indexings
    // in range.
    same = same && n < navMeshes_.size() && navMeshes_[n] == mesh && navMeshOwners_[n].lock().get() == mesh;
    ++n;
  }
  // The count catches a mesh that went away from the end: with two recorded and one left, the
  // first still matches but n is 1.
  if (same && n == navMeshes_.size()) return;
  navMeshes_.clear();
  navMeshOwners_.clear();
  navLines_.Clear();
  counts_.navMeshPolygons = 0;
  for (Scene* s : OverlayModel::Scenes()) {
    const NavigationService* nav = s->FindService<NavigationService>();
    if (!nav || !nav->navMesh()) continue;
    navMeshes_.push_back(nav->navMesh().get());
    navMeshOwners_.push_back(nav->navMesh());
    counts_.navMeshPolygons += NavMeshLines::Add(*nav->navMesh(), navLines_);
  }
  counts_.navMeshLines = navLines_.lineCount();
  navLinesUploaded_ = false;
}

bool DevOverlay::EnsureGraphics() {
  // A failed start is final for this overlay, which keeps the attempt and its error message from
  // repeating every frame.
  if (graphicsFailed_) return false;
  if (interfaceReady() && lineRenderer_ && lineRenderer_->ready()) return true;
  gui_ = std::make_unique<ImGuiBackend>();
  lineRenderer_ = std::make_unique<LineRenderer>();
  if (!gui_->Init() || !lineRenderer_->Init()) {
    Log::Error("overlay: cannot draw the developer overlay on this window");
    graphicsFailed_ = true;
    lineRenderer_.reset();
    gui_.reset();
    return false;
  }
  // A new renderer holds none of the lines, so every batch must be uploaded again, even one that
  // has not changed.
  navLinesUploaded_ = physicsUploaded_ = pathsUploaded_ = false;
  return true;
}

void DevOverlay::DrawWorldLines() {
  // Uploads precede the camera test, so the renderer's copies follow the batches even on frames
  // with no camera to draw through.
  if (!navLinesUploaded_) {
    lineRenderer_->Upload(LineRenderer::Layer::NavMesh, navLines_.vertices());
    navLinesUploaded_ = true;
  }
  if (!physicsUploaded_) {
    lineRenderer_->Upload(LineRenderer::Layer::Physics, physicsLines_.vertices());
    physicsUploaded_ = true;
  }
  if (!pathsUploaded_) {
    lineRenderer_->Upload(LineRenderer::Layer::Paths, pathLines_.vertices());
    pathsUploaded_ = true;
  }
  Camera* cam = ViewCamera();
  if (!cam) return;
  const int w = window_->width(), h = window_->height();
  // A window of zero height would otherwise divide by zero.
  const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
  const Mat4 viewProj = cam->ProjectionMatrix(aspect) * cam->ViewMatrix();
  unsigned layers = 0;
  if (drawing_.navMesh) layers |= LineRenderer::Bit(LineRenderer::Layer::NavMesh);
  if (drawing_.physics) layers |= LineRenderer::Bit(LineRenderer::Layer::Physics);
  if (drawing_.agentPaths) layers |= LineRenderer::Bit(LineRenderer::Layer::Paths);
  // Set explicitly because an earlier pass may have left another framebuffer or viewport bound.
  glBindFramebuffer(GL_FRAMEBUFFER, window_->framebuffer());
  glViewport(0, 0, w, h);
  lineRenderer_->Draw(viewProj, cam->transform().position(), layers, drawing_.xray);
}

void DevOverlay::DrawPanels() {
  // ImGui windows may only be built between NewFrame and Render, and the display size used to
  // place them is read after NewFrame.
  gui_->NewFrame(window_->width(), window_->height());
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  panels_->hierarchy.Draw(model_);
  panels_->inspector.Draw(model_, screen.x);
  panels_->time.Draw(timings_, renderer_ ? &renderer_->stats() : nullptr);
  panels_->drawing.Draw(drawing_, counts_, physicsInterval_, ViewCamera() != nullptr);
  panels_->statics.Draw(screen.x);
  panels_->log.Draw(screen.x, screen.y);
  gui_->Render(window_->framebuffer(), window_->width(), window_->height());
}

}  // namespace engine
