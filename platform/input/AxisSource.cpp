/*
 * Keeps each source registered with Input from construction until destruction.
 */
#include "platform/input/AxisSource.h"

#include "platform/input/Input.h"

namespace engine {

AxisSource::AxisSource() { Input::Register(this); }
AxisSource::~AxisSource() { Input::Unregister(this); }

}  // namespace engine
