// The order of one frame as the game sees it, recorded call by call: sequences wake by
// wake time, then by start; they resume after Update and before LateUpdate; contact
// callbacks come exits first, then trigger enters, then collision starts, each in the
// order the colliders were made; a stalled frame runs at most a third of a second of
// fixed steps.
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using engine::Entity;
using engine::TimedSequence;
using engine::Vec3;

namespace {

std::vector<std::string>& Journal() { return ContactLog(); }

// Repeats of one line are kept as "line xN".
void Put(const std::string& line) {
  std::vector<std::string>& j = Journal();
  if (!j.empty() && (j.back() == line || j.back().rfind(line + " x", 0) == 0)) {
    const int n = j.back() == line ? 1 : std::stoi(j.back().substr(line.size() + 2));
    j.back() = line + " x" + std::to_string(n + 1);
    return;
  }
  j.push_back(line);
}

struct Clock : engine::Component {
  void FixedUpdate() override { Put("FixedUpdate"); }
  void Update() override { Put("Update"); }
  void LateUpdate() override { Put("LateUpdate"); }
  TimedSequence Wake(std::string id, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    Put(id);
  }
};

struct Case {
  const char* name;
  // Builds what the case needs and returns the real frame deltas to run.
  std::function<std::vector<double>(PhysicsFixture&, Clock&)> play;
  std::vector<std::string> journal;  // after the build, with Update/LateUpdate lines
};

Entity& Solid(PhysicsFixture& f, const std::string& name, const Vec3& at, bool dynamic) {
  Entity& e = f.Make(name, at);
  if (dynamic) e.AddComponent<engine::PhysicsBody>().useGravity = false;
  e.AddComponent<engine::BoxCollider>(Vec3(1.0f));
  e.AddComponent<ContactRecorder>();
  return e;
}

const Case kCases[] = {
    {"same wake time resumes in start order, earlier wake first",
     [](PhysicsFixture&, Clock& s) {
       // Other wake times in between, so equal ones do not share one queue entry.
       for (int i = 0; i < 6; ++i) {
         s.StartCoroutine(s.Wake("late" + std::to_string(i), 0.03));
         for (int k = 1; k <= 5; ++k) s.StartCoroutine(s.Wake("", 1.0 + i * 0.1 + k * 0.01));
       }
       s.StartCoroutine(s.Wake("early", 0.025));
       return std::vector<double>{0.04};
     },
     {"FixedUpdate x2", "Update", "early", "late0", "late1", "late2", "late3", "late4", "late5",
      "LateUpdate"}},
    {"sequences resume after Update and before LateUpdate",
     [](PhysicsFixture&, Clock& s) {
       s.StartCoroutine(s.Wake("woke", 0.01));
       return std::vector<double>{0.02};
     },
     {"FixedUpdate", "Update", "woke", "LateUpdate"}},
    {"contact callbacks: trigger enters before collision starts, in creation order",
     [](PhysicsFixture& f, Clock&) {
       // The solid pair is made first, so only the sort puts the trigger pair ahead.
       Entity& a = Solid(f, "Crate", Vec3(0, 0, 0), false);
       Entity& b = Solid(f, "Ball", Vec3(0.9f, 0, 0), true);
       (void)a;
       b.GetComponent<engine::PhysicsBody>()->SetVelocity(Vec3(-1, 0, 0));
       Entity& water = f.Make("Water", Vec3(20, 0, 0), "Water");
       water.AddComponent<engine::TriggerVolume>(Vec3(2.0f));
       water.AddComponent<ContactRecorder>();
       Entity& lion = f.Make("Lion", Vec3(20, 0, 0), "Player");
       lion.AddComponent<engine::PhysicsBody>().isKinematic = true;
       lion.AddComponent<engine::BoxCollider>(Vec3(1.0f)).isTrigger = true;
       lion.AddComponent<ContactRecorder>();
       return std::vector<double>{0.02};
     },
     {"FixedUpdate", "Water enter Lion/Player", "Lion enter Water/Water", "Crate hit Ball/Untagged",
      "Ball hit Crate/Untagged", "Update", "LateUpdate"}},
    {"a stalled frame runs a third of a second of fixed steps, no more",
     [](PhysicsFixture&, Clock&) { return std::vector<double>{1.0}; },
     {"FixedUpdate x16", "Update", "LateUpdate"}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace

struct FrameOrder : PhysicsFixture, ::testing::WithParamInterface<Case> {};

TEST_P(FrameOrder, RecordedCallsComeInTheFramesOrder) {
  const Case& c = GetParam();
  Clock& steps = Make("Clock", Vec3(0.0f)).AddComponent<Clock>();
  world();  // the physics world exists before anything touches
  Journal().clear();
  const std::vector<double> frames = c.play(*this, steps);
  for (double dt : frames) engine::Runtime::Get().RunFrame(dt);
  EXPECT_EQ(Journal(), c.journal) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameOrder, ::testing::ValuesIn(kCases));
