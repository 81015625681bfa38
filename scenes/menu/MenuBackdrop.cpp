#include "scenes/menu/MenuBackdrop.h"

#include <cmath>
#include <string>

#include "game/lion/PlayerStatus.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TerrainRenderer.h"
#include "scenes/common/CreatureMachines.h"
#include "scenes/models/AnimalModel.h"
#include "scenes/models/LionModel.h"

namespace scenes::menu {

namespace {

using engine::Entity;
using engine::Vec3;

// Where things stand, as offsets from the main spot by the first watering hole.
constexpr float kSpotX = -30.0f, kSpotZ = -8.0f;
// Bearings (degrees, 0 = +Z) from each subject to its camera.
constexpr float kMainBearing = 50.0f;
constexpr float kStandBearing = 60.0f;

Vec3 OnGround(const SavannaWorld& w, float x, float z) { return w.Ground(x, z); }

void Face(Entity& e, float yawDegrees) { e.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f}); }

models::LionLook LookOf(const prefabs::LionSpec& spec) {
  models::LionLook look;
  look.coat = spec.coat;
  look.mane = spec.mane;
  look.wings = spec.wings;
  look.size = spec.size;
  return look;
}

// A lion model with its idle-and-roar machine, facing `yaw`.
Entity& BuildShowLion(engine::Scene& scene, Entity* parent, const std::string& name,
                      const prefabs::LionSpec& spec, const Vec3& at, float yaw) {
  Entity& lion = scene.CreateEntity(name, parent);
  const models::CreatureModel model = models::BuildLionModel(lion, LookOf(spec));
  AddShowcaseLionMachine(lion, model);
  lion.transform().SetPosition(at);
  Face(lion, yaw);
  return lion;
}

// A camera `distance` metres from `subject` along the ground bearing `bearing` (degrees,
// 0 = +Z), looking back at it with the subject shifted `shift` metres to the left of the
// picture's centre, so the panels on the right leave it in view.
Entity& Camera(engine::Scene& scene, const char* name, const Vec3& subject, float bearing, float distance,
               float height, float shift, int depth) {
  const float rad = bearing * 3.14159265f / 180.0f;
  const Vec3 away(std::sin(rad), 0.0f, std::cos(rad));
  const Vec3 eye = subject + away * distance + Vec3(0.0f, height, 0.0f);
  const Vec3 forward = -away;
  const Vec3 right = glm::cross(Vec3(0, 1, 0), forward);
  Entity& cam = scene.CreateEntity(name);
  cam.AddComponent<engine::Camera>(48.0f, depth);
  cam.transform().SetPosition(eye);
  cam.transform().LookAt(subject + right * shift + Vec3(0.0f, 0.75f, 0.0f));
  return cam;
}

void Herd(engine::Scene& scene, Entity& parent, const SavannaWorld& w, models::Species species, float size,
          const Vec3& centre, int count, float yaw, float spread) {
  for (int k = 0; k < count; ++k) {
    const float a = static_cast<float>(k) * 2.39996f;  // golden angle: an even, natural scatter
    const float r = spread * std::sqrt((k + 0.5f) / count);
    const float x = centre.x + r * std::cos(a), z = centre.z + r * std::sin(a);
    Entity& animal =
        scene.CreateEntity(std::string(models::SpeciesName(species)) + std::to_string(k + 1), &parent);
    const models::CreatureModel model =
        models::BuildAnimalModel(animal, species, size * (0.9f + 0.04f * (k % 4)));
    AddGrazingMachine(animal, model, std::fmod(0.37f * k, 1.0f));
    animal.transform().SetPosition(OnGround(w, x, z));
    Face(animal, yaw + 35.0f * std::sin(1.7f * k));
  }
}

}  // namespace

MenuBackdrop BuildMenuBackdrop(engine::Scene& scene, const SavannaWorld& world,
                               const std::vector<prefabs::LionSpec>& lions, int mainLion) {
  MenuBackdrop b;
  Entity& ground = scene.CreateEntity("Savanna");
  ground.AddComponent<engine::TerrainRenderer>(world.terrain);

  // The main spot: the player's lion by the water, turned three-quarters to the camera,
  // which looks past it over the watering hole to the hills.
  const Vec3 spot = OnGround(world, kSpotX, kSpotZ);
  Entity& panther = scene.CreateEntity("pantherpos");
  panther.transform().SetPosition(spot);
  Face(panther, kMainBearing - 28.0f);
  b.pantherpos = &panther;
  if (!lions.empty()) {
    const int shown = mainLion >= 0 && mainLion < static_cast<int>(lions.size()) ? mainLion : 0;
    b.mainPlayer = &BuildShowLion(scene, nullptr, "MainPlayer", lions[static_cast<size_t>(shown)], spot,
                                  kMainBearing - 28.0f);
  }
  b.mainCamera = &Camera(scene, "MainCamera", spot, kMainBearing, 6.0f, 1.5f, 1.6f, 1);
  b.mainCamera->SetTag("MainCamera");

  // The selection stand: a flat rock away from the water, with a camera of its own.
  const Vec3 stand = OnGround(world, kSpotX + 26.0f, kSpotZ + 14.0f) + Vec3(0.0f, 0.45f, 0.0f);
  Entity& rock = scene.CreateEntity("Podium");
  rock.transform().SetPosition(stand - Vec3(0.0f, 0.55f, 0.0f));
  rock.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Rock, Vec3(0.55f, 0.5f, 0.46f),
                                          Vec3(4.2f, 1.3f, 3.6f));
  Entity& lionPos = scene.CreateEntity("LionPos");
  lionPos.transform().SetPosition(stand);
  Face(lionPos, kStandBearing - 30.0f);
  b.lionPos = &lionPos;
  b.selectionCamera = &Camera(scene, "SelectionCamera", stand, kStandBearing, 7.5f, 1.9f, 2.8f, 0);

  Entity& carousel = scene.CreateEntity("Player");
  const engine::AudioClipRef roar = engine::ClipLibrary::Get().Find(engine::clips::kRoar);
  for (size_t k = 0; k < lions.size(); ++k) {
    const prefabs::LionSpec& spec = lions[k];
    Entity& lion = BuildShowLion(scene, &carousel, spec.name, spec, stand, kStandBearing - 30.0f);
    auto& voice = lion.AddComponent<engine::AudioSource>();
    voice.SetClip(roar);
    auto& status = lion.AddComponent<PlayerStatus>();
    status.WalkSpeedNum = spec.display.walk;
    status.RunningSpeedNum = spec.display.run;
    status.JumpForceNum = spec.display.jump;
    status.HealthNum = spec.display.health;
    status.MaxWalkspeedSliderValue = spec.display.walkBar;
    status.MaxRunningSliderValue = spec.display.runBar;
    status.MaxJumpSliderValue = spec.display.jumpBar;
    status.MaxHealthSliderValue = spec.display.healthBar;
    lion.SetActive(false);
    b.lions.push_back(&lion);
    b.stats.push_back(&status);
  }

  // Grazers by the watering hole, behind the lion as the main camera sees it.
  Entity& animals = scene.CreateEntity("AllMenuAnimals");
  b.allMenuAnimals = &animals;
  const float view = kMainBearing + 180.0f;
  auto around = [&](float bearing, float distance) {
    const float rad = (view + bearing) * 3.14159265f / 180.0f;
    return spot + Vec3(std::sin(rad), 0.0f, std::cos(rad)) * distance;
  };
  Herd(scene, animals, world, models::Species::Zebra, 1.0f, around(-14.0f, 15.0f), 4, kMainBearing + 40.0f,
       4.0f);
  Herd(scene, animals, world, models::Species::Gazelle, 1.0f, around(14.0f, 10.0f), 3, kMainBearing - 60.0f,
       2.5f);
  Herd(scene, animals, world, models::Species::Elephant, 1.2f, around(-24.0f, 30.0f), 2, kMainBearing + 90.0f,
       5.0f);
  Herd(scene, animals, world, models::Species::Deer, 1.0f, around(28.0f, 19.0f), 3, kMainBearing - 20.0f,
       3.0f);
  return b;
}

}  // namespace scenes::menu
