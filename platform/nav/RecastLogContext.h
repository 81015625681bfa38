// RecastLogContext: Recast's build context with its messages sent to engine::Log,
// prefixed with what is being built and which tile, so a bad input can be traced.
// Internal to the navigation module (it needs Recast.h).
#pragma once

#include <Recast.h>

#include <string>

namespace engine {

class RecastLogContext : public rcContext {
 public:
  explicit RecastLogContext(std::string context) : rcContext(true), context_(std::move(context)) {
    enableTimer(false);
  }
  void SetTile(int x, int z) {
    tileX_ = x;
    tileZ_ = z;
  }
  const std::string& context() const { return context_; }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override;

 private:
  std::string context_;
  int tileX_ = -1;
  int tileZ_ = -1;
};

}  // namespace engine
