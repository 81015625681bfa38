#include "platform/overlay/NavMeshLines.h"

#include <DetourNavMesh.h>

#include "platform/nav/NavMeshData.h"
#include "platform/overlay/DebugLineBatch.h"

namespace engine {

namespace {

// Lifted a little so that lines lying on the ground are not hidden by it.
constexpr float kLift = 0.06f;
const Vec3 kPolygonEdge{0.1f, 0.4f, 0.75f};
const Vec3 kBorder{0.55f, 1.0f, 1.0f};

Vec3 At(const float* v) { return {v[0], v[1] + kLift, v[2]}; }

const float* DetailVertex(const dtMeshTile& tile, const dtPoly& poly, const dtPolyDetail& detail, int index) {
  if (index < poly.vertCount) return &tile.verts[static_cast<size_t>(poly.verts[index]) * 3];
  return &tile.detailVerts[static_cast<size_t>(detail.vertBase +
                                               static_cast<unsigned>(index - poly.vertCount)) *
                           3];
}

// Edges on a tile's side are marked as external whether or not a neighbouring tile
// connects to them; the polygon's links tell.
bool HasNeighbour(const dtMeshTile& tile, const dtPoly& poly, int edge) {
  const unsigned short nei = poly.neis[edge];
  if (nei == 0) return false;
  if ((nei & DT_EXT_LINK) == 0) return true;
  for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
    if (tile.links[k].edge == edge) return true;
  }
  return false;
}

void AddPolygon(const dtMeshTile& tile, int polyIndex, DebugLineBatch& out) {
  const dtPoly& poly = tile.polys[polyIndex];
  // Outline: the detail triangles' edges that lie on the polygon's boundary, so the
  // line follows the ground between the polygon's corners.
  if (tile.detailMeshes) {
    const dtPolyDetail& d = tile.detailMeshes[polyIndex];
    for (int t = 0; t < d.triCount; ++t) {
      const unsigned char* tri =
          &tile.detailTris[static_cast<size_t>(d.triBase + static_cast<unsigned>(t)) * 4];
      for (int k = 0; k < 3; ++k) {
        if ((dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) == 0) continue;
        out.Add(At(DetailVertex(tile, poly, d, tri[k])), At(DetailVertex(tile, poly, d, tri[(k + 1) % 3])),
                kPolygonEdge);
      }
    }
  }
  // The border of the walkable area: polygon edges with no neighbour at all.
  for (int j = 0; j < poly.vertCount; ++j) {
    if (HasNeighbour(tile, poly, j)) continue;
    const float* a = &tile.verts[static_cast<size_t>(poly.verts[j]) * 3];
    const float* b = &tile.verts[static_cast<size_t>(poly.verts[(j + 1) % poly.vertCount]) * 3];
    out.Add(At(a) + Vec3(0, kLift, 0), At(b) + Vec3(0, kLift, 0), kBorder);
  }
}

}  // namespace

size_t NavMeshLines::Add(const NavMeshData& mesh, DebugLineBatch& out) {
  const dtNavMesh* nav = mesh.detourMesh();
  if (!nav) return 0;
  size_t polygons = 0;
  for (int i = 0; i < nav->getMaxTiles(); ++i) {
    const dtMeshTile* tile = nav->getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      if (tile->polys[p].getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      AddPolygon(*tile, p, out);
      ++polygons;
    }
  }
  return polygons;
}

}  // namespace engine
