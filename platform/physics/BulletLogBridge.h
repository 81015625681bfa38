// BulletLogBridge: the library's debug-draw hook. It carries the library's warnings
// into our log with the scene as context, and forwards shape outlines to a
// PhysicsDebugDraw while the overlay asks for them.
#pragma once

#include <LinearMath/btIDebugDraw.h>

#include <string>

namespace engine {

class PhysicsDebugDraw;

class BulletLogBridge : public btIDebugDraw {
 public:
  explicit BulletLogBridge(std::string context) : context_(std::move(context)) {}

  void SetSink(PhysicsDebugDraw* sink) { sink_ = sink; }

  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
  void reportErrorWarning(const char* warning) override;
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  std::string context_;
  PhysicsDebugDraw* sink_ = nullptr;
  int mode_ = DBG_NoDebug;
};

}  // namespace engine
