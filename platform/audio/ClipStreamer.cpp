#include "platform/audio/ClipStreamer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/MusicStream.h"

namespace engine {

namespace {
// The worker makes this many samples at a time.
constexpr uint64_t kPiece = 4096;
}  // namespace

static_assert(AudioClip::kStreamedHeadFrames + kPiece <= ClipStreamer::kRing,
              "a clip's stored start fits the ring");
static_assert(ClipStreamer::kWindow + kPiece <= ClipStreamer::kRing, "the worker can always make a piece");

// What the worker and the mixer share; the worker holds it too, so it outlives the
// streamer until the worker has seen the stop.
struct ClipStreamer::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int16_t> ring = std::vector<int16_t>(kRing);
  uint64_t made = 0;      // samples before this are in the ring
  uint64_t released = 0;  // samples before this are not read again
  bool stop = false;
  MusicStream stream;

  explicit Shared(const MusicStream& resume) : stream(resume) {}

  void Work() {
    std::vector<int16_t> piece(kPiece);
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return stop || made + kPiece - released <= kRing; });
      if (stop) return;
      const uint64_t at = made;
      lock.unlock();
      stream.Read(piece.data(), kPiece);
      // These slots are past everything the reader may read: no one else touches them.
      for (uint64_t i = 0; i < kPiece; ++i) ring[(at + i) & kMask] = piece[i];
      lock.lock();
      made = at + kPiece;
      changed.notify_all();
    }
  }
};

ClipStreamer::ClipStreamer(const AudioClip& clip)
    : shared_(std::make_shared<Shared>(*clip.resume())), ring_(shared_->ring.data()) {
  // The clip's stored start is heard first, while the worker makes what follows it.
  const size_t head = clip.storedFrames();
  std::copy(clip.data(), clip.data() + head, shared_->ring.begin());
  shared_->made = head;
  std::thread([s = shared_] { s->Work(); }).detach();
}

ClipStreamer::~ClipStreamer() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->changed.notify_all();
}

void ClipStreamer::Need(uint64_t end) {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  s.changed.wait(lock, [&] { return s.made >= end; });
}

void ClipStreamer::Release(uint64_t at) {
  Shared& s = *shared_;
  bool room = false;
  {
    std::lock_guard lock(s.mutex);
    if (at <= s.released) return;
    // The worker waits for room for a whole piece: it is woken only by the release that
    // makes that room, not by every block (a wake-up is a system call, and the mixer
    // releases every frame).
    room = s.made + kPiece - s.released > kRing && s.made + kPiece - at <= kRing;
    s.released = at;
  }
  if (room) s.changed.notify_all();
}

}  // namespace engine
