/*
 * Builds small scenes and steps them frame by frame to check when component callbacks run, when
 * entities disappear and in what order lookups answer. The scene tests build inside the lambda
 * given to Load, step with Frames where time must pass, then read the state. Recorder components
 * write "name.Callback" lines to a shared vector, so the order across entities compares as one
 * list. Objects expected to die are watched through Ref handles or by name, because a raw pointer
 * to them would dangle.
 */
#include "CoreFixture.h"
#include "platform/core/Time.h"

using engine::Entity;
using engine::Ref;

struct Lifecycle : CoreFixture {
  std::vector<std::string> j;
};

// Awake and OnEnable run as a pair for one entity before the next is touched, while Start waits
// until both entities are awake. A Start may therefore rely on the other entity having awoken.
TEST_F(Lifecycle, BuiltSceneAwakensInCreationOrderAndStartsBeforeFirstUpdate) {
  Load([&](engine::Scene& s) {
    s.CreateEntity("a").AddComponent<Recorder>(&j, "a");
    s.CreateEntity("b").AddComponent<Recorder>(&j, "b");
  });
  // Start runs as the load completes, before the scene's first frame.
  EXPECT_EQ(
      j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
  // One frame would show no FixedUpdate; the second carries the accumulated time over a fixed
  // step.
  Frames(2);
  // The first 1/60 s frame is shorter than a fixed step, so Update comes first there.
  EXPECT_EQ(j,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                      "a.Update", "b.Update", "a.FixedUpdate", "b.FixedUpdate"}));
}

TEST_F(Lifecycle, InactiveBuiltEntityIsNotAwokenUntilActivated) {
  Entity* child = nullptr;
  Load([&](engine::Scene& s) {
    Entity& parent = s.CreateEntity("parent");
    // Switched off before the child exists, so the Recorder is added in a hierarchy that is
    // already inactive.
    parent.SetActive(false);
    child = &s.CreateEntity("child", &parent);
    child->AddComponent<Recorder>(&j, "c");
  });
  Frames(3);
  EXPECT_TRUE(j.empty());
  // The child's own flag stays on; it is inactive purely through its parent.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  // No frame runs between this call and the check, so Awake and OnEnable must both happen inside
  // SetActive.
  child->parent()->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Frames(1);
  EXPECT_EQ(j.back(), "c.Update");
}

TEST_F(Lifecycle, EnableDisablePairsAndDisabledComponentAwakesButDoesNotEnable) {
  Recorder* r = nullptr;
  Entity* e = nullptr;
  Load([&](engine::Scene& s) {
    e = &s.CreateEntity("e");
    r = &e->AddComponent<Recorder>(&j, "r");
    // AddComponent has already returned, yet disabling here still prevents OnEnable: enabling
    // waits until the build lambda is done.
    r->SetEnabled(false);
  });
  EXPECT_EQ(j, (std::vector<std::string>{"r.Awake"}));
  // Four switches give four callbacks: component on, entity off, entity on, component off. The
  // entity's switch reaches an enabled component just as its own does, and Awake is not repeated.
  r->SetEnabled(true);
  e->SetActive(false);
  e->SetActive(true);
  r->SetEnabled(false);
  EXPECT_EQ(j,
            (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.OnDisable"}));
  Frames(2);
  EXPECT_EQ(r->updates, 0);  // disabled before its first frame: no Start, no Update
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndHandlesGoEmpty) {
  struct Killer : engine::Component {
    Ref<Entity> victim;
    bool seenAliveAfterDestroy = false;
    void Update() override {
      // Get gives null once the victim is gone, so a later frame would skip the destroy.
      if (Entity* v = victim.Get()) {
        engine::Destroy(*v);
        // Read in the same Update as the destroy, to show that the handle stays valid until the
        // frame ends.
        seenAliveAfterDestroy = victim.Alive();
      }
    }
  };
  Killer* k = nullptr;
  Recorder* victimRec = nullptr;
  Load([&](engine::Scene& s) {
    Entity& v = s.CreateEntity("victim");
    victimRec = &v.AddComponent<Recorder>(&j, "v");
    // Has no component of its own; it is here to show that destroying an entity takes its children
    // along.
    s.CreateEntity("child", &v);
    k = &s.CreateEntity("killer").AddComponent<Killer>();
    k->victim = v;
  });
  // Taken while the recorder still lives, since victimRec must not be followed after the frame.
  Ref<Recorder> rec(victimRec);
  Frames(1);
  EXPECT_TRUE(k->seenAliveAfterDestroy);
  EXPECT_FALSE(k->victim.Alive());
  EXPECT_FALSE(rec.Alive());
  EXPECT_EQ(j.back(), "v.OnDestroy");
  EXPECT_EQ(engine::Find("victim"), nullptr);
  EXPECT_EQ(engine::Find("child"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledSeconds) {
  Entity* e = nullptr;
  Load([&](engine::Scene& s) { e = &s.CreateEntity("e"); });
  Ref<Entity> h(e);
  // At 1/60 s a frame, 0.5 s is 30 frames. After 29 (0.483 s) the entity must live, after 31
  // (0.517 s) it must be gone; frame 30 is left open because rounding of the summed time could tip
  // it.
  engine::Destroy(*e, 0.5);
  Frames(29);
  EXPECT_TRUE(h.Alive());
  Frames(2);
  EXPECT_FALSE(h.Alive());
}

TEST_F(Lifecycle, FindByTagSeesOnlyActiveEntitiesInHierarchyOrder) {
  Load([&](engine::Scene& s) {
    Entity& a = s.CreateEntity("a");
    a.SetTag("Enemy");
    // Comes first in the hierarchy and has the tag, so a search that ignored the active state
    // would return it instead of b1.
    a.SetActive(false);
    Entity& b = s.CreateEntity("b");
    s.CreateEntity("b1", &b).SetTag("Enemy");
    s.CreateEntity("c").SetTag("Enemy");
  });
  ASSERT_NE(engine::FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(engine::FindWithTag("Enemy")->name(), "b1");
  EXPECT_EQ(engine::Find("b/b1")->Path(), "b/b1");
  EXPECT_EQ(engine::FindWithTag("Nothing"), nullptr);
}

// The tag query answers from an index; after every kind of change it must agree with a
// walk of the whole hierarchy (FindAllWithTag lists in hierarchy order).
TEST_F(Lifecycle, FindByTagAgreesWithAHierarchyWalkAfterEveryChange) {
  Entity *late = nullptr, *early = nullptr, *deep = nullptr, *root2 = nullptr;
  engine::Scene& scene = Load([&](engine::Scene& s) {
    Entity& r1 = s.CreateEntity("r1");
    root2 = &s.CreateEntity("r2");
    Entity& mid = s.CreateEntity("mid", &r1);
    // Under r2, so it comes after everything below r1 although it is tagged before early. An index
    // in creation or tagging order would answer wrongly.
    late = &s.CreateEntity("late", root2);  // created early, placed late
    late->SetTag("Prey");
    early = &s.CreateEntity("early", &r1);
    early->SetTag("Prey");
    deep = &s.CreateEntity("deep", &mid);
  });
  const auto agrees = [&](const char* step) {
    SCOPED_TRACE(step);
    std::vector<Entity*> walk;
    // Serves as the reference: its first entry, or null when the list is empty, is what both
    // single lookups must return.
    scene.FindAllWithTag("Prey", walk);
    Entity* expected = walk.empty() ? nullptr : walk.front();
    EXPECT_EQ(scene.FindWithTag("Prey"), expected);
    EXPECT_EQ(engine::FindWithTag("Prey"), expected);
  };
  agrees("built: hierarchy order, not creation order");
  // The expected answer moves with the steps. It is early at first, then deep, because mid stands
  // before early under r1. With mid off it is early again, and once early is untagged it is late,
  // which stays first when early returns behind it under r2.
  deep->SetTag("Prey");
  agrees("a deeper one under an earlier branch");
  // The parent is mid, so deep drops out without its own active flag or tag changing.
  deep->transform().parent()->entity().SetActive(false);
  agrees("its branch switched off");
  early->SetTag("Untagged");
  agrees("retagged");
  early->SetTag("Prey");
  early->transform().SetParent(&root2->transform());
  agrees("moved under a later root");
  // Checked before and after a frame, since the index must skip the dead entry even before it is
  // compacted.
  engine::DestroyImmediate(*early);
  agrees("destroyed");
  Frames(1);
  agrees("after the frame compacts");
  engine::Destroy(*late);
  Frames(1);
  agrees("all gone");
  // Agreement alone would also hold if both queries still found something, so the empty result is
  // checked by itself.
  EXPECT_EQ(scene.FindWithTag("Prey"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Untagged"), scene.roots().front());  // the default tag is walked
}

TEST_F(Lifecycle, SceneSwitchHappensAtEndOfFrameAndKeptEntitiesSurvive) {
  // Kept apart from j so that the keeper's callbacks can be counted alone.
  std::vector<std::string> j2;
  Load([&](engine::Scene& s) {
    Entity& keeper = s.CreateEntity("keeper");
    keeper.AddComponent<Recorder>(&j2, "k");
    engine::DontDestroyOnLoad(keeper);
    s.CreateEntity("local").AddComponent<Recorder>(&j, "l");
  });
  // The null second entry means that this scene has no preparation step, just a build.
  rt().scenes().Register(1, {"next", nullptr, [&](engine::Scene& s, const std::shared_ptr<void>&) {
                               s.CreateEntity("fresh").AddComponent<Recorder>(&j, "f");
                             }});
  struct Switcher : engine::Component {
    bool sawOldSceneAfterCall = false;
    void Update() override {
      engine::Runtime::Get().scenes().LoadScene(1);
      // The old scene must still be searchable after the request, because the switch waits for the
      // end of the frame.
      sawOldSceneAfterCall = engine::Find("local") != nullptr;
      SetEnabled(false);
    }
  };
  auto& sw = engine::Find("local")->AddComponent<Switcher>();
  // The switcher sits on an entity of the scene being replaced, so sw dangles after the next frame
  // and the handle is asked instead.
  Ref<Switcher> swRef(&sw);
  Frames(1);
  EXPECT_EQ(rt().scenes().activeIndex(), 1);
  EXPECT_FALSE(swRef.Alive());
  EXPECT_NE(engine::Find("keeper"), nullptr);
  EXPECT_NE(engine::Find("fresh"), nullptr);
  EXPECT_EQ(engine::Find("local"), nullptr);
  EXPECT_EQ(std::count(j2.begin(), j2.end(), "k.OnDestroy"), 0);
}

TEST_F(Lifecycle, SetParentKeepsWorldPlacement) {
  Entity *a = nullptr, *b = nullptr;
  Load([&](engine::Scene& s) {
    a = &s.CreateEntity("a");
    b = &s.CreateEntity("b");
  });
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetEulerAngles({0, 90, 0});
  b->transform().SetPosition({10, 0, 5});
  // In world space b lies 5 along +Z from a. After the yaw, a's own +X points to world -Z, so
  // keeping the world position needs a local x of -5.
  b->SetParent(a, true);
  const engine::Vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  // Facing +X after a 90 degree yaw: the child's local offset is along the parent's -X.
  EXPECT_NEAR(b->transform().localPosition().x, -5, 1e-4);
  EXPECT_NEAR(a->transform().forward().x, 1, 1e-4);
}

// Text must show neither padding zeros nor float noise: 0.95f has no exact binary value but still
// reads 0.95, and 20.0f loses its fraction. Fields are listed in the order they were added, which
// the indexes below rely on.
TEST(Fields, NumbersFormatAsPlainShortestText) {
  float a = 20.0f, b = 0.95f, c = 1500.0f;
  engine::Vec3 v{20.0f, 0.0f, 28.5f};
  engine::FieldList f;
  f.Add("a", a);
  f.Add("b", b);
  f.Add("c", c);
  f.Add("v", v);
  EXPECT_EQ(engine::FieldList::Format(f.fields()[0]), "20");
  EXPECT_EQ(engine::FieldList::Format(f.fields()[1]), "0.95");
  EXPECT_EQ(engine::FieldList::Format(f.fields()[2]), "1500");
  EXPECT_EQ(engine::FieldList::Format(f.fields()[3]), "(20, 0, 28.5)");
}
