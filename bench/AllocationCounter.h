#pragma once
// Heap allocations made by this program so far (the global operator new is
// replaced and counted in AllocationCounter.cpp), for counters such as
// "allocs/frame".
namespace bench_support {

long long heapAllocations();
long long heapBytes();

// While on, and when the environment sets TRAINRIDE_TRACE_ALLOCATIONS, every
// counted allocation prints its call stack to standard error (addresses to
// give to addr2line), to find what a frame step still allocates.
void traceAllocations(bool on);

}  // namespace bench_support
