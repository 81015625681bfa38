#include "scenes/level/LevelCameras.h"

#include "game/lion/CameraClearance.h"
#include "game/lion/RotateCam.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/audio/AudioListener.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleEffect.h"
#include "scenes/prefabs/LionPrefab.h"

namespace scenes {

using engine::Entity;
using engine::Vec3;

namespace {

// Drawn over the main camera while switched on.
constexpr int kShowcaseDepth = 5;

}  // namespace

LevelCameras BuildLevelCameras(engine::Scene& scene) {
  LevelCameras c;
  Entity& main = scene.CreateEntity("Main Camera");
  main.SetTag("MainCamera");
  main.transform().SetPosition({0.0f, 12.0f, -30.0f});
  c.main = &main.AddComponent<engine::Camera>(55.0f, 0);
  c.main->SetClipPlanes(0.2f, 650.0f);
  main.AddComponent<engine::CameraBrain>().blendTime = 0.6f;
  main.AddComponent<engine::AudioListener>();

  Entity& ground = scene.CreateEntity("VirtucalCam");
  c.ground = &ground.AddComponent<engine::VirtualCamera>();
  c.ground->followOffset = {0.0f, 2.6f, -6.8f};
  c.ground->lookAtOffset = {0.0f, 1.1f, 0.0f};
  c.ground->positionDamping = 0.22f;
  c.ground->fieldOfView = 58.0f;
  ground.AddComponent<CameraClearance>();

  // Higher and further back, so the ground stays in view from the air.
  Entity& flight = scene.CreateEntity("VirtualFlyCam");
  c.flight = &flight.AddComponent<engine::VirtualCamera>();
  c.flight->followOffset = {0.0f, 4.5f, -11.0f};
  c.flight->lookAtOffset = {0.0f, 0.0f, 0.0f};
  c.flight->positionDamping = 0.35f;
  c.flight->fieldOfView = 64.0f;
  flight.AddComponent<CameraClearance>();
  flight.SetActive(false);
  return c;
}

LionShowcase BuildLionShowcase(engine::Scene& scene, const prefabs::LionParts& lion) {
  LionShowcase s;
  Entity& root = *lion.root;
  const float size = root.transform().localScale().x;

  Entity& rig = scene.CreateEntity("AnimatedCameras", &root);
  // The catch close-up holds this machine still while it shows; it has no clips of
  // its own, the orbit moves the camera.
  rig.AddComponent<engine::AnimationStateMachine>();
  Entity& orbit = scene.CreateEntity("ShowcaseCamera", &rig);
  orbit.transform().SetLocalPosition(Vec3(3.2f, 2.2f, 4.6f) * size);
  // It circles and faces the body rather than the feet, so the sky over the lion (and
  // the fireworks of a win) is in the picture.
  Entity& focus = lion.pelvis ? *lion.pelvis : root;
  orbit.transform().LookAt(focus.transform().position());
  orbit.AddComponent<engine::Camera>(50.0f, kShowcaseDepth);
  auto& rotate = orbit.AddComponent<RotateCam>();
  rotate.target = &focus;
  rotate.speedMod = 1.2f;
  rotate.SetEnabled(false);
  rig.SetActive(false);
  s.animatedCamera = &rig;

  Entity& at = lion.jaw ? *lion.jaw : root;
  Entity& blood = scene.CreateEntity("BloodEffect", &at);
  blood.AddComponent<engine::ParticleEffect>(engine::ParticlePreset::Blood, true);
  blood.SetActive(false);
  s.bloodEffect = &blood;
  return s;
}

}  // namespace scenes
