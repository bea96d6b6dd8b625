#pragma once
// Memory the window's caches let go of, handed back to the system once there
// is enough of it. The C library keeps freed blocks for the process to use
// again, and blocks of a texture's size freed among smaller ones stay
// resident: after a burst of pictures shown once (a menu's whole cast passing
// through the caches) the game would hold megabytes it no longer uses.
// Handing them back costs a walk of the heap, so it waits for a few
// megabytes' worth rather than following every texture let go.
//
// Blocks of 16 KiB and larger (a short line of text, a button's picture, a
// tile) are given pages of their own as well, so that each such texture let
// go is returned at once instead of leaving a hole that only a block as
// large can fill. (The C library would otherwise raise that threshold to
// the largest block freed so far, a whole screen.)
#include <cstddef>
#include <cstdint>

namespace engine {

class FreedMemory {
public:
    static constexpr std::size_t kEnoughBytes = std::size_t(4) << 20;
    static constexpr std::size_t kOwnPagesFrom = std::size_t(16) << 10;

    FreedMemory();

    // Counts `bytes` freed; hands back what the allocator holds free once
    // enough has been. True when it did.
    bool add(std::size_t bytes);
    std::uint64_t handedBack() const { return handedBack_; }  // times

private:
    std::size_t pending_ = 0;
    std::uint64_t handedBack_ = 0;
};

}  // namespace engine
