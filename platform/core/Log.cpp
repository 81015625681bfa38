/*
 * Takes each message through one Write call that stores it in memory, then prints it to stderr if
 * its level is high enough, then appends it to the log file if one is open. The printf-style
 * variants first build the text and then join the same path. All of this shares one LogState, and
 * its mutex is not recursive, so a method that holds it must not call another that locks.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
// Marked transparent, together with std::equal_to<>, so that counts.find takes a string_view
// without building a std::string for each lookup.
struct LineHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct LogState {
  std::mutex mutex;  // library callbacks may log from the loader thread
  std::FILE* file = nullptr;
  LogLevel consoleLevel = LogLevel::Info;
  // The newest lines: a ring of kRecentLines, `written` lines so far since the clear.
  std::vector<std::string> recent;
  size_t written = 0;
  std::unordered_map<std::string, size_t, LineHash, std::equal_to<>> counts;
  bool countsFull = false;

  void Keep(std::string_view line) {
    if (recent.size() < Log::kRecentLines) {
      recent.emplace_back(line);
    } else {
      // The ring is full, so the slot of the oldest line is reused: line number 10000 goes to slot
      // 0, 10001 to slot 1.
      recent[written % Log::kRecentLines].assign(line);
    }
    ++written;
    if (auto it = counts.find(line); it != counts.end()) {
      ++it->second;
    } else if (counts.size() < Log::kMaxDistinctLines) {
      counts.emplace(std::string(line), 1);
    } else if (!countsFull) {
      // Printed straight to stderr because Write already holds the mutex; logging it the normal
      // way would lock it twice. The flag keeps it to one notice until ClearMemory.
      countsFull = true;
      std::fprintf(stderr, "[warning] log: over %zu different lines; newer ones are not counted\n",
                   Log::kMaxDistinctLines);
    }
  }
  // The oldest line still kept, by number.
  size_t firstKept() const { return written - recent.size(); }
  // Valid only for n from firstKept() up to written - 1. After 10003 lines the oldest kept is
  // number 3, in slot 3, while slots 0 to 2 hold numbers 10000 to 10002.
  const std::string& Numbered(size_t n) const { return recent[n % Log::kRecentLines]; }
};
LogState& L() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "";
}
std::string VFormat(const char* fmt, va_list ap) {
  char buf[1024];
  va_list copy;
  // The first vsnprintf uses up `ap`, so a second pass for long text needs its own copy.
  va_copy(copy, ap);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  std::string out;
  if (n >= 0 && static_cast<size_t>(n) < sizeof buf) {
    out.assign(buf, static_cast<size_t>(n));
  } else if (n >= 0) {
    // One extra byte for the terminator vsnprintf writes, cut off again below. A text of 1023
    // characters still fits buf; 1024 comes here. A formatting error (negative n) leaves the
    // result empty.
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, copy);
    out.resize(static_cast<size_t>(n));
  }
  va_end(copy);
  return out;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = L();
  std::lock_guard lock(s.mutex);
  s.Keep(message);
  if (level >= s.consoleLevel) {
    // The precision argument bounds the print, since a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  }
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    std::fflush(s.file);
  }
}

// A macro because va_start has to run in the variadic function itself.
#define PROWL_LOGF(level)           \
  va_list ap;                       \
  va_start(ap, fmt);                \
  std::string m = VFormat(fmt, ap); \
  va_end(ap);                       \
  Write(level, m)

void Log::Infof(const char* fmt, ...) { PROWL_LOGF(LogLevel::Info); }
void Log::Warningf(const char* fmt, ...) { PROWL_LOGF(LogLevel::Warning); }
void Log::Errorf(const char* fmt, ...) { PROWL_LOGF(LogLevel::Error); }
#undef PROWL_LOGF

bool Log::OpenFile(const std::string& path) {
  LogState& s = L();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::CloseFile() {
  LogState& s = L();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetConsoleLevel(LogLevel level) { L().consoleLevel = level; }

bool Log::Contains(std::string_view line) { return CountOf(line) > 0; }

size_t Log::CountOf(std::string_view line) {
  LogState& s = L();
  std::lock_guard lock(s.mutex);
  const auto it = s.counts.find(line);
  return it == s.counts.end() ? 0 : it->second;
}

std::vector<std::string> Log::Lines() {
  std::vector<std::string> out;
  CopyLines(0, out);
  return out;
}

// Passing the returned count as the next `first` reads only what is new; a `first` past the end
// appends nothing.
size_t Log::CopyLines(size_t first, std::vector<std::string>& out) {
  LogState& s = L();
  std::lock_guard lock(s.mutex);
  for (size_t n = std::max(first, s.firstKept()); n < s.written; ++n) out.push_back(s.Numbered(n));
  return s.written;
}

void Log::ClearMemory() {
  LogState& s = L();
  std::lock_guard lock(s.mutex);
  s.recent.clear();
  // Must be reset along with `recent`: while the ring fills, Keep relies on `written` being equal
  // to its size.
  s.written = 0;
  s.counts.clear();
  s.countsFull = false;
}

}  // namespace engine
