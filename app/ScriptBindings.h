// ScriptBindings: what the scenario runner needs of the subsystems above the core
// (widgets, input, animation, audio, adverts, the lion). The app fills these in; a
// binding left empty makes its command fail with a clear message.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"

namespace app {

struct ScriptBindings {
  using E = engine::Entity;
  std::function<bool(E&, std::string&err)> press, down, up;
  std::function<bool(E&, float value, std::string& err)> slider;
  std::function<bool(E&, const std::string& text, std::string& err)> type;
  std::function<void(const std::string& axis, float value)> axis;
  std::function<void()> clearAxes;
  // Hands an event to the game as the devices would (an `input` line).
  std::function<void(const engine::InputEvent&)> inject;
  std::function<bool(E&, float amount, std::string& err)> damage;
  std::function<bool(const std::string& outcome, std::string& err)> ad;
  std::function<bool(E&, std::string& out)> readText;
  std::function<bool(E&, bool& out)> readInteractable;
  std::function<bool(E&, float& out)> readFill;
  std::function<bool(E&, const std::string& param, double& out, std::string& err)> readAnim;
  std::function<bool(const std::string& name, bool& playing, std::string& err)> readSound;
  std::function<E*()> lion;
  // Moves an entity to a world point (resyncing its physics body, if any).
  std::function<void(E&, const engine::Vec3& position)> place;
  std::function<bool(const std::string& path)> screenshot;

  // The built-in autoplayer, once one registers here: `begin` hands it the lion (false
  // with the reason when it cannot play now), `playing` holds while it still has a level
  // to play, `end` takes the controls back. The script steps the frames meanwhile.
  struct Autoplayer {
    std::function<bool(std::string& err)> begin;
    std::function<bool()> playing;
    std::function<void()> end;
  };
  Autoplayer autoplayer;
};

}  // namespace app
