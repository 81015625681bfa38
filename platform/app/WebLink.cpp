/*
 * Checks a web address, logs it and hands it to xdg-open in a child process, which a detached
 * thread waits for.
 */
#include "platform/app/WebLink.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

extern char** environ;

namespace engine {

namespace {
bool& LaunchEnabled() {
  static bool on = true;
  return on;
}

bool Acceptable(std::string_view url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  for (char c : url) {
    // The cast keeps bytes from 0x80 up, negative where char is signed, from being refused as
    // controls.
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no spaces or controls
  }
  return true;
}
}  // namespace

void WebLink::SetLaunchEnabled(bool on) { LaunchEnabled() = on; }

bool WebLink::Open(std::string_view url) {
  const std::string address(url);
  if (!Acceptable(url)) {
    Log::Warning("web link refused (not an http(s) address): " + address);
    return false;
  }
  Log::Info("open web link: " + address);
  // Reports success without launching, so callers see the same result in scripted runs.
  if (!LaunchEnabled() || Runtime::Get().deterministic()) return true;
  char opener[] = "xdg-open";
  std::string arg = address;
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid = 0;
  // The call returns an error number, zero on success; true from Open thus means the opener
  // started, not that a page appeared.
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("web link: could not start xdg-open");
    return false;
  }
  // Reap it off the main thread so neither a stall nor a zombie is left behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace engine
