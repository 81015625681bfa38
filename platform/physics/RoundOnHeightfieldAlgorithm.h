// RoundOnHeightfieldAlgorithm: contacts between a sphere or an upright capsule (a
// creature) and heightfield ground, from the closest features of the capsule's core
// segment and each ground triangle under it. The library's general path runs a GJK
// search per triangle, which is most of a step's time in a level full of animals;
// this costs a few dot products per triangle. The ground is one-sided: whatever
// sinks below a triangle is pushed back up along its normal.
#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

class btPersistentManifold;

namespace engine {

class RoundOnHeightfieldAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  RoundOnHeightfieldAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                              const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                              bool roundIsSecond);
  ~RoundOnHeightfieldAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }
  void getAllContactManifolds(btManifoldArray& out) override;

  struct CreateFunc : public btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

  // Registers the algorithm for spheres and capsules against heightfields, both ways
  // round. The create functions must outlive the dispatcher's use of them.
  static void Register(btCollisionDispatcher& dispatcher, CreateFunc& roundFirst, CreateFunc& roundSecond);

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool roundIsSecond_;
};

}  // namespace engine
