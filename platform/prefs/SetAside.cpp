#include "platform/prefs/SetAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {

namespace {

// Renames without ever replacing an existing file; false with errno set otherwise.
bool RenameNoReplace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without no-replace renames: a hard link fails on an existing name too.
  if (link(from, to) != 0) return false;
  if (unlink(from) != 0) {
    const int err = errno;
    unlink(to);
    errno = err;
    return false;
  }
  return true;
}

bool Exists(const std::string& p) { return access(p.c_str(), F_OK) == 0 || errno != ENOENT; }

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
  return buf;
}

}  // namespace

SetAsideResult SetAside(const std::string& path) {
  SetAsideResult r;
  const std::string stem = path + ".damaged-" + Stamp() + "-";
  const std::string wal = path + "-wal";
  const bool hasWal = Exists(wal);
  for (int n = 1; n <= 1000; ++n) {
    const std::string to = stem + std::to_string(n);
    if (hasWal && Exists(to + "-wal")) continue;
    if (!RenameNoReplace(path.c_str(), to.c_str())) {
      if (errno == EEXIST) continue;
      r.error = std::strerror(errno);
      return r;
    }
    r.to = to;
    if (hasWal && !RenameNoReplace(wal.c_str(), (to + "-wal").c_str())) {
      // The journal must not meet a fresh file: put the pair back as it was.
      r.error = std::string("cannot move its journal: ") + std::strerror(errno);
      if (!RenameNoReplace(to.c_str(), path.c_str())) r.error += "; the file itself is now " + to;
      return r;
    }
    // The shared-memory index is rebuilt from the journal; a stale one must not stay.
    unlink((path + "-shm").c_str());
    r.moved = true;
    return r;
  }
  r.error = "no free name beside it";
  return r;
}

}  // namespace engine
