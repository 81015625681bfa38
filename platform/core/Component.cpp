/*
 * Turns a component's own requests into work for the current Runtime. Enabling changes go to
 * RefreshComponent, timed sequences go to the scheduler, and a step hook left at its base version
 * sets its bit in noStep_ and asks to be relisted. Before the component is attached to an entity,
 * SetEnabled only stores the flag and StartCoroutine refuses with 0.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (entity_ && !destroyed_) Runtime::Get().RefreshComponent(*this);
}

const std::string& Component::TypeName() const {
  if (typeName_.empty()) {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // The demangler allocates its result with malloc, hence the free below; freeing null after a
    // failure is harmless.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Keeps only what follows the last "::", so "engine::Door" gives "Door".
    const size_t colon = full.rfind("::");
    typeName_ = colon == std::string::npos ? full : full.substr(colon + 2);
  }
  return typeName_;
}

SequenceId Component::StartCoroutine(TimedSequence sequence) {
  if (destroyed_ || !entity_ || !entity_->activeInHierarchy()) {
    Log::Warning("sequence not started: " + (entity_ ? entity_->name() : std::string("?")) + " is inactive");
    return 0;
  }
  return Runtime::Get().sequences().Start(*this, std::move(sequence));
}

void Component::StopCoroutine(SequenceId id) { Runtime::Get().sequences().Stop(id); }

void Component::StopAllCoroutines() { Runtime::Get().sequences().StopAll(*this); }

void Component::FixedUpdate() { HasNoStep(kFixedUpdateCall); }
void Component::Update() { HasNoStep(kUpdateCall); }
void Component::LateUpdate() { HasNoStep(kLateUpdateCall); }

void Component::HasNoStep(StepCall call) {
  noStep_ |= call;
  Runtime::Get().Relist(*this);
}

int Component::runningSequenceCount() const { return static_cast<int>(sequences_.size()); }

}  // namespace engine
