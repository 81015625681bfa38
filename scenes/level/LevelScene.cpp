// The level scene, in the order a player's first frame needs it: the managers that
// outlive scenes (sounds first, so the level music has its source when the level
// manager starts it), the world, the level worlds and lions (all inactive), cameras,
// the interface, and last the level's managers with every field set.
#include "scenes/level/LevelScene.h"

#include <mutex>

#include "game/ads/RewardedVideo.h"
#include "game/animals/EnemyAI.h"
#include "game/animals/LionesFollow.h"
#include "game/diag/FPSCount.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/ActionButtonKeys.h"
#include "game/hud/GameUIManager.h"
#include "game/hud/RunningClock.h"
#include "game/hud/TaskCaptions.h"
#include "game/hud/TaskTargetArrow.h"
#include "game/level/GameManager.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/level/TimeManager.h"
#include "game/level/WorldEdge.h"
#include "game/lion/BlendTreeController.h"
#include "game/lion/CameraClearance.h"
#include "game/lion/LionController.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavigationService.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EdgeArrow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/common/Managers.h"
#include "scenes/level/HudStyle.h"
#include "scenes/level/LevelBindings.h"
#include "scenes/level/LevelCameras.h"
#include "scenes/level/LevelHud.h"
#include "scenes/level/LevelSceneData.h"
#include "scenes/level/LevelSense.h"
#include "scenes/level/LevelWorldShell.h"
#include "scenes/level/LevelWorlds.h"
#include "scenes/prefabs/LionPrefab.h"
#include "scenes/prefabs/Wader.h"
#include "scenes/world/SharedSavanna.h"

namespace scenes {

using engine::Entity;

// Fills the data in the order its parts depend on each other: the world first, then the lions,
// then a navigation mesh over the world's terrain. Neither a bad lions file nor a missing mesh
// stops it, so callers always get a non-null result whose navMesh may still be null.
std::shared_ptr<LevelSceneData> PrepareLevelScene(engine::LoadProgress& progress,
                                                  const std::string& lionsPath,
                                                  const std::string& navMeshCache) {
  auto data = std::make_shared<LevelSceneData>();
  progress.Set(0.0f);
  // The terrain's address is compared further down to decide whether a live mesh still fits, so
  // reuse depends on SharedSavanna returning the same terrain object for the same seed.
  data->world = SharedSavanna(kLevelWorldSeed);
  // Its ground's mesh is made beside the rest of the preparation and the build.
  engine::TerrainRenderer::MakeAhead(data->world.terrain, LevelGroundLook());
  prefabs::LionDataResult lions = prefabs::LoadLions(lionsPath);
  // Logged only: the load goes on with whatever the result holds in `lions`.
  if (!lions.ok()) engine::Log::Error(lions.error);
  data->lions = std::move(lions.lions);
  engine::NavMeshBuildSettings settings;
  // Sized for the largest animals; small prey walk it too.
  settings.agentRadius = 0.6f;
  settings.agentMaxClimb = 0.7f;
  // The world comes from a fixed seed: its mesh is baked once and read back after, and
  // a reload while the level still walks on it takes that one.
  static std::mutex liveMutex;
  // Weak references, so these statics never keep a finished level's ground or mesh in memory. Once
  // the last owner lets go, lock() returns null and the mesh is loaded or built again.
  static std::weak_ptr<const engine::TerrainData> liveGround;
  static std::weak_ptr<engine::NavMeshData> liveMesh;
  static std::string livePath;
  {
    // The statics are shared by every call, so they are read and written under this lock only.
    std::lock_guard<std::mutex> lock(liveMutex);
    // Both the cache path and the terrain object must match, since a mesh fits only the ground it
    // was built on. If the mesh itself has expired, lock() leaves navMesh null and the branch
    // below runs.
    if (livePath == navMeshCache && liveGround.lock() == data->world.terrain) data->navMesh = liveMesh.lock();
  }
  if (!data->navMesh) {
    // Runs outside the lock, so a slow bake does not hold up another call. Two calls that overlap
    // here would each load or build a mesh, and the later one to finish is remembered.
    data->navMesh = engine::NavMeshCache::LoadOrBuild(navMeshCache, *data->world.terrain, settings, progress,
                                                      "level navmesh");
    std::lock_guard<std::mutex> lock(liveMutex);
    // Path, ground and mesh are stored together under one lock, so a reader never pairs a new path
    // with an older mesh.
    livePath = navMeshCache;
    liveGround = data->world.terrain;
    liveMesh = data->navMesh;
  }
  // Also covers the path that reuses a live mesh, where LoadOrBuild is not called and reports
  // nothing.
  progress.Set(1.0f);
  return data;
}

namespace {

// Hands the three notice panels to the video component. The returned reference is needed later,
// when BindLevelControls connects the buttons.
RewardedVideo& BuildRewardedVideo(engine::Scene& scene, const LevelPanels& panels) {
  auto& video = scene.CreateEntity("RewardedVideo").AddComponent<RewardedVideo>();
  video.Reward = panels.reward;
  video.Skipped = panels.skipped;
  video.Failed = panels.failed;
  return video;
}

// The bools the press-and-release buttons drive, on a machine of their own (the lion's
// body machine fires "Jump" and "ClawAttack" as triggers, so it cannot hold them).
LionController& BuildButtonBridge(engine::Scene& scene) {
  Entity& e = scene.CreateEntity("LionController");
  auto& m = e.AddComponent<engine::AnimationStateMachine>();
  // The seven names are declared before LionController joins the entity, so the bools exist by the
  // time it does.
  for (const char* b : {"Forward", "BackWard", "Jump", "Right", "Left", "Run", "ClawAttack"})
    m.DeclareBool(b);
  return e.AddComponent<LionController>();
}

// Maps named input actions to on-screen buttons. One action may have several buttons ("Pause" is
// both resume and the pause button) and one button several actions ("Claw" and "Fire1" both press
// attack), so the order of the entries matters.
void BuildActionKeys(Entity& host, const LevelHud& hud) {
  ActionButtonKeys::BindDefaultActions();
  auto& keys = host.AddComponent<ActionButtonKeys>();
  const LevelPanels& p = hud.panels;
  auto add = [&](const char* action, engine::Button* b) {
    // A button the interface did not create is left out, so `entries` holds no null button.
    if (b) keys.entries.push_back({action, b});
  };
  // Panel controls first: while a panel shows, its control takes the key.
  add("Pause", p.resume);
  // Must stay after the resume entry for the same action, or the pause button would come first
  // while the pause panel is open.
  add("Pause", hud.pauseButton);
  add("Submit", p.startTimer);
  add("Submit", p.freeModeStartOk);
  add("Claw", hud.attack.button);
  add("Fire1", hud.attack.button);
  add("Jump", hud.jump.button);
  add("Breath", hud.fire.button);
  add("Fire2", hud.fire.button);
  add("Fly", hud.fly.button);
  add("Eat", hud.eat.button);
  add("Drink", hud.drink.button);
  for (engine::Entity* panel :
       {p.startObjectivePanel, p.freeModeObjectivePanel, p.pausePanel, p.levelComplete.panel,
        p.levelFailed.panel, p.freeModeComplete.panel, p.loadingScreen}) {
    // BuildSenseView lists the same seven panels, so a new modal panel has to be added in both
    // places. The reward notices are in neither list.
    if (panel) keys.panels.emplace_back(panel);
  }
}

// Walls no one sees on the square the rim hills rise to, as high as anyone flies, and
// the soft word that they are there.
void BuildWorldEdge(engine::Scene& scene, Entity& worldRoot, const SavannaWorld& world) {
  // Builds the four walls, collects the animals the edge watches and makes the hidden notice. It
  // has to run after the level worlds are built, because it finds the animals by scanning the
  // scene.
  Entity& root = scene.CreateEntity("WorldEdge", &worldRoot);
  auto& edge = root.AddComponent<WorldEdge>();
  edge.terrain = world.terrain;
  constexpr float kThick = 4.0f, kLow = -60.0f, kHigh = 400.0f;
  // With an edge of 200, span is 408 and out is 202: each wall's inner face lies exactly at 200,
  // and the walls overlap at the corners so no gap is left.
  const float span = edge.edge * 2.0f + kThick * 2.0f;
  const float out = edge.edge + kThick * 0.5f;
  // The first two centres lie on the x axis and the last two on the z axis; the k < 2 test below
  // relies on that order to choose which side is thin.
  const engine::Vec3 centres[4] = {{out, 0, 0}, {-out, 0, 0}, {0, 0, out}, {0, 0, -out}};
  for (int k = 0; k < 4; ++k) {
    Entity& wall = scene.CreateEntity("EdgeWall", &root);
    // The centre height is (-60 + 400) / 2 = 170 and the wall is 460 high, so it runs from -60 to
    // 400.
    wall.transform().SetPosition(centres[k] + engine::Vec3(0.0f, (kLow + kHigh) * 0.5f, 0.0f));
    const engine::Vec3 size =
        k < 2 ? engine::Vec3(kThick, kHigh - kLow, span) : engine::Vec3(span, kHigh - kLow, kThick);
    wall.AddComponent<engine::BoxCollider>(size);
  }
  // Takes each entity carrying either animal component, once even if it has both. Animals created
  // after this call are not in `bodies`.
  scene.ForEachEntity([&](Entity& e) {
    if (e.GetComponent<EnemyAI>() || e.GetComponent<LionesFollow>()) edge.bodies.emplace_back(&e);
  });

  engine::UiBuilder ui(scene);
  engine::Canvas& canvas = ui.AddCanvas("EdgeNoticeCanvas", 12, &root);
  engine::Image& pill =
      ui.AddPanel(canvas.entity(), "EdgeNotice",
                  engine::UiLayout::At(engine::UiAnchor::Top, {0, 200}, {620, 64}), hud::kPill);
  // Neither the pill nor its text catches touches, so controls beneath the notice keep working
  // while it shows.
  pill.SetRaycastTarget(false);
  engine::Text& text =
      ui.AddText(pill.entity(), "Text", engine::UiLayout::Stretch(16, 4, 16, 4),
                 "The savanna ends here. Turn back!", 28, engine::TextAlign::MiddleCenter, hud::kCream);
  text.SetBold(true);
  text.SetRaycastTarget(false);
  // Starts hidden, and WorldEdge receives it through `notice`.
  pill.entity().SetActive(false);
  edge.notice = &pill.entity();
}

}  // namespace

// Builds the scene in dependency order. GameManagerInputs gathers the worlds, lions and fireworks
// as they are made, and WireGameManager uses it only when it is complete. Anything that scans the
// scene for entities has to come after the code that creates them.
void BuildLevelScene(engine::Scene& scene, const LevelSceneData& data) {
  CreateSceneManagers(scene);  // copies for a start straight into this scene
  // Without a mesh the service is left as it is and the rest of the scene is still built.
  if (data.navMesh) scene.Service<engine::NavigationService>().SetNavMesh(data.navMesh);

  const WorldShell shell = BuildWorldShell(scene, data.world);
  GameManagerInputs inputs;
  // Only the world about to be played is filled; the mode and level are carried in
  // before the scene loads.
  const bool freeRoam = engine::PrefStore::GetInt("ModeToPlay") == 1;
  // In free roam the level passed is 0 and the free world below gets true; otherwise it is the
  // chosen level number and false.
  BuildLevelWorlds(scene, data.world, inputs.levels, freeRoam ? 0 : MainMenu::levelNumber);
  const FreeModeWorld free = BuildFreeModeWorld(scene, data.world, freeRoam);
  inputs.freeMode = free.world;
  inputs.spawnPointFreeMode = free.spawnPoint;

  Entity& lionsRoot = scene.CreateEntity("Lions");
  // Kept until the interface exists, since the showcases and the altitude display are bound in a
  // second loop further down.
  std::vector<prefabs::LionParts> lions;
  for (const prefabs::LionSpec& spec : data.lions) {
    lions.push_back(prefabs::BuildLion(scene, spec, &lionsRoot));
    // The water level comes from the terrain, which BuildLion is not given, so it is set here on
    // the lions that have a Wader.
    if (auto* wader = lions.back().root->GetComponent<prefabs::Wader>()) {
      wader->waterLevel = data.world.terrain->waterLevel;
    }
    // Follows the order of data.lions, as `showcases` does below, so an index means the same lion
    // in both.
    inputs.lions.emplace_back(lions.back().root);
  }

  // Comes after both world builders, whose animals it has to find.
  BuildWorldEdge(scene, *shell.root, data.world);

  const LevelCameras cameras = BuildLevelCameras(scene);
  for (engine::VirtualCamera* rig : {cameras.ground, cameras.flight}) {
    // Either camera may be null or lack a CameraClearance; such a camera is skipped.
    auto* clearance = rig ? rig->GetComponent<CameraClearance>() : nullptr;
    if (clearance) clearance->waterLevel = data.world.terrain->waterLevel;
  }
  const LevelHud hud = BuildLevelHud(scene);
  std::vector<LionShowcase> showcases;
  for (const prefabs::LionParts& lion : lions) {
    showcases.push_back(BuildLionShowcase(scene, lion));
    prefabs::BindLionToHud(*lion.controller, hud.altitude);
  }
  for (const engine::Ref<Entity>& level : inputs.levels) {
    Entity* world = level.Get();
    auto* checker = world ? world->GetComponent<LevelObjectivesChecker>() : nullptr;
    // Entries without a world or a checker are passed over; the rest share the same two check
    // marks from the one interface.
    if (!checker) continue;
    checker->Task1CheckMark = hud.task1CheckMark;
    checker->Task2CheckMark = hud.task2CheckMark;
  }

  Entity& fireworks = scene.CreateEntity("WinParticals", shell.root);
  fireworks.transform().SetPosition(shell.celebrationPoint);
  // Has to be set before WireGameManager reads the inputs. The entity is switched off just after,
  // so the fireworks start hidden.
  inputs.winParticals =
      &fireworks.AddComponent<engine::ParticleEffect>(engine::ParticlePreset::Fireworks, true);
  fireworks.SetActive(false);

  RewardedVideo& video = BuildRewardedVideo(scene, hud.panels);
  auto& gm = scene.CreateEntity("GameManager").AddComponent<GameManager>();
  // All of `inputs` must be filled by now, so a new field has to be set above this line.
  WireGameManager(gm, hud, cameras, inputs);
  Entity& timeManager = scene.CreateEntity("TimeManager");
  timeManager.AddComponent<TimeManager>().TimerText = hud.timerText;
  timeManager.AddComponent<RunningClock>().Clock = hud.clock;
  scene.CreateEntity("FPSCount").AddComponent<FPSCount>().FPS = hud.fpsText;
  auto& ui = scene.CreateEntity("GameUIManager").AddComponent<GameUIManager>();
  WireGameUIManager(ui, hud, showcases);
  // The arrow, the captions and the action keys share the GameUIManager's entity, so they are
  // active only while it is.
  ui.entity().AddComponent<TaskTargetArrow>().Arrow = hud.targetArrow;
  TaskCaptions& captions = ui.entity().AddComponent<TaskCaptions>();
  captions.Task1Caption = hud.task1Caption;
  captions.Task2Caption = hud.task2Caption;
  ui.FixedReward = LevelFixedReward();
  // Needs the interface, both managers, the video and the button bridge to exist, so it follows
  // them all.
  BindLevelControls(hud, ui, gm, &video, &BuildButtonBridge(scene));
  BuildActionKeys(ui.entity(), hud);
  // Last on purpose: it scans the scene for animals, tutorials and lessons, and would miss any
  // made later.
  BuildSenseView(scene, hud, data.world);
}

// Registers three callbacks: one prepares the data off the scene, one builds the scene from it,
// and one logs how long the load took. The type-erased pointer carries the data from the first to
// the second.
void RegisterLevelScene(engine::SceneManager& manager, const std::string& dataDir,
                        const std::string& cacheDir) {
  const std::string lionsPath = dataDir + "/lions.toml";
  // An empty folder must give an empty path, which means no cache; joining the name regardless
  // would give "/level-navmesh.bin". A folder of "cache" gives "cache/level-navmesh.bin".
  const std::string navMeshCache = cacheDir.empty() ? std::string() : cacheDir + "/level-navmesh.bin";
  // Set before any scene is built, because BuildSmallPrey reads its animal file from this folder.
  SetLevelContentDir(dataDir);
  manager.Register(kLevelSceneIndex,
                   {"Level",
                    [lionsPath, navMeshCache](engine::LoadProgress& progress) -> std::shared_ptr<void> {
                      return PrepareLevelScene(progress, lionsPath, navMeshCache);
                    },
                    [](engine::Scene& scene, const std::shared_ptr<void>& prepared) {
                      // The cast is unchecked, so this type must match what the preparing callback
                      // returns.
                      auto data = std::static_pointer_cast<LevelSceneData>(prepared);
                      // Without data nothing is built: the scene stays empty and the error is
                      // logged, where going on would dereference null.
                      if (!data) {
                        engine::Log::Error("level scene: built without its prepared world");
                        return;
                      }
                      BuildLevelScene(scene, *data);
                    },
                    [](double milliseconds) {
                      // What a player waits from PLAY, Restart or Next to the level's first frame.
                      if (engine::PrefStore::GetInt("ModeToPlay") == 1) {
                        engine::Log::Infof("free roam loaded in %.0f ms", milliseconds);
                      } else {
                        // Reads the same mode and level number that BuildLevelScene used to choose
                        // the world.
                        engine::Log::Infof("level %d loaded in %.0f ms", MainMenu::levelNumber, milliseconds);
                      }
                    }});
}

}  // namespace scenes
