/*
 * Turns the live scene into a BotView once per Look call. Look first decides whether the cached
 * lookups still hold, then blanks the view, finds the lion, and reads markers, texts, panels and
 * buttons through Shown, which every widget lookup by name passes through. The lion must be read
 * before SeeMarkers, because marker distances are measured from its position. Outside a level the
 * view stays blank.
 */
#include "game/autoplay/BotEyes.h"

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace autoplay {

using engine::Entity;

namespace {

// Widgets built after the scene started (a lazily built world) are found within this.
constexpr int kRefreshFrames = 120;

engine::Scene* ActiveScene() { return engine::Runtime::Get().scenes().activeScene(); }

}  // namespace

// Drops the cached entities, so the next lookup of each name searches the loaded scenes again.
void BotEyes::Refresh() {
  byName_.clear();
  lion_ = nullptr;
  framesSinceRefresh_ = 0;
}

// Several entities may share a name, so all matches are cached and the first one active in the
// hierarchy is returned. Activity is checked on every call, so a cached panel that opens or closes
// is noticed at once.
Entity* BotEyes::Shown(const char* name) {
  auto it = byName_.find(name);
  // A search that finds nothing is cached as an empty list too: the name then stays unseen until
  // the next Refresh.
  if (it == byName_.end()) {
    std::vector<Entity*> found;
    for (engine::Scene* s : engine::Runtime::Get().scenes().loadedScenes()) s->FindByPath(name, found);
    std::vector<engine::Ref<Entity>> refs(found.begin(), found.end());
    it = byName_.emplace(name, std::move(refs)).first;
  }
  for (const engine::Ref<Entity>& r : it->second) {
    if (Entity* e = r.Get(); e && e->activeInHierarchy()) return e;
  }
  return nullptr;
}

SeenButton BotEyes::Button(const char* name) {
  SeenButton b;
  Entity* e = Shown(name);
  if (!e) return b;
  auto* button = e->GetComponent<engine::Button>();
  // A visible entity whose button component is disabled reads as not shown. One that is enabled
  // but not interactable reads as shown and not ready.
  if (!button || !button->isActiveAndEnabled()) return b;
  b.entity = e;
  b.shown = true;
  b.ready = button->interactable();
  return b;
}

SeenButton BotEyes::Button(const char* name, const char* alternative) {
  SeenButton b = Button(name);
  // The first name wins as soon as it is shown, even when it is not ready; the alternative is only
  // for when the first is absent.
  return b.shown ? b : Button(alternative);
}

std::string BotEyes::TextOf(const char* name) {
  Entity* e = Shown(name);
  if (!e) return {};
  auto* t = e->GetComponent<engine::Text>();
  return t ? t->text() : std::string();
}

// Looks below root only, so a bar of the same name elsewhere is not picked up. A missing bar
// yields the fallback, which Look sets to 1, a full bar.
float BotEyes::FillOf(Entity* root, const char* name, float fallback) {
  Entity* e = root ? root->Find(name) : nullptr;
  auto* img = e ? e->GetComponent<engine::Image>() : nullptr;
  return img ? img->fillAmount() : fallback;
}

void BotEyes::SeeMarkers(BotView& out) {
  out.markers.clear();
  // Without a visible map the radius keeps the view's default.
  if (Entity* map = Shown("MiniMap")) {
    if (auto* m = map->GetComponent<engine::Minimap>()) out.mapRadius = m->worldRadius();
  }
  for (engine::MinimapMarker* m : engine::MinimapMarker::All()) {
    Entity& e = m->entity();
    if (m->kind() == engine::MarkerKind::Player) continue;
    SeenMarker s;
    s.kind = m->kind();
    s.position = e.transform().position();
    engine::Vec3 d = s.position - out.lionPosition;
    // Distance is measured on the ground plane, so height does not count. With a radius of 60, a
    // marker offset by (36, 20, 48) is exactly 60 away and still in range.
    d.y = 0.0f;
    s.inRange = glm::length(d) <= out.mapRadius;
    if (!s.inRange && !m->pinToEdge()) continue;  // off the map
    s.entity = &e;
    if (Entity* tag = e.Find("NameCanvas/NameTag/EnemyNameText")) {
      if (auto* t = tag->GetComponent<engine::Text>()) s.label = t->text();
    }
    // Small prey wear no name tag; a player tells a rabbit by its look.
    if (s.label.empty() && (e.tag() == "Rabbit" || e.tag() == "Chicken")) s.label = e.tag();
    out.markers.push_back(std::move(s));
  }
}

void BotEyes::Look(BotView& out) {
  engine::Scene* scene = ActiveScene();
  Entity* mark = scene && !scene->roots().empty() ? scene->roots().front() : nullptr;
  // The first root stands for the scene: a different one means the scene changed and the cache is
  // stale. Otherwise the counter forces a refresh on the 120th look after the last one.
  if (mark != sceneMark_.Get() || ++framesSinceRefresh_ >= kRefreshFrames) {
    Refresh();
    sceneMark_ = mark;
  }
  // Start from a blank view but keep the lists' storage: the bot looks every frame.
  std::vector<SeenMarker> markers = std::move(out.markers);
  std::vector<SeenButton> dialogs = std::move(out.dialogs);
  out = BotView{};
  out.markers = std::move(markers);
  out.dialogs = std::move(dialogs);
  out.markers.clear();
  out.dialogs.clear();
  out.inLevel = Shown("HUD") != nullptr;
  if (!out.inLevel) return;

  Entity* lion = lion_.Get();
  // The tag search runs only when the remembered lion is gone or inactive, not on every frame.
  if (!lion || !lion->activeInHierarchy()) {
    lion = scene ? scene->FindWithTag("Player") : nullptr;
    lion_ = lion;
  }
  if (lion) {
    out.hasLion = true;
    out.lionPosition = lion->transform().position();
    out.lionForward = lion->transform().forward();
    out.lionRight = lion->transform().right();
    out.health = FillOf(lion, "LionStatus/HealthBar/HealthBarPanel/HealthBarFill", 1.0f);
    out.stamina = FillOf(lion, "LionStatus/StaminaBarBack/StaminaBar", 1.0f);
  }
  out.flying = Shown("FlyingSlider") != nullptr;
  out.tutorial = Shown("TutorialAttckButtons") != nullptr;
  SeeMarkers(out);

  if (Shown("StartObjectivePanel")) out.objective = TextOf("StartObjectiveText");
  if (Shown("TaskDetailPanel")) out.message = TextOf("TaskdetailsText");
  out.task1Done = Shown("TaskButton2") != nullptr;
  // Finishing the tutorial counts as a win as well.
  out.won = Shown("LevelCompletePanel") || Shown("TutorialCompletePanel");
  out.lost = Shown("LevelFailedPanel") != nullptr;
  out.freeRoamOver = Shown("FreeModeCompletePanel") != nullptr;

  out.attack = Button("AttackButton", "ClawAttackButton");
  out.fire = Button("FireButton");
  out.fly = Button("FlyButton");
  out.eat = Button("EatButton");
  out.jump = Button("JumpButton");
  out.startLevel = Button("StartTimer");
  out.startFreeRoam = Button("OnfreeModeStartOkButton");
  for (const char* name : {"ObjectivePanelOkButton", "JoystickIntroOkButton", "ObjectivePanelNextButton",
                           "AttakIntroImageOkButton"}) {
    // The button converts to true only when shown and ready, so each entry in dialogs can be
    // tapped right away.
    if (SeenButton b = Button(name)) out.dialogs.push_back(b);
  }
}

}  // namespace autoplay
