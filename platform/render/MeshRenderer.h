// MeshRenderer: one coloured primitive drawn at its entity's world transform, with an
// optional local offset, rotation and scale. Creatures are built from a dozen or so of
// these hung on their bone entities. Drawn only while enabled and active in hierarchy.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Primitive.h"

namespace engine {

// A band pattern across the part: bands of `color` alternating with the base colour
// along the part's local `axis` (0 x, 1 y, 2 z), `frequency` bands per metre of world
// space along that axis (0 = no stripes). `width` is the fraction of each period that
// is striped.
struct StripePattern {
  Vec3 color{0.05f};
  float frequency = 0.0f;
  float width = 0.5f;
  int axis = 0;
};

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(PrimitiveShape shape, const Vec3& color, const Vec3& scale = Vec3(1.0f),
               const Vec3& offset = Vec3(0.0f), const Quat& rotation = Quat(1, 0, 0, 0))
      : shape_(shape), color_(color), scale_(scale), offset_(offset), rotation_(rotation) {}

  PrimitiveShape shape() const { return shape_; }
  const Vec3& color() const { return color_; }
  const Vec3& scale() const { return scale_; }
  const Vec3& offset() const { return offset_; }
  const Quat& rotation() const { return rotation_; }
  const StripePattern& stripes() const { return stripes_; }
  float emission() const { return emission_; }
  bool castShadows() const { return castShadows_; }
  const Vec4& outline() const { return outline_; }

  MeshRenderer& SetShape(PrimitiveShape s) {
    shape_ = s;
    return *this;
  }
  MeshRenderer& SetColor(const Vec3& c) {
    color_ = c;
    return *this;
  }
  MeshRenderer& SetScale(const Vec3& s) {
    scale_ = s;
    return *this;
  }
  MeshRenderer& SetOffset(const Vec3& o) {
    offset_ = o;
    return *this;
  }
  MeshRenderer& SetRotation(const Quat& q) {
    rotation_ = q;
    return *this;
  }
  MeshRenderer& SetRotationEuler(const Vec3& degrees) {
    rotation_ = math::FromEuler(degrees);
    return *this;
  }
  MeshRenderer& SetStripes(const StripePattern& s) {
    stripes_ = s;
    return *this;
  }
  // 0 = lit normally, 1 = glows at full colour regardless of light (beacons, eyes).
  MeshRenderer& SetEmission(float e) {
    emission_ = e;
    return *this;
  }
  MeshRenderer& SetCastShadows(bool on) {
    castShadows_ = on;
    return *this;
  }

  // A rim of `color.rgb` round the part's silhouette, and a faint ghost of it where
  // something hides the part; `color.a` is its strength (0 = none, the default).
  MeshRenderer& SetOutline(const Vec4& color) {
    outline_ = color;
    return *this;
  }

  // The part's world matrix: entity world transform * offset * rotation * scale.
  Mat4 WorldMatrix() const;

  // Asks the cache for this part's fields and its entity (see Transform::PrefetchDrawn).
  void Prefetch() const {
    __builtin_prefetch(this);
    __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(this) + 128);
  }

  // Every MeshRenderer that is enabled and active in hierarchy, in no set order.
  static const std::vector<MeshRenderer*>& Visible();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  PrimitiveShape shape_ = PrimitiveShape::Box;
  Vec3 color_{0.8f};
  Vec3 scale_{1.0f};
  Vec3 offset_{0.0f};
  Quat rotation_{1, 0, 0, 0};
  StripePattern stripes_;
  float emission_ = 0.0f;
  bool castShadows_ = true;
  Vec4 outline_{0.0f};
  int visibleIndex_ = -1;
};

}  // namespace engine
