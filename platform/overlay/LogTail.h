// LogTail: the newest lines of engine::Log for the overlay, copied under the log's lock
// (library callbacks may log from the loader thread) and only as they arrive.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class LogTail {
 public:
  explicit LogTail(size_t capacity = 400) : capacity_(capacity) {}

  // Takes in the lines written since the last call.
  void Refresh();
  // Oldest first.
  size_t size() const { return lines_.size() - head_; }
  const std::string& line(size_t i) const { return lines_[head_ + i]; }
  // Lines seen in the log so far (kept or not).
  size_t seen() const { return seen_; }

 private:
  size_t capacity_;
  std::vector<std::string> lines_;
  size_t head_ = 0;  // lines before it have scrolled out
  size_t seen_ = 0;
};

}  // namespace engine
