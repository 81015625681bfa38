/*
 * Composes each landscape mesh from a few scaled and tinted primitives in a MeshBuilder.
 * BuildSceneryMesh picks the recipe for a kind and hands it fixed seeds and sizes, so variants
 * such as the two acacias share one function and differ only in their arguments. The detail level
 * goes through to every builder, and no state is kept between calls.
 */
#include "platform/render/SceneryMeshes.h"

#include "platform/render/MeshBuilder.h"

namespace engine {

namespace {

const Vec3 kBark{0.42f, 0.31f, 0.22f};
const Vec3 kLeaf{0.33f, 0.47f, 0.18f};
const Vec3 kLeafDark{0.22f, 0.36f, 0.15f};
const Vec3 kStone{0.58f, 0.53f, 0.48f};

Quat Tilt(float x, float z) { return math::FromEuler({x, 0.0f, z}); }

// `lean` tilts the main stem only and `seed` shapes the crown only; the two limbs are the same in
// every acacia.
MeshData Acacia(uint32_t seed, float lean, MeshDetail d) {
  MeshBuilder b(d);
  // Trunk that forks: a leaning stem and two thinner limbs.
  b.Add(PrimitiveShape::Cylinder, {0.0f, 1.3f, 0.0f}, {0.28f, 2.6f, 0.28f}, kBark, Tilt(0, lean));
  b.Add(PrimitiveShape::Cylinder, {0.45f, 3.0f, 0.1f}, {0.16f, 1.6f, 0.16f}, kBark, Tilt(10, -30));
  b.Add(PrimitiveShape::Cylinder, {-0.35f, 3.0f, -0.1f}, {0.14f, 1.5f, 0.14f}, kBark, Tilt(-8, 28));
  // The crown has a builder of its own so that jitter and shade variation act on the leaves and
  // leave the trunk's vertices alone.
  MeshBuilder crown(d);
  crown.Add(PrimitiveShape::Rock, {0.2f, 4.05f, 0.0f}, {4.6f, 0.9f, 3.9f}, kLeaf);
  crown.Add(PrimitiveShape::Rock, {1.2f, 3.8f, 0.6f}, {2.2f, 0.6f, 2.0f}, kLeafDark);
  crown.Add(PrimitiveShape::Rock, {-1.1f, 3.75f, -0.5f}, {2.0f, 0.55f, 1.8f}, kLeaf * 0.92f);
  crown.Jitter(0.05f, seed).VaryShade(0.18f, seed);
  MeshData c = crown.Take();
  // Identity matrix and white tint: the crown joins the trunk where and as it was built.
  b.Add(c, Mat4(1.0f), Vec3(1.0f));
  return b.VaryShade(0.0f, 0).Take();
}

// Built like the acacia, with trunk and crown apart. The trunk ends at 2.0 and the main crown
// piece, 2.6 high around 3.1, begins at 1.8, so they overlap and no gap shows.
MeshData Broad(uint32_t seed, MeshDetail d) {
  MeshBuilder b(d);
  b.Add(PrimitiveShape::Cylinder, {0.0f, 1.0f, 0.0f}, {0.45f, 2.0f, 0.45f}, kBark * 0.9f);
  MeshBuilder crown(d);
  crown.Add(PrimitiveShape::Rock, {0.0f, 3.1f, 0.0f}, {3.2f, 2.6f, 3.2f}, kLeafDark);
  crown.Add(PrimitiveShape::Rock, {0.8f, 2.6f, 0.5f}, {1.8f, 1.6f, 1.8f}, kLeaf);
  crown.Add(PrimitiveShape::Rock, {-0.7f, 3.6f, -0.4f}, {1.9f, 1.5f, 1.9f}, kLeaf * 0.95f);
  crown.Jitter(0.08f, seed).VaryShade(0.2f, seed);
  MeshData c = crown.Take();
  b.Add(c, Mat4(1.0f), Vec3(1.0f));
  return b.Take();
}

// The centre is raised by a quarter of the height, not half, so the rock sits partly in the
// ground: a height of 0.8 puts it at 0.2.
MeshData RockMesh(uint32_t seed, const Vec3& scale, float jitter, MeshDetail d) {
  MeshBuilder b(d);
  b.Add(PrimitiveShape::Rock, {0.0f, 0.25f * scale.y, 0.0f}, scale, kStone);
  b.Jitter(jitter, seed).VaryShade(0.15f, seed);
  return b.Take();
}

// Both seeds are constants, so every bush at a given detail is the same mesh.
MeshData BushMesh(MeshDetail d) {
  MeshBuilder b(d);
  b.Add(PrimitiveShape::Rock, {0.0f, 0.35f, 0.0f}, {1.3f, 0.8f, 1.2f}, kLeafDark * 1.05f);
  b.Add(PrimitiveShape::Rock, {0.45f, 0.3f, 0.25f}, {0.8f, 0.6f, 0.8f}, kLeaf);
  b.Add(PrimitiveShape::Rock, {-0.4f, 0.28f, -0.2f}, {0.8f, 0.55f, 0.7f}, kLeaf * 0.9f);
  b.Jitter(0.1f, 91).VaryShade(0.2f, 17);
  return b.Take();
}

MeshData Tuft(const Vec3& base, const Vec3& tip, MeshDetail d) {
  MeshBuilder b(d);
  // Each row is a blade: x offset, z offset and lean.
  const float blades[5][3] = {
      {0, 0, 0}, {0.12f, 0.05f, 18}, {-0.1f, 0.08f, -20}, {0.04f, -0.12f, 14}, {-0.05f, -0.1f, -12}};
  for (int i = 0; i < 5; ++i) {
    // A tuft a few pixels across keeps three blades spread round its middle.
    if (d == MeshDetail::Lowest && (i == 1 || i == 4)) continue;
    // The remainder gives three sizes: heights 0.55, 0.65 and 0.75, with the colour 0, 0.3 and 0.6
    // of the way to `tip`. Centring at half the height keeps the feet near the ground.
    const float h = 0.55f + 0.1f * static_cast<float>(i % 3);
    const Vec3 col = glm::mix(base, tip, 0.3f * static_cast<float>(i % 3));
    b.Add(PrimitiveShape::Pyramid, {blades[i][0], h * 0.5f, blades[i][1]}, {0.09f, h, 0.06f}, col,
          math::FromEuler({blades[i][2] * 0.5f, 30.0f * static_cast<float>(i), blades[i][2]}));
  }
  return b.Take();
}

}  // namespace

MeshData BuildSceneryMesh(SceneryKind kind, MeshDetail d) {
  switch (kind) {
    case SceneryKind::AcaciaTree:
      return Acacia(11, 6.0f, d);
    case SceneryKind::AcaciaTree2:
      return Acacia(29, -9.0f, d);
    case SceneryKind::BroadTree:
      return Broad(5, d);
    case SceneryKind::Rock:
      return RockMesh(3, {1.2f, 0.8f, 1.0f}, 0.12f, d);
    case SceneryKind::Rock2:
      return RockMesh(8, {1.0f, 0.6f, 1.3f}, 0.16f, d);
    case SceneryKind::Boulder:
      return RockMesh(21, {1.0f, 1.2f, 0.9f}, 0.2f, d);
    case SceneryKind::Bush:
      return BushMesh(d);
    case SceneryKind::GrassTuft:
      return Tuft({0.36f, 0.5f, 0.18f}, {0.62f, 0.66f, 0.3f}, d);
    case SceneryKind::DryTuft:
      return Tuft({0.66f, 0.56f, 0.3f}, {0.86f, 0.76f, 0.45f}, d);
    case SceneryKind::Count:
      break;
  }
  // Count, or a value outside the enum, gives an empty mesh.
  return {};
}

// Only the two tufts are excluded, so a newly added kind casts shadows unless it is named here.
bool SceneryCastsShadow(SceneryKind kind) {
  return kind != SceneryKind::GrassTuft && kind != SceneryKind::DryTuft;
}

}  // namespace engine
