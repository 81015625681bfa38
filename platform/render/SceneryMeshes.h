// SceneryMeshes: the vertex-coloured meshes of the landscape — savanna trees, rocks,
// bushes and grass tufts. Each is about 1 unit of its kind (a tree is ~5 m tall, a
// rock ~1 m across) and is placed by an instance matrix.
#pragma once

#include "platform/render/Primitive.h"

namespace engine {

enum class SceneryKind : int {
  AcaciaTree,  // flat umbrella crown on a leaning trunk
  AcaciaTree2,
  BroadTree,  // rounder, darker crown
  Rock,
  Rock2,
  Boulder,  // taller, craggy
  Bush,
  GrassTuft,
  DryTuft,
  Count
};

MeshData BuildSceneryMesh(SceneryKind kind, MeshDetail detail = MeshDetail::High);
// Whether instances of this kind cast shadows (grass does not: too small to matter).
bool SceneryCastsShadow(SceneryKind kind);

}  // namespace engine
