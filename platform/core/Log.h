// Log: levelled lines to stderr, to log.txt in the data directory, and to memory so
// that tests and scenario scripts can ask what was written. Library messages (Bullet,
// Recast, SDL) come through here too, with their source as context.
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

  // What was written, without level prefixes.
  static bool Contains(std::string_view line);
  static size_t CountOf(std::string_view line);
  static const std::vector<std::string>& Lines();
  // Appends the lines from index `first` on to `out` under the log's lock (other threads
  // may be writing) and returns how many lines there are; fewer than `first` after a clear.
  static size_t CopyLines(size_t first, std::vector<std::string>& out);
  static void ClearMemory();
};

}  // namespace engine
