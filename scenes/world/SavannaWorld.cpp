/*
 * Builds the whole savanna from a seed as plain data, with no random state: each choice is a hash
 * of the seed and two integers, so equal inputs give equal worlds. GenerateSavanna first fills the
 * height grid, shaping noise with the rim, the cave hill and the pools. Only then can it read
 * ground heights, which it needs to place the cave, the obstacles and finally the open spots,
 * which must avoid all of these.
 */
#include "scenes/world/SavannaWorld.h"

#include <cmath>

namespace scenes {

using engine::Vec3;

namespace {

struct Noise {
  uint64_t seed;
  // Gives a repeatable value from 0 to 1 for a grid point. The casts through uint32_t give
  // negative coordinates a fixed bit pattern, and 24 bits fit a float exactly.
  float Hash(int x, int z) const {
    uint64_t h = seed ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x9E3779B97F4A7C15ull) ^
                 (static_cast<uint64_t>(static_cast<uint32_t>(z)) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
  }
  float Value(float x, float z) const {
    // floor, not a plain cast, keeps cells continuous below zero: x = -0.3 gives x0 = -1 and tx =
    // 0.7, where a cast would give 0 and -0.3.
    const int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    float tx = x - static_cast<float>(x0), tz = z - static_cast<float>(z0);
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    const float a = Hash(x0, z0), b = Hash(x0 + 1, z0), c = Hash(x0, z0 + 1), d = Hash(x0 + 1, z0 + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
  }
  // Adds octaves of halving strength and divides by their total weight (1.875 for four), so the
  // result stays within 0 to 1. Needs at least one octave, or it divides zero by zero.
  float Fractal(float x, float z, int octaves) const {
    float sum = 0, amp = 1, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
      sum += amp * Value(x * f, z * f);
      norm += amp;
      amp *= 0.5f;
      f *= 2.03f;
    }
    return sum / norm;
  }
};

// Eases from 0 at e0 to 1 at e1 and is flat outside them; Smooth(25, 90, 57.5) is 0.5. The two
// edges must differ.
float Smooth(float e0, float e1, float x) {
  const float t = std::fmin(std::fmax((x - e0) / (e1 - e0), 0.0f), 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

Vec3 SavannaWorld::Ground(float x, float z) const { return {x, terrain->HeightAt(x, z), z}; }

SavannaWorld GenerateSavanna(uint64_t seed, float size) {
  SavannaWorld w;
  auto t = std::make_shared<engine::TerrainData>();
  // One more sample than cells: a size of 400 gives 401 samples a side, one metre apart, from -200
  // to 200.
  const int n = static_cast<int>(size) + 1;
  t->samplesX = t->samplesZ = n;
  t->cellSize = 1.0f;
  t->origin = {-size / 2, 0.0f, -size / 2};
  t->heights.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
  t->waterLevel = -0.6f;
  Noise noise{seed};
  const float half = size / 2;

  w.cave = {0.0f, 0.0f, 60.0f};
  w.caveYaw = 180.0f;  // the mouth looks south, towards the plain's centre
  w.pools = {{{-45.0f, t->waterLevel, -20.0f}, 11.0f},
             {{55.0f, t->waterLevel, -55.0f}, 9.0f},
             {{-90.0f, t->waterLevel, 70.0f}, 8.0f}};

  for (int zi = 0; zi < n; ++zi) {
    for (int xi = 0; xi < n; ++xi) {
      const float x = t->origin.x + static_cast<float>(xi);
      const float z = t->origin.z + static_cast<float>(zi);
      // Distance from the centre drives the levelling below: within 25 m heights are cut to 35%,
      // so the plain's ±2.5 m becomes about ±0.9 m, and from 90 m they are kept whole.
      const float r = std::sqrt(x * x + z * z);
      // Gentle rolling plain; hills rise towards the world's rim and keep players in.
      float h = (noise.Fractal(x / 55.0f, z / 55.0f, 4) - 0.5f) * 5.0f;
      // The larger of |x| and |z| makes the rim follow the square edge. At size 400 it starts 124
      // m out and is full at 190 m, adding 14 to 30 m.
      const float rim = Smooth(half * 0.62f, half * 0.95f, std::fmax(std::fabs(x), std::fabs(z)));
      h += rim * (14.0f + noise.Fractal(x / 30.0f + 7, z / 30.0f, 3) * 16.0f);
      // The plain near the centre is kept fairly level for play.
      h *= 0.35f + 0.65f * Smooth(25.0f, 90.0f, r);
      // The cave's hill rises behind its mouth.
      const float dx = x - w.cave.x, dz = z - (w.cave.z + 14.0f);
      // The hill's peak lies 14 m behind the mouth, so the mouth itself is raised by about 8 of
      // the 12 m.
      const float hill = std::exp(-(dx * dx + dz * dz) / (2 * 16.0f * 16.0f));
      h += hill * 12.0f;
      // Watering holes.
      for (const WaterPool& p : w.pools) {
        const float d = std::sqrt((x - p.center.x) * (x - p.center.x) + (z - p.center.z) * (z - p.center.z));
        // The dip is full within half the radius and gone at 1.6 radii: 5.5 m and 17.6 m for the
        // largest pool. Blending towards a fixed -2.2 puts the bed 1.6 m under the water whatever
        // the noise gave, so this step comes last.
        const float dip = 1.0f - Smooth(p.radius * 0.5f, p.radius * 1.6f, d);
        h = h * (1 - dip) + (-2.2f) * dip;
      }
      t->heights[static_cast<size_t>(zi) * static_cast<size_t>(n) + static_cast<size_t>(xi)] = h;
    }
  }
  // HeightAt reads the finished grid, so this has to wait for the loop above and come before the
  // cave obstacle uses it.
  w.cave.y = t->HeightAt(w.cave.x, w.cave.z);

  auto farFromSpecial = [&](float x, float z, float margin) {
    if (std::hypot(x - w.cave.x, z - w.cave.z) < 22.0f + margin) return false;
    for (const WaterPool& p : w.pools) {
      // 1.7 radii clears the dug bank, which ends at 1.6.
      if (std::hypot(x - p.center.x, z - p.center.z) < p.radius * 1.7f + margin) return false;
    }
    return true;
  };

  // The cave itself is an obstacle the navigation mesh walks around.
  t->obstacles.push_back({engine::Obstacle::Shape::Box,
                          {w.cave.x, w.cave.y, w.cave.z + 7.0f},
                          {7.0f, 5.0f, 5.0f},
                          w.caveYaw,
                          "cave"});
  // Trees, bushes and rocks scattered over the plain, sparser near the centre.
  int placed = 0;
  // Each property hashes the try number with its own constant, so a rejected try doesn't shift
  // later ones. The cap of 4000 tries ends the loop even if 320 never fit.
  for (int i = 0; i < 4000 && placed < 320; ++i) {
    const float x = (noise.Hash(i, 11) - 0.5f) * size * 0.86f;
    const float z = (noise.Hash(i, 23) - 0.5f) * size * 0.86f;
    const float r = std::sqrt(x * x + z * z);
    if (r < 18.0f || !farFromSpecial(x, z, 2.0f)) continue;
    const float kindRoll = noise.Hash(i, 37);
    engine::Obstacle o;
    o.center = {x, t->HeightAt(x, z), z};
    o.yawDegrees = noise.Hash(i, 41) * 360.0f;
    if (kindRoll < 0.45f) {
      o.kind = "tree";
      o.shape = engine::Obstacle::Shape::Cylinder;
      o.halfExtents = {0.45f, 3.5f, 0.45f};
    } else if (kindRoll < 0.75f) {
      o.kind = "rock";
      o.shape = engine::Obstacle::Shape::Box;
      const float s = 0.8f + noise.Hash(i, 43) * 1.8f;
      o.halfExtents = {s, s * 0.6f, s * 0.8f};
    } else {
      o.kind = "bush";
      o.shape = engine::Obstacle::Shape::Cylinder;
      o.halfExtents = {0.9f, 0.6f, 0.9f};
    }
    bool clear = true;
    for (const auto& other : t->obstacles) {
      // The cave box is already in the list, so it is kept clear of as well.
      if (std::hypot(other.center.x - x, other.center.z - z) < 4.0f) {
        clear = false;
        break;
      }
    }
    if (!clear) continue;
    t->obstacles.push_back(o);
    ++placed;
  }
  // Open ground for spawns and herds: a coarse grid, skipping obstacles and water.
  for (float z = -half * 0.55f; z <= half * 0.55f; z += 12.0f) {
    // At size 400 this runs from -110 to 106 on each axis, at most 19 by 19 points.
    for (float x = -half * 0.55f; x <= half * 0.55f; x += 12.0f) {
      if (!farFromSpecial(x, z, 4.0f)) continue;
      bool clear = true;
      for (const auto& o : t->obstacles) {
        if (std::hypot(o.center.x - x, o.center.z - z) < 5.0f) {
          clear = false;
          break;
        }
      }
      if (clear) w.openGround.push_back({x, t->HeightAt(x, z), z});
    }
  }
  // The terrain is handed over last because `t` is used up to here; until then w.terrain is null
  // and w.Ground can't be called.
  w.terrain = std::move(t);
  return w;
}

}  // namespace scenes
