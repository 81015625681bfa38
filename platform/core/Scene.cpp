#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
  // Services go first: they may hold library objects that reference entities' data.
  services_.clear();
  roots_.clear();
  entities_.clear();
}

Entity& Scene::CreateEntity(std::string name, Entity* parent) {
  entities_.push_back(std::make_unique<Entity>(*this, std::move(name)));
  Entity& e = *entities_.back();
  if (parent) {
    e.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&e.transform_);
    e.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(&e);
    e.activeInHierarchy_ = true;
  }
  return e;
}

size_t Scene::entityCount() const {
  size_t n = 0;
  ForEachEntity([&](const Entity&) { ++n; });
  return n;
}

static Entity* FindTagBelow(Entity& e, std::string_view tag) {
  if (!e.activeInHierarchy()) return nullptr;
  if (e.tag() == tag && !e.IsDestroyed()) return &e;
  for (Transform* c : e.transform().children()) {
    if (Entity* hit = FindTagBelow(c->entity(), tag)) return hit;
  }
  return nullptr;
}

static void CollectTagBelow(Entity& e, std::string_view tag, std::vector<Entity*>& out) {
  if (!e.activeInHierarchy()) return;
  if (e.tag() == tag && !e.IsDestroyed()) out.push_back(&e);
  for (Transform* c : e.transform().children()) CollectTagBelow(c->entity(), tag, out);
}

Entity* Scene::FindWithTag(std::string_view tag) const {
  for (Entity* r : roots_) {
    if (Entity* hit = FindTagBelow(*r, tag)) return hit;
  }
  return nullptr;
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<Entity*>& out) const {
  for (Entity* r : roots_) CollectTagBelow(*r, tag, out);
}

static bool PathEndsWith(const Entity& e, std::string_view path) {
  const Entity* cur = &e;
  while (true) {
    const size_t slash = path.rfind('/');
    const std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!cur || cur->name() != part) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    cur = cur->parent();
  }
}

static void CollectPathBelow(Entity& e, std::string_view path, std::vector<Entity*>& out) {
  if (e.IsDestroyed()) return;
  if (PathEndsWith(e, path)) out.push_back(&e);
  for (Transform* c : e.transform().children()) CollectPathBelow(c->entity(), path, out);
}

void Scene::FindByPath(std::string_view path, std::vector<Entity*>& out) const {
  for (Entity* r : roots_) CollectPathBelow(*r, path, out);
}

void Scene::SortServices() {
  std::stable_sort(services_.begin(), services_.end(),
                   [](const auto& a, const auto& b) { return a.service->Order() < b.service->Order(); });
}

void Scene::ForEachService(void (*fn)(SceneService&, float), float dt) {
  for (size_t i = 0; i < services_.size(); ++i) fn(*services_[i].service, dt);
}

void Scene::AddRoot(Entity* e) {
  if (std::find(roots_.begin(), roots_.end(), e) == roots_.end()) {
    // Keep roots in creation order so tag searches are stable.
    auto it = std::lower_bound(roots_.begin(), roots_.end(), e,
                               [](Entity* a, Entity* b) { return a->serial() < b->serial(); });
    roots_.insert(it, e);
  }
}

void Scene::RemoveRoot(Entity* e) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), e), roots_.end());
}

void Scene::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  for (auto& e : entities_) {
    auto& comps = e->components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->destroyed_; }),
                comps.end());
  }
  entities_.erase(
      std::remove_if(entities_.begin(), entities_.end(), [](const auto& e) { return e->IsDestroyed(); }),
      entities_.end());
}

}  // namespace engine
