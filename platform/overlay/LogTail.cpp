#include "platform/overlay/LogTail.h"

#include "platform/core/Log.h"

namespace engine {

void LogTail::Refresh() {
  const size_t total = Log::CopyLines(seen_, lines_);
  if (total < seen_) {
    // The log's memory was cleared: start over from what it holds now.
    lines_.clear();
    head_ = 0;
    seen_ = Log::CopyLines(0, lines_);
  } else {
    seen_ = total;
  }
  if (size() > capacity_) head_ = lines_.size() - capacity_;
  // Drop scrolled-out lines in batches, not on every new line.
  if (head_ > capacity_) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
}

}  // namespace engine
