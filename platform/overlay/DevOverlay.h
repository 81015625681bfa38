// DevOverlay: the developer overlay, opened and closed with F1. Over the rendered frame
// it draws (Dear ImGui on the window's GL context, headless too) the hierarchy of every
// loaded scene, the selected entity's components and their public fields, the time
// scale and frame and fixed-step timings, the log tail and the carried statics; in the
// world it draws the physics shapes, the navigation mesh and the agents' paths with the
// camera's view-projection.
//
// Wiring: add it as a system after the renderer (it draws over the finished frame) and
// hand it input events before anything else; an event it returns true for is its own.
// Closed it costs one check per hook and allocates nothing. Without a window
// (--no-render) F1 still toggles it and the world lines are still gathered, but nothing
// is drawn.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/overlay/DebugDrawPanel.h"
#include "platform/overlay/DebugDrawSettings.h"
#include "platform/overlay/DebugLineBatch.h"
#include "platform/overlay/FrameTimings.h"
#include "platform/overlay/OverlayModel.h"

namespace engine {

class AgentPathLines;
class ImGuiBackend;
class LineRenderer;
class NavMeshData;
class RenderSystem;
class Window;
struct OverlayPanels;

class DevOverlay : public EngineSystem {
 public:
  explicit DevOverlay(Window* window = nullptr);
  ~DevOverlay() override;
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  // F1 toggles; while open, pointer and keyboard events the interface wants are taken
  // (true). Returns false for everything else.
  bool HandleEvent(const InputEvent& e);
  bool isOpen() const { return open_; }
  void SetOpen(bool open);
  void Toggle() { SetOpen(!open_); }

  // Shows the renderer's numbers in the time window (optional; not owned).
  void SetRenderer(const RenderSystem* renderer) { renderer_ = renderer; }

  OverlayModel& model() { return model_; }
  DebugDrawSettings& drawing() { return drawing_; }
  const FrameTimings& timings() const { return timings_; }
  // What the open overlay gathered last: physics outlines (re-gathered every
  // physicsInterval() frames, so that a large ground does not slow every frame down),
  // the agents' paths (each frame), the navigation mesh outlines (once per mesh).
  const DebugLineBatch& physicsLines() const { return physicsLines_; }
  const DebugLineBatch& pathLines() const { return pathLines_; }
  const DebugLineBatch& navMeshLines() const { return navLines_; }
  const DebugDrawCounts& counts() const { return counts_; }
  int physicsInterval() const { return physicsInterval_; }
  // The interface library is running on the window (false until first drawn open, or
  // when it could not start).
  bool interfaceReady() const;

  void BeginFrame() override;
  void FixedStep(float dt) override;
  void Render() override;

 private:
  void GatherWorldLines();
  void GatherPhysicsLines();
  void RefreshNavMeshLines();
  bool EnsureGraphics();
  void DrawWorldLines();
  void DrawPanels();

  Window* window_;
  const RenderSystem* renderer_ = nullptr;
  bool open_ = false;
  // Typed text is asked of the system only while one of the overlay's fields has the
  // keyboard; the game's own text fields ask for it the same way.
  bool textWanted_ = false;
  void WantText(bool wanted);
  bool graphicsFailed_ = false;
  OverlayModel model_;
  DebugDrawSettings drawing_;
  DebugDrawCounts counts_;
  FrameTimings timings_;
  DebugLineBatch physicsLines_;
  DebugLineBatch pathLines_{100000};
  DebugLineBatch navLines_{2000000};
  // Physics outlines are gathered again when this many frames have passed; the
  // interval follows what the last gathering cost.
  int physicsInterval_ = 1;
  int physicsAge_ = 0;
  bool physicsGathered_ = false;
  bool physicsUploaded_ = false;
  float physicsReach_ = -1.0f;                 // the reach the lines were cut with
  std::vector<const NavMeshData*> navMeshes_;  // what navLines_ was made from
  std::vector<std::weak_ptr<NavMeshData>> navMeshOwners_;
  bool navLinesUploaded_ = false;
  bool pathsUploaded_ = false;
  std::unique_ptr<AgentPathLines> paths_;
  std::unique_ptr<ImGuiBackend> gui_;
  std::unique_ptr<LineRenderer> lineRenderer_;
  std::unique_ptr<OverlayPanels> panels_;
};

}  // namespace engine
