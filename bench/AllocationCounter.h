#pragma once
// Heap allocations made by this program so far (the global operator new is
// replaced and counted in AllocationCounter.cpp), for counters such as
// "allocs/frame".
namespace bench_support {

long long heapAllocations();
long long heapBytes();

}  // namespace bench_support
