// Allocator: how the process's heap is kept small. Start-up's one-off work (sounds
// made on workers, a level built) frees far more than the game then holds; the
// allocator would keep that freed memory for reuse, in a separate arena for each thread
// that ever allocated (and for good: an arena outlives its thread). With one arena
// everything freed is reusable by every thread, and after a load it is handed back.
#pragma once

namespace engine::allocator {

// Every thread allocates from the one arena. Called first thing, before any thread.
void ShareOneArena();
// Gives the heap's free pages back to the system. A walk over the free lists (about a
// millisecond): after one-off work, never per frame.
void ReturnFreedMemory();

}  // namespace engine::allocator
