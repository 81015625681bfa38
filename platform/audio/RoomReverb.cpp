/*
 * Starts the room silent: only the feedback differs between rooms.
 */
#include "platform/audio/RoomReverb.h"

namespace engine {

RoomReverb::RoomReverb(float feedback) : feedback_(feedback) {}

}  // namespace engine
