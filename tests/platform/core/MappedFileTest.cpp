// A mapped file reads as the file's bytes, survives being moved, and refuses what it
// cannot map (no file, an empty one, a folder) without mapping anything.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/MappedFile.h"

namespace {

namespace fs = std::filesystem;

struct MappedFileTest : ::testing::Test {
  // The seed and the fixture's address go into the name to make it unlikely that two runs share a
  // folder, which TearDown deletes with all its contents.
  fs::path dir = fs::temp_directory_path() /
                 ("mapped-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  std::to_string(reinterpret_cast<uintptr_t>(this)));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const char* name, const std::string& bytes) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the path is handed out.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
};

TEST_F(MappedFileTest, ReadsTheBytesAndMovesWithThem) {
  std::string bytes(70000, '\0');
  // The pattern repeats every 251 bytes, which divides no power-of-two page size, so a shifted or
  // repeated page would show up in the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
  engine::MappedFile file;
  ASSERT_TRUE(file.Open(Write("font.ttf", bytes)));
  ASSERT_EQ(file.size(), bytes.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), file.size()), bytes);

  // The mapping changes owner: the source must end up empty with null data, while the target reads
  // up to the last byte, index 69999.
  engine::MappedFile moved(std::move(file));
  EXPECT_TRUE(file.empty());
  EXPECT_EQ(file.data(), nullptr);
  ASSERT_EQ(moved.size(), bytes.size());
  EXPECT_EQ(moved.data()[69999], static_cast<unsigned char>(bytes[69999]));
  // Opening another file lets the first go.
  ASSERT_TRUE(moved.Open(Write("other.ttf", "xyz")));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(moved.data()), moved.size()), "xyz");
}

TEST_F(MappedFileTest, RefusesWhatItCannotMap) {
  const std::string cases[] = {(dir / "missing.ttf").string(), Write("empty.ttf", ""), dir.string()};
  for (const std::string& path : cases) {
    // A fresh object for each path, so an earlier case cannot influence the empty state checked
    // here.
    engine::MappedFile file;
    EXPECT_FALSE(file.Open(path)) << path;
    EXPECT_TRUE(file.empty()) << path;
    EXPECT_EQ(file.data(), nullptr) << path;
  }
}

}  // namespace
