/*
 * Reacts to entities tagged Player: effects, sound and the UI call come at once, and the coin
 * itself goes half a second later.
 */
#include "game/lion/coin.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SoundCalls.h"
#include "game/hud/GameUIManager.h"
#include "game/state/SceneRefs.h"
#include "platform/core/Runtime.h"

void coin::OnTriggerEnter(engine::Entity& other) {
  if (!other.CompareTag("Player")) return;
  // A shorter list is fine; entries past the second are left alone.
  for (size_t i = 0; i < 2 && i < particles.size(); ++i) {
    refs::Show(particles[i], true);
  }
  sfx::Play("CoinPickUP");
  if (GameUIManager* ui = GameUIManager::Instance.Get()) ui->PicUpCoinsAdded();
  StartCoroutine(destroy());
}

engine::TimedSequence coin::destroy() {
  co_await engine::WaitForSeconds(0.5);
  engine::Destroy(entity());
}
