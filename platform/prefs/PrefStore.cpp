/*
 * Serves preferences from an in-memory map and copies each write to SQLite while the database is
 * open. Opening fills the map, and reads then look only there. A write goes to the database first
 * and then to the map, so the value is available for the run even if the file refused it. A
 * failure to save closes the database and records a message for the player, after which the store
 * carries on in memory until it is opened or reset again.
 */
#include "platform/prefs/PrefStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/SaveProblem.h"
#include "platform/prefs/SetAside.h"

namespace engine {

namespace {

// A header that asks readers to treat the file as read-only (write version above 2)
// while it can still be read: a damaged byte, since this game only writes version 2.
bool HeaderSaysReadOnly(const std::string& path) {
  unsigned char h[100] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  // The 16 bytes compared include the string's terminating zero. Bytes 18 and 19 are the write and
  // read versions: 7 and 2 give true, 2 and 2 give false.
  return std::memcmp(h, "SQLite format 3", 16) == 0 && h[18] > 2 && h[19] <= 2;
}

}  // namespace

class PrefStore::Impl {
 public:
  bool Open(const std::string& path) {
    Reset();
    path_ = path;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
      fs::create_directories(dir, ec);
      if (ec || !fs::is_directory(dir)) {
        Fail(SQLITE_CANTOPEN, ec ? ec.value() : ENOTDIR, ec ? ec.message() : "not a directory");
        return false;
      }
    }
    std::string detail;
    const int rc = db_.Open(path, cache_, detail);
    if (rc == SQLITE_OK) return true;
    // Nothing is salvaged from a file SQLite calls corrupt, so the fresh store starts empty.
    if (IsDamage(rc)) return StartAfresh(detail, {});
    if ((rc & 0xff) == SQLITE_READONLY && HeaderSaysReadOnly(path)) {
      PrefMap readable;
      // Read before the file is moved, and into a separate map, because StartAfresh opens the new
      // file into cache_.
      PrefDatabase::ReadOnly(path, readable);
      return StartAfresh("its header marks it read-only", std::move(readable));
    }
    // A sound file that cannot be written here and now: leave it exactly as it is and
    // play on with what it holds.
    PrefDatabase::ReadOnly(path, cache_);
    Fail(rc, db_.systemErrno(), detail);
    return false;
  }

  void Reset() {
    db_.Close();
    cache_.clear();
    path_.clear();
    problem_.clear();
    noticeTaken_ = false;
  }

  void Write(std::string_view key, PrefValue v) {
    if (db_.open()) {
      std::string detail;
      if (const int rc = db_.Write(key, v, detail); rc != SQLITE_OK) {
        Log::Errorf("preferences: could not write %.*s: %s", static_cast<int>(key.size()), key.data(),
                    detail.c_str());
        // Later writes stay in memory too, so the file never holds a newer value
        // beside an older lost one.
        Fail(rc, db_.systemErrno(), detail);
      }
    }
    // The map compares with std::less<>, so a string_view is looked up directly and a std::string
    // key is built only for a new entry.
    auto it = cache_.find(key);
    if (it == cache_.end()) {
      cache_.emplace(std::string(key), std::move(v));
    } else {
      it->second = std::move(v);
    }
  }

  const PrefValue* Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
  }

  PrefMap cache_;
  std::string path_;
  PrefDatabase db_;
  std::string problem_;
  bool noticeTaken_ = false;

 private:
  // The file is damaged: set it aside under a new name and start a fresh store, seeded
  // with whatever could still be read from it.
  bool StartAfresh(const std::string& why, PrefMap readable) {
    const SetAsideResult moved = SetAside(path_);
    if (!moved.moved) {
      Log::Errorf("preferences: %s is damaged (%s) and could not be set aside (%s); it is left as it is",
                  path_.c_str(), why.c_str(), moved.error.c_str());
      // The run still gets the salvaged values, though the file stays where it is.
      cache_ = std::move(readable);
      Fail(SQLITE_CORRUPT, 0, why);
      return false;
    }
    Log::Errorf("preferences: %s was damaged (%s); moved it to %s and started %s", path_.c_str(), why.c_str(),
                moved.to.c_str(), readable.empty() ? "on defaults" : "with the values it still held");
    std::string detail;
    const int rc = db_.Open(path_, cache_, detail);
    if (rc != SQLITE_OK) {
      cache_ = std::move(readable);
      Fail(rc, db_.systemErrno(), detail);
      return false;
    }
    // Writing each value puts it in both the new file and cache_. If one write fails, Fail closes
    // the database and the rest go to cache_ alone.
    for (auto& [key, value] : readable) Write(key, std::move(value));
    // False even though writes may now reach the new file: IsOpen, not this result, tells whether
    // saving works.
    return false;
  }

  // Closing the database is what switches the store to memory: Write checks db_.open() and skips
  // the file from then on. The map is left alone.
  void Fail(int code, int systemErrno, const std::string& detail) {
    db_.Close();
    problem_ = DescribeSaveProblem(code, systemErrno, path_);
    Log::Errorf("preferences: cannot save to %s (%s%s%s); progress is kept in memory for this run",
                path_.c_str(), detail.c_str(), systemErrno ? ": " : "",
                systemErrno ? std::strerror(systemErrno) : "");
  }
};

PrefStore::Impl& PrefStore::I() { return EngineContext::Current().Get<Impl>(); }

bool PrefStore::Open(const std::string& path) { return I().Open(path); }
void PrefStore::OpenInMemory() { I().Reset(); }
void PrefStore::Close() { I().Reset(); }
bool PrefStore::IsOpen() { return I().db_.open(); }
// Returns a reference to the live string, which a later Open or Close changes.
const std::string& PrefStore::path() { return I().path_; }
const std::string& PrefStore::SaveProblem() { return I().problem_; }

// Reset clears the flag, so opening a store again allows one new notice.
bool PrefStore::TakeSaveNotice(std::string& out) {
  Impl& impl = I();
  if (impl.problem_.empty() || impl.noticeTaken_) return false;
  impl.noticeTaken_ = true;
  out = impl.problem_;
  return true;
}

int PrefStore::GetInt(std::string_view key, int def) {
  const PrefValue* v = I().Find(key);
  return v && v->type == Type::Int ? static_cast<int>(v->i) : def;
}

// Floats are stored as doubles, which hold any float exactly, so a value set with SetFloat comes
// back unchanged.
float PrefStore::GetFloat(std::string_view key, float def) {
  const PrefValue* v = I().Find(key);
  return v && v->type == Type::Float ? static_cast<float>(v->f) : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) {
  const PrefValue* v = I().Find(key);
  return v && v->type == Type::String ? v->s : std::string(def);
}

bool PrefStore::HasKey(std::string_view key) { return I().Find(key) != nullptr; }

bool PrefStore::TypeOf(std::string_view key, Type& out) {
  const PrefValue* v = I().Find(key);
  if (!v) return false;
  out = v->type;
  return true;
}

void PrefStore::SetInt(std::string_view key, int value) {
  PrefValue v;
  v.type = Type::Int;
  v.i = value;
  I().Write(key, std::move(v));
}

void PrefStore::SetFloat(std::string_view key, float value) {
  PrefValue v;
  v.type = Type::Float;
  v.f = value;
  I().Write(key, std::move(v));
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  PrefValue v;
  v.type = Type::String;
  v.s = std::string(value);
  I().Write(key, std::move(v));
}

void PrefStore::Save() { I().db_.Checkpoint(); }

// Walks the live map, so `cb` must not open or close the store, which would clear it mid-loop.
void PrefStore::ForEachImpl(void (*cb)(void*, const std::string&, Type, const std::string&), void* ctx) {
  for (const auto& [k, v] : I().cache_) {
    std::string text;
    switch (v.type) {
      case Type::Int:
        text = std::to_string(v.i);
        break;
      case Type::Float: {
        char buf[64];
        // Nine significant digits are enough to tell any two floats apart: 0.1f is written as
        // 0.100000001.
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
