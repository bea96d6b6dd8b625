/*
 * Counts freed bytes towards a heap trim; without glibc only the counting remains.
 */
#include "platform/sdl/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

FreedMemory::FreedMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(kOwnPagesFrom));
#endif
}

bool FreedMemory::add(std::size_t bytes) {
    pending_ += bytes;
    if (pending_ < kEnoughBytes) return false;
    // The excess goes too: 10 MiB added at once makes one trim.
    pending_ = 0;
    handedBack_++;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return true;
}

}  // namespace engine
