/*
 * Checks how the content folder is found from the program's path. Each case lays out a scratch
 * folder, asks for the content and compares the answer as a string, so the spelling of the path
 * counts too. The program itself is never created; just its path is passed in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/ContentDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Layout {
  const char* name;
  const char* content;  // where the content files are, under the scratch folder ("" none)
  const char* program;  // the program's path under it
  const char* found;    // what is found, under it ("data" alone: nothing found)
};

class ContentDirTest : public ::testing::TestWithParam<Layout> {};

TEST_P(ContentDirTest, FindsTheContentForWhereTheProgramIs) {
  const fs::path root =
      fs::path(::testing::TempDir()) / (std::string("prowl_content_dir_") + GetParam().name);
  // Clears what an earlier run that broke off may have left; the case name in the path keeps cases
  // apart.
  fs::remove_all(root);
  if (*GetParam().content) {
    fs::create_directories(root / GetParam().content);
    // The files hold a bare newline, so the search can go by their presence but not by their
    // contents.
    for (const char* f : {"levels.toml", "settings.toml"})
      std::ofstream(root / GetParam().content / f) << "\n";
  }
  const std::string found = FindContentDirFor((root / GetParam().program).string());
  const std::string want =
      std::string(GetParam().found) == "data" ? "data" : (root / GetParam().found).string();
  EXPECT_EQ(found, want);
  fs::remove_all(root);
}

// The case names become test names, so they must be unique and use just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentDirTest,
    ::testing::Values(Layout{"beside", "bin/data", "bin/prowl", "bin/data"},
                      Layout{"installed", "usr/share/prowl/data", "usr/bin/prowl", "usr/share/prowl/data"},
                      Layout{"build_tree", "src/data", "src/build/release/prowl", "src/data"},
                      Layout{"test_program", "src/data", "src/build/release/tests/test_x", "src/data"},
                      Layout{"nowhere", "", "opt/bin/prowl", "data"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
