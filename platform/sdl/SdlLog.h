// SdlLog: sends SDL's own messages into engine::Log (errors and warnings as such, the
// rest as debug lines: the log file keeps them, the terminal does not show them).
// Called by whatever starts a part of SDL, before it does.
#pragma once

namespace engine {

void RouteSdlLog();

}  // namespace engine
