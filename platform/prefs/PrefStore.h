// PrefStore: the saved preferences (ints, floats, strings) on SQLite. One row per key
// with its type; each write is its own committed transaction in WAL mode, so a value
// survives the process being killed as soon as the write returns.
//
// Damage and failure are told apart. Only a file SQLite finds corrupt or not a database
// is set aside (renamed to a name that never existed before) and the game starts on
// defaults. A file that cannot be written for any other reason (full disk, read-only
// file or folder, another program holding it, no permission) is never touched: its
// values are served for reading where it can be read, writes stay in memory for the
// run, and SaveProblem() tells the player why progress is not being kept.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefStore {
 public:
  enum class Type { Int = 1, Float = 2, String = 3 };

  // Opens (creating if needed) the store at `path`. Returns true when writes reach the
  // file. A damaged file is set aside as `<path>.damaged-<time>-<n>` and a fresh store
  // is started (false). Any other failure keeps the file as it is, plays on in memory
  // (false) and sets SaveProblem().
  static bool Open(const std::string& path);
  // A store in memory only (tests, scripts that ask for it).
  static void OpenInMemory();
  static void Close();
  // True while writes reach a file on disk.
  static bool IsOpen();
  static const std::string& path();

  // Why progress cannot be kept this run, in words for the player ("" when it can).
  static const std::string& SaveProblem();
  // The first time it is asked after a problem arose, gives the message to show on
  // screen and returns true; false ever after, so the player is told once.
  static bool TakeSaveNotice(std::string& out);

  // Reads: a missing key, or a key of another type, gives the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static bool TypeOf(std::string_view key, Type& out);

  // Writes replace the key's value and type.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  // Forces everything written so far onto the disk (a full checkpoint).
  static void Save();

  // Every key in key order, for dumps: calls f(key, type, textValue).
  template <class F>
  static void ForEach(F&& f);

 private:
  class Impl;
  static Impl& I();
  static void ForEachImpl(void (*cb)(void*, const std::string&, Type, const std::string&), void* ctx);
};

template <class F>
void PrefStore::ForEach(F&& f) {
  ForEachImpl(
      [](void* ctx, const std::string& k, Type t, const std::string& v) { (*static_cast<F*>(ctx))(k, t, v); },
      &f);
}

}  // namespace engine
