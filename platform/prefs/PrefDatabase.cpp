/*
 * Keeps one SQLite connection and one prepared upsert for the preference rows. Opening runs
 * through setup, integrity check, load, trial write and the preparing of the upsert, and hands the
 * rows to the caller only when all of it has worked. Later writes reuse the upsert, and a failed
 * open ends with the connection closed. A separate read-only path uses its own short-lived
 * connection and touches none of the object's state.
 */
#include "platform/prefs/PrefDatabase.h"

#include <sqlite3.h>

namespace engine {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
// A blocked write gives up after this long; start-up should not hang on another copy.
constexpr int kBusyMs = 1000;

// The path as a file: URI, so that no character of it can be read as a URI parameter.
std::string FileUri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      // The byte is unsigned, so both halves index the table within 0 to 15: '?' is 0x3F and
      // becomes %3F.
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

}  // namespace

// Collects the code, message and system error before Close, since they belong to the connection
// that Close discards. If SQLite reports no error after a failed step, the result is SQLITE_ERROR,
// so a failure is not mistaken for SQLITE_OK.
int PrefDatabase::Fail(std::string& detail) {
  const int rc = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
  detail = db_ ? sqlite3_errmsg(db_) : "cannot open";
  systemErrno_ = db_ ? sqlite3_system_errno(db_) : 0;
  Close();
  return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

int PrefDatabase::Open(const std::string& path, PrefMap& into, std::string& detail) {
  Close();
  systemErrno_ = 0;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return Fail(detail);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyMs);
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") || !Exec(kCreate))
    return Fail(detail);
  if (!Check()) {
    // No SQLite call need have failed here, so the code is set by hand; PrefStore sets a file
    // aside on SQLITE_CORRUPT.
    Close();
    detail = "the integrity check failed";
    return SQLITE_CORRUPT;
  }
  PrefMap loaded;
  if (!Load(db_, loaded)) return Fail(detail);
  if (const int rc = ProbeWrite(detail); rc != SQLITE_OK) return rc;
  if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) return Fail(detail);
  into = std::move(loaded);
  return SQLITE_OK;
}

// Rewrites the header's user version with its own value: one page really committed to
// the journal, which a read-only file, a read-only header, a full disk or another
// writer all refuse.
int PrefDatabase::ProbeWrite(std::string& detail) {
  if (sqlite3_db_readonly(db_, "main") == 1) {
    detail = "the file opened read-only";
    Close();
    return SQLITE_READONLY;
  }
  sqlite3_stmt* st = nullptr;
  int version = 0;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr) != SQLITE_OK) return Fail(detail);
  if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  const std::string probe = "PRAGMA user_version=" + std::to_string(version);
  if (!Exec(probe.c_str())) return Fail(detail);
  return SQLITE_OK;
}

bool PrefDatabase::ReadOnly(const std::string& path, PrefMap& into) {
  // First as the file stands with its journal; then the main file alone, for places
  // where even the journal's index cannot be made (a read-only folder, a full disk).
  const std::string uris[] = {FileUri(path) + "?mode=ro", FileUri(path) + "?immutable=1"};
  for (const std::string& uri : uris) {
    sqlite3* db = nullptr;
    const bool opened =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    // A new map for each attempt, so rows from a load that broke off halfway never reach the
    // caller.
    PrefMap loaded;
    if (opened) sqlite3_busy_timeout(db, kBusyMs);
    const bool ok = opened && Load(db, loaded);
    sqlite3_close(db);
    if (ok) {
      into = std::move(loaded);
      return true;
    }
  }
  return false;
}

bool PrefDatabase::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A sound database gives a single row reading "ok"; damage gives descriptions instead, so the
// first row is enough to decide.
bool PrefDatabase::Check() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(st) == SQLITE_ROW;
  if (ok) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    ok = t && std::string_view(reinterpret_cast<const char*>(t)) == "ok";
  }
  sqlite3_finalize(st);
  return ok;
}

// False when the rows end on anything but SQLITE_DONE; `into` may then hold part of the table, so
// callers pass a scratch map.
bool PrefDatabase::Load(sqlite3* db, PrefMap& into) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &st, nullptr) !=
      SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    PrefValue v;
    const unsigned char* k = sqlite3_column_text(st, 0);
    // The byte count is read after the text call and used instead of the terminator, so keys with
    // embedded zero bytes survive.
    const std::string key(k ? reinterpret_cast<const char*>(k) : "",
                          static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    const int type = sqlite3_column_int(st, 1);
    if (type == 1) {
      v.type = PrefStore::Type::Int;
      v.i = sqlite3_column_int64(st, 2);
    } else if (type == 2) {
      v.type = PrefStore::Type::Float;
      v.f = sqlite3_column_double(st, 2);
    } else if (type == 3) {
      v.type = PrefStore::Type::String;
      const unsigned char* t = sqlite3_column_text(st, 2);
      v.s.assign(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    } else {
      continue;  // unknown row type: ignore it rather than fail the whole store
    }
    into[key] = std::move(v);
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

// Runs the prepared upsert with the key, the type number that Load reads back (1, 2 or 3) and the
// value. Needs a successful Open first; otherwise it returns SQLITE_MISUSE and leaves `detail`
// alone.
int PrefDatabase::Write(std::string_view key, const PrefValue& v, std::string& detail) {
  if (!upsert_) return SQLITE_MISUSE;
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(v.type));
  switch (v.type) {
    case PrefStore::Type::Int:
      sqlite3_bind_int64(upsert_, 3, v.i);
      break;
    case PrefStore::Type::Float:
      sqlite3_bind_double(upsert_, 3, v.f);
      break;
    case PrefStore::Type::String:
      sqlite3_bind_text(upsert_, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
      break;
  }
  int rc = sqlite3_step(upsert_);
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK) {
    // Read straight after the failing step, before another call on the connection can replace
    // them.
    rc = sqlite3_extended_errcode(db_);
    detail = sqlite3_errmsg(db_);
    systemErrno_ = sqlite3_system_errno(db_);
  }
  sqlite3_reset(upsert_);
  return rc;
}

// With synchronous=NORMAL a commit in the journal is not synced by itself; the full checkpoint
// syncs it and copies it to the main file. Does nothing when closed.
void PrefDatabase::Checkpoint() {
  if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
}

// The statement goes first, because sqlite3_close refuses a connection that still has one.
// Clearing both pointers lets this be called again.
void PrefDatabase::Close() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace engine
