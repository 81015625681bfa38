// NavMeshLines: the outlines of a navigation mesh's polygons as debug lines, following
// the mesh's height detail, with the walkable area's outer border in a stronger colour.
// The mesh never changes once built, so the overlay makes these once per mesh.
#pragma once

#include <cstddef>

namespace engine {

class DebugLineBatch;
class NavMeshData;

class NavMeshLines {
 public:
  // Appends the mesh's outlines; returns how many polygons were drawn.
  static size_t Add(const NavMeshData& mesh, DebugLineBatch& out);
};

}  // namespace engine
