/*
 * Defines the three static hooks, which start empty, and Clear, which empties them again.
 */
#include "game/ads/RewardHooks.h"

std::function<void()> RewardHooks::FreeVRewardCo;
std::function<void()> RewardHooks::Reward2x;
std::function<void(std::string_view)> RewardHooks::PlaySound;

void RewardHooks::Clear() {
  FreeVRewardCo = nullptr;
  Reward2x = nullptr;
  PlaySound = nullptr;
}
