// InspectorPanel: the overlay window for the selected entity — its path, tag, place
// and active flag, and each component by class name with its enabled flag and public
// fields, editable in place.
#pragma once

#include <vector>

#include "platform/overlay/FieldEditor.h"
#include "platform/overlay/OverlayModel.h"

namespace engine {

class InspectorPanel {
 public:
  void Draw(OverlayModel& model, float screenWidth);

 private:
  std::vector<OverlayModel::ComponentView> views_;
  FieldEditor editor_;
};

}  // namespace engine
