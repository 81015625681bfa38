// WebLink: opens a web address in the system's browser or store. The address goes to
// the opener as one argument (never through a shell), and only http(s) addresses are
// opened. In scripted and headless runs nothing is launched; the request is logged.
#pragma once

#include <string_view>

namespace engine {

class WebLink {
 public:
  // False when the address was refused or the opener could not be started.
  static bool Open(std::string_view url);
  // Off in tests and scripts: Open only logs.
  static void SetLaunchEnabled(bool on);
};

}  // namespace engine
