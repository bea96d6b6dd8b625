#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

// Counting allocations needs the global operators replaced; this program
// only measures, so a process-wide counter is the right tool here. The pair
// is malloc/free on purpose, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {

std::atomic<long long> allocations{0};
std::atomic<long long> bytes{0};
std::atomic<bool> tracing{false};
thread_local bool insideTrace = false;

void printCallStack(std::size_t size) {
    if (insideTrace) return;
    insideTrace = true;
    void* frames[40];
    const int depth = backtrace(frames, 40);
    char header[64];
    int length = 0;
    header[length++] = '\n';
    for (const char* s = "allocation of "; *s; ++s) header[length++] = *s;
    char digits[24];
    int n = 0;
    do digits[n++] = char('0' + size % 10); while ((size /= 10) && n < 24);
    while (n) header[length++] = digits[--n];
    for (const char* s = " bytes\n"; *s; ++s) header[length++] = *s;
    if (write(2, header, std::size_t(length)) < 0) {
        insideTrace = false;
        return;
    }
    backtrace_symbols_fd(frames, depth, 2);
    insideTrace = false;
}

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) printCallStack(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench_support {

long long heapAllocations() { return allocations.load(std::memory_order_relaxed); }
long long heapBytes() { return bytes.load(std::memory_order_relaxed); }

void traceAllocations(bool on) {
    static const bool wanted = std::getenv("TRAINRIDE_TRACE_ALLOCATIONS") != nullptr;
    if (on && wanted) {
        void* warmUp[1];
        backtrace(warmUp, 1);  // its first call loads the unwinder, outside the trace
        static const char kMark[] = "\ntracing a run\n";
        if (write(2, kMark, sizeof kMark - 1) < 0) return;
    }
    tracing.store(on && wanted, std::memory_order_relaxed);
}

}  // namespace bench_support
