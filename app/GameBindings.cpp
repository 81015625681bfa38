/*
 * Fills the slots of ScriptBindings with lambdas that let a script act on the running game. They
 * look up their components when called, so binding can come before the first scene is loaded and
 * still works after a scene change. Commands that can fail for a reason worth telling return false
 * and put it in err; the plain read slots return false alone. The one piece of state kept between
 * calls is the autoplay session, which the three autoplayer lambdas share.
 */
#include "app/GameBindings.h"

#include <cstdio>
#include <memory>

#include "game/animals/Brask_Health.h"
#include "game/audio/AudioManager.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/lion/BlendTreeController.h"
#include "platform/ads/TestAdNetworks.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {

using engine::Entity;

namespace {

// Finds a button that a player could press right now. The tests run from a missing component to a
// button that is merely not interactable, so err names the most basic obstacle. On success err is
// left as it was.
engine::Button* ButtonOn(Entity& e, std::string& err) {
  auto* b = e.GetComponent<engine::Button>();
  if (!b) {
    err = "no button on " + e.Path();
  } else if (!e.activeInHierarchy()) {
    err = e.Path() + " is inactive";
  } else if (!b->isActiveAndEnabled()) {
    err = "the button on " + e.Path() + " is disabled";
  } else if (!b->interactable()) {
    err = e.Path() + " is not interactable";
  } else {
    return b;
  }
  return nullptr;
}

}  // namespace

void BindGame(ScriptBindings& b) {
  // Null while no lion is in play, so callers have to test the result.
  b.lion = []() -> Entity* {
    BlendTreeController* c = BlendTreeController::Instance.Get();
    return c ? &c->entity() : nullptr;
  };
  b.press = [](Entity& e, std::string& err) {
    engine::Button* btn = ButtonOn(e, err);
    if (!btn) return false;
    // Pressed and released over the button, as a finger would: down, up, then the
    // click (which Click skips when the press callbacks switched the button off).
    if (!btn->Click()) return err = "could not press " + e.Path(), false;
    return true;
  };
  // Presses without releasing, so a script can let frames pass while the button is held and then
  // send the matching up.
  b.down = [](Entity& e, std::string& err) {
    engine::Button* btn = ButtonOn(e, err);
    if (!btn) return false;
    if (!btn->Press()) return err = "could not press " + e.Path(), false;
    return true;
  };
  // Skips ButtonOn on purpose of release: a button hidden or disabled while held can still be let
  // go. One that is not held is an error, which catches an up without its down.
  b.up = [](Entity& e, std::string& err) {
    auto* btn = e.GetComponent<engine::Button>();
    if (!btn) return err = "no button on " + e.Path(), false;
    if (!btn->pressed()) return err = e.Path() + " is not held", false;
    // The finger lifts over the button: a release, and the click that comes with it.
    btn->OnPointerUp(engine::PointerEventData{}, true);
    return true;
  };
  b.slider = [](Entity& e, float value, std::string& err) {
    auto* s = e.GetComponent<engine::Slider>();
    if (!s) return err = "no slider on " + e.Path(), false;
    if (!e.activeInHierarchy()) return err = e.Path() + " is inactive", false;
    s->SetValue(value);
    return true;
  };
  b.type = [](Entity& e, const std::string& text, std::string& err) {
    auto* f = e.GetComponent<engine::InputField>();
    if (!f) return err = "no text input on " + e.Path(), false;
    if (!e.activeInHierarchy()) return err = e.Path() + " is inactive", false;
    // What a keyboard could not type never gets in: the same filter as typed text.
    f->SetText(engine::InputField::Typable(text));
    return true;
  };
  // The order decides which text wins: the entity's own Text, then an input field's contents, then
  // a Text among the children. Asking the field before the children keeps a child label from
  // standing in for what was typed.
  b.readText = [](Entity& e, std::string& out) {
    if (auto* t = e.GetComponent<engine::Text>()) {
      out = t->text();
      return true;
    }
    if (auto* f = e.GetComponent<engine::InputField>()) {
      out = f->text();
      return true;
    }
    if (auto* t = e.GetComponentInChildren<engine::Text>(true)) {
      out = t->text();
      return true;
    }
    return false;
  };
  // False means there is no button, which is different from a button that is not interactable; out
  // is written only when one is found.
  b.readInteractable = [](Entity& e, bool& out) {
    auto* btn = e.GetComponent<engine::Button>();
    if (!btn) return false;
    out = btn->interactable();
    return true;
  };
  b.readFill = [](Entity& e, float& out) {
    auto* img = e.GetComponent<engine::Image>();
    if (!img) return false;
    out = img->fillAmount();
    return true;
  };
  // The lion's controller names its body state machine, and that one is preferred over whatever a
  // search of the entity would find first. Other entities, or a lion whose reference is unset,
  // fall back to the entity and then its children.
  b.readAnim = [](Entity& e, const std::string& param, double& out, std::string& err) {
    engine::AnimationStateMachine* m = nullptr;
    if (BlendTreeController* lion = BlendTreeController::Instance.Get(); lion && &lion->entity() == &e) {
      m = lion->bodyStateMachine.Get();
    }
    if (!m) m = e.GetComponent<engine::AnimationStateMachine>();
    if (!m) m = e.GetComponentInChildren<engine::AnimationStateMachine>(true);
    if (!m) return err = "no state machine on " + e.Path(), false;
    if (!m->ReadParameter(param, out)) return err = "no parameter " + param + " on " + e.Path(), false;
    return true;
  };
  // A missing registry is an error rather than "not playing", so a script expecting silence cannot
  // pass just because there is nothing to ask.
  b.readSound = [](const std::string& name, bool& playing, std::string& err) {
    if (!AudioManager::instance) return err = "no sound registry", false;
    playing = AudioManager::IsSoundPlaying(name);
    return true;
  };
  // Sets the outcome for a later advert. Words other than "complete" and "skip" mean failure here,
  // with no error for a misspelling.
  b.ad = [](const std::string& outcome, std::string&) {
    using engine::AdOutcome;
    engine::TestAdNetworks::SetNextOutcome(outcome == "complete" ? AdOutcome::Complete
                                           : outcome == "skip"   ? AdOutcome::Skip
                                                                 : AdOutcome::Fail);
    return true;
  };
  // Looks on the entity first and then below it, so a script can name an animal's root even when
  // its health sits on a child.
  b.damage = [](Entity& e, float amount, std::string& err) {
    Brask_Health* h = e.GetComponent<Brask_Health>();
    if (!h) h = e.GetComponentInChildren<Brask_Health>(true);
    if (!h) return err = "no health on " + e.Path(), false;
    h->ApplyDamage(amount);
    return true;
  };
  // The script hands the lion to the autoplayer: its own held axes let go, the bot
  // plays until the level ends (or the script's seconds run out) and reports the end.
  auto session = std::make_shared<std::unique_ptr<autoplay::AutoplaySession>>();
  // The shared pointer outlives BindGame and gives the three lambdas one common slot; the unique
  // pointer inside it is empty when no session exists. Beginning again replaces the previous
  // session.
  b.autoplayer.begin = [session](std::string& err) {
    if (!BlendTreeController::Instance.Get()) return err = "no lion in play for the autoplayer", false;
    engine::Input::ClearOverrides();
    *session = std::make_unique<autoplay::AutoplaySession>();
    return true;
  };
  // False both before a session begins and once its level is over, so a waiting loop ends in
  // either case.
  b.autoplayer.playing = [session] { return *session && !(*session)->Over(); };
  // A session cut short prints no outcome, but it is dropped all the same, and calling this with
  // no session does nothing.
  b.autoplayer.end = [session] {
    if (*session && (*session)->Over()) {
      std::printf("%s\n", (*session)->outcome().Line().c_str());
      std::fflush(stdout);
    }
    session->reset();
  };
  b.place = [](Entity& e, const engine::Vec3& p) {
    e.transform().SetPosition(p);
    // Without this, the speed from before the move would carry the body away from its new place.
    if (auto* body = e.GetComponent<engine::PhysicsBody>()) body->SetVelocity({0, 0, 0});
  };
}

}  // namespace app
