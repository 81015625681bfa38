#include "platform/physics/RoundOnHeightfieldAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/GroundShape.h"

namespace engine {

namespace {

// Closest points between segments p1q1 and p2q2 (Ericson, Real-Time Collision
// Detection, 5.1.9).
void ClosestOnSegments(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2,
                       btVector3& c1, btVector3& c2) {
  constexpr btScalar kEps = 1e-9f;
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= kEps && e <= kEps) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kEps) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kEps) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > kEps ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

bool InsideTriangle(const btVector3& p, const btVector3* t, const btVector3& n) {
  for (int i = 0; i < 3; ++i) {
    const btVector3& a = t[i];
    const btVector3& b = t[(i + 1) % 3];
    if ((b - a).cross(p - a).dot(n) < -1e-6f) return false;
  }
  return true;
}

// Finds, per triangle, the closest pair of features and reports one contact.
class TriangleContacts : public btTriangleCallback {
 public:
  TriangleContacts(const btVector3& a, const btVector3& b, btScalar radius, btScalar reach)
      : a_(a), b_(b), radius_(radius), reach_(reach) {
    lo2_ = a;
    hi2_ = a;
    lo2_.setMin(b);
    hi2_.setMax(b);
  }

  void processTriangle(btVector3* t, int /*partId*/, int /*triangleIndex*/) override {
    Test(t, [t](const btVector3& q, const btVector3& n) { return InsideTriangle(q, t, n); });
  }

  // One triangle of a grid cell: a point of its plane is inside when its footprint
  // is (the triangle is a graph over the ground plane).
  void TestCell(const btVector3* t, const btVector3& cellMin, const btVector3& cell, bool upperLeft) {
    // A cell whose footprint is out of reach of the segment's footprint cannot touch.
    if (cellMin.x() > hi2_.x() + reach_ || cellMin.x() + cell.x() < lo2_.x() - reach_ ||
        cellMin.z() > hi2_.z() + reach_ || cellMin.z() + cell.z() < lo2_.z() - reach_) {
      return;
    }
    Test(t, [&](const btVector3& q, const btVector3&) {
      const btScalar u = (q.x() - cellMin.x()) / cell.x(), v = (q.z() - cellMin.z()) / cell.z();
      constexpr btScalar kSlack = 1e-6f;
      if (u < -kSlack || v < -kSlack || u > 1 + kSlack || v > 1 + kSlack) return false;
      return upperLeft ? v >= u - kSlack : u >= v - kSlack;
    });
  }

  template <class Inside>
  void Test(const btVector3* t, Inside inside) {
    btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
    const btScalar len = n.length();
    if (len < 1e-9f) return;
    n /= len;
    if (n.y() < 0) n = -n;  // ground faces up

    const btScalar sa = n.dot(a_ - t[0]), sb = n.dot(b_ - t[0]);
    if (sa >= reach_ && sb >= reach_) return;  // the whole segment is too far above

    // The lower end of the core segment.
    const btVector3& low = sa <= sb ? a_ : b_;
    const btScalar sLow = sa <= sb ? sa : sb;
    const btVector3 q = low - n * sLow;
    if (inside(q, n)) {
      // Over the face: nothing of the triangle is closer (or, sunk in, the face is
      // the way out). A segment lying along the face rests on both ends.
      Report(sLow, q, n);
      const btVector3& high = sa <= sb ? b_ : a_;
      const btScalar sHigh = sa <= sb ? sb : sa;
      const btVector3 qh = high - n * sHigh;
      if (sHigh < reach_ && inside(qh, n)) Report(sHigh, qh, n);
      return;
    }
    // Otherwise the segment against the nearest edge; distances squared until the
    // winner is known.
    btScalar bestSq = BT_LARGE_FLOAT;
    btVector3 onSeg(0, 0, 0), onTri(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
      const btVector3& p = t[i];
      const btVector3& q = t[(i + 1) % 3];
      // Edges whose bounds are out of reach of the segment's cannot be nearest in reach.
      if (std::min(p.x(), q.x()) > hi2_.x() + reach_ || std::max(p.x(), q.x()) < lo2_.x() - reach_ ||
          std::min(p.z(), q.z()) > hi2_.z() + reach_ || std::max(p.z(), q.z()) < lo2_.z() - reach_ ||
          std::min(p.y(), q.y()) > hi2_.y() + reach_ || std::max(p.y(), q.y()) < lo2_.y() - reach_) {
        continue;
      }
      btVector3 cs, ce;
      ClosestOnSegments(a_, b_, p, q, cs, ce);
      const btScalar dSq = (cs - ce).length2();
      if (dSq < bestSq) {
        bestSq = dSq;
        onSeg = cs;
        onTri = ce;
      }
    }
    const bool edgeInReach = bestSq < reach_ * reach_;
    btScalar distance = reach_;
    btVector3 normal = n;
    if (edgeInReach) {
      const btVector3 gap = onSeg - onTri;
      const btScalar d = btSqrt(bestSq);
      distance = d;
      if (d < 1e-6f || gap.dot(n) < 0) {
        distance = gap.dot(n);  // under the face at the edge: out along the face normal
      } else {
        normal = gap / d;
      }
    }
    // A tilted segment may have its upper end over the face, nearer than any edge.
    const btVector3& high = sa <= sb ? b_ : a_;
    const btScalar sHigh = sa <= sb ? sb : sa;
    if (sHigh < distance) {
      const btVector3 qh = high - n * sHigh;
      if (inside(qh, n)) {
        Report(sHigh, qh, n);
        return;
      }
    }
    if (edgeInReach) Report(distance, onTri, normal);
  }

  // A contact at `distance` from the core (negative: the core is under the ground).
  // Neighbouring triangles of gentle ground give nearly the same contact over and over;
  // of contacts close together and facing the same way only the deepest is kept, so
  // the solver sees one point under a standing creature and two under a lying one.
  void Report(btScalar distance, const btVector3& onTri, const btVector3& normal) {
    if (distance >= reach_) return;
    for (int i = 0; i < count_; ++i) {
      if (found_[i].normal.dot(normal) > kSameDirection &&
          (found_[i].onTri - onTri).length2() < radius_ * radius_) {
        if (distance < found_[i].distance) found_[i] = {distance, onTri, normal};
        return;
      }
    }
    if (count_ < kMaxContacts) {
      found_[count_++] = {distance, onTri, normal};
      return;
    }
    int shallowest = 0;
    for (int i = 1; i < count_; ++i) {
      if (found_[i].distance > found_[shallowest].distance) shallowest = i;
    }
    if (distance < found_[shallowest].distance) found_[shallowest] = {distance, onTri, normal};
  }

  // Hands the kept contacts to the library, in world space.
  void Emit(const btTransform& field, btManifoldResult& result, bool roundIsSecond) const {
    for (int i = 0; i < count_; ++i) {
      const Found& f = found_[i];
      const btScalar depth = f.distance - radius_;
      const btVector3 normalWorld = field.getBasis() * f.normal;
      const btVector3 onTriWorld = field * f.onTri;
      if (roundIsSecond) {
        result.addContactPoint(-normalWorld, onTriWorld + normalWorld * depth, depth);
      } else {
        result.addContactPoint(normalWorld, onTriWorld, depth);
      }
    }
  }

 private:
  static constexpr int kMaxContacts = 4;
  static constexpr btScalar kSameDirection = 0.985f;  // about 10 degrees
  struct Found {
    btScalar distance;
    btVector3 onTri, normal;
  };
  btVector3 a_, b_, lo2_, hi2_;
  btScalar radius_, reach_;
  Found found_[kMaxContacts];
  int count_ = 0;
};

}  // namespace

RoundOnHeightfieldAlgorithm::RoundOnHeightfieldAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                         const btCollisionObjectWrapper* body0,
                                                         const btCollisionObjectWrapper* body1,
                                                         bool roundIsSecond)
    : btActivatingCollisionAlgorithm(ci, body0, body1), roundIsSecond_(roundIsSecond) {}

RoundOnHeightfieldAlgorithm::~RoundOnHeightfieldAlgorithm() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void RoundOnHeightfieldAlgorithm::getAllContactManifolds(btManifoldArray& out) {
  if (manifold_) out.push_back(manifold_);
}

void RoundOnHeightfieldAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1,
                                                   const btDispatcherInfo&, btManifoldResult* result) {
  if (!manifold_)
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
  result->setPersistentManifold(manifold_);

  const btCollisionObjectWrapper* round = roundIsSecond_ ? body1 : body0;
  const btCollisionObjectWrapper* ground = roundIsSecond_ ? body0 : body1;
  const auto* field = static_cast<const btHeightfieldTerrainShape*>(ground->getCollisionShape());
  const btCollisionShape* shape = round->getCollisionShape();

  btScalar radius = 0, halfCore = 0;
  if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    radius = capsule->getRadius();
    halfCore = capsule->getHalfHeight();
  } else {
    radius = static_cast<const btSphereShape*>(shape)->getRadius();
  }
  // The core segment in the ground's own space, where its triangles are.
  const btTransform toGround = ground->getWorldTransform().inverse() * round->getWorldTransform();
  const btVector3 axis = toGround.getBasis().getColumn(1) * halfCore;
  const btVector3 a = toGround.getOrigin() - axis, b = toGround.getOrigin() + axis;
  const btScalar reach = radius + manifold_->getContactBreakingThreshold();
  const btVector3 pad(reach, reach, reach);
  btVector3 lo = a, hi = a;
  lo.setMin(b);
  hi.setMax(b);

  TriangleContacts contacts(a, b, radius, reach);
  if (const auto* exact = dynamic_cast<const GroundShape*>(field)) {
    exact->ForEachTriangle(lo - pad, hi + pad,
                           [&](const btVector3* t, const btVector3& cellMin, const btVector3& cell,
                               bool upperLeft) { contacts.TestCell(t, cellMin, cell, upperLeft); });
  } else {
    field->processAllTriangles(&contacts, lo - pad, hi + pad);
  }
  contacts.Emit(ground->getWorldTransform(), *result, roundIsSecond_);
  result->refreshContactPoints();
}

btCollisionAlgorithm* RoundOnHeightfieldAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RoundOnHeightfieldAlgorithm));
  return new (mem) RoundOnHeightfieldAlgorithm(ci, body0, body1, m_swapped);
}

void RoundOnHeightfieldAlgorithm::Register(btCollisionDispatcher& dispatcher, CreateFunc& roundFirst,
                                           CreateFunc& roundSecond) {
  roundFirst.m_swapped = false;
  roundSecond.m_swapped = true;
  for (int round : {CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}) {
    dispatcher.registerCollisionCreateFunc(round, TERRAIN_SHAPE_PROXYTYPE, &roundFirst);
    dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, round, &roundSecond);
  }
}

}  // namespace engine
