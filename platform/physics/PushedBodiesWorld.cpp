/*
 * Keeps its own list of dynamic bodies and gives the contact solver that list as one group. Adding
 * and removing go through the base world and also update the list, which holds plain pointers, so
 * a body must be removed before it is destroyed. Without joints or split islands, a solve filters
 * the list into a scratch vector and passes it with all the dispatcher's manifolds.
 */
#include "platform/physics/PushedBodiesWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/ConstraintSolver/btConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine {

void PushedBodiesWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  Track(body);
}

void PushedBodiesWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  Track(body);
}

void PushedBodiesWorld::Track(btRigidBody* body) {
  if (body->isStaticOrKinematicObject()) return;
  if (std::find(pushed_.begin(), pushed_.end(), body) != pushed_.end()) return;
  pushed_.push_back(body);
  // The scratch list never outgrows the tracked one, so matching capacity here spares the solve
  // any allocation.
  solving_.reserve(pushed_.capacity());
}

void PushedBodiesWorld::removeRigidBody(btRigidBody* body) {
  // A body that was never tracked changes nothing here; the others keep their order.
  pushed_.erase(std::remove(pushed_.begin(), pushed_.end(), body), pushed_.end());
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void PushedBodiesWorld::solveConstraints(btContactSolverInfo& info) {
  // Joints are solved in island order by the library; none are used here, so a world
  // with any keeps the library's way.
  if (getNumConstraints() > 0 || m_islandManager->getSplitIslands()) {
    btDiscreteDynamicsWorld::solveConstraints(info);
    return;
  }
  btDispatcher* dispatcher = getDispatcher();
  const int manifolds = dispatcher->getNumManifolds();
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), manifolds);
  // Wakes and settles islands as the library's step does.
  m_islandManager->buildIslands(dispatcher, this);
  solving_.clear();
  for (btCollisionObject* o : pushed_) {
    // The flags are read again because a body may have turned static or kinematic since it was
    // tracked.
    if (!o->isStaticOrKinematicObject()) solving_.push_back(o);
  }
  m_constraintSolver->solveGroup(solving_.data(), static_cast<int>(solving_.size()),
                                 manifolds > 0 ? dispatcher->getInternalManifoldPointer() : nullptr,
                                 manifolds, nullptr, 0, info, getDebugDrawer(), dispatcher);
  m_constraintSolver->allSolved(info, getDebugDrawer());
}

}  // namespace engine
