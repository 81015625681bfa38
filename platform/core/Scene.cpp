/*
 * Owns a scene's entities and services and finds entities by tag or by path. entities_ holds the
 * ownership, while roots_ and tagged_ keep bare pointers into it and must change along with it.
 * Destroyed entities stay in place, flagged, and the searches pass over them until Compact erases
 * them in one sweep. A search for a non-default tag reads the tag index and then picks the
 * earliest match in the hierarchy; the other searches walk down from the roots.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
  // Services go first: they may hold library objects that reference entities' data.
  services_.clear();
  // These two lists point into entities_, so they are emptied before their targets go.
  roots_.clear();
  tagged_.clear();
  entities_.clear();
}

// Expects an entity that is not yet listed under the tag, since a second call would list it twice.
// Entries are in the order they were added, which need not be hierarchy order.
void Scene::IndexTag(Entity* e, std::string_view tag) {
  if (tag == Entity::kUntagged) return;
  for (TagList& list : tagged_) {
    if (list.tag == tag) {
      list.entities.push_back(e);
      return;
    }
  }
  tagged_.push_back({std::string(tag), {e}});
}

// `tag` must be the one the entity was indexed under; with another tag the old entry stays. A list
// that runs empty is kept for reuse.
void Scene::UnindexTag(Entity* e, std::string_view tag) {
  if (tag == Entity::kUntagged) return;
  for (TagList& list : tagged_) {
    if (list.tag != tag) continue;
    list.entities.erase(std::remove(list.entities.begin(), list.entities.end(), e), list.entities.end());
    return;
  }
}

namespace {

int Depth(const Entity* e) {
  int d = 0;
  for (e = e->parent(); e; e = e->parent()) ++d;
  return d;
}

}  // namespace

// Whether a walk of the hierarchy (roots in order, each node before its children,
// children in order) meets `a` before `b`. Allocates nothing.
bool Scene::HierarchyBefore(const Entity& a, const Entity& b) const {
  // Lifts the deeper node to the other's depth, then both together until they share a parent,
  // where sibling order decides. With `a` at depth 3 and `b` at depth 1, `a` first climbs two
  // levels. An entity is not before itself.
  const Entity* x = &a;
  const Entity* y = &b;
  int dx = Depth(x), dy = Depth(y);
  for (; dx > dy; --dx) x = x->parent();
  if (x == &b) return false;  // b is an ancestor of a
  for (; dy > dx; --dy) y = y->parent();
  if (y == &a) return true;  // a is an ancestor of b
  // Both are at the same depth here, so they reach their roots together and two null parents end
  // the loop at the latest.
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  if (const Entity* parent = x->parent()) {
    for (const Transform* c : parent->transform().children()) {
      if (&c->entity() == x) return true;
      if (&c->entity() == y) return false;
    }
    return false;
  }
  for (const Entity* r : roots_) {
    if (r == x) return true;
    if (r == y) return false;
  }
  return false;
}

// `parent` has to belong to this scene: the child is owned here but reached through the parent's
// children. The child of an inactive parent starts inactive in the hierarchy. The returned
// reference survives growth of entities_, which stores pointers.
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

// An inactive node ends its branch, while a destroyed one is passed over and its children are
// still searched.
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
  if (tag != Entity::kUntagged) {
    const auto list =
        std::find_if(tagged_.begin(), tagged_.end(), [&](const TagList& l) { return l.tag == tag; });
    if (list == tagged_.end()) return nullptr;
    Entity* first = nullptr;
    // The index order says nothing about the hierarchy, so each live match is compared with the
    // best so far.
    for (Entity* e : list->entities) {
      if (e->IsDestroyed() || !e->activeInHierarchy()) continue;
      if (!first || HierarchyBefore(*e, *first)) first = e;
    }
    return first;
  }
  // Entities with the default tag are not in the index, so this case walks the tree.
  for (Entity* r : roots_) {
    if (Entity* hit = FindTagBelow(*r, tag)) return hit;
  }
  return nullptr;
}

// Walks the tree even for indexed tags, which gives hierarchy order without sorting. Appends to
// `out` and does not clear it.
void Scene::FindAllWithTag(std::string_view tag, std::vector<Entity*>& out) const {
  for (Entity* r : roots_) CollectTagBelow(*r, tag, out);
}

// Compares names from the last path part upwards. For "Camp/Tent", the entity must be named "Tent"
// and its parent "Camp"; what lies above "Camp" is not looked at.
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

// A stable sort, so services of equal Order() keep their relative order.
void Scene::SortServices() {
  std::stable_sort(services_.begin(), services_.end(),
                   [](const auto& a, const auto& b) { return a.service->Order() < b.service->Order(); });
}

// Loops by index because a step may create a service, which can reallocate services_ and would
// invalidate iterators.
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

// roots_ and the children lists are not swept here, so a destroyed entity must have been unlinked
// from them before this runs.
void Scene::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  for (auto& e : entities_) {
    auto& comps = e->components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->destroyed_; }),
                comps.end());
  }
  // Has to come before entities are erased, as the test reads each one through its pointer.
  for (TagList& list : tagged_) {
    list.entities.erase(std::remove_if(list.entities.begin(), list.entities.end(),
                                       [](const Entity* e) { return e->IsDestroyed(); }),
                        list.entities.end());
  }
  entities_.erase(
      std::remove_if(entities_.begin(), entities_.end(), [](const auto& e) { return e->IsDestroyed(); }),
      entities_.end());
}

}  // namespace engine
