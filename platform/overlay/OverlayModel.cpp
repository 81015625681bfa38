/*
 * Holds the overlay's selection and the set of expanded entities, and turns scenes and components
 * into flat lists for the panels. Rows come either from a walk that stops at collapsed entities
 * or, with a filter, from a search of the whole tree. Both collectors and Inspect append to the
 * caller's list, which the caller must clear.
 */
#include "platform/overlay/OverlayModel.h"

#include <cctype>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace engine {

const std::vector<Scene*>& OverlayModel::Scenes() { return Runtime::Get().scenes().loadedScenes(); }

void OverlayModel::CollectRows(const Scene& scene, std::string_view filter,
                               std::vector<HierarchyRow>& out) const {
  for (Entity* root : scene.roots()) {
    // Skipping a destroyed entity leaves out everything below it as well.
    if (root->IsDestroyed()) continue;
    if (filter.empty()) {
      CollectTree(*root, 0, out);
    } else {
      CollectMatches(*root, filter, out);
    }
  }
}

void OverlayModel::CollectTree(Entity& e, int depth, std::vector<HierarchyRow>& out) const {
  const bool open = IsExpanded(e);
  // A parent is added before its children, so list order is display order and depth alone gives
  // the indentation.
  out.push_back({&e, depth, e.childCount() > 0, open});
  if (!open) return;
  for (Transform* c : e.transform().children()) {
    if (!c->entity().IsDestroyed()) CollectTree(c->entity(), depth + 1, out);
  }
}

void OverlayModel::CollectMatches(Entity& e, std::string_view filter, std::vector<HierarchyRow>& out) const {
  // Matches are flat, childless rows at depth 0. The search goes on below an entity whether or not
  // it matches or is expanded.
  if (NameMatches(e.name(), filter)) out.push_back({&e, 0, false, false});
  for (Transform* c : e.transform().children()) {
    if (!c->entity().IsDestroyed()) CollectMatches(c->entity(), filter, out);
  }
}

// Expansion is keyed by serial, and an entity missing from the set is collapsed, which is how each
// one starts.
bool OverlayModel::IsExpanded(const Entity& e) const { return expanded_.count(e.serial()) > 0; }

void OverlayModel::SetExpanded(const Entity& e, bool expanded) {
  if (expanded) {
    expanded_.insert(e.serial());
  } else {
    expanded_.erase(e.serial());
  }
}

void OverlayModel::Reveal(const Entity& e) {
  // Starts at the parent: the ancestors open so that the entity's row appears, while its own
  // expansion is left alone.
  for (Entity* p = e.parent(); p; p = p->parent()) SetExpanded(*p, true);
}

void OverlayModel::Select(Entity* e) { selected_ = e; }

Entity* OverlayModel::selected() const { return selected_.Get(); }

void OverlayModel::Inspect(std::vector<ComponentView>& out) const {
  Entity* e = selected_.Get();
  // With nothing selected the list is left as it was.
  if (!e) return;
  for (const auto& c : e->components()) {
    if (c->IsDestroyed()) continue;
    ComponentView view{c.get(), {}};
    c->Fields(view.fields);
    out.push_back(std::move(view));
  }
}

bool OverlayModel::Editable(const FieldRef& f) { return f.kind != FieldRef::Kind::Entity; }

bool OverlayModel::Assign(const FieldRef& f, std::string_view text) {
  // Entity references are refused here, before the text is parsed.
  return Editable(f) && FieldList::Assign(f, text);
}

bool OverlayModel::NameMatches(std::string_view name, std::string_view filter) {
  // An empty filter matches everything, which lets the log panel pass its filter without a special
  // case.
  if (filter.empty()) return true;
  if (filter.size() > name.size()) return false;
  // The cast matters because tolower is undefined for negative values, which a plain char can hold
  // for bytes above 127.
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  // Tries each start that leaves room for the filter: for "Door" and "OO", i = 0 fails on the
  // first letter and i = 1 matches both.
  for (size_t i = 0; i + filter.size() <= name.size(); ++i) {
    size_t k = 0;
    while (k < filter.size() && lower(name[i + k]) == lower(filter[k])) ++k;
    if (k == filter.size()) return true;
  }
  return false;
}

}  // namespace engine
