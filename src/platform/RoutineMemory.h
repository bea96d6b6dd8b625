#pragma once
// Memory for a scene's routines. Every routine a component starts is a
// coroutine whose frame (its locals and where it waits) needs memory; the
// same few routines start again and again during a ride (a car turning
// round, a pause at a crossing), so their frames are kept when a routine
// ends and handed to the next routine of a similar size, and a steady frame
// step allocates nothing.
//
// Blocks come in size classes of kGranule bytes; each class keeps a list of
// free blocks threaded through the blocks themselves. Frames larger than the
// largest class come from the heap. The memory must outlive every frame it
// gave out: the scheduler that owns it ends its routines first.
#include <cstddef>
#include <cstdint>

namespace engine {

class RoutineMemory {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are kept

    RoutineMemory() = default;
    RoutineMemory(const RoutineMemory&) = delete;
    RoutineMemory& operator=(const RoutineMemory&) = delete;
    ~RoutineMemory();

    // A frame of `size` bytes from `memory` (from the heap when there is
    // none), and back to where it came from.
    static void* allocate(RoutineMemory* memory, std::size_t size);
    static void release(void* frame) noexcept;

    // Blocks given out and not yet released; blocks kept for reuse.
    std::size_t inUse() const { return inUse_; }
    std::size_t kept() const { return kept_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void* take(std::size_t sizeClass);
    void keep(void* block, std::size_t sizeClass) noexcept;

    FreeBlock* free_[kClasses] = {};
    std::size_t inUse_ = 0;
    std::size_t kept_ = 0;
};

}  // namespace engine
