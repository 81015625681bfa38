// HierarchyPanel: the overlay window listing every loaded scene's entities as a tree
// (or, with a filter typed, every entity whose name matches); clicking one selects it
// for the inspector. Inactive entities are greyed. Long lists draw only visible rows.
#pragma once

#include <string>
#include <vector>

#include "platform/overlay/OverlayModel.h"

namespace engine {

class HierarchyPanel {
 public:
  void Draw(OverlayModel& model);

 private:
  std::string filter_;
  std::vector<OverlayModel::HierarchyRow> rows_;
};

}  // namespace engine
