/*
 * Exercises the static PrefStore against real files: typed reads with defaults, reopening, a
 * writer killed mid-run, a damaged file and a path that cannot be created. The fixture gives each
 * test its own temporary directory but leaves opening to the test, since the result of Open is
 * part of what is checked. The store is shared by the whole process, so it is closed after each
 * test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace fs = std::filesystem;
using engine::PrefStore;

struct Prefs : ::testing::Test {
  fs::path dir;
  std::string file;
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a literal.
    char templ[] = "/tmp/prowl-prefs-XXXXXX";
    dir = mkdtemp(templ);
    file = (dir / "prefs.sqlite3").string();
  }
  void TearDown() override {
    // Close before deleting, so the store is done with the file when its directory goes.
    PrefStore::Close();
    fs::remove_all(dir);
  }
};

TEST_F(Prefs, MissingKeysAndKeysOfAnotherTypeReadAsTheDefault) {
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_EQ(PrefStore::GetInt("lvlunlock"), 0);
  EXPECT_EQ(PrefStore::GetInt("lvlunlock", 1), 1);
  EXPECT_EQ(PrefStore::GetString("PlayerName"), "");
  PrefStore::SetInt("coins", 100);
  // The key holds the int 100, yet a float read gives 0 and not 100: numbers are not converted
  // between types.
  EXPECT_EQ(PrefStore::GetFloat("coins"), 0.0f);
  EXPECT_EQ(PrefStore::GetFloat("coins", 7.5f), 7.5f);
  EXPECT_EQ(PrefStore::GetString("coins", "x"), "x");
  PrefStore::SetFloat("coins", 2.5f);  // a write replaces the type too
  EXPECT_EQ(PrefStore::GetInt("coins", -1), -1);
  EXPECT_EQ(PrefStore::GetFloat("coins"), 2.5f);
  EXPECT_FALSE(PrefStore::HasKey("TutorialDone"));
  PrefStore::SetInt("TutorialDone", 1);
  EXPECT_TRUE(PrefStore::HasKey("TutorialDone"));
}

TEST_F(Prefs, ValuesSurviveReopenWithTheirTypesAndOddKeysAreJustData) {
  ASSERT_TRUE(PrefStore::Open(file));
  // Pasted into SQL text, the quote would end the string early; reading 3 back shows the whole key
  // was kept as data.
  const std::string nasty = "levelStar1'); DROP TABLE prefs; --";
  PrefStore::SetInt(nasty, 3);
  PrefStore::SetFloat("MusicValue", -20.5f);
  PrefStore::SetString("PlayerName", "  Simba \xe2\x9c\x93 ");
  PrefStore::Close();
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_EQ(PrefStore::GetInt(nasty), 3);
  EXPECT_EQ(PrefStore::GetFloat("MusicValue"), -20.5f);
  EXPECT_EQ(PrefStore::GetString("PlayerName"), "  Simba \xe2\x9c\x93 ");
}

TEST_F(Prefs, AValueWrittenSurvivesTheProcessBeingKilledRightAfter) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Opened only after the fork, so the parent and child never share one database connection.
    PrefStore::Open(file);
    PrefStore::SetInt("coins", 4242);
    const char ok = 1;
    (void)!write(ready[1], &ok, 1);
    pause();  // killed here, with nothing flushed or closed
    _exit(0);
  }
  char ok = 0;
  // The byte is sent after SetInt has returned, so the kill cannot land before the write call is
  // done.
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, so its file locks are released before the parent opens
  // the file.
  waitpid(child, &status, 0);
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_EQ(PrefStore::GetInt("coins"), 4242);
}

TEST_F(Prefs, ADamagedFileIsMovedAsideAndTheGameStartsOnDefaults) {
  {
    // The inner scope closes the stream, which flushes the garbage to disk before Open reads it.
    std::ofstream out(file, std::ios::binary);
    out << "this is not a database at all, just garbage bytes that look nothing like sqlite";
  }
  EXPECT_FALSE(PrefStore::Open(file));
  EXPECT_EQ(PrefStore::GetInt("coins"), 0);
  PrefStore::SetInt("coins", 5);  // the fresh store works
  EXPECT_EQ(PrefStore::GetInt("coins"), 5);
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir)) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (e.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0) ++aside;
  }
  EXPECT_EQ(aside, 1);
  bool logged = false;
  for (const auto& l : engine::Log::Lines()) logged |= l.find("was damaged") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(Prefs, AnUnusableDirectoryGivesOneErrorAndKeepsWorkingInMemory) {
  // A regular file used as a parent directory: nothing can be created beneath it, whatever the
  // user's permissions.
  const fs::path blocker = dir / "file";
  std::ofstream(blocker) << "x";
  EXPECT_FALSE(PrefStore::Open((blocker / "sub" / "prefs.sqlite3").string()));
  PrefStore::SetInt("coins", 9);
  EXPECT_EQ(PrefStore::GetInt("coins"), 9);
}
