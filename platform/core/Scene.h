// Scene: the entities of one loaded scene (or of the persistent scene that holds the
// entities kept across loads) and its services.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/SceneService.h"

namespace engine {

class Scene {
 public:
  Scene(int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  // A new entity, active, under `parent` (or at the root). Components attached while
  // the scene is being built are awoken together once building ends.
  Entity& CreateEntity(std::string name, Entity* parent = nullptr);

  // Root entities in creation order.
  const std::vector<Entity*>& roots() const { return roots_; }
  size_t entityCount() const;
  // Every live entity in creation order (includes inactive ones).
  template <class F>
  void ForEachEntity(F&& f) const {
    for (const auto& e : entities_) {
      if (!e->destroyPending_ && !e->IsDestroyed()) f(*e);
    }
  }

  // First entity active in the hierarchy carrying the tag, in hierarchy order.
  Entity* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<Entity*>& out) const;
  // An entity by name, or by a '/'-separated tail of its path; includes inactive ones.
  void FindByPath(std::string_view path, std::vector<Entity*>& out) const;

  template <class T>
  T& Service() {
    const std::type_index key(typeid(T));
    for (auto& s : services_) {
      if (s.key == key) return static_cast<T&>(*s.service);
    }
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    services_.push_back({key, std::move(owned)});
    SortServices();
    return ref;
  }
  template <class T>
  T* FindService() const {
    const std::type_index key(typeid(T));
    for (auto& s : services_) {
      if (s.key == key) return static_cast<T*>(s.service.get());
    }
    return nullptr;
  }
  void ForEachService(void (*fn)(SceneService&, float), float dt);
  template <class F>
  void VisitServices(F&& f) {
    for (auto& s : services_) f(*s.service);
  }

 private:
  friend class Entity;
  friend class Runtime;
  friend class SceneManager;

  struct ServiceEntry {
    std::type_index key;
    std::unique_ptr<SceneService> service;
  };
  void SortServices();
  void AddRoot(Entity* e);
  void RemoveRoot(Entity* e);
  void Compact();  // frees entities whose destruction finished
  // The tag index: every entity of this scene carrying a tag other than the default,
  // per tag, so a tag query looks at those few instead of walking the whole hierarchy
  // (thousands of animals starting in one frame each ask for the lion).
  void IndexTag(Entity* e, std::string_view tag);
  void UnindexTag(Entity* e, std::string_view tag);
  bool HierarchyBefore(const Entity& a, const Entity& b) const;
  struct TagList {
    std::string tag;
    std::vector<Entity*> entities;
  };

  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<Entity>> entities_;
  std::vector<Entity*> roots_;
  std::vector<ServiceEntry> services_;
  std::vector<TagList> tagged_;
  bool needsCompact_ = false;
};

}  // namespace engine
