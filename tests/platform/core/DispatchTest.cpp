// Per-step calls go only to live components that have the step, in creation order,
// however components were switched off and on, and whatever earlier callers changed
// during the same pass.
#include <functional>

#include "CoreFixture.h"

using engine::Entity;

namespace {

struct Stepper : engine::Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  std::function<void()> onUpdate;  // runs once, inside this component's next Update
  void FixedUpdate() override { log->push_back(id + ".F"); }
  void Update() override {
    log->push_back(id + ".U");
    if (auto f = std::move(onUpdate)) {
      onUpdate = nullptr;
      f();
    }
  }
  void LateUpdate() override { log->push_back(id + ".L"); }
};

// Has only an Update; the other steps must neither be called nor cost a visit.
struct UpdateOnly : engine::Component {
  std::vector<std::string>* log = nullptr;
  void Update() override { log->push_back("u.U"); }
};

struct World {
  Stepper *a, *b, *c;
  UpdateOnly* u;
  Entity* holder;  // the entity of b and u
};

struct Case {
  const char* name;
  std::function<void(World&)> change;  // between two frames, or arming an onUpdate
  std::vector<std::string> frame;      // the calls of the frame after the change
};

}  // namespace

struct Dispatch : CoreFixture {
  std::vector<std::string> j;
};

TEST_F(Dispatch, CallsFollowCreationOrderThroughEveryChange) {
  const std::vector<Case> cases = {
      {"nothing changed",
       [](World&) {},
       {"a.F", "b.F", "c.F", "a.U", "b.U", "u.U", "c.U", "a.L", "b.L", "c.L"}},
      {"first one switched off and on again keeps its place",
       [](World& w) {
         w.a->SetEnabled(false);
         w.a->SetEnabled(true);
       },
       {"a.F", "b.F", "c.F", "a.U", "b.U", "u.U", "c.U", "a.L", "b.L", "c.L"}},
      {"an entity deactivated and reactivated keeps its place",
       [](World& w) {
         w.holder->SetActive(false);
         w.holder->SetActive(true);
       },
       {"a.F", "b.F", "c.F", "a.U", "b.U", "u.U", "c.U", "a.L", "b.L", "c.L"}},
      {"a disabled component gets no calls",
       [](World& w) { w.b->SetEnabled(false); },
       {"a.F", "c.F", "a.U", "u.U", "c.U", "a.L", "c.L"}},
      {"an inactive entity's components get no calls",
       [](World& w) { w.holder->SetActive(false); },
       {"a.F", "c.F", "a.U", "c.U", "a.L", "c.L"}},
      {"disabled by an earlier one during Update: skipped from then on",
       [](World& w) { w.a->onUpdate = [&w] { w.c->SetEnabled(false); }; },
       {"a.F", "b.F", "c.F", "a.U", "b.U", "u.U", "a.L", "b.L"}},
      {"enabled by an earlier one during Update: called in the same pass",
       [](World& w) {
         w.c->SetEnabled(false);
         w.a->onUpdate = [&w] { w.c->SetEnabled(true); };
       },
       {"a.F", "b.F", "a.U", "b.U", "u.U", "c.U", "a.L", "b.L", "c.L"}},
      {"enabled by a later one during Update: called from the next step on",
       [](World& w) {
         w.a->SetEnabled(false);
         w.c->onUpdate = [&w] { w.a->SetEnabled(true); };
       },
       {"b.F", "c.F", "b.U", "u.U", "c.U", "a.L", "b.L", "c.L"}},
      {"destroyed at once by an earlier one during Update: no further calls",
       [](World& w) { w.a->onUpdate = [&w] { engine::Runtime::Get().DestroyImmediate(*w.b); }; },
       {"a.F", "b.F", "c.F", "a.U", "u.U", "c.U", "a.L", "c.L"}},
  };
  for (const Case& k : cases) {
    j.clear();
    World w{};
    Load([&](engine::Scene& s) {
      auto make = [&](const char* id, Entity& e) {
        Stepper& st = e.AddComponent<Stepper>();
        st.log = &j;
        st.id = id;
        return &st;
      };
      w.a = make("a", s.CreateEntity("a"));
      w.holder = &s.CreateEntity("holder");
      w.b = make("b", *w.holder);
      w.u = &w.holder->AddComponent<UpdateOnly>();
      w.u->log = &j;
      w.c = make("c", s.CreateEntity("c"));
    });
    rt().RunFrame(0.02);  // every one started and called once
    k.change(w);
    j.clear();
    rt().RunFrame(0.02);
    EXPECT_EQ(j, k.frame) << k.name;
  }
}
