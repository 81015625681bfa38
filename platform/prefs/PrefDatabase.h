// PrefDatabase: the SQLite file behind the preference store. Opening checks the whole
// file (integrity_check, cheap for a store this small; quick_check misses keys out of
// order) and proves a write can be committed, so a file that can be read but not
// written is found at start-up rather than at the first save.
#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefDatabase {
 public:
  PrefDatabase() = default;
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;
  ~PrefDatabase() { Close(); }

  // Opens (creating if needed) for reading and writing and loads every row into `into`.
  // Returns SQLITE_OK, or the SQLite result code that failed (SQLITE_CORRUPT when the
  // check finds damage); `detail` gets SQLite's own words. Closed again on failure.
  int Open(const std::string& path, PrefMap& into, std::string& detail);
  // Reads what can be read without writing anything; the file and its journal stay
  // exactly as they are. False when nothing could be read.
  static bool ReadOnly(const std::string& path, PrefMap& into);

  // One committed write; returns the SQLite result code.
  int Write(std::string_view key, const PrefValue& v, std::string& detail);
  void Checkpoint();
  void Close();
  bool open() const { return db_ != nullptr; }
  // The operating system's error behind the last failure (0 when none is known).
  int systemErrno() const { return systemErrno_; }

 private:
  bool Exec(const char* sql);
  int Fail(std::string& detail);
  int ProbeWrite(std::string& detail);
  bool Check();
  static bool Load(sqlite3* db, PrefMap& into);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  int systemErrno_ = 0;
};

}  // namespace engine
