// Trigger enter/exit semantics, as a table of scripts played against a "Water" volume
// by movers of every kind the game uses (the lion's trigger box, animal capsules on
// kinematic and on pushed bodies, a trigger box on a child of the body).
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsFixture.h"

using engine::Entity;
using engine::Vec3;

namespace {

enum class Mover {
  TriggerBoxOnKinematicBody,
  CapsuleOnKinematicBody,
  CapsuleOnPushedBody,
  TriggerBoxOnChild
};

enum class Act {
  In,         // mover to the volume's centre
  Out,        // mover far away
  Nudge,      // mover a little further inside
  Step,       // one fixed step
  VolumeOff,  // the volume's collider switched off
  VolumeOn,
  MoverOff,  // the mover's collider switched off
  MoverOn,
  MoverHide,  // the mover's entity deactivated
  MoverShow,
  DestroyNow,    // mover destroyed at once
  DestroyLater,  // mover destroyed at the end of the frame
  Mover2Inside,  // a second mover made inside the volume
};

struct Script {
  const char* name;
  std::vector<Act> acts;
  // "E"/"X": enter/exit on both sides; "E2": enter of the second mover; "Ev": enter on
  // the volume only.
  std::vector<std::string> expect;
  bool volumeSwitchesOffOnEnter = false;
};

// Switches its own collider off inside its enter callback.
struct SwitchOffOnEnter : engine::Component {
  void OnTriggerEnter(Entity&) override { GetComponent<engine::TriggerVolume>()->SetEnabled(false); }
};

const Script kScripts[] = {
    {"EnterOnce", {Act::In, Act::Step, Act::Step, Act::Step}, {"E"}},
    {"StayingInsideWhileMovingIsOneEnter",
     {Act::In, Act::Step, Act::Nudge, Act::Step, Act::Nudge, Act::Step},
     {"E"}},
    {"ExitOnce", {Act::In, Act::Step, Act::Out, Act::Step, Act::Step, Act::Step}, {"E", "X"}},
    {"ReEnterIsASecondEnter", {Act::In, Act::Step, Act::Out, Act::Step, Act::In, Act::Step}, {"E", "X", "E"}},
    {"SwitchedOffVolumeIsSilent",
     {Act::In, Act::Step, Act::VolumeOff, Act::Step, Act::Out, Act::Step},
     {"E"}},
    {"SwitchedOffMoverIsSilent", {Act::In, Act::Step, Act::MoverOff, Act::Step, Act::Out, Act::Step}, {"E"}},
    {"VolumeSwitchedOnAroundMoverReportsEnter",
     {Act::In, Act::Step, Act::VolumeOff, Act::Step, Act::VolumeOn, Act::Step, Act::Step},
     {"E", "E"}},
    {"MoverSwitchedOnInsideReportsEnter",
     {Act::In, Act::Step, Act::MoverOff, Act::Step, Act::MoverOn, Act::Step, Act::Step},
     {"E", "E"}},
    {"OffAndOnBetweenStepsReportsEnter",
     {Act::In, Act::Step, Act::VolumeOff, Act::VolumeOn, Act::Step},
     {"E", "E"}},
    {"DeactivatedMoverIsSilentAndReentersWhenShown",
     {Act::In, Act::Step, Act::MoverHide, Act::Step, Act::MoverShow, Act::Step},
     {"E", "E"}},
    {"SwitchedOffOutsideThenOnInside", {Act::MoverOff, Act::In, Act::Step, Act::MoverOn, Act::Step}, {"E"}},
    {"DestroyedAtOnceLeavesNoPair",
     {Act::In, Act::Step, Act::DestroyNow, Act::Step, Act::Mover2Inside, Act::Step, Act::Step},
     {"E", "E2"}},
    {"DestroyedLaterLeavesNoPair",
     {Act::In, Act::Step, Act::DestroyLater, Act::Step, Act::Step, Act::Mover2Inside, Act::Step},
     {"E", "E2"}},
    {"VolumeSwitchingItselfOffStopsTheOtherSide",
     {Act::In, Act::Step, Act::Step, Act::Out, Act::Step},
     {"Ev"},
     true},
};

const char* MoverName(Mover m) {
  switch (m) {
    case Mover::TriggerBoxOnKinematicBody:
      return "TriggerBoxOnKinematicBody";
    case Mover::CapsuleOnKinematicBody:
      return "CapsuleOnKinematicBody";
    case Mover::CapsuleOnPushedBody:
      return "CapsuleOnPushedBody";
    case Mover::TriggerBoxOnChild:
      return "TriggerBoxOnChild";
  }
  return "?";
}

class TriggerEvents : public PhysicsFixture, public ::testing::WithParamInterface<std::tuple<Script, Mover>> {
 protected:
  // The mover: its body entity, and the entity whose collider meets the volume.
  struct Made {
    Entity* body;
    Entity* collider;
  };

  Made MakeMover(const std::string& name, const Vec3& at) {
    const Mover kind = std::get<1>(GetParam());
    Entity& e = Make(name, at, "Player");
    auto& body = e.AddComponent<engine::PhysicsBody>();
    body.isKinematic = kind != Mover::CapsuleOnPushedBody;
    body.useGravity = false;
    e.AddComponent<ContactRecorder>();
    switch (kind) {
      case Mover::TriggerBoxOnKinematicBody:
        e.AddComponent<engine::BoxCollider>(Vec3(1.0f)).isTrigger = true;
        return {&e, &e};
      case Mover::CapsuleOnKinematicBody:
      case Mover::CapsuleOnPushedBody:
        e.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f);
        return {&e, &e};
      case Mover::TriggerBoxOnChild: {
        Entity& box = Make(name + "Box", Vec3(0, 0.2f, 0), "Untagged", &e);
        box.AddComponent<engine::BoxCollider>(Vec3(0.8f)).isTrigger = true;
        box.AddComponent<ContactRecorder>();
        return {&e, &box};
      }
    }
    return {&e, &e};
  }

  engine::Collider& MoverCollider() { return *mover.collider->GetComponent<engine::Collider>(); }

  // The lines one enter ("enter") or exit ("exit") of `m` writes, in callback order:
  // the volume was made first, so its side goes first.
  std::vector<std::string> Lines(const std::string& what, const Made& m) {
    const std::string self = m.collider->name() + "/" + m.collider->tag();
    std::vector<std::string> out{"Water " + what + " " + self,
                                 m.collider->name() + " " + what + " Water/Water"};
    if (m.body != m.collider) out.push_back(m.body->name() + " " + what + " Water/Water");
    return out;
  }

  Entity* volume = nullptr;
  Made mover{};
  Made mover2{};
};

TEST_P(TriggerEvents, FollowTheScript) {
  const Script& script = std::get<0>(GetParam());
  volume = &Make("Water", Vec3(0, 0, 0), "Water");
  volume->AddComponent<engine::TriggerVolume>(Vec3(2.0f));
  volume->AddComponent<ContactRecorder>();
  if (script.volumeSwitchesOffOnEnter) volume->AddComponent<SwitchOffOnEnter>();
  mover = MakeMover("Lion", Vec3(10, 0, 0));
  Steps(1);

  std::vector<std::string> expected;
  for (const std::string& token : script.expect) {
    if (token == "E") {
      for (auto& l : Lines("enter", mover)) expected.push_back(l);
    } else if (token == "X") {
      for (auto& l : Lines("exit", mover)) expected.push_back(l);
    } else if (token == "Ev") {
      expected.push_back(Lines("enter", mover)[0]);
    }
    // "E2" lines are known only once the second mover exists; filled in below.
  }

  for (Act act : script.acts) {
    switch (act) {
      case Act::In:
        mover.body->transform().SetPosition(Vec3(0, 0, 0));
        break;
      case Act::Out:
        mover.body->transform().SetPosition(Vec3(10, 0, 0));
        break;
      case Act::Nudge:
        mover.body->transform().TranslateWorld(Vec3(0.1f, 0, 0));
        break;
      case Act::Step:
        Steps(1);
        break;
      case Act::VolumeOff:
        volume->GetComponent<engine::TriggerVolume>()->SetEnabled(false);
        break;
      case Act::VolumeOn:
        volume->GetComponent<engine::TriggerVolume>()->SetEnabled(true);
        break;
      case Act::MoverOff:
        MoverCollider().SetEnabled(false);
        break;
      case Act::MoverOn:
        MoverCollider().SetEnabled(true);
        break;
      case Act::MoverHide:
        mover.body->SetActive(false);
        break;
      case Act::MoverShow:
        mover.body->SetActive(true);
        break;
      case Act::DestroyNow:
        engine::DestroyImmediate(*mover.body);
        break;
      case Act::DestroyLater:
        engine::Destroy(*mover.body);
        break;
      case Act::Mover2Inside:
        mover2 = MakeMover("Cub", Vec3(0, 0, 0));
        break;
    }
  }
  for (const std::string& token : script.expect) {
    if (token == "E2") {
      for (auto& l : Lines("enter", mover2)) expected.push_back(l);
    }
  }
  EXPECT_EQ(ContactLog(), expected);
}

std::string ScriptName(const ::testing::TestParamInfo<std::tuple<Script, Mover>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + MoverName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerEvents,
    ::testing::Combine(::testing::ValuesIn(kScripts),
                       ::testing::Values(Mover::TriggerBoxOnKinematicBody, Mover::CapsuleOnKinematicBody,
                                         Mover::CapsuleOnPushedBody, Mover::TriggerBoxOnChild)),
    ScriptName);

// A kinematic body following its entity only every fourth step rests in between (the
// library sleeps it): walking into and out of a volume it is seen within one interval,
// and resting inside (a static volume and a sleeping body) it never leaves.
TEST_F(PhysicsFixture, RestingBodyKeepsItsOverlapsAndFollowsWhenDue) {
  constexpr int kEvery = 4;
  Entity& water = Make("Water", Vec3(0, 0, 0), "Water");
  water.AddComponent<engine::TriggerVolume>(Vec3(2.0f));
  Entity& deer = Make("Deer", Vec3(10, 0, 0));
  auto& body = deer.AddComponent<engine::PhysicsBody>();
  body.isKinematic = true;
  body.useGravity = false;
  body.followInterval = kEvery;
  deer.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f);
  deer.AddComponent<ContactRecorder>();
  Steps(3);
  // Steps until the log has `lines` lines, at most twice the interval.
  auto stepsUntil = [&](size_t lines) {
    int n = 0;
    while (ContactLog().size() < lines && n < 2 * kEvery) {
      deer.transform().TranslateWorld(Vec3(0, 0, 0.001f));  // never quite still
      Steps(1);
      ++n;
    }
    return n;
  };
  for (int round = 0; round < 2; ++round) {
    const size_t before = ContactLog().size();
    deer.transform().SetPosition(Vec3(0, 0, 0));
    const int in = stepsUntil(before + 1);
    EXPECT_GE(in, 1);
    EXPECT_LE(in, kEvery) << "round " << round;
    ASSERT_EQ(ContactLog().size(), before + 1);
    EXPECT_EQ(ContactLog().back(), "Deer enter Water/Water");
    for (int i = 0; i < 5 * kEvery; ++i) {
      deer.transform().TranslateWorld(Vec3(0, 0, 0.001f));
      Steps(1);
    }
    EXPECT_EQ(ContactLog().size(), before + 1) << "no exit while resting inside, round " << round;
    deer.transform().SetPosition(Vec3(10, 0, 0));
    EXPECT_LE(stepsUntil(before + 2), kEvery);
    ASSERT_EQ(ContactLog().size(), before + 2);
    EXPECT_EQ(ContactLog().back(), "Deer exit Water/Water");
  }
}

}  // namespace
