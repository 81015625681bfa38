/*
 * Writes each frame's cost to a text file and keeps a copy in memory for the closing median and
 * 95th percentile. The file pointer is the switch: before Open succeeds and after Finish, Record
 * does nothing and Finish returns an empty string.
 */
#include "app/FrameTimings.h"

#include <algorithm>
#include <cmath>

namespace app {

FrameTimings::~FrameTimings() {
  if (file_) std::fclose(file_);
}

bool FrameTimings::Open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "prowl: cannot write timings to " + path;
    return false;
  }
  // Enough for minutes of play without growing inside the frame loop.
  frames_.reserve(1 << 16);
  return true;
}

void FrameTimings::Record(double milliseconds) {
  if (!file_) return;
  std::fprintf(file_, "%.3f\n", milliseconds);
  frames_.push_back(milliseconds);
}

void FrameTimings::Summarise(std::vector<double>& ms, double& median, double& p95) {
  median = p95 = 0.0;
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  const size_t n = ms.size();
  median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2.0;
  // The rank counts from one: 10 samples give ceil(9.5) = 10, so index 9, the slowest frame, is
  // taken.
  const size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
  p95 = ms[std::max<size_t>(rank, 1) - 1];
}

std::string FrameTimings::Finish() {
  if (!file_) return {};
  std::fclose(file_);
  file_ = nullptr;
  double median = 0.0, p95 = 0.0;
  Summarise(frames_, median, p95);
  char line[128];
  std::snprintf(line, sizeof line, "frame time: median %.3f ms, p95 %.3f ms over %zu frames", median, p95,
                frames_.size());
  return line;
}

}  // namespace app
