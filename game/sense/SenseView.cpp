/*
 * Turns the held sense input into what the world shows. Each Update compares the input with
 * Active, switches everything on or off at the change, and while on refreshes the outlines and
 * then the trail. Start has to run first, since outlines reach only the drawn parts it gathers
 * from Animals. Both refreshes work by difference: a creature is recoloured only when its kind
 * changes, and the trail is planned again only when it has gone stale, with planned_ set to false
 * to force a plan at the next refresh.
 */
#include "game/sense/SenseView.h"

#include <cmath>

#include "game/lion/BlendTreeController.h"
#include "game/sense/SenseTarget.h"
#include "game/sense/SenseTrail.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/NavigationService.h"
#include "platform/render/GroundRibbon.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace {

// The trail is planned again once the lion or the target has moved this far, and at
// least this often, so it follows a grazing animal and a new way round.
constexpr float kReplanLionMoved = 2.0f;
constexpr float kReplanTargetMoved = 1.5f;
constexpr float kReplanSeconds = 1.0f;

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Every drawn part of a creature but the light that marks a first prey.
void CollectParts(engine::Entity& e, std::vector<engine::Ref<engine::MeshRenderer>>& out) {
  // Returning before the loop below also leaves out everything parented under the marker.
  if (e.name() == "Marker") return;
  for (const auto& c : e.components()) {
    if (auto* r = dynamic_cast<engine::MeshRenderer*>(c.get())) out.emplace_back(r);
  }
  for (int i = 0; i < e.childCount(); ++i) CollectParts(*e.GetChild(i), out);
}

}  // namespace

void SenseView::Start() {
  creatures_.clear();
  creatures_.reserve(Animals.size());
  for (const auto& ref : Animals) {
    engine::Entity* e = ref.Get();
    // Empty entries are dropped, so an index into creatures_ need not match the same index in
    // Animals.
    if (!e) continue;
    Creature c;
    c.entity = e;
    CollectParts(*e, c.parts);
    creatures_.push_back(std::move(c));
  }
  corners_.reserve(256);
  points_.reserve(SenseTrail::kMaxPoints);
  // Hides the tint and the trail however the scene was saved. The outline calls inside do nothing
  // here, because each new Creature starts as None.
  TurnOff();
}

bool SenseView::Held() const {
  for (const auto& p : Panels) {
    if (const engine::Entity* e = p.Get(); e && e->activeInHierarchy()) return false;
  }
  bool offered = false;
  for (const auto& ref : SenseButtons) {
    const engine::Button* b = ref.Get();
    // A hidden button neither counts as pressed nor makes the key usable.
    if (!b || !b->isActiveAndEnabled()) continue;
    if (b->pressed()) return true;
    // One shown button that is interactable is enough to enable the key, but the loop goes on
    // because a later button may be pressed.
    offered = offered || b->interactable();
  }
  return offered && engine::Input::GetAction(kAction);
}

void SenseView::Update() {
  const bool held = Held();
  if (held && !Active) TurnOn();
  if (!held && Active) TurnOff();
  if (!Active) return;
  RefreshOutlines();
  RefreshTrail();
}

void SenseView::OnDisable() { TurnOff(); }

// Leaves the trail entity alone: RefreshTrail shows it after new points are set, so the line from
// the last use does not flash up.
void SenseView::TurnOn() {
  Active = true;
  planned_ = false;
  if (engine::Entity* tint = SenseTint.Get()) tint->SetActive(true);
}

void SenseView::TurnOff() {
  Active = false;
  for (Creature& c : creatures_) Outline(c, SenseKind::None);
  PreyOutlined = WildOutlined = TargetOutlined = 0;
  TrailPoints = 0;
  planned_ = false;
  if (engine::Entity* tint = SenseTint.Get()) tint->SetActive(false);
  if (engine::Entity* trail = SenseTrail.Get()) trail->SetActive(false);
}

engine::Vec4 SenseView::ColorOf(SenseKind kind) const {
  switch (kind) {
    case SenseKind::Prey:
      return PreyColor;
    case SenseKind::Wild:
      return WildColor;
    case SenseKind::Target:
      return TargetColor;
    case SenseKind::None:
      break;
  }
  return engine::Vec4(0.0f);
}

void SenseView::Outline(Creature& c, SenseKind kind) {
  // Compares kinds, not colours, so a colour field edited while a creature is outlined shows only
  // after its kind changes.
  if (c.shown == kind) return;
  c.shown = kind;
  const engine::Vec4 color = ColorOf(kind);
  for (const auto& part : c.parts) {
    if (engine::MeshRenderer* r = part.Get()) r->SetOutline(color);
  }
}

void SenseView::RefreshOutlines() {
  PreyOutlined = WildOutlined = TargetOutlined = 0;
  for (Creature& c : creatures_) {
    const engine::Entity* e = c.entity.Get();
    // A destroyed or inactive creature becomes None, which takes its outline off and keeps it out
    // of the counts.
    const SenseKind kind = e && e->activeInHierarchy() ? SenseKindOf(*e) : SenseKind::None;
    Outline(c, kind);
    PreyOutlined += kind == SenseKind::Prey;
    WildOutlined += kind == SenseKind::Wild;
    TargetOutlined += kind == SenseKind::Target;
  }
}

void SenseView::RefreshTrail() {
  engine::Entity* trailEntity = SenseTrail.Get();
  const BlendTreeController* lion = BlendTreeController::Instance.Get();
  engine::Vec3 target;
  if (!trailEntity || !lion || !SenseTarget::Find(lion->entity().transform().position(), Animals, target)) {
    if (trailEntity) trailEntity->SetActive(false);
    TrailPoints = 0;
    // Makes the next target found get a trail at once instead of waiting out the replan interval.
    planned_ = false;
    return;
  }
  const engine::Vec3 from = lion->entity().transform().position();
  // Unscaled time keeps the replanning going while game time is slowed or stopped.
  sincePlanned_ += engine::Time::unscaledDeltaTime();
  const bool stale = !planned_ || sincePlanned_ >= kReplanSeconds ||
                     FlatDistance(from, plannedFrom_) > kReplanLionMoved ||
                     FlatDistance(target, plannedTo_) > kReplanTargetMoved;
  if (stale) {
    SenseTrail::Plan(scene().FindService<engine::NavigationService>(), terrain.get(), from, target, corners_,
                     points_);
    // Distances are measured from the last plan, not the last frame, so slow movement adds up: at
    // 0.15 a frame the lion passes the limit on the 14th frame.
    plannedFrom_ = from;
    plannedTo_ = target;
    sincePlanned_ = 0.0f;
    planned_ = true;
    if (auto* ribbon = trailEntity->GetComponent<engine::GroundRibbon>()) ribbon->SetPoints(points_);
    if (engine::Entity* end = SenseTrailEnd.Get(); end && !points_.empty()) {
      // The end marker takes the last trail point, so it sits at the trail's lifted ground height
      // and not at the target's own height.
      end->transform().SetPosition(points_.back());
    }
    TrailPoints = static_cast<int>(points_.size());
  }
  trailEntity->SetActive(true);
}

void SenseView::Fields(engine::FieldList& f) {
  f.Add("SenseTint", SenseTint);
  f.Add("SenseTrail", SenseTrail);
  f.Add("SenseTrailEnd", SenseTrailEnd);
  f.Add("Active", Active);
  f.Add("PreyOutlined", PreyOutlined);
  f.Add("WildOutlined", WildOutlined);
  f.Add("TargetOutlined", TargetOutlined);
  f.Add("TrailPoints", TrailPoints);
}
