/*
 * Aims the entity at the main camera's position every fixed step.
 */
#include "game/lion/Lookat.h"

#include "platform/camera/Camera.h"

void Lookat::FixedUpdate() {
  if (engine::Camera* cam = engine::Camera::main()) transform().LookAt(cam->transform().position());
}
