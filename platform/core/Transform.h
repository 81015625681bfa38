// Transform: an entity's placement and its place in the hierarchy. Local values are
// stored; world values are cached. A change marks the transform and everything below it
// stale, and a stale world value is recomposed from the parent's (itself brought up to
// date first) the next time anyone reads it, so each change costs one pass, top-down.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Entity;

class Transform {
 public:
  explicit Transform(Entity& owner) : entity_(owner) {}

  Entity& entity() const { return entity_; }

  // Local placement, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkChanged();
  }
  void SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkChanged();
  }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkChanged();
  }
  Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = math::FromEuler(degrees);
    MarkChanged();
  }

  // World placement.
  Vec3 position() const {
    Refresh();
    return worldPosition_;
  }
  Quat rotation() const {
    Refresh();
    return worldRotation_;
  }
  Vec3 lossyScale() const {
    Refresh();
    return worldScale_;
  }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
  }
  Mat4 localToWorld() const {
    if (matrixStale_) RefreshMatrix();
    return worldMatrix_;
  }

  // Where the entity is drawn: its world placement moved by the draw shift it or its
  // nearest shifted parent carries. The physics world shifts moving bodies so they are
  // drawn between their last two fixed steps; game logic reads the placement above.
  Vec3 drawnPosition() const;
  Quat drawnRotation() const;
  Mat4 drawnToWorld() const;
  // Asks the cache for what drawnToWorld() reads: a loop over thousands of scattered
  // transforms otherwise waits on memory for each.
  void PrefetchDrawn() const {
    __builtin_prefetch(&worldMatrix_);
    __builtin_prefetch(&worldMatrix_[3]);
    __builtin_prefetch(&shiftStale_);
  }
  // A rigid world-space move applied to this subtree when drawn (rotation first).
  void SetDrawShift(const Quat& rotation, const Vec3& offset);
  void ClearDrawShift();

  Vec3 forward() const { return rotation() * math::Forward(); }
  Vec3 up() const { return rotation() * math::Up(); }
  Vec3 right() const { return rotation() * math::Right(); }

  // Turns about the entity's own axes by Euler degrees (yaw about its own up).
  void Rotate(const Vec3& eulerDegrees);
  void RotateY(float degrees) { Rotate({0, degrees, 0}); }
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  // Moves along the entity's own axes.
  void Translate(const Vec3& localDelta);
  void TranslateWorld(const Vec3& delta) { SetPosition(position() + delta); }
  void LookAt(const Vec3& target, const Vec3& worldUp = math::Up());

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Reparents; by default the world placement is kept.
  void SetParent(Transform* newParent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a '/'-separated path of names below this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  int SiblingIndex() const;

 private:
  friend class Entity;
  friend class Scene;
  friend class Runtime;
  void DetachFromParent();
  // Marks this transform and its subtree stale. A transform whose values are both
  // stale has a wholly stale subtree already, so the walk stops there.
  void MarkChanged();
  void Refresh() const {
    if (stale_) RefreshPlacement();
  }
  void RefreshPlacement() const;
  void RefreshMatrix() const;
  // Draw shifts are inherited: marks the subtree's inherited shift stale.
  void MarkShiftChanged();
  void RefreshShift() const;

  Entity& entity_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  // The world values as of the last refresh; position, rotation and scale are kept
  // apart from the matrix so readers of either pay only for what they read.
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1.0f};
  mutable Mat4 worldMatrix_{1.0f};
  mutable bool stale_ = true;
  mutable bool matrixStale_ = true;
  // Own draw shift, and the one in effect (own or the nearest shifted parent's).
  Quat ownShiftRotation_{1, 0, 0, 0};
  Vec3 ownShiftOffset_{0.0f};
  bool hasOwnShift_ = false;
  mutable Quat shiftRotation_{1, 0, 0, 0};
  mutable Vec3 shiftOffset_{0.0f};
  mutable bool shifted_ = false;
  mutable bool shiftStale_ = true;
};

}  // namespace engine
