/*
 * Answers a screenshot request with a logged warning and false, writing no file.
 */
#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"

namespace engine {

bool NullRenderer::Screenshot(const std::string& path) {
  Log::Warningf("Screenshot: nothing is drawn without rendering; %s not written", path.c_str());
  return false;
}

}  // namespace engine
