// OverlayModel: what the developer overlay shows and changes, with no drawing in it, so
// it can be tested without a window: the loaded scenes' entity trees as flat rows (only
// the expanded branches), the selected entity and its components' public fields, and
// edits made through the fields' text forms. Entity and component pointers it hands out
// are good for the current frame only; across frames it keeps handles and serials.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace engine {

class Component;
class Entity;
class Scene;

class OverlayModel {
 public:
  struct HierarchyRow {
    Entity* entity;
    int depth;  // 0 for a scene's roots
    bool hasChildren;
    bool expanded;
  };
  struct ComponentView {
    Component* component;
    FieldList fields;
  };

  // The loaded scenes: the persistent one first, then the active one.
  static const std::vector<Scene*>& Scenes();

  // The rows of one scene, depth first in creation order, descending only into
  // expanded entities. An empty `filter` lists the tree; otherwise every entity whose
  // name contains it (any case) is listed flat, at depth 0.
  void CollectRows(const Scene& scene, std::string_view filter, std::vector<HierarchyRow>& out) const;
  bool IsExpanded(const Entity& e) const;
  void SetExpanded(const Entity& e, bool expanded);
  // Opens every parent of `e`, so that its row is listed.
  void Reveal(const Entity& e);

  void Select(Entity* e);
  Entity* selected() const;

  // The selected entity's live components with their public fields, in order.
  void Inspect(std::vector<ComponentView>& out) const;

  // Fields the overlay can edit as text (entity references are shown only).
  static bool Editable(const FieldRef& f);
  static std::string Format(const FieldRef& f) { return FieldList::Format(f); }
  // Stores `text` in the field; false (nothing changed) when it does not parse or the
  // field cannot be edited.
  static bool Assign(const FieldRef& f, std::string_view text);

  // Where a name matches a filter, ignoring case.
  static bool NameMatches(std::string_view name, std::string_view filter);

 private:
  void CollectTree(Entity& e, int depth, std::vector<HierarchyRow>& out) const;
  void CollectMatches(Entity& e, std::string_view filter, std::vector<HierarchyRow>& out) const;

  Ref<Entity> selected_;
  std::unordered_set<uint64_t> expanded_;  // entity serials
};

}  // namespace engine
