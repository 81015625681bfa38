// A new engine context is a new engine: fresh state in every slot, the previous
// context back when it goes, the runtime's scenes torn down while the rest still
// exists, and nothing made during the teardown left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Entity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using engine::EngineContext;

namespace {

struct Counter {
  int n = 0;
};

std::vector<std::string> gJournal;

struct Witness {
  bool alive = true;
  ~Witness() { gJournal.push_back("witness gone"); }
};

// Looks the witness up from its OnDestroy, as components reach systems from theirs.
struct Watcher : engine::Component {
  void OnDestroy() override {
    gJournal.push_back(EngineContext::Current().Has<Witness>() ? "watcher saw witness" : "watcher alone");
  }
};

int gLive = 0;
struct Late {
  Late() { ++gLive; }
  ~Late() { --gLive; }
};
struct MakesLateOnTeardown {
  ~MakesLateOnTeardown() { EngineContext::Current().Get<Late>(); }
};

int gHookRuns = 0;
void CountHook() { ++gHookRuns; }

}  // namespace

TEST(EngineContext, NestedContextsHaveTheirOwnStateAndRestoreTheOuter) {
  EngineContext outer;
  outer.Get<Counter>().n = 5;
  engine::Time::SetTimeScale(0.5f);
  {
    EngineContext inner;
    EXPECT_EQ(&EngineContext::Current(), &inner);
    EXPECT_EQ(inner.Get<Counter>().n, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    inner.Get<Counter>().n = 9;
  }
  EXPECT_EQ(&EngineContext::Current(), &outer);
  EXPECT_EQ(outer.Get<Counter>().n, 5);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST(EngineContext, ScenesGoBeforeTheSlotsTheirComponentsUse) {
  gJournal.clear();
  {
    EngineContext context;
    engine::Runtime& rt = engine::Runtime::Get();  // made before the witness
    context.Get<Witness>();
    rt.scenes().Register(0, {"watched", nullptr, [](engine::Scene& s, const std::shared_ptr<void>&) {
                               s.CreateEntity("Watcher").AddComponent<Watcher>();
                             }});
    rt.scenes().LoadSceneImmediately(0);
  }
  EXPECT_EQ(gJournal, (std::vector<std::string>{"watcher saw witness", "witness gone"}));
}

TEST(EngineContext, WhatTheTeardownMakesIsTornDownToo) {
  gLive = 0;
  {
    EngineContext context;
    context.Get<MakesLateOnTeardown>();
  }
  EXPECT_EQ(gLive, 0);
}

TEST(EngineContext, ResetHooksRunForEveryNewContext) {
  EngineContext::AddResetHook(&CountHook);
  EngineContext::AddResetHook(&CountHook);  // once is enough
  gHookRuns = 0;
  { EngineContext a; }
  { EngineContext b; }
  EXPECT_EQ(gHookRuns, 2);
}
