// FrameTimings: the --timings recorder. Each frame's wall-clock cost in milliseconds
// goes to a file, one per line, as it happens; the summary line comes at the end.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace app {

class FrameTimings {
 public:
  FrameTimings() = default;
  ~FrameTimings();
  FrameTimings(const FrameTimings&) = delete;
  FrameTimings& operator=(const FrameTimings&) = delete;

  // Opens (truncates) `path`; false with a one-line message when it cannot be written.
  bool Open(const std::string& path, std::string& error);
  bool open() const { return file_ != nullptr; }
  void Record(double milliseconds);
  // "frame time: median M ms, p95 P ms over N frames"; closes the file.
  std::string Finish();

  // Median and 95th percentile (nearest rank) of `ms`, which this reorders.
  static void Summarise(std::vector<double>& ms, double& median, double& p95);

 private:
  std::FILE* file_ = nullptr;
  std::vector<double> frames_;
};

}  // namespace app
