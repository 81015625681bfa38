/*
 * Builds props out of coloured primitives, mostly on a child entity created below the given root.
 * Moving parts get an entity of their own, so they can turn without carrying the rest along: the
 * coin and the checkpoint marker move by components, the door leaf is handed back to the caller.
 */
#include "scenes/models/PropModels.h"

#include <cmath>

#include "game/level/Bobber.h"
#include "game/level/Spinner.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "scenes/models/ModelParts.h"

namespace scenes::models {

void BuildCaveModel(Entity& root, float size) {
  // The literals below describe a cave of size 10; size 5 gives s = 0.5 and halves each dimension
  // and offset.
  const float s = size / 10.0f;
  const Vec3 stone{0.55f, 0.5f, 0.45f}, dark{0.5f, 0.45f, 0.4f}, mouth{0.05f, 0.04f, 0.035f};
  Entity& e = root.scene().CreateEntity("CaveModel", &root);
  // The mound: big boulders heaped round the mouth.
  Part(e, PrimitiveShape::Rock, stone, Vec3(10.0f, 6.5f, 8.0f) * s, Vec3(0.0f, 1.8f, -1.0f) * s, {0, 20, 0});
  Part(e, PrimitiveShape::Rock, dark, Vec3(6.0f, 5.0f, 6.0f) * s, Vec3(-3.8f, 1.6f, 0.8f) * s, {0, 70, 0});
  Part(e, PrimitiveShape::Rock, stone * 1.05f, Vec3(5.5f, 4.6f, 5.5f) * s, Vec3(3.9f, 1.4f, 0.6f) * s,
       {0, 130, 0});
  Part(e, PrimitiveShape::Rock, dark * 1.05f, Vec3(5.0f, 3.0f, 4.4f) * s, Vec3(0.0f, 4.6f, 0.4f) * s,
       {0, 200, 0});
  Part(e, PrimitiveShape::Rock, stone * 0.95f, Vec3(2.2f, 1.6f, 2.0f) * s, Vec3(-3.0f, 0.3f, 3.4f) * s,
       {0, 10, 0});
  Part(e, PrimitiveShape::Rock, stone, Vec3(1.6f, 1.2f, 1.5f) * s, Vec3(3.2f, 0.2f, 3.1f) * s, {0, 80, 0});
  // The mouth: a dark arch set into the front face.
  Part(e, PrimitiveShape::Sphere, mouth, Vec3(3.6f, 4.0f, 1.6f) * s, Vec3(0.0f, 1.0f, 2.35f) * s)
      .SetCastShadows(false);
  // Squares off the lower part of the arch, where the sphere curves inwards: before scaling it
  // spans y -0.2 to 1.0, up to the sphere's centre.
  Part(e, PrimitiveShape::Box, mouth, Vec3(3.4f, 1.2f, 1.4f) * s, Vec3(0.0f, 0.4f, 2.35f) * s)
      .SetCastShadows(false);
  // Grass at the threshold.
  const Vec3 grass{0.42f, 0.52f, 0.2f};
  for (int i = 0; i < 4; ++i) {
    // Centres the four tufts: x runs -2.55, -0.85, 0.85, 2.55 while z alternates between 3.6 and
    // 3.9, all before scaling.
    const float x = (static_cast<float>(i) - 1.5f) * 1.7f;
    Part(e, PrimitiveShape::Cone, grass, Vec3(0.5f, 0.7f, 0.5f) * s,
         Vec3(x, 0.3f, 3.6f + 0.3f * static_cast<float>(i % 2)) * s)
        .SetCastShadows(false);
  }
}

void BuildCoinModel(Entity& root) {
  // The components sit on this child, so Spinner turns the coin without turning the root.
  Entity& coin = root.scene().CreateEntity("CoinModel", &root);
  coin.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
  coin.AddComponent<Spinner>(150.0f);
  coin.AddComponent<Bobber>(0.12f, 1.6f);
  const Vec3 gold{1.0f, 0.78f, 0.22f};
  // Upright disc (a cylinder turned onto Z) with a raised rim and a stamped centre.
  Part(coin, PrimitiveShape::Cylinder, gold, {0.7f, 0.1f, 0.7f}, Vec3(0.0f), {90, 0, 0}).SetEmission(0.25f);
  Part(coin, PrimitiveShape::Torus, gold * 1.05f, {0.74f, 0.5f, 0.74f}, Vec3(0.0f), {90, 0, 0})
      .SetEmission(0.3f);
  Part(coin, PrimitiveShape::Box, gold * 0.85f, {0.2f, 0.32f, 0.13f}, Vec3(0.0f), {0, 0, 45})
      .SetEmission(0.2f);
}

Entity& BuildDoorModel(Entity& root, float width, float height) {
  // The leaf's origin is the edge at x = 0 and the planks run towards +X, so a turn about Y swings
  // it like a hinge. The post hangs on the root and does not follow the leaf.
  Entity& leaf = root.scene().CreateEntity("DoorLeaf", &root);
  const Vec3 wood{0.5f, 0.34f, 0.2f}, darkWood{0.36f, 0.24f, 0.14f}, iron{0.25f, 0.25f, 0.27f};
  const int planks = 5;
  const float pw = width / static_cast<float>(planks);
  for (int i = 0; i < planks; ++i) {
    // (i * 7) % 3 gives 0, 1, 2, 0, 1, so the tints run 0.92, 0.96, 1.0, 0.92, 0.96: varied
    // boards, yet the same on each build.
    const float tint = 0.92f + 0.08f * static_cast<float>((i * 7) % 3) / 2.0f;
    // Even planks are 4% shorter but centred alike, which leaves 2% of the height free at top and
    // bottom.
    Part(leaf, PrimitiveShape::Box, wood * tint,
         {pw * 0.94f, height * (0.96f + 0.04f * static_cast<float>(i % 2)), 0.12f},
         {pw * (static_cast<float>(i) + 0.5f), height * 0.5f, 0.0f});
  }
  // Rails and the diagonal brace.
  Part(leaf, PrimitiveShape::Box, darkWood, {width, 0.18f, 0.08f}, {width * 0.5f, height * 0.82f, 0.09f});
  Part(leaf, PrimitiveShape::Box, darkWood, {width, 0.18f, 0.08f}, {width * 0.5f, height * 0.18f, 0.09f});
  // The rails lie at 0.18 and 0.82 of the height, hence 0.64 between them. A 3 by 2.5 door gives a
  // rise of 1.6, a brace about 3.4 long and an angle near 28 degrees.
  const float diag = std::sqrt(width * width + (height * 0.64f) * (height * 0.64f));
  Part(leaf, PrimitiveShape::Box, darkWood, {diag, 0.16f, 0.07f}, {width * 0.5f, height * 0.5f, 0.1f},
       {0, 0, std::atan2(height * 0.64f, width) * engine::math::kRad2Deg});
  for (float y : {0.18f, 0.82f}) {
    Part(leaf, PrimitiveShape::Cylinder, iron, {0.1f, 0.3f, 0.1f}, {0.0f, height * y, 0.0f});
  }
  // Posts either side stay put.
  Part(root, PrimitiveShape::Box, darkWood, {0.3f, height + 0.4f, 0.3f},
       {-0.18f, (height + 0.4f) * 0.5f, 0.0f});
  return leaf;
}

void BuildCheckpointModel(Entity& root, const Vec3& color, float radius) {
  Entity& e = root.scene().CreateEntity("CheckpointModel", &root);
  // The ring on the ground and a soft inner disc.
  Part(e, PrimitiveShape::Torus, color, {radius * 2.0f, 0.6f, radius * 2.0f}, {0.0f, 0.08f, 0.0f})
      .SetEmission(1.0f)
      .SetCastShadows(false);
  Part(e, PrimitiveShape::Cylinder, color * 0.55f + Vec3(0.3f), {radius * 1.6f, 0.03f, radius * 1.6f},
       {0.0f, 0.03f, 0.0f})
      .SetEmission(0.5f)
      .SetCastShadows(false);
  // The beam, thin enough to see through the gaps.
  Part(e, PrimitiveShape::Cylinder, color * 0.6f + Vec3(0.4f), {0.18f, 9.0f, 0.18f}, {0.0f, 4.5f, 0.0f})
      .SetEmission(1.0f)
      .SetCastShadows(false);
  Entity& marker = root.scene().CreateEntity("CheckpointMarker", &e);
  marker.transform().SetLocalPosition({0.0f, 2.6f, 0.0f});
  marker.AddComponent<Spinner>(90.0f);
  marker.AddComponent<Bobber>(0.25f, 2.4f);
  // A diamond: two pyramids point to point.
  Part(marker, PrimitiveShape::Pyramid, color, {0.7f, 0.7f, 0.7f}, {0.0f, 0.35f, 0.0f}).SetEmission(0.6f);
  // The lower half is turned over about X. Each half is 0.7 high with its centre 0.35 from the
  // origin, so the two meet at the marker's centre.
  Part(marker, PrimitiveShape::Pyramid, color * 0.85f, {0.7f, 0.7f, 0.7f}, {0.0f, -0.35f, 0.0f}, {180, 0, 0})
      .SetEmission(0.6f);
}

}  // namespace scenes::models
