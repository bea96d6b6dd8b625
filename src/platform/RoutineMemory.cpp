#include "platform/RoutineMemory.h"

#include <new>

// A block kept for reuse is poisoned under AddressSanitizer, so that a
// routine's frame used after its end is still reported as a use after free.
#if defined(__SANITIZE_ADDRESS__)
#define TRAINRIDE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRAINRIDE_ASAN 1
#endif
#endif
#ifdef TRAINRIDE_ASAN
#include <sanitizer/asan_interface.h>
#define TRAINRIDE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TRAINRIDE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TRAINRIDE_POISON(p, n) ((void)(p), (void)(n))
#define TRAINRIDE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

// Every frame starts after a header saying where it came from, padded so the
// frame keeps the alignment operator new gives.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) Header {
    RoutineMemory* memory;  // null: from the heap
    std::uint32_t sizeClass;
};

constexpr std::size_t blockSize(std::size_t sizeClass) { return (sizeClass + 1) * RoutineMemory::kGranule; }

Header* headerOf(void* frame) { return static_cast<Header*>(frame) - 1; }

}  // namespace

RoutineMemory::~RoutineMemory() {
    for (FreeBlock*& list : free_) {
        while (list) {
            TRAINRIDE_UNPOISON(list, sizeof(FreeBlock));
            FreeBlock* next = list->next;
            ::operator delete(list);
            list = next;
        }
    }
}

void* RoutineMemory::allocate(RoutineMemory* memory, std::size_t size) {
    const std::size_t sizeClass = (size + sizeof(Header) - 1) / kGranule;
    void* block = memory && sizeClass < kClasses ? memory->take(sizeClass) : ::operator new(size + sizeof(Header));
    Header* header = static_cast<Header*>(block);
    header->memory = sizeClass < kClasses ? memory : nullptr;
    header->sizeClass = std::uint32_t(sizeClass);
    return header + 1;
}

void RoutineMemory::release(void* frame) noexcept {
    if (!frame) return;
    Header* header = headerOf(frame);
    if (RoutineMemory* memory = header->memory) {
        memory->keep(header, header->sizeClass);
    } else {
        ::operator delete(header);
    }
}

void* RoutineMemory::take(std::size_t sizeClass) {
    ++inUse_;
    FreeBlock* block = free_[sizeClass];
    if (!block) return ::operator new(blockSize(sizeClass));
    TRAINRIDE_UNPOISON(block, blockSize(sizeClass));
    free_[sizeClass] = block->next;
    --kept_;
    return block;
}

void RoutineMemory::keep(void* block, std::size_t sizeClass) noexcept {
    --inUse_;
    ++kept_;
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
    TRAINRIDE_POISON(block, blockSize(sizeClass));
}

}  // namespace engine
