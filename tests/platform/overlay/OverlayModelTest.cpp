// The overlay's model: the hierarchy rows of the loaded scenes, the selected entity's
// components and their fields, and edits made through the fields' text.
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "platform/core/Runtime.h"
#include "platform/overlay/OverlayModel.h"

using namespace engine;
using overlaytest::Mover;
using overlaytest::Quiet;

namespace {

// The model is a member, so each test starts with nothing expanded or selected. The entity
// pointers are set while the scene is built and belong to the scene, so they die with it.
struct Rows : overlaytest::OverlayFixture {
  // "Herd" (Lead, Calf) and "Camp" (Fire/Smoke), with Camp inactive.
  void SetUp() override {
    // The lambda's parameter hides the member of the same name, so the build can fill only lead
    // and smoke. The member scene is set from Load's result afterwards.
    Scene& s = Load([this](Scene& scene) {
      Entity& herd = scene.CreateEntity("Herd");
      lead = &scene.CreateEntity("Lead", &herd);
      scene.CreateEntity("Calf", &herd);
      Entity& camp = scene.CreateEntity("Camp");
      Entity& fire = scene.CreateEntity("Fire", &camp);
      smoke = &scene.CreateEntity("Smoke", &fire);
      // Switching off Camp alone is enough to make Fire and Smoke inactive in the hierarchy, which
      // the reveal test relies on.
      camp.SetActive(false);
    });
    scene = &s;
  }
  // Turns the rows into text with two spaces for each level, so Smoke at depth 2 reads "
  // Smoke". One comparison then checks which rows are listed, their order and their depth.
  std::vector<std::string> Listed(std::string_view filter = {}) {
    std::vector<OverlayModel::HierarchyRow> rows;
    model.CollectRows(*scene, filter, rows);
    std::vector<std::string> out;
    for (const auto& r : rows)
      out.push_back(std::string(static_cast<size_t>(r.depth) * 2, ' ') + r.entity->name());
    return out;
  }
  OverlayModel model;
  Scene* scene = nullptr;
  Entity* lead = nullptr;
  Entity* smoke = nullptr;
};

TEST_F(Rows, CollapsedTreeListsRootsOnly) {
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Herd", "Camp"}));
  std::vector<OverlayModel::HierarchyRow> rows;
  model.CollectRows(*scene, {}, rows);
  // Row 0 is Herd. Having children while not expanded is what tells a closed branch from a leaf,
  // since both list as a single row.
  EXPECT_TRUE(rows[0].hasChildren);
  EXPECT_FALSE(rows[0].expanded);
}

TEST_F(Rows, ExpandedBranchesListChildrenInOrderAndCollapseAgain) {
  model.SetExpanded(*lead->parent(), true);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Herd", "  Lead", "  Calf", "Camp"}));
  model.SetExpanded(*lead->parent(), false);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Herd", "Camp"}));
}

TEST_F(Rows, RevealOpensEveryParentOfAnInactiveEntity) {
  // Both Camp and Fire must open for Smoke to get a row. Herd is not on that path and stays
  // closed, so Lead and Calf remain unlisted.
  model.Reveal(*smoke);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Herd", "Camp", "  Fire", "    Smoke"}));
  EXPECT_FALSE(smoke->activeInHierarchy());
}

TEST_F(Rows, FilterListsEveryMatchFlatIgnoringCase) {
  // Lead matches through its capital letter and Calf through a letter inside the name. Both are
  // listed although Herd is closed, and without indentation because matches have depth 0.
  EXPECT_EQ(Listed("l"), (std::vector<std::string>{"Lead", "Calf"}));
  EXPECT_EQ(Listed("SMO"), (std::vector<std::string>{"Smoke"}));
  EXPECT_TRUE(Listed("zebra").empty());
}

TEST_F(Rows, PersistentSceneComesFirstAndKeepsItsEntities) {
  Entity& music = scene->CreateEntity("Music");
  DontDestroyOnLoad(music);
  const auto& scenes = OverlayModel::Scenes();
  ASSERT_EQ(scenes.size(), 2u);
  std::vector<OverlayModel::HierarchyRow> rows;
  model.CollectRows(*scenes[0], {}, rows);
  ASSERT_EQ(rows.size(), 1u);
  // Comparing addresses shows that the entity itself moved to the persistent scene and was not
  // copied there.
  EXPECT_EQ(rows[0].entity, &music);
  EXPECT_EQ(scenes[1], scene);
}

TEST_F(Rows, DestroyedEntityLeavesRowsAndSelection) {
  model.Select(lead);
  EXPECT_EQ(model.selected(), lead);
  model.SetExpanded(*lead->parent(), true);
  // From here lead dangles, so its parent is expanded beforehand and the checks below never follow
  // the pointer. The model must answer null by itself, since nothing here clears the selection.
  DestroyImmediate(*lead);
  EXPECT_EQ(model.selected(), nullptr);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Herd", "  Calf", "Camp"}));
  std::vector<OverlayModel::ComponentView> views;
  model.Inspect(views);
  EXPECT_TRUE(views.empty());
}

// Mover is added before Quiet, so it is view 0, the one Field searches. Its target is set to Goal
// so that the reference field has a name to show.
struct Inspect : overlaytest::OverlayFixture {
  void SetUp() override {
    Load([this](Scene& s) {
      Entity& e = s.CreateEntity("Runner");
      mover = &e.AddComponent<Mover>();
      e.AddComponent<Quiet>();
      mover->target = &s.CreateEntity("Goal");
      runner = &e;
    });
    model.Select(runner);
  }
  // Refills views on each call, so the returned reference points into that vector and must be used
  // before the next call to Field.
  const FieldRef& Field(const char* name) {
    views.clear();
    model.Inspect(views);
    const FieldRef* f = views.at(0).fields.Find(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
  }
  OverlayModel model;
  std::vector<OverlayModel::ComponentView> views;
  Entity* runner = nullptr;
  Mover* mover = nullptr;
};

TEST_F(Inspect, ListsComponentsByClassNameWithFormattedFields) {
  model.Inspect(views);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].component->TypeName(), "Mover");
  EXPECT_EQ(views[1].component->TypeName(), "Quiet");
  EXPECT_TRUE(views[1].fields.fields().empty());
  std::vector<std::string> shown;
  for (const FieldRef& f : views[0].fields.fields()) shown.push_back(f.name + "=" + OverlayModel::Format(f));
  // These are Mover's default values in the order its Fields method adds them. A reference shows
  // the name of its entity.
  EXPECT_EQ(shown, (std::vector<std::string>{"laps=3", "speed=1.5", "running=true", "label=lead",
                                             "heading=(0, 0, 1)", "target=Goal"}));
}

// For a refused text, shownAfter is Mover's default value, which proves that a failed edit left
// the field alone.
struct EditCase {
  const char* field;
  const char* text;
  bool stored;
  const char* shownAfter;
};

class Edits : public Inspect, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Edits, TextIsStoredOnlyWhenItParses) {
  const EditCase& c = GetParam();
  const FieldRef& f = Field(c.field);
  EXPECT_EQ(OverlayModel::Assign(f, c.text), c.stored);
  // Reads the field again through a new inspection, which ends the use of f from above.
  EXPECT_EQ(OverlayModel::Format(Field(c.field)), c.shownAfter);
}

// "7.5" is refused for the integer laps instead of being cut to 7, and empty text does not count
// as 0. The target case names an entity that exists, so it is refused because references cannot be
// typed in, not because the name is unknown.
INSTANTIATE_TEST_SUITE_P(
    Fields, Edits,
    ::testing::Values(EditCase{"laps", "7", true, "7"}, EditCase{"laps", "7.5", false, "3"},
                      EditCase{"laps", "", false, "3"}, EditCase{"speed", "2.25", true, "2.25"},
                      EditCase{"speed", "fast", false, "1.5"}, EditCase{"running", "false", true, "false"},
                      EditCase{"running", "maybe", false, "true"},
                      EditCase{"label", "rear guard", true, "rear guard"},
                      EditCase{"heading", "(1, 0, 0)", true, "(1, 0, 0)"},
                      EditCase{"target", "Runner", false, "Goal"}));

TEST_F(Inspect, EditsReachTheComponent) {
  EXPECT_TRUE(OverlayModel::Assign(Field("speed"), "4"));
  EXPECT_TRUE(OverlayModel::Assign(Field("label"), "tail"));
  // Reading the members directly shows that a FieldRef writes into the live component, not into a
  // copy held by the view.
  EXPECT_FLOAT_EQ(mover->speed, 4.0f);
  EXPECT_EQ(mover->label, "tail");
  EXPECT_FALSE(OverlayModel::Editable(Field("target")));
}

TEST_F(Inspect, DestroyedComponentIsNotListed) {
  // mover dangles after this, and Quiet moves up to view 0.
  Runtime::Get().DestroyImmediate(*mover);
  model.Inspect(views);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].component->TypeName(), "Quiet");
}

}  // namespace
