#include <gtest/gtest.h>

#include <memory>

#include "platform/core/EngineContext.h"
#include "platform/core/Entity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

struct MinimapFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void TearDown() override {
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
  }
  void SetUp() override {
    UiScreen::SetSize(1280, 720);
    auto& rt = Runtime::Get();
    rt.scenes().Register(
        0, {"map", nullptr, [this](Scene& s, const std::shared_ptr<void>&) {
              UiBuilder ui(s);
              Canvas& hud = ui.AddCanvas("HUD");
              // 200x200 in the top-right corner: centre (1160, 120).
              map = &Minimap::Add(ui, hud.entity(), UiLayout::Inset(UiAnchor::TopRight, 20, 20, {200, 200}));
              lion = &s.CreateEntity("Lion");
              map->SetTarget(lion);
              map->SetWorldRadius(50);
              scene = &s;
            }});
    rt.scenes().LoadSceneImmediately(0);
  }

  Entity& Marked(const char* name, Vec3 at, MarkerKind kind) {
    Entity& e = scene->CreateEntity(name);
    e.transform().SetPosition(at);
    e.AddComponent<MinimapMarker>(kind);
    return e;
  }
  size_t DrawnVertices() {
    sys.Build();
    return sys.drawList().vertices().size();
  }

  Minimap* map = nullptr;
  Entity* lion = nullptr;
  Scene* scene = nullptr;
  UiSystem sys;
};

TEST_F(MinimapFixture, NorthIsUpAndEastIsRight) {
  lion->transform().SetPosition({100, 0, 100});
  lion->transform().SetEulerAngles({0, 90, 0});  // facing east: does not matter, north up
  struct Case {
    Vec3 world;
    Vec2 expect;
  };
  const float k = 100 * 0.92f / 50;  // pixels per metre: inner radius over world radius
  const Case cases[] = {
      {{100, 0, 100}, {1160, 120}},
      {{100, 0, 125}, {1160, 120 - 25 * k}},  // north: up
      {{125, 0, 100}, {1160 + 25 * k, 120}},  // east: right
      {{90, 5, 90}, {1160 - 10 * k, 120 + 10 * k}},
  };
  for (const auto& c : cases) {
    bool inside = false;
    const Vec2 p = map->WorldToMap(c.world, &inside);
    EXPECT_NEAR(p.x, c.expect.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expect.y, 1e-3f);
    EXPECT_TRUE(inside);
  }
  bool inside = true;
  map->WorldToMap({100, 0, 151}, &inside);
  EXPECT_FALSE(inside);
}

TEST_F(MinimapFixture, TargetUpTurnsTheMapWithTheTarget) {
  map->SetRotateWithTarget(true);
  lion->transform().SetEulerAngles({0, 90, 0});  // facing east (+X)
  const Vec2 ahead = map->WorldToMap({20, 0, 0});
  EXPECT_NEAR(ahead.x, 1160, 1e-3f);
  EXPECT_LT(ahead.y, 120);  // what is ahead is up
  const Vec2 north = map->WorldToMap({0, 0, 20});
  EXPECT_LT(north.x, 1160);  // north is on the left when facing east
  EXPECT_NEAR(north.y, 120, 1e-3f);
}

TEST_F(MinimapFixture, DrawsMarkersInRangeAndPinsGoalsToTheRim) {
  const size_t empty = DrawnVertices();
  Marked("Deer", {10, 0, 0}, MarkerKind::Prey);
  const size_t one = DrawnVertices();
  EXPECT_GT(one, empty);
  Marked("FarDeer", {500, 0, 0}, MarkerKind::Prey);  // out of range: not drawn
  EXPECT_EQ(DrawnVertices(), one);
  Marked("Home", {0, 0, 500}, MarkerKind::Home);  // out of range but pinned to the rim
  EXPECT_GT(DrawnVertices(), one);
}

TEST_F(MinimapFixture, RemoveTakesTheMarkerOffAtTheEndOfTheFrame) {
  Entity& wolf = Marked("Wolf", {5, 0, 5}, MarkerKind::Enemy);
  MinimapMarker* m = wolf.GetComponent<MinimapMarker>();
  ASSERT_EQ(MinimapMarker::All().size(), 1u);
  m->Remove();
  EXPECT_EQ(MinimapMarker::All().size(), 1u);  // ordinary removal: still there this frame
  Runtime::Get().RunFrame(1.0 / 60);
  EXPECT_TRUE(MinimapMarker::All().empty());
  EXPECT_EQ(wolf.GetComponent<MinimapMarker>(), nullptr);
  EXPECT_TRUE(wolf.activeSelf());  // the animal itself stays
}

TEST_F(MinimapFixture, InactiveMarkersAndAMissingTargetDrawNothing) {
  Entity& deer = Marked("Deer", {10, 0, 0}, MarkerKind::Prey);
  const size_t with = DrawnVertices();
  deer.SetActive(false);
  EXPECT_TRUE(MinimapMarker::All().empty());
  EXPECT_LT(DrawnVertices(), with);
  deer.SetActive(true);
  Runtime::Get().DestroyImmediate(*lion);
  EXPECT_EQ(map->target(), nullptr);
  EXPECT_LT(DrawnVertices(), with);  // just the round map
}

TEST_F(MinimapFixture, TurnsWithTheCameraRatherThanTheLionWhenGivenOne) {
  // The lion faces north while the camera behind it looks east: east is up.
  Entity& camera = scene->CreateEntity("Main Camera");
  camera.transform().SetEulerAngles({0, 90, 0});
  map->SetRotateWithTarget(true);
  map->SetHeadingFrom(&camera);
  const Vec2 east = map->WorldToMap({20, 0, 0});
  EXPECT_NEAR(east.x, 1160, 1e-3f);
  EXPECT_LT(east.y, 120);
}

TEST_F(MinimapFixture, APinnedMarkerSaysHowFarItIs) {
  // A pinned marker beyond range adds its distance as text; the same marker in range
  // draws only its icon.
  Entity& home = Marked("Home", {0, 0, 30}, MarkerKind::Home);
  const size_t near = DrawnVertices();
  home.transform().SetPosition({0, 0, 400});
  const size_t far = DrawnVertices();
  EXPECT_GE(far, near + 4 * 4) << "the quads of the four glyphs of \"400 m\"";
}
