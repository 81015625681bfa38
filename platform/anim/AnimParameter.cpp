/*
 * Maps a parameter kind to lower-case text for warnings, with "?" for a value outside the enum.
 */
#include "platform/anim/AnimParameter.h"

namespace engine {

const char* AnimParameterKindName(AnimParameterKind kind) {
  switch (kind) {
    case AnimParameterKind::Float:
      return "float";
    case AnimParameterKind::Bool:
      return "bool";
    case AnimParameterKind::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace engine
