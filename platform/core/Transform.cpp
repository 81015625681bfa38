/*
 * Keeps world placement, world matrix and draw shift as three separately refreshed caches over the
 * local values. Reads climb to the nearest fresh ancestor and recompute on the way back down.
 * World setters first convert into the parent's space, so their result depends on where the parent
 * is at the time of the call.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Entity.h"

namespace engine {

void Transform::MarkChanged() {
  // Stopping needs both flags: reading just the position clears stale_ and leaves matrixStale_
  // set, and descendants may then be fresh too.
  if (stale_ && matrixStale_) return;
  stale_ = true;
  matrixStale_ = true;
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::RefreshPlacement() const {
  if (parent_) {
    parent_->Refresh();
    // An unrotated parent at x 10 with scale 2 puts a child with local x 3 at 16.
    worldPosition_ =
        parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  stale_ = false;
}

void Transform::RefreshMatrix() const {
  // Translate * rotate * scale, written out: the same values without two matrix products.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  // GLM fills columns, so each source line is a rotated axis times its scale and the last is the
  // position.
  Mat4 local(r[0][0] * localScale_.x, r[0][1] * localScale_.x, r[0][2] * localScale_.x, 0.0f,
             r[1][0] * localScale_.y, r[1][1] * localScale_.y, r[1][2] * localScale_.y, 0.0f,
             r[2][0] * localScale_.z, r[2][1] * localScale_.z, r[2][2] * localScale_.z, 0.0f,
             localPosition_.x, localPosition_.y, localPosition_.z, 1.0f);
  worldMatrix_ = parent_ ? parent_->localToWorld() * local : local;
  matrixStale_ = false;
}

void Transform::MarkShiftChanged() {
  // A fresh transform below a stale one has its own shift, or inherits from one between them, so
  // stopping here misses nothing.
  if (shiftStale_) return;
  shiftStale_ = true;
  for (Transform* c : children_) c->MarkShiftChanged();
}

void Transform::RefreshShift() const {
  if (!shiftStale_) return;
  // An own shift replaces the parent's instead of adding to it; both are world-space moves.
  if (hasOwnShift_) {
    shifted_ = true;
    shiftRotation_ = ownShiftRotation_;
    shiftOffset_ = ownShiftOffset_;
  } else if (parent_) {
    parent_->RefreshShift();
    shifted_ = parent_->shifted_;
    shiftRotation_ = parent_->shiftRotation_;
    shiftOffset_ = parent_->shiftOffset_;
  } else {
    shifted_ = false;
  }
  shiftStale_ = false;
}

// The rotation turns about the world origin. To turn by q about a point c, pass c - q * c as the
// offset.
void Transform::SetDrawShift(const Quat& rotation, const Vec3& offset) {
  hasOwnShift_ = true;
  ownShiftRotation_ = rotation;
  ownShiftOffset_ = offset;
  MarkShiftChanged();
}

void Transform::ClearDrawShift() {
  if (!hasOwnShift_) return;
  hasOwnShift_ = false;
  MarkShiftChanged();
}

Vec3 Transform::drawnPosition() const {
  RefreshShift();
  return shifted_ ? shiftRotation_ * position() + shiftOffset_ : position();
}

Quat Transform::drawnRotation() const {
  RefreshShift();
  return shifted_ ? shiftRotation_ * rotation() : rotation();
}

Mat4 Transform::drawnToWorld() const {
  RefreshShift();
  if (!shifted_) return localToWorld();
  Mat4 shift = glm::mat4_cast(shiftRotation_);
  shift[3] = glm::vec4(shiftOffset_, 1.0f);
  return shift * localToWorld();
}

void Transform::SetPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

void Transform::SetRotation(const Quat& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkChanged();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Vec3 s = lossyScale();
  const Vec3 unrotated = glm::inverse(rotation()) * (world - position());
  // An axis of zero scale has no inverse; its coordinate becomes 0 instead of infinity or NaN.
  return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0,
          s.z != 0 ? unrotated.z / s.z : 0};
}

void Transform::Rotate(const Vec3& eulerDegrees) {
  localRotation_ = glm::normalize(localRotation_ * math::FromEuler(eulerDegrees));
  MarkChanged();
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = math::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::Translate(const Vec3& localDelta) { SetPosition(position() + rotation() * localDelta); }

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  for (Transform* t = newParent; t; t = t->parent_) {
    if (t == this) return;  // would make a cycle
  }
  // World values must be read while the old parent is still attached.
  const Vec3 p = position();
  const Quat r = rotation();
  const Vec3 s = lossyScale();
  const bool wasActive = entity_.activeInHierarchy();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // DetachFromParent does nothing for a root, so the marks are needed here as well.
  MarkChanged();
  MarkShiftChanged();
  if (keepWorld) {
    SetPosition(p);
    SetRotation(r);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // World scale 6 under a parent scale of 2 becomes local 3; a zero parent axis keeps the world
    // number.
    localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
    MarkChanged();
  }
  // Called last, when parent links and placement are final; wasActive had to be captured before
  // the move.
  entity_.OnParentChanged(wasActive);
}

// Local values stay as they are, so the world placement may jump; SetParent saves it beforehand.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  MarkChanged();
  MarkShiftChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Each step takes the first child of that name and does not go back: if the first "Arm" has no
// "Hand", "Arm/Hand" yields null even when a second "Arm" has one. An empty path also yields null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->entity().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace engine
