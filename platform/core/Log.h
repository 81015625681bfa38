// Log: levelled lines to stderr, to log.txt in the data directory, and to memory so
// that tests and scenario scripts can ask what was written. Library messages (Bullet,
// Recast, SDL) come through here too, with their source as context.
//
// Memory stays bounded over any run: it keeps how often each distinct line was written
// (for the whole run, up to kMaxDistinctLines different lines; a run past that says so
// once) and the newest kRecentLines lines in order.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  static void Write(LogLevel level, std::string_view message);
  static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
  static void Info(std::string_view m) { Write(LogLevel::Info, m); }
  static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
  static void Error(std::string_view m) { Write(LogLevel::Error, m); }
  static void Infof(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Warningf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Errorf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

  // Opens (appending) the log file; lines written before are kept in memory only.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Lines below this level are not printed to stderr (all are kept in memory).
  static void SetConsoleLevel(LogLevel level);

  static constexpr size_t kRecentLines = 10000;
  static constexpr size_t kMaxDistinctLines = 100000;

  // What was written since the last clear, without level prefixes: whether and how
  // often a line exactly like `line` was.
  static bool Contains(std::string_view line);
  static size_t CountOf(std::string_view line);
  // A copy of the newest lines, oldest first (other threads may be writing).
  static std::vector<std::string> Lines();
  // Appends the lines numbered `first` on (counting from the last clear) that are still
  // kept to `out` under the log's lock, and returns how many lines were written; fewer
  // than `first` after a clear.
  static size_t CopyLines(size_t first, std::vector<std::string>& out);
  static void ClearMemory();
};

}  // namespace engine
