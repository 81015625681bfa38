/*
 * Turns one Recast message into a single engine log line, prefixed with its context and, once a
 * non-negative tile x is set, the tile pair.
 */
#include "platform/nav/RecastLogContext.h"

#include <string_view>

#include "platform/core/Log.h"

namespace engine {

void RecastLogContext::doLog(const rcLogCategory category, const char* msg, const int len) {
  std::string line = "Recast [" + context_;
  if (tileX_ >= 0) line += " tile " + std::to_string(tileX_) + "," + std::to_string(tileZ_);
  line += "]: ";
  // Only len characters are copied; zero or negative adds nothing after the prefix.
  line.append(msg, len > 0 ? static_cast<size_t>(len) : 0);
  switch (category) {
    case RC_LOG_ERROR:
      Log::Error(line);
      break;
    case RC_LOG_WARNING:
      Log::Warning(line);
      break;
    default:
      Log::Debug(line);
      break;
  }
}

}  // namespace engine
