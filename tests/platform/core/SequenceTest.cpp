/*
 * Runs coroutines on a component and checks when they wake, freeze and stop. The test component
 * writes a line around its waits, and the tests step frames and compare the lines. Frame counts
 * follow from 1/60 s a frame, so a wait of 0.1 s takes about 6 frames.
 */
#include "CoreFixture.h"
#include "platform/core/Time.h"

using engine::NextFrame;
using engine::TimedSequence;
using engine::WaitForEndOfFrame;
using engine::WaitForSeconds;

namespace {
struct Seq : engine::Component {
  std::vector<std::string>* log = nullptr;
  // Takes id by value so that the coroutine keeps its own copy; a reference to the caller's
  // temporary would dangle after the first wait.
  TimedSequence Steps(std::string id, double wait) {
    log->push_back(id + ".begin");
    co_await WaitForSeconds(wait);
    log->push_back(id + ".end");
  }
  TimedSequence EndOfFrameLoop() {
    for (int i = 0; i < 3; ++i) {
      co_await WaitForEndOfFrame();
      log->push_back("eof");
    }
  }
  TimedSequence Frames() {
    co_await NextFrame();
    log->push_back("next");
  }
};
}  // namespace

struct Sequences : CoreFixture {
  std::vector<std::string> j;
  Seq* seq = nullptr;
  void SetUp() override {
    // The override hides the base version, so it has to be called explicitly before the scene is
    // loaded.
    CoreFixture::SetUp();
    Load([&](engine::Scene& s) {
      seq = &s.CreateEntity("s").AddComponent<Seq>();
      seq->log = &j;
    });
  }
};

TEST_F(Sequences, StartRunsToFirstWaitInsideTheCaller) {
  seq->StartCoroutine(seq->Steps("a", 1.0));
  EXPECT_EQ(j, (std::vector<std::string>{"a.begin"}));
}

TEST_F(Sequences, ScaledWaitEndsOnTheFrameItsTimeIsReached) {
  seq->StartCoroutine(seq->Steps("a", 0.5));
  // 0.5 s is 30 frames: the wait holds through 29 and ends on the next.
  Frames(29);
  EXPECT_EQ(j.size(), 1u);
  Frames(1);
  EXPECT_EQ(j.back(), "a.end");
}

TEST_F(Sequences, PauseFreezesScaledWaitsButNotEndOfFrameOrNextFrame) {
  seq->StartCoroutine(seq->Steps("a", 0.1));
  engine::Time::SetTimeScale(0);
  seq->StartCoroutine(seq->EndOfFrameLoop());
  seq->StartCoroutine(seq->Frames());
  // At time scale 0 no scaled time passes, however many frames run, yet all three end-of-frame
  // rounds complete.
  Frames(120);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.end"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "eof"), 3);
  EXPECT_EQ(std::count(j.begin(), j.end(), "next"), 1);
  engine::Time::SetTimeScale(1);
  // The 0.1 s wait needs 6 frames once time flows again; the seventh is slack.
  Frames(7);
  EXPECT_EQ(j.back(), "a.end");
}

TEST_F(Sequences, DeactivationStopsSequencesDisablingDoesNot) {
  seq->StartCoroutine(seq->Steps("a", 0.2));
  seq->SetEnabled(false);
  Frames(13);
  EXPECT_EQ(j.back(), "a.end");
  seq->SetEnabled(true);
  seq->StartCoroutine(seq->Steps("b", 0.2));
  seq->entity().SetActive(false);
  // Already zero when SetActive returns. Reactivating does not revive the sequence, so b.end never
  // appears.
  EXPECT_EQ(seq->runningSequenceCount(), 0);
  seq->entity().SetActive(true);
  Frames(30);
  EXPECT_EQ(j.back(), "b.begin");
}

TEST_F(Sequences, StopAllAndWakeOrderByTimeThenStart) {
  seq->StartCoroutine(seq->Steps("late", 0.3));
  seq->StartCoroutine(seq->Steps("x", 0.1));
  seq->StartCoroutine(seq->Steps("y", 0.1));
  // x and y fall due together and wake in the order they were started; late started first but is
  // due last.
  Frames(30);
  EXPECT_EQ(j, (std::vector<std::string>{"late.begin", "x.begin", "y.begin", "x.end", "y.end", "late.end"}));
  seq->StartCoroutine(seq->Steps("z", 0.1));
  seq->StopAllCoroutines();
  Frames(30);
  EXPECT_EQ(j.back(), "z.begin");
}

TEST_F(Sequences, ASequenceMayStopItsOwnComponentsSequencesWhileRunning) {
  struct SelfStop : engine::Component {
    int after = 0;
    TimedSequence Run() {
      co_await WaitForSeconds(0.1);
      StopAllCoroutines();
      // If the stopped body were resumed here, 0.2 s in all would fit well within the 30 frames
      // and after would be 1.
      co_await WaitForSeconds(0.1);
      ++after;  // never reached
    }
  };
  auto& c = seq->entity().AddComponent<SelfStop>();
  c.StartCoroutine(c.Run());
  Frames(30);
  EXPECT_EQ(c.after, 0);
  EXPECT_EQ(c.runningSequenceCount(), 0);
}

TEST_F(Sequences, StartingOnAnInactiveEntityDoesNothing) {
  seq->entity().SetActive(false);
  // The returned 0 means nothing was started, and the empty log shows that not even the part
  // before the first wait ran.
  EXPECT_EQ(seq->StartCoroutine(seq->Steps("a", 0.1)), 0u);
  EXPECT_TRUE(j.empty());
}
