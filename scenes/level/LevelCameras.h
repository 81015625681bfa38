// LevelCameras: the level scene's views. The main camera carries the brain that
// follows the live virtual camera: the ground camera `VirtucalCam` behind the lion, or
// in flight the wider `VirtualFlyCam` (inactive at scene start); both keep out of the
// scenery (CameraClearance). Each lion also gets
// its showcase camera, which the end screens and the small-prey close-up switch on
// over the main view, and its blood effect for that close-up.
#pragma once

namespace engine {
class Camera;
class Entity;
class Scene;
class VirtualCamera;
}  // namespace engine

namespace scenes::prefabs {
struct LionParts;
}

namespace scenes {

struct LevelCameras {
  engine::Camera* main = nullptr;
  engine::VirtualCamera* ground = nullptr;  // "VirtucalCam"
  engine::VirtualCamera* flight = nullptr;  // "VirtualFlyCam"
};

LevelCameras BuildLevelCameras(engine::Scene& scene);

struct LionShowcase {
  engine::Entity* animatedCamera = nullptr;  // "AnimatedCameras", inactive
  engine::Entity* bloodEffect = nullptr;     // "BloodEffect", inactive
};

// Under the lion, so the close-up frames it wherever it stands: a camera a few metres
// off its shoulder on a child that circles it (RotateCam, disabled until the end
// screens enable it), and a blood effect at its jaw.
LionShowcase BuildLionShowcase(engine::Scene& scene, const prefabs::LionParts& lion);

}  // namespace scenes
