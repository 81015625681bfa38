// LevelProps: the pickups and small things of the shared world: coins along the
// paths, the den's door in the cave mouth (a `Doors` that swings open for the lion), a few
// carcasses with their "Food" volumes, and rabbits and chickens to catch.
#pragma once

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace scenes {

struct SavannaWorld;

void BuildProps(engine::Scene& scene, engine::Entity& parent, const SavannaWorld& world);

// The door's machine: "Closed" at rest and "Door_open", which swings the leaf on
// "DoorLeaf" open in a second and holds it there.
void BuildDoorMachine(engine::Entity& door);

}  // namespace scenes
