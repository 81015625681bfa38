// The log's memory stays bounded over a long run while whole-run questions ("was this
// line ever written, how often") keep their answers, and readers get copies taken
// under the lock while other threads write.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

using engine::Log;

namespace {

struct LogMemory : ::testing::Test {
  void SetUp() override { Log::ClearMemory(); }
  void TearDown() override { Log::ClearMemory(); }
  // Debug lines stay off the terminal.
  static void Write(const std::string& line) { Log::Debug(line); }
};

}  // namespace

TEST_F(LogMemory, WholeRunCountsOutliveTheRecentLines) {
  Write("level loaded");
  Write("level loaded");
  const size_t extra = Log::kRecentLines + 5;
  for (size_t i = 0; i < extra; ++i) Write("frame " + std::to_string(i));
  EXPECT_TRUE(Log::Contains("level loaded"));
  EXPECT_EQ(Log::CountOf("level loaded"), 2u);
  EXPECT_EQ(Log::CountOf("frame 7"), 1u);
  EXPECT_EQ(Log::CountOf("never written"), 0u);
  const std::vector<std::string> lines = Log::Lines();
  ASSERT_EQ(lines.size(), Log::kRecentLines);
  EXPECT_EQ(lines.front(), "frame " + std::to_string(extra - Log::kRecentLines));
  EXPECT_EQ(lines.back(), "frame " + std::to_string(extra - 1));
}

TEST_F(LogMemory, CopyLinesFollowsTheNumberingAcrossTheRing) {
  struct Case {
    size_t written, first, expectCopied;
  };
  const size_t k = Log::kRecentLines;
  const Case cases[] = {
      {3, 0, 3},      {3, 1, 2},       {3, 3, 0},  // before the ring is full
      {k + 10, 0, k}, {k + 10, k, 10}, {k + 10, k + 10, 0}, {2 * k + 1, 5, k}, {2 * k + 1, 2 * k, 1},
  };
  for (const Case& c : cases) {
    Log::ClearMemory();
    for (size_t i = 0; i < c.written; ++i) Write("line " + std::to_string(i));
    std::vector<std::string> out;
    EXPECT_EQ(Log::CopyLines(c.first, out), c.written);
    ASSERT_EQ(out.size(), c.expectCopied) << c.written << " written, from " << c.first;
    if (!out.empty()) {
      EXPECT_EQ(out.back(), "line " + std::to_string(c.written - 1));
    }
  }
}

TEST_F(LogMemory, ClearingStartsTheCountsAndNumberingAfresh) {
  Write("once");
  Log::ClearMemory();
  EXPECT_FALSE(Log::Contains("once"));
  std::vector<std::string> out;
  EXPECT_EQ(Log::CopyLines(0, out), 0u);
  Write("again");
  EXPECT_EQ(Log::CopyLines(0, out), 1u);
  EXPECT_EQ(out, std::vector<std::string>{"again"});
}

TEST_F(LogMemory, ReadersCopyWhileAnotherThreadWrites) {
  std::atomic<bool> done{false}, reading{false};
  std::thread writer([&] {
    // Writes start once the reader runs, so the two overlap however busy the machine.
    while (!reading) std::this_thread::yield();
    for (size_t i = 0; i < 3 * Log::kRecentLines; ++i) Write("w " + std::to_string(i % 97));
    done = true;
  });
  size_t reads = 0;
  do {
    reading = true;
    for (const std::string& line : Log::Lines()) EXPECT_EQ(line.rfind("w ", 0), 0u);
    ++reads;
  } while (!done);
  writer.join();
  EXPECT_GT(reads, 0u);
  size_t total = 0;
  for (int i = 0; i < 97; ++i) total += Log::CountOf("w " + std::to_string(i));
  EXPECT_EQ(total, 3 * Log::kRecentLines);
}
