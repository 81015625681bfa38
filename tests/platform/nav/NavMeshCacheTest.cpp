/*
 * Checks that a navigation mesh is built once, saved to a file and read back on the next load, and
 * that any trouble with the file costs a rebuild but never the mesh. The tests tell the two routes
 * apart by the log: " ms on " comes from the builder's report, "read from the cache" from a
 * successful read. The log therefore has to be cleared before each load whose route is checked.
 * The fixture owns a temporary folder, the cache path in it and an unspoiled world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "NavTestWorld.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshCache.h"

namespace {

namespace fs = std::filesystem;

class NavMeshCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders;
    // the removal below clears what an earlier run with the same id may have left.
    dir_ = fs::path(::testing::TempDir()) / ("prowl-navcache-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "mesh.bin").string();
    world_ = navtest::MakeWorld();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::shared_ptr<engine::NavMeshData> LoadOrBuild(const engine::TerrainData& world) {
    engine::LoadProgress progress;
    return engine::NavMeshCache::LoadOrBuild(path_, world, {}, progress, "cache test");
  }
  // Looks for the text anywhere in any line still held in memory, so lines from before the last
  // clear cannot match.
  static bool Logged(const std::string& part) {
    for (const std::string& line : engine::Log::Lines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<char> FileBytes() const {
    std::ifstream in(path_, std::ios::binary);
    // Stream buffer iterators copy raw bytes without skipping whitespace. A file that cannot be
    // opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteFile(const std::vector<char>& bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path dir_;
  std::string path_;
  engine::TerrainData world_;
};

TEST_F(NavMeshCacheTest, FirstLoadBuildsAndSavesTheNextReadsTheSameMeshBack) {
  engine::Log::ClearMemory();
  auto built = LoadOrBuild(world_);
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_TRUE(Logged(" ms on "));  // the builder's own report

  engine::Log::ClearMemory();
  auto cached = LoadOrBuild(world_);
  ASSERT_NE(cached, nullptr);
  EXPECT_TRUE(Logged("read from the cache"));
  EXPECT_FALSE(Logged(" ms on "));
  // Equal tile and polygon counts only show that the sizes agree, so the mesh is also put to use
  // in a query below.
  EXPECT_EQ(cached->tileCount(), built->tileCount());
  EXPECT_EQ(cached->polygonCount(), built->polygonCount());

  // The read mesh walks like the built one.
  engine::Scene& scene = navtest::LoadScene([](engine::Scene&) {});
  auto& nav = scene.Service<engine::NavigationService>();
  nav.SetNavMesh(cached);
  auto p = nav.FindNearestPoint({5, 3, 5});
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->x, 5.0f, 0.01f);
  EXPECT_NEAR(p->z, 5.0f, 0.01f);
}

// Every way the file can be wrong: the mesh is built again, the reason logged, and the
// file rewritten so the next load reads it.
TEST_F(NavMeshCacheTest, AStaleOrDamagedFileIsRebuiltWithALoggedLine) {
  struct Case {
    const char* what;
    // Gets both the file's bytes and the world to load with. The first four cases damage the
    // bytes; the last two leave the file intact and change the world, which makes it stale.
    std::function<void(std::vector<char>&, engine::TerrainData&)> spoil;
    const char* logged;
  };
  // The cases reach different checks: 200 bytes of 'x' are long enough to be judged by content,
  // while the empty file fails on length. XOR with a nonzero value always changes the byte, so the
  // flipped case cannot turn out harmless.
  const std::vector<Case> cases = {
      {"a flipped byte in a tile",
       [](std::vector<char>& b, engine::TerrainData&) { b[b.size() / 2] ^= 0x5a; },
       "is damaged (checksum mismatch)"},
      {"cut short", [](std::vector<char>& b, engine::TerrainData&) { b.resize(b.size() / 3); }, "is damaged"},
      {"not a mesh file", [](std::vector<char>& b, engine::TerrainData&) { b.assign(200, 'x'); },
       "is damaged (not a mesh file)"},
      {"empty", [](std::vector<char>& b, engine::TerrainData&) { b.clear(); }, "is damaged (too short)"},
      {"another world", [](std::vector<char>&, engine::TerrainData& w) { w.heights[100] += 0.5f; },
       "is stale (made for another world)"},
      {"moved obstacle", [](std::vector<char>&, engine::TerrainData& w) { w.obstacles[1].center.x += 1.0f; },
       "is stale (made for another world)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting without a file makes every case spoil a new cache built for the unspoiled world,
    // not what the previous case left.
    fs::remove(path_);
    ASSERT_NE(LoadOrBuild(world_), nullptr);
    std::vector<char> bytes = FileBytes();
    engine::TerrainData world = world_;
    c.spoil(bytes, world);
    WriteFile(bytes);

    engine::Log::ClearMemory();
    // Loads with the case's own world, which differs from the saved one in the stale cases.
    auto mesh = LoadOrBuild(world);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->polygonCount(), 0);
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_TRUE(Logged("building it again"));
    EXPECT_TRUE(Logged(" ms on "));

    engine::Log::ClearMemory();
    // The same world again: a read now proves that the rebuild also replaced the bad file.
    ASSERT_NE(LoadOrBuild(world), nullptr);
    EXPECT_TRUE(Logged("read from the cache"));
  }
}

TEST_F(NavMeshCacheTest, AnUnwritableCacheStillGivesAMesh) {
  // The parent folder does not exist, so the file cannot be opened for writing.
  const std::string blocked = (dir_ / "missing-folder" / "mesh.bin").string();
  engine::LoadProgress progress;
  engine::Log::ClearMemory();
  auto mesh = engine::NavMeshCache::LoadOrBuild(blocked, world_, {}, progress, "cache test");
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(Logged("cannot write the cache"));
  EXPECT_FALSE(fs::exists(blocked));
}

// A full disk: every write of the cache fails; the mesh is still given, the failure
// logged, and neither a half-written cache nor its temporary file is left.
TEST_F(NavMeshCacheTest, AFullDiskStillGivesAMeshAndLeavesNoHalfFile) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // This relies on the cache being written to the path plus ".tmp" first; under another temporary
  // name the write would succeed and the test would fail.
  fs::create_symlink("/dev/full", path_ + ".tmp");  // the write lands on a full device
  engine::Log::ClearMemory();
  auto mesh = LoadOrBuild(world_);
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->polygonCount(), 0);
  EXPECT_TRUE(Logged("cannot write the cache"));
  EXPECT_FALSE(fs::exists(path_));
  // symlink_status looks at the link itself instead of following it to the device, so a link left
  // behind counts as a leftover.
  EXPECT_FALSE(fs::exists(fs::symlink_status(path_ + ".tmp")));
}

}  // namespace
