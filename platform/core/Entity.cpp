/*
 * Connects an entity to its scene's indexes, its transform and the Runtime. Parent links live in
 * the transform, so hierarchy lookups go through it and map the Transform found back to its
 * entity. A change of active flag, parent or components ends in a Runtime refresh.
 */
#include "platform/core/Entity.h"

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace engine {

Entity::Entity(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), serial_(Runtime::Get().NextSerial()), transform_(*this) {}

Entity::~Entity() = default;

void Entity::SetTag(std::string tag) {
  if (tag == tag_) return;
  // The scene is told the old tag while tag_ still holds it, so this must come before the move.
  scene_->UnindexTag(this, tag_);
  tag_ = std::move(tag);
  scene_->IndexTag(this, tag_);
}

bool Entity::IsGone(const Component& c) { return c.destroyed_ || c.destroyPending_; }

void Entity::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  activeSelf_ = active;
  Runtime::Get().RefreshActivation(*this);
}

Entity* Entity::parent() const {
  Transform* p = transform_.parent();
  return p ? &p->entity() : nullptr;
}

void Entity::SetParent(Entity* parent, bool keepWorld) {
  transform_.SetParent(parent ? &parent->transform() : nullptr, keepWorld);
}

void Entity::OnParentChanged(bool /*wasActiveInHierarchy*/) {
  const bool isRoot = transform_.parent() == nullptr;
  if (isRoot) {
    scene_->AddRoot(this);
  } else {
    scene_->RemoveRoot(this);
  }
  Runtime::Get().RefreshActivation(*this);
}

Entity* Entity::GetChild(int index) const {
  Transform* t = transform_.GetChild(index);
  return t ? &t->entity() : nullptr;
}

Entity* Entity::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->entity() : nullptr;
}

std::string Entity::Path() const {
  std::string p = name_;
  // Each ancestor goes in front: "Handle", then "Door/Handle", then "House/Door/Handle".
  for (Entity* e = parent(); e; e = e->parent()) p = e->name_ + "/" + p;
  return p;
}

void Entity::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The back pointer and the ownership are both in place before the Runtime sees the component, so
  // a hook run from the calls below can use entity() and be found by GetComponent.
  c.entity_ = this;
  components_.push_back(std::move(component));
  Runtime::Get().RegisterComponent(c);
  Runtime::Get().RefreshComponent(c);
}

}  // namespace engine
