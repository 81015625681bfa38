// PrefStore: the saved preferences (ints, floats, strings) on SQLite. One row per key
// with its type; each write is its own committed transaction in WAL mode, so a value
// survives the process being killed as soon as the write returns. A damaged file is
// moved aside and the game starts on defaults; nothing is ever half-written.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefStore {
 public:
  enum class Type { Int = 1, Float = 2, String = 3 };

  // Opens (creating if needed) the store at `path`. On a damaged file, moves it to
  // `<path>.damaged-<time>` and starts empty. On an unusable location, logs one error
  // and keeps preferences in memory for this run. Returns false in both failure cases.
  static bool Open(const std::string& path);
  // A store in memory only (tests, scripts that ask for it).
  static void OpenInMemory();
  static void Close();
  static bool IsOpen();
  static const std::string& path();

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
