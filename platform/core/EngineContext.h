// EngineContext: everything one run of the engine keeps process-wide (the runtime and
// its scenes, time, input, preferences, audio, fonts, the interface's screen, advert
// slots, ...), owned in one place. Each module keeps its state in a slot of the
// current context, made on first use; the static facades game code calls (Time,
// Input, PrefStore, ...) read the current context's slot.
//
// The app makes one for the run, and each test fixture makes its own: a fresh context
// is a fresh engine, and destroying it tears down the runtime first (so components
// still find the systems they use), then every other slot, newest first. Without any,
// a process-wide default context is made on first use and never destroyed.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class EngineContext {
 public:
  // Becomes the current context until destroyed; the previous one is current again.
  EngineContext();
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // Inline: the static facades look the context up many times a frame.
  static EngineContext& Current() { return current_ ? *current_ : MakeDefault(); }
  // Runs at the start of every context made from now on: values kept outside the
  // context (a game's carried statics) go back to their start values with it.
  static void AddResetHook(void (*hook)());

  // The context's instance of T, default-made on first use.
  template <class T>
  T& Get() {
    const size_t id = SlotId<T>();
    if (id < slots_.size() && slots_[id].value) return *static_cast<T*>(slots_[id].value);
    return *static_cast<T*>(Make(
        id, [] { return static_cast<void*>(new T()); }, [](void* p) { delete static_cast<T*>(p); }));
  }
  template <class T>
  bool Has() const {
    const size_t id = SlotId<T>();
    return id < slots_.size() && slots_[id].value;
  }
  // Destroys the context's T now (the next Get makes a new one).
  template <class T>
  void Drop() {
    Destroy(SlotId<T>());
  }

 private:
  struct Slot {
    void* value = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  template <class T>
  static size_t SlotId() {
    static const size_t id = NextSlotId();
    return id;
  }
  static size_t NextSlotId();
  static EngineContext& MakeDefault();
  void* Make(size_t id, void* (*make)(), void (*destroy)(void*));
  void Destroy(size_t id);

  std::vector<Slot> slots_;
  std::vector<size_t> made_;  // slot ids in the order they were made
  EngineContext* previous_ = nullptr;
  static inline EngineContext* current_ = nullptr;
};

}  // namespace engine
