// World placement read through the cache must always equal a fresh composition of the
// local values up the parent chain, whatever was changed and whoever read it before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"

using engine::Entity;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;

namespace {

// The defaults are the identity placement, with the quaternion's real part first, so composing can
// start from them at the root.
struct World {
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
  Mat4 matrix{1.0f};
};

// Composes from the local values alone, without touching any cached value.
World Compose(const engine::Transform& t) {
  World w;
  std::vector<const engine::Transform*> chain;
  // Collected from the transform up to its root, then walked backwards, because each level needs
  // its parent's finished result.
  for (const engine::Transform* p = &t; p; p = p->parent()) chain.push_back(p);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const engine::Transform& n = **it;
    // Position comes first because the local position is measured in the parent's frame, so it
    // needs rotation and scale before this level is added. With the root at (3, 1, -2), yawed 90
    // degrees and scaled (2, 1, 0.5), a local (0, 2, 1) scales to (0, 2, 0.5), turns to (0.5, 2,
    // 0) and lands at (3.5, 3, -2).
    w.position = w.position + w.rotation * (w.scale * n.localPosition());
    w.rotation = w.rotation * n.localRotation();
    w.scale = w.scale * n.localScale();
    // Multiplied separately rather than built from the values above: a turned child under a
    // non-uniform scale gets a skew that a rotation and a scale vector cannot express.
    w.matrix = w.matrix * glm::translate(Mat4(1.0f), n.localPosition()) * glm::mat4_cast(n.localRotation()) *
               glm::scale(Mat4(1.0f), n.localScale());
  }
  return w;
}

void ExpectNear(const Vec3& a, const Vec3& b, const std::string& what) {
  // Bounds the distance between the two points, not each component by itself.
  EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what;
}

// One named change to the four-entity scene. The name goes into the failure message, as all steps
// share the same checks.
struct Step {
  const char* name;
  std::function<void(Entity& root, Entity& mid, Entity& leaf, Entity& other)> change;
};

}  // namespace

TEST_F(CoreFixture, CachedWorldPlacementFollowsEveryKindOfChange) {
  Entity *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
  Load([&](engine::Scene& s) {
    root = &s.CreateEntity("root");
    mid = &s.CreateEntity("mid", root);
    leaf = &s.CreateEntity("leaf", mid);
    other = &s.CreateEntity("other");
  });
  // The steps build on each other and are not reset, so their order matters: "other turns with mid
  // below" needs the reparenting before it, and later steps run under the rotations and scales
  // already set.
  const std::vector<Step> steps = {
      {"root moves",
       [](Entity& r, Entity&, Entity&, Entity&) {
         r.transform().SetPosition({3, 1, -2});
       }},
      {"root turns",
       [](Entity& r, Entity&, Entity&, Entity&) {
         r.transform().SetEulerAngles({0, 90, 0});
       }},
      {"root scales",
       [](Entity& r, Entity&, Entity&, Entity&) {
         r.transform().SetLocalScale({2, 1, 0.5f});
       }},
      {"mid local move",
       [](Entity&, Entity& m, Entity&, Entity&) {
         m.transform().SetLocalPosition({0, 2, 1});
       }},
      {"mid local turn",
       [](Entity&, Entity& m, Entity&, Entity&) {
         m.transform().SetLocalEulerAngles({30, 0, 10});
       }},
      {"mid rotates",
       [](Entity&, Entity& m, Entity&, Entity&) {
         // Touches mid alone, but leaf's cached world values depend on it and must be refreshed
         // too.
         m.transform().Rotate({0, 45, 0});
       }},
      {"leaf translates",
       [](Entity&, Entity&, Entity& l, Entity&) {
         l.transform().Translate({0, 0, 1});
       }},
      {"leaf world set",
       [](Entity&, Entity&, Entity& l, Entity&) {
         // A world position set below a turned and unevenly scaled chain has to be converted into
         // a local one, which Compose then reads back.
         l.transform().SetPosition({5, 5, 5});
       }},
      {"root orbits",
       [](Entity& r, Entity&, Entity&, Entity&) {
         r.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 30);
       }},
      {"mid looks at",
       [](Entity&, Entity& m, Entity&, Entity&) {
         m.transform().LookAt({10, 0, 10});
       }},
      {"other moves",
       [](Entity&, Entity&, Entity&, Entity& o) {
         o.transform().SetPosition({-4, 0, 7});
       }},
      {"mid moves under other keeping world",
       [](Entity&, Entity& m, Entity&, Entity& o) { m.SetParent(&o, true); }},
      {"other turns with mid below",
       [](Entity&, Entity&, Entity&, Entity& o) { o.transform().RotateY(-60); }},
      {"mid moves back without keeping world",
       [](Entity& r, Entity& m, Entity&, Entity&) { m.SetParent(&r, false); }},
      {"leaf to the root level", [](Entity&, Entity&, Entity& l, Entity&) { l.SetParent(nullptr, true); }},
      {"leaf detached without keeping world",
       [](Entity&, Entity&, Entity& l, Entity&) { l.SetParent(nullptr, false); }},
      {"leaf under other", [](Entity&, Entity&, Entity& l, Entity& o) { l.SetParent(&o, false); }},
  };
  for (const Step& step : steps) {
    // Read everything first, so each change lands on warm caches.
    for (Entity* e : {root, mid, leaf, other}) {
      (void)e->transform().position();
      (void)e->transform().localToWorld();
    }
    // All four entities are checked after each change, so a stale child shows up as well as an
    // unrelated entity that was wrongly altered.
    step.change(*root, *mid, *leaf, *other);
    for (Entity* e : {root, mid, leaf, other}) {
      const std::string what = std::string(step.name) + ": " + e->name();
      // Composed before the cached getters are called, so the expected value owes nothing to them.
      const World want = Compose(e->transform());
      ExpectNear(e->transform().position(), want.position, what + " position");
      ExpectNear(e->transform().forward(), want.rotation * engine::math::Forward(), what + " forward");
      ExpectNear(e->transform().lossyScale(), want.scale, what + " scale");
      const Mat4 m = e->transform().localToWorld();
      // Compares the upper three rows of the four columns; the bottom row is not looked at.
      for (int c = 0; c < 4; ++c) ExpectNear(Vec3(m[c]), Vec3(want.matrix[c]), what + " matrix");
    }
  }
}
