/*
 * Takes Bullet's callbacks: lines go to the sink while one is set and are dropped otherwise, and
 * warnings go to our log without their trailing line breaks.
 */
#include "platform/physics/BulletLogBridge.h"

#include <string_view>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsDebugDraw.h"

namespace engine {

void BulletLogBridge::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
  if (sink_) sink_->Line(bt::ToGlm(from), bt::ToGlm(to), bt::ToGlm(color));
}

void BulletLogBridge::reportErrorWarning(const char* warning) {
  // A string_view must not be built from a null pointer.
  std::string_view text = warning ? warning : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  Log::Warning("physics (Bullet, " + context_ + "): " + std::string(text));
}

}  // namespace engine
