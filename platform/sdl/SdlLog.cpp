/*
 * Installs a callback that receives SDL's log messages and passes them to the engine's log by
 * priority.
 */
#include "platform/sdl/SdlLog.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {

void SdlLogToEngine(void*, int, SDL_LogPriority priority, const char* message) {
  std::string line = std::string("SDL: ") + message;
  // Priorities rise with severity, so critical messages land here too.
  if (priority >= SDL_LOG_PRIORITY_ERROR) {
    Log::Error(line);
  } else if (priority >= SDL_LOG_PRIORITY_WARN) {
    Log::Warning(line);
  } else {
    Log::Debug(line);
  }
}

}  // namespace

void RouteSdlLog() { SDL_LogSetOutputFunction(SdlLogToEngine, nullptr); }

}  // namespace engine
