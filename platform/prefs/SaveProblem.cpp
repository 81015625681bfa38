/*
 * Sorts SQLite result codes into damage and other trouble, and picks the player's message from the
 * code, the system error and the state of the save folder and file. The tests run in order and the
 * first match wins, so a full disk is reported ahead of a folder or permission problem.
 */
#include "platform/prefs/SaveProblem.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace engine {

bool IsDamage(int code) {
  // The low byte is the primary code; extended codes add detail above it. SQLITE_CORRUPT_INDEX is
  // 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string DescribeSaveProblem(int code, int err, const std::string& path) {
  const int primary = code & 0xff;
  const char* what = nullptr;
  if (primary == SQLITE_FULL || err == ENOSPC || err == EDQUOT || err == EFBIG) {
    what = "the disk is full. Free some space";
  } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    what = "another program is using the saved game. Close it";
  } else if (IsDamage(code)) {
    what = "the saved game is damaged. Restart to set it aside";
  } else {
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path and lives in the current directory.
    if (dir.empty()) dir = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
      what = "the save folder cannot be made. Check the disk";
    } else if (err == EROFS) {
      what = "the disk is read-only. Make it writable";
    } else if (access(dir.c_str(), W_OK) != 0) {
      what = "the save folder is read-only. Make it writable";
    } else if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) {
      what = "the save file is read-only. Make it writable";
    } else {
      what = "the save file cannot be written. Check the disk";
    }
  }
  return std::string("Progress can't be saved: ") + what + ", then restart the game.";
}

}  // namespace engine
