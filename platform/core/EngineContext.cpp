#include "platform/core/EngineContext.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Runtime.h"

namespace engine {

namespace {
std::vector<void (*)()>& ResetHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}
}  // namespace

EngineContext::EngineContext() : previous_(current_) {
  slots_.reserve(32);
  made_.reserve(32);
  current_ = this;
  for (void (*hook)() : ResetHooks()) hook();
}

void EngineContext::AddResetHook(void (*hook)()) {
  auto& hooks = ResetHooks();
  if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

EngineContext::~EngineContext() {
  EngineContext* const outer = current_;
  current_ = this;  // what is torn down may still look its neighbours up
  if (Has<Runtime>()) {
    // Scenes go first, while the systems their components use still exist.
    Runtime& runtime = Get<Runtime>();
    runtime.scenes().UnloadAll();
    runtime.sequences().Clear();
    Drop<Runtime>();
  }
  while (!made_.empty()) Destroy(made_.back());
  current_ = outer == this ? previous_ : outer;
}

EngineContext& EngineContext::MakeDefault() {
  if (!current_) current_ = new EngineContext();  // the process default, never destroyed
  return *current_;
}

size_t EngineContext::NextSlotId() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1);
}

void* EngineContext::Make(size_t id, void* (*make)(), void (*destroy)(void*)) {
  void* value = make();  // may make other slots first
  if (slots_.size() <= id) slots_.resize(id + 1);
  slots_[id] = {value, destroy};
  made_.push_back(id);
  return value;
}

void EngineContext::Destroy(size_t id) {
  if (id >= slots_.size() || !slots_[id].value) return;
  const Slot slot = slots_[id];
  slots_[id] = Slot{};
  made_.erase(std::remove(made_.begin(), made_.end(), id), made_.end());
  slot.destroy(slot.value);
}

}  // namespace engine
