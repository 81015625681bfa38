// RewardHooks: how RewardedVideo reaches the menu and the level interface without
// depending on their headers. Each is set by the class it calls (MainMenu,
// GameUIManager) when it registers; an unset hook does nothing, like a call on an
// empty singleton slot. Sounds go to AudioManager::instance unless PlaySound is set
// (tests listen there).
#pragma once

#include <functional>
#include <string_view>

struct RewardHooks {
  // Starts MainMenu::instance's coin bonus sequence FreeVRewardCo on the menu.
  static std::function<void()> FreeVRewardCo;
  // Calls GameUIManager::Instance->Reward2x().
  static std::function<void()> Reward2x;
  // When set, takes the place of AudioManager::instance->PlaySound(name).
  static std::function<void(std::string_view name)> PlaySound;

  static void Clear();
};
