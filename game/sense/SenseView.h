// SenseView: the lion's keener senses, on while the player holds the sense button or
// its key ("Sense"; the key counts only while the button is offered and no
// panel covers the world). While on, the
// world is tinted (SenseTint), every creature is outlined in the colour of its kind
// (SenseKind: prey, wild, the task's target) and a trail on the ground (SenseTrail)
// leads to the current task's target (SenseTarget), its end marked by SenseTrailEnd.
// Letting go turns it all off again. Works the same with nothing drawn: the outlines
// and the trail are data the renderer reads.
#pragma once

#include <memory>
#include <vector>

#include "game/sense/SenseKind.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GroundRibbon;
class MeshRenderer;
struct TerrainData;
}  // namespace engine

class SenseView : public engine::Component {
 public:
  static constexpr const char* kAction = "Sense";

  // The buttons that hold it on (the display's, the tutorial's): whichever shows.
  std::vector<engine::Ref<engine::Button>> SenseButtons;
  engine::Ref<engine::Entity> SenseTint;   // carries the WorldTint; inactive while off
  engine::Ref<engine::Entity> SenseTrail;  // carries the GroundRibbon; inactive while off
  engine::Ref<engine::Entity> SenseTrailEnd;
  // While one of these panels shows, the view stays off: nothing reaches the world
  // through a panel's backdrop.
  std::vector<engine::Ref<engine::Entity>> Panels;
  // The creatures the view may outline and lead to.
  std::vector<engine::Ref<engine::Entity>> Animals;
  std::shared_ptr<const engine::TerrainData> terrain;  // the ground the trail lies on
  engine::Vec4 PreyColor{0.45f, 1.0f, 0.35f, 1.0f};
  engine::Vec4 WildColor{1.0f, 0.25f, 0.2f, 1.0f};
  engine::Vec4 TargetColor{1.0f, 0.82f, 0.2f, 1.0f};

  // For scripts: on or off, creatures outlined by kind, the trail's length in points.
  bool Active = false;
  int PreyOutlined = 0;
  int WildOutlined = 0;
  int TargetOutlined = 0;
  int TrailPoints = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void Fields(engine::FieldList& f) override;

 private:
  struct Creature {
    engine::Ref<engine::Entity> entity;
    std::vector<engine::Ref<engine::MeshRenderer>> parts;
    SenseKind shown = SenseKind::None;
  };

  bool Held() const;
  void TurnOn();
  void TurnOff();
  void RefreshOutlines();
  void RefreshTrail();
  void Outline(Creature& c, SenseKind kind);
  engine::Vec4 ColorOf(SenseKind kind) const;

  std::vector<Creature> creatures_;
  std::vector<engine::Vec3> corners_, points_;
  engine::Vec3 plannedFrom_{0.0f}, plannedTo_{0.0f};
  float sincePlanned_ = 0.0f;
  bool planned_ = false;
};
