// A music loop made piece by piece as it plays must be the loop made whole, sample for
// sample, however it is cut into pieces, across the seam where the stored start ends,
// and lap after lap; and a voice playing it through the streamer must mix what it
// mixes from the whole loop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AudioFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicGenerator.h"
#include "platform/audio/MusicScore.h"
#include "platform/audio/MusicStream.h"

namespace {

using engine::AudioClip;
using engine::MusicScore;

std::vector<int16_t> Stored(const std::vector<float>& loop) {
  std::vector<int16_t> s(loop.size());
  for (size_t i = 0; i < loop.size(); ++i) s[i] = AudioClip::Store(loop[i]);
  return s;
}

// A loop of 2.5 s whose last notes ring past its end, levelled by its own measure.
std::shared_ptr<const MusicScore> ShortLoop() {
  auto write = [](float loudest) {
    auto score = std::make_shared<MusicScore>(2.5f, 0.35f, 0.72f, 0.8f, loudest);
    const float chord[3] = {261.6f, 329.6f, 392.0f};
    MusicScore::Note pad;
    pad.voice = MusicScore::kPad;
    pad.freq = chord[0] + chord[1] + chord[2];
    pad.gate = 1.6f;
    for (int k = 0; k < 3; ++k) pad.chord[k] = chord[k];
    pad.brightness = 1100.0f;
    score->Play(0.0f, 0.3f, pad);
    score->Play(1.9f, 0.3f, pad);  // the same sound again, running round the end
    MusicScore::Note bell;
    bell.voice = MusicScore::kKalimba;
    for (float t : {0.25f, 1.0f, 2.2f, 2.45f}) {
      bell.freq = 500.0f + 200.0f * t;
      score->Play(t, 0.4f, bell);
    }
    MusicScore::Note shaker;
    shaker.voice = MusicScore::kShaker;
    shaker.seed = 7;
    score->Play(2.49f, 0.2f, shaker);
    return score;
  };
  return write(write(1.0f)->MeasureLoudest());
}

// Reads `laps` laps in pieces of the given sizes, in turn.
std::vector<int16_t> ReadInPieces(engine::MusicStream& stream, size_t total,
                                  const std::vector<size_t>& pieces) {
  std::vector<int16_t> out(total);
  for (size_t at = 0, k = 0; at < total; ++k) {
    const size_t count = std::min(pieces[k % pieces.size()], total - at);
    stream.Read(out.data() + at, count);
    at += count;
  }
  return out;
}

TEST(MusicStream, PiecesMakeTheWholeLoopLapAfterLap) {
  const auto score = ShortLoop();
  const std::vector<int16_t> whole = Stored(score->RenderLoop());
  const size_t n = whole.size();
  ASSERT_EQ(n, score->frames());
  // Pieces smaller and larger than the streamer's own, ending on and off the loop's end.
  const std::vector<std::vector<size_t>> cuts = {{1, 2, 3}, {777}, {4096}, {4095, 4097, 13}, {n}, {n + 5}};
  for (const auto& pieces : cuts) {
    engine::MusicStream stream(score);
    const std::vector<int16_t> got = ReadInPieces(stream, 3 * n, pieces);
    size_t wrong = 0, first = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      if (got[i] != whole[i % n] && wrong++ == 0) first = i;
    }
    EXPECT_EQ(wrong, 0u) << "pieces of " << pieces[0] << ": first differs at " << first << " (lap "
                         << first / n << ")";
    EXPECT_EQ(stream.position(), (3 * n) % n);
  }
}

TEST(MusicStream, GameLoopsStreamAsTheyRenderWhole) {
  const MusicScore scores[] = {engine::MusicGenerator::MenuScore(), engine::MusicGenerator::AdventureScore()};
  for (const MusicScore& s : scores) {
    // The level each loop is streamed at is measured from the loop itself.
    ASSERT_EQ(s.loudest(), s.MeasureLoudest())
        << "the loop changed: its loudest sample is now " << s.MeasureLoudest();
    const auto score = std::make_shared<MusicScore>(s);
    const std::vector<int16_t> whole = Stored(score->RenderLoop());
    // As the game plays it: the clip's stored start, then the rest made from where it ends.
    const auto clip = AudioClip::CreateStreamed("music", score);
    ASSERT_TRUE(clip->streamed());
    EXPECT_EQ(clip->storedFrames(), AudioClip::kStreamedHeadFrames);
    EXPECT_TRUE(clip->CopySamples() == whole);
  }
}

struct StreamedVoiceTest : AudioFixture {};

// The streamed clip and the same loop stored whole, played side by side at the same
// pitch, mix the same; over the stored start's end and two laps.
TEST_F(StreamedVoiceTest, MixesAsTheWholeLoopDoes) {
  const auto score = ShortLoop();
  const auto whole = AudioClip::Create("whole", score->RenderLoop());
  const auto streamed = AudioClip::CreateStreamed("streamed", score);
  const int frames = static_cast<int>(2.3 * static_cast<double>(score->frames()));
  for (float pitch : {1.0f, 1.37f}) {
    std::vector<float> heard[2];
    int k = 0;
    for (const auto& clip : {whole, streamed}) {
      Fresh();
      auto& src = Source(clip);
      src.SetLoop(true);
      src.SetPitch(pitch);
      src.Play();
      // Blocks of uneven size, as a device and the frame clock ask.
      for (int done = 0; done < frames;) {
        const int count = std::min(done % 3 == 0 ? 735 : 512, frames - done);
        const std::vector<float> block = Mix(count);
        heard[k].insert(heard[k].end(), block.begin(), block.end());
        done += count;
      }
      ++k;
    }
    ASSERT_EQ(heard[0].size(), heard[1].size());
    EXPECT_TRUE(heard[0] == heard[1]) << "pitch " << pitch;
    EXPECT_GT(Peak(heard[1]), 0.1f);
  }
}

// Playing again restarts the loop; a voice stopped mid-loop lets its worker go.
TEST_F(StreamedVoiceTest, RestartPlaysTheStartAgain) {
  const auto score = ShortLoop();
  const auto streamed = AudioClip::CreateStreamed("streamed", score);
  auto& src = Source(streamed);
  src.SetLoop(true);
  src.Play();
  const std::vector<float> first = Mix(3000);
  Mix(70000);
  src.Play();
  EXPECT_TRUE(Mix(3000) == first);
  src.Stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(Peak(Mix(1000)), 0.0f);
}

}  // namespace
