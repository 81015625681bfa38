// ModelParts: small helpers the creature and prop builders share to hang coloured
// primitives on bone entities in the rig's own terms (along a bone, across a body).
#pragma once

#include "platform/anim/QuadrupedRig.h"
#include "platform/render/MeshRenderer.h"

namespace scenes::models {

using engine::Entity;
using engine::MeshRenderer;
using engine::PrimitiveShape;
using engine::Quat;
using engine::Vec3;

// A primitive on `bone` at `offset`, sized `size` (metres), turned by Euler degrees.
MeshRenderer& Part(Entity& bone, PrimitiveShape shape, const Vec3& color, const Vec3& size,
                   const Vec3& offset = Vec3(0.0f), const Vec3& eulerDegrees = Vec3(0.0f));

// A primitive stretched from `from` to `to` in the bone's space (its Y axis along the
// segment), `thickX` by `thickZ` across.
MeshRenderer& Segment(Entity& bone, PrimitiveShape shape, const Vec3& color, const Vec3& from, const Vec3& to,
                      float thickX, float thickZ);

// The rotation that turns +Y onto `direction`.
Quat FromUp(const Vec3& direction);

// Mirrors a left-side offset to the right (x negated).
inline Vec3 Mirror(const Vec3& v) { return {-v.x, v.y, v.z}; }

}  // namespace scenes::models
