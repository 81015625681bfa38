#include "game/frontend/BriefNotice.h"

#include "platform/core/Entity.h"

void BriefNotice::Show() {
  StopAllCoroutines();
  StartCoroutine(ShowCo());
}

engine::TimedSequence BriefNotice::ShowCo() {
  if (engine::Entity* n = Notice.Get()) n->SetActive(true);
  // Real seconds: the menu may sit at a time scale of 0 after a pause.
  co_await engine::WaitForSecondsRealtime(seconds);
  if (engine::Entity* n = Notice.Get()) n->SetActive(false);
}

void BriefNotice::Fields(engine::FieldList& f) {
  f.Add("Notice", Notice);
  f.Add("seconds", seconds);
}
