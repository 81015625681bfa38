// The shapes the renderer swaps in at each distance: every one must stay a closed
// surface wound outwards (back faces are culled, so a hole or a flipped face shows as a
// gap), keep to the unit box, and cost no more than the finer one it replaces.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/render/Primitive.h"
#include "platform/render/SceneryMeshes.h"

namespace {

using namespace engine;

constexpr MeshDetail kDetails[] = {MeshDetail::High, MeshDetail::Low, MeshDetail::Lowest};

// Each directed edge once, and its reverse once: closed and consistently wound.
::testing::AssertionResult ClosedAndConsistent(MeshData m) {
  m.Weld();
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    for (int k = 0; k < 3; ++k) {
      ++edges[{m.indices[t + k], m.indices[t + (k + 1) % 3]}];
    }
  }
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1) {
      return ::testing::AssertionFailure()
             << "edge " << edge.first << "-" << edge.second << " used " << count << " times, its reverse "
             << (back == edges.end() ? 0 : back->second);
    }
  }
  return ::testing::AssertionSuccess();
}

// Outward: the faces' signed volume about the centre is positive.
float SignedVolume(const MeshData& m) {
  float v = 0.0f;
  for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    v += glm::dot(m.vertices[i].position, glm::cross(m.vertices[i + 1].position, m.vertices[i + 2].position));
  }
  return v / 6.0f;
}

TEST(PrimitiveMesh, EveryDetailIsClosedOutwardInTheUnitBoxAndNoDearerThanTheFinerOne) {
  for (int s = 0; s < static_cast<int>(PrimitiveShape::Count); ++s) {
    const auto shape = static_cast<PrimitiveShape>(s);
    size_t finer = SIZE_MAX;
    for (MeshDetail d : kDetails) {
      SCOPED_TRACE(std::string(PrimitiveName(shape)) + " detail " + std::to_string(static_cast<int>(d)));
      const MeshData m = BuildPrimitiveMesh(shape, d);
      ASSERT_GT(m.triangleCount(), 0u);
      EXPECT_LE(m.triangleCount(), finer);
      finer = m.triangleCount();
      EXPECT_TRUE(ClosedAndConsistent(m));
      EXPECT_GT(SignedVolume(m), 0.0f);
      for (const MeshVertex& v : m.vertices) {
        EXPECT_LE(glm::max(glm::abs(v.position.x), glm::max(glm::abs(v.position.y), glm::abs(v.position.z))),
                  0.5f + 1e-4f);
      }
    }
  }
}

TEST(PrimitiveMesh, SceneryGetsCheaperWithEveryStepAndKeepsItsSize) {
  for (int k = 0; k < static_cast<int>(SceneryKind::Count); ++k) {
    SCOPED_TRACE("scenery kind " + std::to_string(k));
    const MeshData high = BuildSceneryMesh(static_cast<SceneryKind>(k), MeshDetail::High);
    size_t finer = SIZE_MAX;
    for (MeshDetail d : kDetails) {
      const MeshData m = BuildSceneryMesh(static_cast<SceneryKind>(k), d);
      EXPECT_LE(m.triangleCount(), finer);
      finer = m.triangleCount();
      // The outline stays: the coarse bounds are within a fifth of the fine ones.
      const Vec3 size = high.boundsMax - high.boundsMin;
      EXPECT_LE(glm::length(m.boundsMax - high.boundsMax), 0.2f * glm::length(size));
      EXPECT_LE(glm::length(m.boundsMin - high.boundsMin), 0.2f * glm::length(size));
    }
  }
}

}  // namespace
