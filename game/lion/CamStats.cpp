/*
 * Copies orbit figures between cameras and registers them for an owner, whose prefix keeps the
 * names apart, as in "_stats.height".
 */
#include "game/lion/CamStats.h"

#include <string>

void CamStats::Copy(CamStats cm) {
  distance = cm.distance;
  height = cm.height;
  distanceMin = cm.distanceMin;
  distanceMax = cm.distanceMax;
}

void CamStats::Fields(engine::FieldList& f, const char* prefix) {
  const std::string p(prefix);
  f.Add(p + "distance", distance);
  f.Add(p + "height", height);
  f.Add(p + "distanceMin", distanceMin);
  f.Add(p + "distanceMax", distanceMax);
}
