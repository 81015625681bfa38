#include "platform/prefs/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <variant>

#include "platform/core/Log.h"

namespace engine {

namespace {
struct Value {
  PrefStore::Type type = PrefStore::Type::Int;
  long long i = 0;
  double f = 0;
  std::string s;
};
}  // namespace

class PrefStore::Impl {
 public:
  ~Impl() { CloseDb(); }

  bool Open(const std::string& path) {
    CloseDb();
    cache_.clear();
    path_ = path;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
      fs::create_directories(dir, ec);
      if (ec || !fs::is_directory(dir)) {
        Log::Errorf("preferences: cannot use %s (%s); progress will not be kept this run", dir.c_str(),
                    ec ? ec.message().c_str() : "not a directory");
        OpenMemoryDb();
        return false;
      }
    }
    if (TryOpen(path)) return true;
    // Damaged or not a database: set it aside, never delete the player's data.
    if (fs::exists(path, ec)) {
      const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
      const std::string aside = path + ".damaged-" + std::to_string(stamp);
      CloseDb();
      fs::rename(path, aside, ec);
      fs::remove(path + "-wal", ec);
      fs::remove(path + "-shm", ec);
      if (!ec) {
        Log::Errorf("preferences: %s was damaged; moved it to %s and started on defaults", path.c_str(),
                    aside.c_str());
        if (TryOpen(path)) return false;
      }
    }
    Log::Errorf("preferences: cannot open %s; progress will not be kept this run", path.c_str());
    OpenMemoryDb();
    return false;
  }

  void OpenMemoryDb() {
    CloseDb();
    cache_.clear();
    sqlite3_open(":memory:", &db_);
    Prepare();
  }

  void CloseDb() {
    for (sqlite3_stmt** s : {&upsert_, &selectAll_}) {
      if (*s) sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  bool TryOpen(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      CloseDb();
      return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") || !Prepare() || !Check() ||
        !Load()) {
      CloseDb();
      return false;
    }
    return true;
  }

  bool Prepare() {
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
              "value NOT NULL) WITHOUT ROWID"))
      return false;
    return sqlite3_prepare_v2(db_,
                              "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY key", -1, &selectAll_,
                              nullptr) == SQLITE_OK;
  }

  bool Check() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    return ok;
  }

  bool Load() {
    sqlite3_reset(selectAll_);
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
      Value v;
      const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(selectAll_, 0)));
      const int type = sqlite3_column_int(selectAll_, 1);
      if (type == 1) {
        v.type = Type::Int;
        v.i = sqlite3_column_int64(selectAll_, 2);
      } else if (type == 2) {
        v.type = Type::Float;
        v.f = sqlite3_column_double(selectAll_, 2);
      } else if (type == 3) {
        v.type = Type::String;
        const unsigned char* t = sqlite3_column_text(selectAll_, 2);
        v.s.assign(t ? reinterpret_cast<const char*>(t) : "",
                   static_cast<size_t>(sqlite3_column_bytes(selectAll_, 2)));
      } else {
        continue;  // unknown row type: ignore it rather than fail the whole store
      }
      cache_[key] = std::move(v);
    }
    sqlite3_reset(selectAll_);
    return rc == SQLITE_DONE;
  }

  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  void Write(std::string_view key, Value v) {
    if (db_ && upsert_) {
      sqlite3_reset(upsert_);
      sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(upsert_, 2, static_cast<int>(v.type));
      switch (v.type) {
        case Type::Int:
          sqlite3_bind_int64(upsert_, 3, v.i);
          break;
        case Type::Float:
          sqlite3_bind_double(upsert_, 3, v.f);
          break;
        case Type::String:
          sqlite3_bind_text(upsert_, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
          break;
      }
      if (sqlite3_step(upsert_) != SQLITE_DONE) {
        Log::Errorf("preferences: could not write %.*s: %s", static_cast<int>(key.size()), key.data(),
                    sqlite3_errmsg(db_));
      }
      sqlite3_reset(upsert_);
    }
    auto it = cache_.find(key);
    if (it == cache_.end()) {
      cache_.emplace(std::string(key), std::move(v));
    } else {
      it->second = std::move(v);
    }
  }

  const Value* Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
  }

  void Save() {
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  }

  std::map<std::string, Value, std::less<>> cache_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
};

PrefStore::Impl& PrefStore::I() {
  static Impl impl;
  static bool ready = false;
  if (!ready) {
    ready = true;
    impl.OpenMemoryDb();  // usable before Open, e.g. in tests
  }
  return impl;
}

bool PrefStore::Open(const std::string& path) { return I().Open(path); }
void PrefStore::OpenInMemory() {
  I().path_.clear();
  I().OpenMemoryDb();
}
void PrefStore::Close() { I().OpenMemoryDb(); }
bool PrefStore::IsOpen() { return I().db_ != nullptr; }
const std::string& PrefStore::path() { return I().path_; }

int PrefStore::GetInt(std::string_view key, int def) {
  const Value* v = I().Find(key);
  return v && v->type == Type::Int ? static_cast<int>(v->i) : def;
}

float PrefStore::GetFloat(std::string_view key, float def) {
  const Value* v = I().Find(key);
  return v && v->type == Type::Float ? static_cast<float>(v->f) : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) {
  const Value* v = I().Find(key);
  return v && v->type == Type::String ? v->s : std::string(def);
}

bool PrefStore::HasKey(std::string_view key) { return I().Find(key) != nullptr; }

bool PrefStore::TypeOf(std::string_view key, Type& out) {
  const Value* v = I().Find(key);
  if (!v) return false;
  out = v->type;
  return true;
}

void PrefStore::SetInt(std::string_view key, int value) {
  Value v;
  v.type = Type::Int;
  v.i = value;
  I().Write(key, std::move(v));
}

void PrefStore::SetFloat(std::string_view key, float value) {
  Value v;
  v.type = Type::Float;
  v.f = value;
  I().Write(key, std::move(v));
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  Value v;
  v.type = Type::String;
  v.s = std::string(value);
  I().Write(key, std::move(v));
}

void PrefStore::Save() { I().Save(); }

void PrefStore::ForEachImpl(void (*cb)(void*, const std::string&, Type, const std::string&), void* ctx) {
  for (const auto& [k, v] : I().cache_) {
    std::string text;
    switch (v.type) {
      case Type::Int:
        text = std::to_string(v.i);
        break;
      case Type::Float: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.9g", v.f);
        text = buf;
        break;
      }
      case Type::String:
        text = v.s;
        break;
    }
    cb(ctx, k, v.type, text);
  }
}

}  // namespace engine
