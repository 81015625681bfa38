// CamStats: the distance and height of an orbit camera, set with its owner.
#pragma once

#include "platform/core/Fields.h"

class CamStats {
 public:
  float distance = 5;     // current distance from the target
  float height = 2;       // above the target, along the orbit's own up
  float distanceMin = 6;  // the first clamp lifts the default distance to this
  float distanceMax = 6.5f;

  void Copy(CamStats cm);
  // The four figures, each under `prefix` (e.g. "_stats.").
  void Fields(engine::FieldList& f, const char* prefix);
};
