// What the store does with each way a save can go wrong: damage is set aside, every
// other failure leaves the file untouched and plays on in memory with a message for the
// player. Each case opens the store in a child process (a fresh store each time, and
// file permissions that bind: the child drops root's rights when it has them).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace fs = std::filesystem;
using engine::PrefStore;

namespace {

// Builds a store in a temporary folder, brings about one fault, and has a forked child open it,
// read, write and report back through a pipe. The parent then compares that report, the bytes on
// disk and any set-aside copies with what the fault should lead to, often reopening the store
// itself to see which values survived. Parent and child share nothing but the files and the pipe,
// so a value the parent reads after reopening really came from disk. The full-disk tests mount a
// small tmpfs over the data folder before making the store, and are skipped where that is not
// possible.
constexpr uid_t kNobody = 65534;

// A file that is missing or can't be opened reads as an empty string, not as an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Rewrites the file at the same length with one byte replaced. A failed assertion leaves only this
// helper; the calling test carries on.
void PatchByte(const fs::path& p, size_t at, unsigned char value) {
  std::string b = ReadAll(p);
  ASSERT_GT(b.size(), at);
  b[at] = static_cast<char>(value);
  WriteAll(p, b);
}

std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    // The name must start with the prefix; "-wal" companions are left out so that the count is one
    // per store set aside.
    if (n.rfind("prefs.sqlite3.damaged-", 0) == 0 && n.find("-wal") == std::string::npos)
      out.push_back(e.path());
  }
  return out;
}

// What one run of the game saw, sent back from the child.
struct Outcome {
  bool savesToFile = false;  // writes reach a file, after one was made
  int coins = -1;            // read right after opening
  int coinsAfterWrite = -1;  // after writing 6000
  bool told = false;         // a notice for the screen was handed out
  bool toldTwice = false;
  bool saidMoved = false;  // the log claims the file was moved aside
  char notice[256] = {};
};

struct RunAs {
  bool asUser = false;       // drop root's rights, so permissions bind
  rlim_t fileSizeLimit = 0;  // > 0: no file may grow past this (a full disk)
};

// Runs one whole open, read, write and close in a forked child and returns what it saw. If the
// child dies before reporting, the test fails and the defaults come back (coins -1).
Outcome OpenInChild(const std::string& file, const RunAs& run) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // The group goes first: once the user id is dropped, the process no longer has the right to
    // change its group.
    if (run.asUser && getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    if (run.fileSizeLimit > 0) {
      // Going past the size limit raises SIGXFSZ, which kills the process by default. Ignored, the
      // write fails with an error that the store can handle.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit lim{run.fileSizeLimit, run.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    engine::Log::ClearMemory();
    Outcome o;
    PrefStore::Open(file);
    o.coins = PrefStore::GetInt("coins");
    PrefStore::SetInt("coins", 6000);
    o.coinsAfterWrite = PrefStore::GetInt("coins");
    o.savesToFile = PrefStore::IsOpen();
    std::string notice;
    // Taken twice on purpose: the first call may hand out a notice, the second must find nothing
    // left.
    o.told = PrefStore::TakeSaveNotice(notice);
    std::string again;
    o.toldTwice = PrefStore::TakeSaveNotice(again);
    std::snprintf(o.notice, sizeof o.notice, "%s", notice.c_str());
    for (const auto& l : engine::Log::Lines()) o.saidMoved |= l.find("moved it to") != std::string::npos;
    PrefStore::Close();
    (void)!write(fds[1], &o, sizeof o);
    // _exit skips the exit handlers and static destructors copied from the test program, which
    // belong to the parent.
    _exit(0);
  }
  // The parent's copy of the write end must be closed, or the read below would wait for ever when
  // the child dies without writing.
  close(fds[1]);
  Outcome o;
  const bool got = read(fds[0], &o, sizeof o) == static_cast<ssize_t>(sizeof o);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(got) << "the child died, status " << status;
  return o;
}

// A process that holds the store's write lock until it is killed.
struct Locker {
  pid_t pid = -1;
  void Start(const std::string& file, bool exclusive) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid = fork();
    if (pid == 0) {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      // In WAL mode BEGIN EXCLUSIVE still lets readers in, just like BEGIN IMMEDIATE; the
      // exclusive locking mode is what shuts them out too.
      if (exclusive) sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
      sqlite3_exec(db, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES('coins', 1, 1)", nullptr, nullptr, nullptr);
      const char ok = 1;
      (void)!write(ready[1], &ok, 1);
      // Sleeps with the transaction open, which keeps the lock held until the kill.
      pause();
      _exit(0);
    }
    char ok = 0;
    // Blocks until the child has run its statements, so the store is not opened before the lock is
    // attempted.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    close(ready[1]);
  }
  void Stop() {
    // Makes a second Stop harmless, as when TearDown follows a case's undo. It also keeps -1 away
    // from kill, which would signal every process it may reach.
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    // Waiting reaps the child and makes sure it is gone, and its file locks with it, before anyone
    // opens the store again.
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

struct PrefFaults : ::testing::Test {
  fs::path root, dir;
  std::string file;
  bool mounted = false;
  Locker locker;

  void SetUp() override {
    char templ[] = "/tmp/prowl-faults-XXXXXX";
    root = mkdtemp(templ);
    // The store gets its own folder below root, so a test can mount over it or make it read-only
    // while root itself stays ordinary.
    dir = root / "data";
    fs::create_directory(dir);
    file = (dir / "prefs.sqlite3").string();
  }
  void TearDown() override {
    // Order matters: the lock holder and our own store let go of the files first, then the mount
    // comes off, then the folder gets its write permission back, without which an ordinary user
    // could not delete what is in it.
    locker.Stop();
    PrefStore::Close();
    if (mounted) umount2(dir.c_str(), MNT_DETACH);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }

  // A store with the player's progress, closed cleanly; owned by the unprivileged user.
  void MakeHealthyStore() {
    ASSERT_TRUE(PrefStore::Open(file));
    PrefStore::SetInt("coins", 5000);
    PrefStore::SetString("PlayerName", "Kiara");
    // Enough rows for the file to span several pages, so a cut can land inside them.
    for (int k = 0; k < 120; ++k)
      PrefStore::SetString("note" + std::to_string(k), std::string(200, 'a' + k % 26));
    PrefStore::Close();
    ASSERT_TRUE(fs::exists(file));
    // A clean close folds the journal into the main file and removes it. The cases rely on this:
    // the bytes they patch or cut are then the only copy of the data.
    ASSERT_FALSE(fs::exists(file + "-wal"));
    ChownAll();
  }
  // Without root there is nothing to do, since the files already belong to the user running the
  // test. With root, the child that drops its rights must own them, or the modes set by the cases
  // would be judged against someone else's file.
  void ChownAll() {
    if (getuid() != 0) return;
    (void)!chown(root.c_str(), kNobody, kNobody);
    for (auto& e : fs::recursive_directory_iterator(root)) (void)!chown(e.path().c_str(), kNobody, kNobody);
  }
  // Leaves committed writes in the journal only, as a killed game does.
  void LeaveJournal(int coins) {
    // The child is killed before it can close the store, so the journal is not folded in and stays
    // next to the main file.
    const pid_t child = fork();
    if (child == 0) {
      PrefStore::Open(file);
      PrefStore::SetInt("coins", coins);
      kill(getpid(), SIGKILL);
    }
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::exists(file + "-wal"));
  }
  // Must run before the store is made, because the mount hides whatever the folder held. Returns
  // false without root or when the mount is refused, and the callers then skip.
  bool MountTinyDisk() {
    if (getuid() != 0 || mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=2m") != 0) return false;
    mounted = true;
    return true;
  }
  void FillDisk() {
    std::ofstream fill(dir / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Flushing after each block makes a full disk show at once instead of leaving data in the
    // stream's buffer. The loop ends at the first write or flush that fails.
    while (fill.write(block.data(), block.size()) && fill.flush()) {
    }
  }
};

// KeptUntouched: no saving, the file stays as it was. The two SetAside results move the file away
// and start a fresh one, either empty or with the old values carried over. SoundAndSaving: the
// store is used in place and nothing is moved.
enum class Expect { KeptUntouched, SetAsideOnDefaults, SetAsideKeepingValues, SoundAndSaving };

struct FaultCase {
  const char* name;
  RunAs run;
  // Runs on a healthy, closed store, just before the child opens it; undo runs after the child has
  // ended and before the parent looks at the results.
  std::function<void(PrefFaults&)> apply;
  std::function<void(PrefFaults&)> undo;
  Expect expect;
  int coinsServed;  // what reading "coins" gives while the fault lasts
};

}  // namespace

TEST_F(PrefFaults, EachFaultIsHandledAndNoHealthyStoreIsEverMovedOrLost) {
  const auto none = [](PrefFaults&) {};
  const FaultCase cases[] = {
      {"read-only file",
       {true},
       [](PrefFaults& f) { chmod(f.file.c_str(), 0444); },
       [](PrefFaults& f) { chmod(f.file.c_str(), 0644); },
       Expect::KeptUntouched,
       5000},
      {"read-only directory",
       {true},
       [](PrefFaults& f) { chmod(f.dir.c_str(), 0555); },
       [](PrefFaults& f) { chmod(f.dir.c_str(), 0755); },
       Expect::KeptUntouched,
       5000},
      {"no permission to read",
       {true},
       [](PrefFaults& f) { chmod(f.file.c_str(), 0); },
       [](PrefFaults& f) { chmod(f.file.c_str(), 0644); },
       Expect::KeptUntouched,
       0},
      {"write lock held by another process",
       {},
       [](PrefFaults& f) { f.locker.Start(f.file, false); },
       [](PrefFaults& f) { f.locker.Stop(); },
       Expect::KeptUntouched,
       5000},
      {"exclusive lock held by another process",
       {},
       [](PrefFaults& f) { f.locker.Start(f.file, true); },
       [](PrefFaults& f) { f.locker.Stop(); },
       Expect::KeptUntouched,
       5000},
      {"no file may grow (size limit)", {false, 16}, none, none, Expect::KeptUntouched, 5000},
      {"header byte 18 says read-only",
       {},
       [](PrefFaults& f) { PatchByte(f.file, 18, 3); },
       none,
       Expect::SetAsideKeepingValues,
       5000},
      {"header magic flipped",
       {},
       [](PrefFaults& f) { PatchByte(f.file, 0, 'T'); },
       none,
       Expect::SetAsideOnDefaults,
       0},
      {"header read version flipped",
       {},
       [](PrefFaults& f) { PatchByte(f.file, 19, 6); },
       none,
       Expect::SetAsideOnDefaults,
       0},
      {"header page size flipped",
       {},
       [](PrefFaults& f) { PatchByte(f.file, 16, 0x11); },
       none,
       Expect::SetAsideOnDefaults,
       0},
      {"a key's bytes changed (rows out of order)",
       {},
       [](PrefFaults& f) {
         // One byte changes and the length stays, so sizes and offsets in the file still hold and
         // only the order is wrong: "PlayerName" sorts before "coins", "zlayerName" after the
         // "note" keys.
         std::string b = ReadAll(f.file);
         const size_t at = b.find("PlayerName");
         ASSERT_NE(at, std::string::npos);
         b[at] = 'z';
         WriteAll(f.file, b);
       },
       none,
       Expect::SetAsideOnDefaults,
       0},
      {"truncated to half",
       {},
       [](PrefFaults& f) { fs::resize_file(f.file, (fs::file_size(f.file) / 2 + 1000) / 4096 * 4096); },
       none,
       Expect::SetAsideOnDefaults,
       0},
      {"truncated inside the header",
       {},
       [](PrefFaults& f) { fs::resize_file(f.file, 50); },
       none,
       Expect::SetAsideOnDefaults,
       0},
      {"damaged journal",
       {},
       [](PrefFaults& f) {
         f.LeaveJournal(7000);
         std::string wal = ReadAll(f.file + "-wal");
         // The journal starts with a 32-byte header and its first frame follows, so damage from
         // byte 200 on lands in that frame. Its checksum fails and SQLite ignores the journal from
         // there on, so the 7000 is dropped and the 5000 in the main file is read.
         for (size_t i = 200; i < wal.size() && i < 4000; ++i) wal[i] = static_cast<char>(wal[i] ^ 0x5a);
         WriteAll(f.file + "-wal", wal);
       },
       none,
       Expect::SoundAndSaving,
       5000},
  };
  bool first = true;
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already called SetUp once for the first case; later cases need a new
    // folder of their own, as the loop tears the old one down at its end.
    if (!first) SetUp();
    first = false;
    MakeHealthyStore();
    const RunAs run = c.run;
    c.apply(*this);
    // Taken after the fault is applied, so "untouched" and "byte for byte" below mean the damaged
    // bytes, not the healthy ones.
    const std::string before = ReadAll(file);
    const Outcome o = OpenInChild(file, run);
    // Has to come before the checks: the parent can't reopen the store while the lock is held or
    // the permissions are missing.
    c.undo(*this);
    chmod(dir.c_str(), 0755);

    EXPECT_EQ(o.coins, c.coinsServed);
    EXPECT_EQ(o.coinsAfterWrite, 6000) << "play goes on in memory";
    EXPECT_FALSE(o.toldTwice);
    const auto aside = SetAsideFiles(dir);
    switch (c.expect) {
      case Expect::KeptUntouched: {
        EXPECT_FALSE(o.savesToFile);
        EXPECT_TRUE(o.told);
        EXPECT_NE(std::string(o.notice).find("Progress can't be saved"), std::string::npos) << o.notice;
        EXPECT_FALSE(o.saidMoved);
        EXPECT_TRUE(aside.empty());
        EXPECT_TRUE(ReadAll(file) == before) << "the file is left exactly as it was";
        // Once the fault is gone, the progress is all there.
        ASSERT_TRUE(PrefStore::Open(file));
        // 5000 and not 6000: the child's write stayed in its memory and never reached this file.
        EXPECT_EQ(PrefStore::GetInt("coins"), 5000);
        EXPECT_EQ(PrefStore::GetString("PlayerName"), "Kiara");
        break;
      }
      case Expect::SetAsideOnDefaults:
      case Expect::SetAsideKeepingValues: {
        EXPECT_TRUE(o.savesToFile) << "a fresh store takes the writes";
        EXPECT_FALSE(o.told);
        EXPECT_TRUE(o.saidMoved);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadAll(aside[0]) == before) << "the damaged file is kept, byte for byte";
        ASSERT_TRUE(PrefStore::Open(file));
        // The child's write went to the fresh store, so 6000 is found whether or not old values
        // were carried over. The player's name below tells the two results apart.
        EXPECT_EQ(PrefStore::GetInt("coins"), 6000);
        if (c.expect == Expect::SetAsideKeepingValues) {
          EXPECT_EQ(PrefStore::GetString("PlayerName"), "Kiara");
        }
        break;
      }
      case Expect::SoundAndSaving: {
        EXPECT_TRUE(o.savesToFile);
        EXPECT_FALSE(o.told);
        EXPECT_TRUE(aside.empty());
        ASSERT_TRUE(PrefStore::Open(file));
        // 6000 comes from the child's write after opening; the name shows that the main file was
        // kept.
        EXPECT_EQ(PrefStore::GetInt("coins"), 6000);
        EXPECT_EQ(PrefStore::GetString("PlayerName"), "Kiara");
        break;
      }
    }
    TearDown();
  }
  // The last case has already removed its folder, so a new one is made for the framework's closing
  // TearDown to clean up.
  SetUp();  // for the fixture's own TearDown
}

TEST_F(PrefFaults, AFullDiskKeepsTheStoreAndTellsThePlayer) {
  if (!MountTinyDisk()) GTEST_SKIP() << "needs root to mount a small disk";
  MakeHealthyStore();
  // Filled only after the store is complete, so the store itself is sound and just has no room to
  // grow.
  FillDisk();
  const std::string before = ReadAll(file);
  Outcome o = OpenInChild(file, {});
  EXPECT_EQ(o.coins, 5000) << "values are still read from the file";
  EXPECT_EQ(o.coinsAfterWrite, 6000);
  EXPECT_FALSE(o.savesToFile);
  EXPECT_TRUE(o.told);
  EXPECT_NE(std::string(o.notice).find("disk is full"), std::string::npos) << o.notice;
  EXPECT_FALSE(o.saidMoved);
  EXPECT_TRUE(SetAsideFiles(dir).empty());
  EXPECT_TRUE(ReadAll(file) == before);
  // A second start in the same second does no harm either.
  o = OpenInChild(file, {});
  EXPECT_EQ(o.coins, 5000);
  EXPECT_TRUE(SetAsideFiles(dir).empty());
  // Frees the space again, so the reopening below meets an ordinary disk and must find the old
  // progress.
  fs::remove(dir / "filler");
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_EQ(PrefStore::GetInt("coins"), 5000);
  EXPECT_EQ(PrefStore::GetString("PlayerName"), "Kiara");
}

// Runs in the test's own process, unlike the other faults, because the disk has to fill while the
// store is already open.
TEST_F(PrefFaults, TheDiskFillingDuringPlayStopsSavingOnceAndKeepsWhatWasSaved) {
  if (!MountTinyDisk()) GTEST_SKIP() << "needs root to mount a small disk";
  ASSERT_TRUE(PrefStore::Open(file));
  PrefStore::SetInt("coins", 5000);
  FillDisk();
  std::string notice;
  // Stops at the first write that ends saving; the limit of 200 keeps the test from running for
  // ever if that never happens.
  for (int k = 0; k < 200 && PrefStore::IsOpen(); ++k)
    PrefStore::SetString("big" + std::to_string(k), std::string(4000, 'z'));
  EXPECT_FALSE(PrefStore::IsOpen());
  EXPECT_EQ(PrefStore::GetString("big0"), std::string(4000, 'z')) << "the game plays on in memory";
  EXPECT_TRUE(PrefStore::TakeSaveNotice(notice));
  EXPECT_NE(notice.find("disk is full"), std::string::npos) << notice;
  EXPECT_FALSE(PrefStore::TakeSaveNotice(notice));
  // Closing and reopening makes the reads below come from the file instead of the values held in
  // memory.
  PrefStore::Close();
  fs::remove(dir / "filler");
  ASSERT_TRUE(PrefStore::Open(file));
  EXPECT_EQ(PrefStore::GetInt("coins"), 5000);
  EXPECT_TRUE(SetAsideFiles(dir).empty());
}

TEST_F(PrefFaults, DamagedStoresSetAsideInTheSameSecondNeverOverwriteEachOther) {
  const std::string first = "first damaged file, nothing like a database";
  WriteAll(file, first);
  OpenInChild(file, {});
  PrefStore::Close();
  // The fresh store is damaged again straight away.
  const std::string second = "second damaged file";
  // Replaces the fresh store that the first child left under the same name, so the second run has
  // a different damaged file to move.
  WriteAll(file, second);
  OpenInChild(file, {});
  const auto aside = SetAsideFiles(dir);
  ASSERT_EQ(aside.size(), 2u);
  // Directory order is unspecified, so the contents are compared as a set. Had the second move
  // landed on the first file, only one would be left.
  std::set<std::string> contents{ReadAll(aside[0]), ReadAll(aside[1])};
  EXPECT_EQ(contents, (std::set<std::string>{first, second}));
}

TEST_F(PrefFaults, ADamagedStoreThatCannotBeMovedIsReportedAsNotMoved) {
  const std::string damaged = "damaged bytes, nothing like a database";
  WriteAll(file, damaged);
  ChownAll();
  // Renaming a file needs write permission on its folder, not on the file, so a read-only folder
  // is enough to block the move.
  chmod(dir.c_str(), 0555);
  const Outcome o = OpenInChild(file, {true});
  chmod(dir.c_str(), 0755);
  if (getuid() != 0 && access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind here";
  EXPECT_FALSE(o.saidMoved);
  EXPECT_FALSE(o.savesToFile);
  EXPECT_TRUE(o.told);
  EXPECT_EQ(o.coinsAfterWrite, 6000);
  EXPECT_TRUE(ReadAll(file) == damaged);
  EXPECT_TRUE(SetAsideFiles(dir).empty());
}
