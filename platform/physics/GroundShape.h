// GroundShape: the library's heightfield with a way to visit exactly the triangles
// under a box (the library's own walk pads the box by a whole cell each way, which
// for creatures on 2 m cells means nine cells where one or two are touched). Samples
// run along local X (columns) and Z (rows); each cell is split along the diagonal
// from (x, z) to (x + 1, z + 1), as the library does with flipped quad edges.
#pragma once

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

class GroundShape : public btHeightfieldTerrainShape {
 public:
  GroundShape(int columns, int rows, const float* heights, float minHeight, float maxHeight)
      : btHeightfieldTerrainShape(columns, rows, heights, minHeight, maxHeight, 1, /*flipQuadEdges=*/true),
        heights_(heights) {}

  // Calls f(triangle, cellMin, cellSize, upperLeft) for both triangles of every cell
  // whose footprint meets [lo, hi] in local space. `upperLeft` is the triangle
  // (x, z), (x, z + 1), (x + 1, z + 1), holding the points with dz >= dx.
  template <class F>
  void ForEachTriangle(const btVector3& lo, const btVector3& hi, F&& f) const {
    const btVector3& s = m_localScaling;
    const btScalar halfW = m_width * btScalar(0.5), halfL = m_length * btScalar(0.5);
    const int lastX = m_heightStickWidth - 2, lastZ = m_heightStickLength - 2;
    if (lastX < 0 || lastZ < 0) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x() / s.x() + halfW)));
    const int x1 = std::min(lastX, static_cast<int>(std::floor(hi.x() / s.x() + halfW)));
    const int z0 = std::max(0, static_cast<int>(std::floor(lo.z() / s.z() + halfL)));
    const int z1 = std::min(lastZ, static_cast<int>(std::floor(hi.z() / s.z() + halfL)));
    const btScalar oy = m_localOrigin.y();
    const btVector3 cell(s.x(), 0, s.z());
    btVector3 t[3];
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const btVector3 c00 = Vertex(x, z, halfW, halfL, oy), c01 = Vertex(x, z + 1, halfW, halfL, oy);
        const btVector3 c11 = Vertex(x + 1, z + 1, halfW, halfL, oy),
                        c10 = Vertex(x + 1, z, halfW, halfL, oy);
        t[0] = c00;
        t[1] = c01;
        t[2] = c11;
        f(t, c00, cell, true);
        t[0] = c00;
        t[1] = c11;
        t[2] = c10;
        f(t, c00, cell, false);
      }
    }
  }

 private:
  btVector3 Vertex(int x, int z, btScalar halfW, btScalar halfL, btScalar originY) const {
    const btScalar h =
        heights_[static_cast<size_t>(z) * static_cast<size_t>(m_heightStickWidth) + static_cast<size_t>(x)];
    return btVector3((x - halfW) * m_localScaling.x(), (h - originY) * m_localScaling.y(),
                     (z - halfL) * m_localScaling.z());
  }

  const float* heights_;
};

}  // namespace engine
