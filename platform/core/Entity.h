// Entity: a named, tagged scene object with a transform and owned components.
// It is active in the hierarchy when its own flag and every parent's flag are on.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class Component;
class Scene;

class Entity : public Object {
 public:
  Entity(Scene& scene, std::string name);
  ~Entity() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  static constexpr std::string_view kUntagged = "Untagged";
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Switching on runs Awake (the first time) and OnEnable of the components that become
  // live; switching off runs OnDisable and stops their timed sequences.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Entity* parent() const;
  void SetParent(Entity* parent, bool keepWorld = true);
  Entity* GetChild(int index) const;
  int childCount() const { return transform_.childCount(); }
  // A descendant by name or '/'-separated path of names.
  Entity* Find(std::string_view path) const;
  // The '/'-separated path of names from the scene root.
  std::string Path() const;
  Scene& scene() const { return *scene_; }
  uint64_t serial() const { return serial_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* p = dynamic_cast<T*>(c.get()); p && !IsGone(*c)) return p;
    }
    return nullptr;
  }

  // Searches this entity and its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (Transform* c : transform_.children()) {
      if (T* p = c->entity().GetComponentInChildren<T>(includeInactive)) return p;
    }
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* p = dynamic_cast<T*>(c.get()); p && !IsGone(*c)) out.push_back(p);
    }
    for (Transform* c : transform_.children()) {
      c->entity().GetComponentsInChildren<T>(out, includeInactive);
    }
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent()) {
      if (T* p = e->GetComponent<T>()) return p;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Runtime;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  static bool IsGone(const Component& c);
  void OnParentChanged(bool wasActiveInHierarchy);
  void RefreshHierarchyActive();

  Scene* scene_;
  std::string name_;
  std::string tag_{kUntagged};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  uint64_t serial_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
