#include "game/lion/coin.h"

#include "game/audio/AudioManager.h"
#include "game/hud/GameUIManager.h"
#include "platform/core/Runtime.h"

void coin::OnTriggerEnter(engine::Entity& other) {
  if (!other.CompareTag("Player")) return;
  for (size_t i = 0; i < 2 && i < particles.size(); ++i) {
    if (engine::Entity* fx = particles[i].Get()) fx->SetActive(true);
  }
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlaySound("CoinPickUP");
  if (GameUIManager* ui = GameUIManager::Instance.Get()) ui->PicUpCoinsAdded();
  StartCoroutine(destroy());
}

engine::TimedSequence coin::destroy() {
  co_await engine::WaitForSeconds(0.5);
  engine::Destroy(entity());
}
