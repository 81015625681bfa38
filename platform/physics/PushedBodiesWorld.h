// PushedBodiesWorld: the library's dynamics world, whose contact solve is handed only
// the bodies contacts can push. The library's own unsplit solve makes a solver body for
// every object in the world and writes each back, although only dynamic ones can change:
// a kinematic or static object stays as it was, and the solver still makes one for any
// of them a contact needs. With a thousand kinematic animals that was most of the solve.
// The contacts, their order and so the results are the same.
#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <vector>

namespace engine {

class PushedBodiesWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

  // Bodies added as dynamic (a body changing kind is taken out and added again).
  int pushedBodyCount() const { return static_cast<int>(pushed_.size()); }

 protected:
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  void Track(btRigidBody* body);

  std::vector<btCollisionObject*> pushed_;
  std::vector<btCollisionObject*> solving_;  // this step's, reserved with pushed_
};

}  // namespace engine
