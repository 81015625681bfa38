/*
 * Registers the player with the runtime on construction and removes it in the destructor body,
 * before the owned player is destroyed. Over replaces the stored outcome on each call.
 */
#include "game/autoplay/AutoplaySession.h"

#include "game/autoplay/AutoPlayer.h"
#include "platform/core/Runtime.h"

namespace autoplay {

AutoplaySession::AutoplaySession() : player_(std::make_unique<AutoPlayer>()) {
  engine::Runtime::Get().AddSystem(player_.get());
}

AutoplaySession::~AutoplaySession() { engine::Runtime::Get().RemoveSystem(player_.get()); }

bool AutoplaySession::Over() {
  outcome_ = ReadOutcome();
  return outcome_.over();
}

}  // namespace autoplay
