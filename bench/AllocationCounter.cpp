#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counting allocations needs the global operators replaced; this program
// only measures, so a process-wide counter is the right tool here. The pair
// is malloc/free on purpose, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {

std::atomic<long long> allocations{0};
std::atomic<long long> bytes{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench_support {

long long heapAllocations() { return allocations.load(std::memory_order_relaxed); }
long long heapBytes() { return bytes.load(std::memory_order_relaxed); }

}  // namespace bench_support
