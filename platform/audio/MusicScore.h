// MusicScore: a music loop written down as the notes it plays (when, how loud, on which
// instrument) and how it is finished (room echo, then a soft clip and a level). It can
// be rendered whole, or note by note as it plays (MusicStream): both give the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class MusicScore {
 public:
  enum Voice : uint8_t { kPad, kKalimba, kMarimba, kKeys, kFlute, kBass, kKick, kDrum, kShaker, kClap };

  // What one note is. Notes alike in voice, freq, gate and variant sound alike: the
  // first one of them is rendered and the others play its samples.
  struct Note {
    Voice voice = kKick;
    float freq = 0.0f;  // Hz; a pad's is the sum of its chord's
    float gate = 0.0f;  // seconds held
    unsigned variant = 0;
    float chord[3] = {0.0f, 0.0f, 0.0f};  // a pad's three notes
    float brightness = 0.0f;              // a pad's low pass
    unsigned seed = 0;                    // noise takes
    bool slap = false;                    // hand drum
  };

  struct Event {
    size_t start = 0;  // frame
    float gain = 0.0f;
    uint32_t sound = 0;  // index of the first event that sounds alike, whose note is heard
    Note note;
  };

  // `seconds` long; `wet` and `feedback` of the room; the finished loop's largest
  // sample is `level`. `loudest` is the loop's largest sample after the soft clip,
  // measured once (MeasureLoudest) so that a loop made in pieces knows its level from
  // the start; a test keeps it true.
  MusicScore(float seconds, float wet, float feedback, float level, float loudest);

  // Adds a note at `start` seconds; notes near the end run round into the start.
  void Play(float start, float gain, const Note& note);

  size_t frames() const { return frames_; }
  const std::vector<Event>& events() const { return events_; }
  float wet() const { return wet_; }
  float feedback() const { return feedback_; }
  float loudest() const { return loudest_; }
  // What every sample is scaled by after the soft clip.
  float scale() const { return level_ / loudest_; }

  // The most a note's samples can reach past its start (before its silent tail is cut).
  static size_t MaxFrames(const Note& note);
  // The note's samples from its start, its silent tail cut.
  static void Render(const Note& note, std::vector<float>& out);

  // The whole loop, finished.
  std::vector<float> RenderLoop() const;
  // The whole loop's largest sample after the soft clip, before the level.
  float MeasureLoudest() const;

 private:
  std::vector<float> RenderUnleveled() const;

  size_t frames_;
  float wet_, feedback_, level_, loudest_;
  std::vector<Event> events_;
};

}  // namespace engine
