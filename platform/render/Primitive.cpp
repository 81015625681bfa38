/*
 * Generates the primitive meshes as flat-shaded triangle lists, and bounds, welds and names them.
 * BuildPrimitiveMesh picks a shape function and its segment counts; the shape functions compute
 * corners and pass them to AddQuad and AddTriangle, which set winding and normals from a point
 * inside the shape. Rocks then go through Lumpy, which moves corners and so computes normals
 * afresh. Results leave as plain vertex triples; Weld is a separate step for the caller.
 */
#include "platform/render/Primitive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace engine {

namespace {

using CentreFn = std::function<Vec3(const Vec3&)>;

// Adds a triangle facing away from the shape's inside; every shape here is convex
// (or, for the torus, convex about its tube), so the winding is fixed against a centre.
void AddTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c, const CentreFn& centre) {
  // The cross product's length is twice the triangle's area, so near-zero triangles are dropped
  // before the division by len below.
  Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  if (len < 1e-9f) return;
  const Vec3 mid = (a + b + c) / 3.0f;
  // A normal pointing back inside means the corners run clockwise seen from outside. Swapping b
  // and c reverses the cross product, so n is negated to match.
  if (glm::dot(n, mid - centre(mid)) < 0.0f) {
    std::swap(b, c);
    n = -n;
  }
  n /= len;
  m.vertices.push_back({a, n, Vec3(1.0f)});
  m.vertices.push_back({b, n, Vec3(1.0f)});
  m.vertices.push_back({c, n, Vec3(1.0f)});
}

// Corners must run round the edge, in either direction, since the split is along a-c.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const CentreFn& centre) {
  AddTriangle(m, a, b, c, centre);
  AddTriangle(m, a, c, d, centre);
}

CentreFn Fixed(Vec3 p) {
  return [p](const Vec3&) { return p; };
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  const std::array<Vec3, 8> v = {Vec3(-h, -h, -h), Vec3(h, -h, -h), Vec3(h, h, -h), Vec3(-h, h, -h),
                                 Vec3(-h, -h, h),  Vec3(h, -h, h),  Vec3(h, h, h),  Vec3(-h, h, h)};
  const auto c = Fixed(Vec3(0.0f));
  AddQuad(m, v[0], v[1], v[2], v[3], c);
  AddQuad(m, v[4], v[5], v[6], v[7], c);
  AddQuad(m, v[0], v[1], v[5], v[4], c);
  AddQuad(m, v[3], v[2], v[6], v[7], c);
  AddQuad(m, v[0], v[3], v[7], v[4], c);
  AddQuad(m, v[1], v[2], v[6], v[5], c);
  return m;
}

// A low-poly ball: 8 around, 5 bands (64 faces). Cheap enough for the hundreds of
// parts on screen, round enough to read as a ball.
MeshData Ball(int n = 8, int bands = 5) {
  MeshData m;
  auto at = [&](int i, int j) {
    const float theta = static_cast<float>(j) / static_cast<float>(bands) * math::kPi;  // from the top
    const float phi = static_cast<float>(i) / static_cast<float>(n) * 2.0f * math::kPi;
    return Vec3(0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta),
                0.5f * std::sin(theta) * std::sin(phi));
  };
  const auto centre = Fixed(Vec3(0.0f));
  for (int j = 0; j < bands; ++j) {
    for (int i = 0; i < n; ++i) {
      const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // At the top pole a and b coincide, at the bottom c and d do, so an end band needs one
      // triangle per step: 8 x (1 + 2 x 3 + 1) = 64 faces.
      if (j == 0) {
        AddTriangle(m, a, c, d, centre);
      } else if (j == bands - 1) {
        AddTriangle(m, a, b, c, centre);
      } else {
        AddQuad(m, a, b, c, d, centre);
      }
    }
  }
  return m;
}

// An icosphere, split once (80 faces) or not at all (20): even facets without poles.
MeshData Sphere(int splits = 1) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (auto& p : v) p = glm::normalize(p);
  std::map<std::pair<int, int>, int> mids;
  auto mid = [&](int a, int b) {
    // Orders the pair so that edges 3-7 and 7-3 find the same entry, and neighbouring triangles
    // share one midpoint instead of adding it twice.
    const auto key = std::minmax(a, b);
    auto it = mids.find(key);
    if (it != mids.end()) return it->second;
    v.push_back(glm::normalize(v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)]));
    const int idx = static_cast<int>(v.size()) - 1;
    mids[key] = idx;
    return idx;
  };
  std::vector<std::array<int, 3>> g = f;
  for (int split = 0; split < splits; ++split) {
    std::vector<std::array<int, 3>> next;
    for (const auto& tri : g) {
      const int a = mid(tri[0], tri[1]), b = mid(tri[1], tri[2]), c = mid(tri[2], tri[0]);
      // Three corner triangles and the middle one: a split multiplies the faces by four, 20 to 80.
      next.push_back({tri[0], a, c});
      next.push_back({tri[1], b, a});
      next.push_back({tri[2], c, b});
      next.push_back({a, b, c});
    }
    g = std::move(next);
  }
  MeshData m;
  const auto centre = Fixed(Vec3(0.0f));
  for (const auto& tri : g) {
    AddTriangle(m, v[static_cast<size_t>(tri[0])] * 0.5f, v[static_cast<size_t>(tri[1])] * 0.5f,
                v[static_cast<size_t>(tri[2])] * 0.5f, centre);
  }
  return m;
}

// Point i of n on a circle about the Y axis. i = n comes back to point 0 up to rounding, so loops
// can ask for i + 1 without wrapping.
Vec3 Ring(int i, int n, float r, float y) {
  const float a = static_cast<float>(i) / static_cast<float>(n) * 2.0f * math::kPi;
  return {r * std::cos(a), y, r * std::sin(a)};
}

MeshData Cylinder(int n = 8) {
  MeshData m;
  // Side faces are judged against the axis at their own height (centroids at y = -0.167 and
  // 0.167), so only the outward direction counts. The end faces use the origin instead.
  const auto c = [](const Vec3& p) {
    return Vec3(0.0f, p.y > 0.49f ? 0.0f : (p.y < -0.49f ? 0.0f : p.y), 0.0f);
  };
  for (int i = 0; i < n; ++i) {
    const Vec3 b0 = Ring(i, n, 0.5f, -0.5f), b1 = Ring(i + 1, n, 0.5f, -0.5f);
    const Vec3 t0 = Ring(i, n, 0.5f, 0.5f), t1 = Ring(i + 1, n, 0.5f, 0.5f);
    AddQuad(m, b0, b1, t1, t0, c);
    AddTriangle(m, Vec3(0, 0.5f, 0), t0, t1, Fixed(Vec3(0.0f)));
    AddTriangle(m, Vec3(0, -0.5f, 0), b0, b1, Fixed(Vec3(0.0f)));
  }
  return m;
}

MeshData Cone(int n = 8) {
  MeshData m;
  const auto c = Fixed(Vec3(0.0f, -0.25f, 0.0f));
  for (int i = 0; i < n; ++i) {
    const Vec3 b0 = Ring(i, n, 0.5f, -0.5f), b1 = Ring(i + 1, n, 0.5f, -0.5f);
    AddTriangle(m, Vec3(0, 0.5f, 0), b0, b1, c);
    AddTriangle(m, Vec3(0, -0.5f, 0), b0, b1, c);
  }
  return m;
}

// A rounded cylinder: squashed half-domes of height 0.25 on a 0.5 high barrel, so a
// thin tall capsule (a leg) keeps round ends.
MeshData Capsule(int n = 7, int rings = 2) {
  MeshData m;
  const float cap = 0.25f;
  auto point = [&](int i, int ring, bool top) {
    // ring 0 = equator, ring == rings = pole.
    const float phi = static_cast<float>(ring) / static_cast<float>(rings) * 0.5f * math::kPi;
    // For the middle ring of two, phi is 45 degrees, giving radius 0.354 and y = 0.25 + 0.177 =
    // 0.427.
    const float r = 0.5f * std::cos(phi);
    const float y = 0.25f + cap * std::sin(phi);
    return Ring(i, n, r, top ? y : -y);
  };
  // The nearest point of the segment between the two dome centres: barrel faces are judged
  // sideways, dome faces from their own dome's centre.
  const auto axis = [](const Vec3& p) { return Vec3(0.0f, glm::clamp(p.y, -0.25f, 0.25f), 0.0f); };
  for (int i = 0; i < n; ++i) {
    AddQuad(m, point(i, 0, false), point(i + 1, 0, false), point(i + 1, 0, true), point(i, 0, true), axis);
    for (int ring = 0; ring < rings; ++ring) {
      for (bool top : {false, true}) {
        const Vec3 a = point(i, ring, top), b = point(i + 1, ring, top);
        const Vec3 c = point(i + 1, ring + 1, top), d = point(i, ring + 1, top);
        // The last band ends at the pole, where c and d coincide. With one ring this band is the
        // whole dome, which becomes a plain cone.
        if (ring + 1 == rings) {
          AddTriangle(m, a, b, c, axis);
        } else {
          AddQuad(m, a, b, c, d, axis);
        }
      }
    }
  }
  return m;
}

MeshData Torus(int n = 14, int tube = 6) {
  MeshData m;
  // They add up to 0.5, so the outer rim just touches the unit box.
  const float major = 0.4f, minor = 0.1f;
  auto point = [&](int i, int j) {
    const float a = static_cast<float>(i) / static_cast<float>(n) * 2.0f * math::kPi;
    const float b = static_cast<float>(j) / static_cast<float>(tube) * 2.0f * math::kPi;
    const float r = major + minor * std::cos(b);
    return Vec3(r * std::cos(a), minor * std::sin(b), r * std::sin(a));
  };
  // The nearest point on the circle through the middle of the tube; one fixed centre would turn
  // the faces around the hole the wrong way. A point on the Y axis has no direction to divide by
  // and gets the origin.
  const auto centre = [major](const Vec3& p) {
    Vec3 flat(p.x, 0.0f, p.z);
    const float len = glm::length(flat);
    return len < 1e-6f ? Vec3(0.0f) : flat / len * major;
  };
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < tube; ++j) {
      AddQuad(m, point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1), centre);
    }
  }
  return m;
}

MeshData Pyramid() {
  MeshData m;
  const float h = 0.5f;
  const Vec3 apex(0, h, 0);
  const std::array<Vec3, 4> b = {Vec3(-h, -h, -h), Vec3(h, -h, -h), Vec3(h, -h, h), Vec3(-h, -h, h)};
  const auto c = Fixed(Vec3(0.0f, -0.25f, 0.0f));
  for (int i = 0; i < 4; ++i)
    AddTriangle(m, apex, b[static_cast<size_t>(i)], b[static_cast<size_t>((i + 1) % 4)], c);
  AddQuad(m, b[0], b[1], b[2], b[3], c);
  return m;
}

MeshData Wedge() {
  MeshData m;
  const float h = 0.5f;
  const Vec3 c0(-h, -h, -h), c1(h, -h, -h), c2(h, -h, h), c3(-h, -h, h);  // floor
  const Vec3 t0(-h, h, -h), t1(h, h, -h);                                 // top edge at the back
  // The average of the triangular side's corners: y and z are each (0.5 - 0.5 - 0.5) / 3 = -h / 3.
  const auto c = Fixed(Vec3(0.0f, -h / 3.0f, -h / 3.0f));
  AddQuad(m, c0, c1, c2, c3, c);  // bottom
  AddQuad(m, c0, c1, t1, t0, c);  // back
  AddQuad(m, t0, t1, c2, c3, c);  // slope
  AddTriangle(m, c0, t0, c3, c);  // sides
  AddTriangle(m, c1, t1, c2, c);
  return m;
}

// A ball with each corner pushed in or out by a fixed hash of its position, so the
// surface stays closed; normals are recomputed per face.
MeshData Lumpy(MeshData m) {
  auto bump = [](const Vec3& p) {
    // Rounding to thousandths gives the copies of a corner held by different triangles the same
    // hash, so they move together.
    const auto q = [](float f) {
      return static_cast<uint32_t>(static_cast<int32_t>(std::lround(f * 1000.0f)));
    };
    uint32_t h = q(p.x) * 73856093u ^ q(p.y) * 19349663u ^ q(p.z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits choose a factor from 0.82 to 1.12.
    return 0.82f + 0.3f * static_cast<float>(h & 0xffffu) / 65535.0f;
  };
  for (auto& v : m.vertices) v.position *= bump(v.position);
  // Rescales so the largest coordinate is 0.5; a bump above 1 could otherwise push a corner out of
  // the unit box.
  float maxAbs = 0.0f;
  for (auto& v : m.vertices)
    maxAbs = std::max({maxAbs, std::abs(v.position.x), std::abs(v.position.y), std::abs(v.position.z)});
  for (auto& v : m.vertices) v.position *= 0.5f / maxAbs;
  // Reads vertices three by three, so this must run on an unwelded list.
  for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    const Vec3 n = glm::normalize(glm::cross(m.vertices[i + 1].position - m.vertices[i].position,
                                             m.vertices[i + 2].position - m.vertices[i].position));
    m.vertices[i].normal = m.vertices[i + 1].normal = m.vertices[i + 2].normal = n;
  }
  return m;
}

}  // namespace

void MeshData::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0.0f);
    return;
  }
  boundsMin = boundsMax = vertices[0].position;
  for (const auto& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

// Merges vertices through a map from rounded position and colour to the new index. A mesh that
// already has indices is left alone. A shared corner keeps the normal of the first vertex met
// there, so stored normals no longer describe every face. A box goes from 36 vertices to 8, with
// 36 indices.
void MeshData::Weld() {
  if (!indices.empty()) return;
  std::map<std::array<int32_t, 6>, uint32_t> seen;
  std::vector<MeshVertex> shared;
  std::vector<uint32_t> idx;
  idx.reserve(vertices.size());
  // Steps of 0.0001: 0.12344 and 0.12336 both become 1234 and merge. Values beyond about 214,000
  // either way would not fit int32_t.
  const auto q = [](float f) { return static_cast<int32_t>(std::lround(f * 10000.0f)); };
  for (const MeshVertex& v : vertices) {
    const std::array<int32_t, 6> key = {q(v.position.x), q(v.position.y), q(v.position.z),
                                        q(v.color.r),    q(v.color.g),    q(v.color.b)};
    // The size before the push is the slot a new vertex will take. For a known corner emplace
    // changes nothing and returns the old entry.
    auto [it, added] = seen.emplace(key, static_cast<uint32_t>(shared.size()));
    if (added) shared.push_back(v);
    idx.push_back(it->second);
  }
  vertices = std::move(shared);
  indices = std::move(idx);
}

const char* PrimitiveName(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
      return "Box";
    case PrimitiveShape::Sphere:
      return "Sphere";
    case PrimitiveShape::Cylinder:
      return "Cylinder";
    case PrimitiveShape::Cone:
      return "Cone";
    case PrimitiveShape::Capsule:
      return "Capsule";
    case PrimitiveShape::Torus:
      return "Torus";
    case PrimitiveShape::Pyramid:
      return "Pyramid";
    case PrimitiveShape::Wedge:
      return "Wedge";
    case PrimitiveShape::Rock:
      return "Rock";
    case PrimitiveShape::Count:
      break;
  }
  return "?";
}

// Box, pyramid and wedge ignore the detail level, having no segments to reduce. Count yields an
// empty mesh with zero bounds.
MeshData BuildPrimitiveMesh(PrimitiveShape shape, MeshDetail detail) {
  MeshData m;
  // Faces per shape: high, low, lowest.
  const auto pick = [detail](int high, int low, int lowest) {
    return detail == MeshDetail::High ? high : (detail == MeshDetail::Low ? low : lowest);
  };
  switch (shape) {
    case PrimitiveShape::Box:
      m = Box();
      break;
    case PrimitiveShape::Sphere:
      m = Ball(pick(8, 5, 4), pick(5, 3, 2));
      // 64, 20 or 8 faces.
      break;
    case PrimitiveShape::Cylinder:
      m = Cylinder(pick(8, 5, 3));
      break;
    case PrimitiveShape::Cone:
      m = Cone(pick(8, 5, 3));
      break;
    case PrimitiveShape::Capsule:
      m = Capsule(pick(7, 5, 3), pick(2, 1, 1));
      break;
    case PrimitiveShape::Torus:
      m = Torus(pick(14, 8, 6), pick(6, 4, 3));
      break;
    case PrimitiveShape::Pyramid:
      m = Pyramid();
      break;
    case PrimitiveShape::Wedge:
      m = Wedge();
      break;
    case PrimitiveShape::Rock:
      // 80, 20 or 8 faces; the bumps keep the count.
      m = Lumpy(detail == MeshDetail::Lowest ? Ball(4, 2) : Sphere(detail == MeshDetail::Low ? 0 : 1));
      break;
    case PrimitiveShape::Count:
      break;
  }
  m.ComputeBounds();
  return m;
}

}  // namespace engine
