// The showcase orbit, the look-at helper and the orbiting follow camera.
#include "game/lion/Lookat.h"
#include "game/lion/MouseOrbitImproved.h"
#include "game/lion/RotateCam.h"
#include "platform/camera/Camera.h"
#include "tests/game/LionFixture.h"

namespace {

using engine::Vec3;

// Runs the camera components on a bare scene and compares where they end up with positions and
// angles worked out by hand. SetUp loads the scene, then the tests add entities, wire or
// deliberately omit a target, and step the runtime. Frame lengths are given explicitly in most
// tests, so motion per frame can be told from motion per second. Axis overrides stay in force
// until they are set again, which is why tests put an axis back to zero before checking the next
// effect. The clamp table and the CamStats copy need no frames.
struct Cameras : LionFixture {
  engine::Scene* scene = nullptr;
  void SetUp() override {
    LionFixture::SetUp();
    scene = &Load([](engine::Scene&) {});
  }
  // Measured from +Z towards +X with height ignored: (5, 0, 0) gives 90 and (0, 0, -5) gives 180.
  static float Yaw(const Vec3& v) { return std::atan2(v.x, v.z) * engine::math::kRad2Deg; }
};

TEST_F(Cameras, RotateCamOrbitsTheFirstPointOfItsTargetFacingIt) {
  engine::Entity& target = scene->CreateEntity("Lion");
  target.transform().SetPosition({0.0f, 0.0f, 0.0f});
  engine::Entity& cam = scene->CreateEntity("Showcase");
  cam.transform().SetPosition({0.0f, 1.0f, -5.0f});
  auto& orbit = cam.AddComponent<RotateCam>();
  orbit.target = &target;
  rt().RunFrame(1.0 / 60.0);
  // The first frame faced the point and turned by 200 / 60 degrees about it.
  const Vec3 p = cam.transform().position();
  // A turn about the vertical axis keeps both the horizontal radius of 5 and the height of 1, so
  // the two are checked apart.
  EXPECT_NEAR(std::hypot(p.x, p.z), 5.0f, 1e-4f);
  EXPECT_NEAR(p.y, 1.0f, 1e-4f);
  target.transform().SetPosition({50.0f, 0.0f, 50.0f});     // the pivot stays behind
  // Starts at 1 because one frame has already run: 108 frames of 200 / 60 degrees make 360.
  for (int i = 1; i < 108; ++i) rt().RunFrame(1.0 / 60.0);  // 1.8 s in all: one full circle
  const Vec3 q = cam.transform().position();
  EXPECT_NEAR(q.x, 0.0f, 1e-2f);
  EXPECT_NEAR(q.z, -5.0f, 1e-2f);
  // Still facing the old pivot.
  const Vec3 toPivot = glm::normalize(Vec3(0.0f, 0.0f, 0.0f) - Vec3(q.x, 0.0f, q.z));
  // The camera is back on the -Z side, so both yaws are near 0, far from the jump at 180 where a
  // plain difference would mislead.
  EXPECT_NEAR(Yaw(cam.transform().forward()), Yaw(toPivot), 0.05f);
}

TEST_F(Cameras, RotateCamTurnsAboutThreeAndAThirdDegreesAFrame) {
  engine::Entity& target = scene->CreateEntity("Lion");
  engine::Entity& cam = scene->CreateEntity("Showcase");
  cam.transform().SetPosition({0.0f, 0.0f, -5.0f});
  cam.AddComponent<RotateCam>().target = &target;
  rt().RunFrame(1.0 / 60.0);
  const float first = Yaw(cam.transform().position());
  rt().RunFrame(1.0 / 60.0);
  const float second = Yaw(cam.transform().position());
  // The orbit starts at yaw 180, so the two readings are about 176.7 and 173.3 in size. Taking the
  // absolute value accepts either direction of turn.
  EXPECT_NEAR(std::fabs(engine::math::DeltaAngle(first, second)), 200.0f / 60.0f, 1e-2f);
}

TEST_F(Cameras, LookatFacesTheMainCamera) {
  engine::Entity& cam = scene->CreateEntity("Camera");
  // The label is given no reference to the camera, so it has to find it by itself.
  cam.SetTag("MainCamera");
  cam.AddComponent<engine::Camera>();
  cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
  engine::Entity& label = scene->CreateEntity("NameLabel");
  label.transform().SetPosition({0.0f, 0.0f, 0.0f});
  label.AddComponent<Lookat>();
  Steps(2);
  // The camera lies towards -Z from the label, so -1 is facing it and +1 would be facing away.
  EXPECT_NEAR(label.transform().forward().z, -1.0f, 1e-4f);
}

struct ClampCase {
  float angle, min, max, expected;
};

class ClampAngleTable : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampAngleTable, WrapsOnceThenClamps) {
  const ClampCase& c = GetParam();
  EXPECT_FLOAT_EQ(MouseOrbitImproved::ClampAngle(c.angle, c.min, c.max), c.expected);
}

// One turn is added or removed before the limits apply: -400 becomes -40 and stops at -20, 370
// becomes 10, and -370 becomes -10. 100 needs no wrap and is cut to 80.
INSTANTIATE_TEST_SUITE_P(Table, ClampAngleTable,
                         ::testing::Values(ClampCase{-400, -20, 80, -20}, ClampCase{100, -20, 80, 80},
                                           ClampCase{30, -20, 80, 30}, ClampCase{370, -20, 80, 10},
                                           ClampCase{-370, -20, 80, -10}));

TEST_F(Cameras, TheOrbitCameraFindsTheLionClampsItsDistanceAndFollows) {
  engine::Entity& lion = scene->CreateEntity("Lion");
  lion.SetTag("Player");
  lion.transform().SetPosition({10.0f, 0.0f, 10.0f});
  engine::Entity& cam = scene->CreateEntity("OrbitCamera");
  auto& orbit = cam.AddComponent<MouseOrbitImproved>();
  // The target was left unset; this first frame must find the tagged lion and clamp the distance.
  rt().RunFrame(1.0 / 60.0);
  EXPECT_EQ(orbit.FO.Get(), &lion);
  EXPECT_EQ(orbit.target.Get(), &lion);
  EXPECT_FLOAT_EQ(orbit._stats.distance, 6.0f);  // raised by the first clamp

  Axis("Mouse ScrollWheel", -1.0f);  // pulling out: capped at 6.5
  rt().RunFrame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(orbit._stats.distance, 6.5f);
  Axis("Mouse ScrollWheel", 0.0f);

  // Five seconds, long enough for the smoothed motion to come to rest.
  for (int i = 0; i < 300; ++i) rt().RunFrame(1.0 / 60.0);
  // Settled behind the lion (yaw 0): 6.5 back along -Z and 2 up.
  const Vec3 p = cam.transform().position();
  EXPECT_NEAR(p.x, 10.0f, 1e-2f);
  EXPECT_NEAR(p.y, 2.0f, 1e-2f);
  EXPECT_NEAR(p.z, 10.0f - 6.5f, 1e-2f);
}

TEST_F(Cameras, TheOrbitYawStepIsScaledByDistanceAndNotByTheFrameTime) {
  engine::Entity& lion = scene->CreateEntity("Lion");
  lion.SetTag("Player");
  engine::Entity& cam = scene->CreateEntity("OrbitCamera");
  auto& orbit = cam.AddComponent<MouseOrbitImproved>();
  rt().RunFrame(1.0 / 60.0);
  const float yaw = orbit.yaw();
  Axis("Mouse X", 0.5f);
  rt().RunFrame(1.0 / 30.0);
  // 0.5 * 120 * 6 * 0.02 is 7.2 degrees. The frame lasted 1/30 s, so scaling by frame time would
  // have given 12. The 6 is the distance after the first frame's clamp.
  EXPECT_NEAR(orbit.yaw() - yaw, 0.5f * 120.0f * 6.0f * 0.02f, 1e-3f);
  Axis("Mouse X", 0.0f);
  Axis("Mouse Y", 1.0f);
  for (int i = 0; i < 100; ++i) rt().RunFrame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(orbit.pitch(), -20.0f);  // the lowest pitch
}

TEST_F(Cameras, WithoutALionTheOrbitCameraNeverMoves) {
  engine::Entity& cam = scene->CreateEntity("OrbitCamera");
  cam.transform().SetPosition({1.0f, 2.0f, 3.0f});
  auto& orbit = cam.AddComponent<MouseOrbitImproved>();
  Axis("Mouse X", 1.0f);
  for (int i = 0; i < 30; ++i) rt().RunFrame(1.0 / 60.0);
  EXPECT_FALSE(orbit.target);
  // Still the starting distance: without a target not even the clamp to 6 has run.
  EXPECT_FLOAT_EQ(orbit._stats.distance, 5.0f);
  EXPECT_EQ(cam.transform().position(), Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(Cameras, CamStatsCopyTakesAllFourFigures) {
  CamStats a;
  // Four different values, so a swapped or skipped field would show.
  CamStats b{9.0f, 3.0f, 7.0f, 12.0f};
  a.Copy(b);
  EXPECT_FLOAT_EQ(a.distance, 9.0f);
  EXPECT_FLOAT_EQ(a.height, 3.0f);
  EXPECT_FLOAT_EQ(a.distanceMin, 7.0f);
  EXPECT_FLOAT_EQ(a.distanceMax, 12.0f);
}

}  // namespace
