#pragma once
// Counts the heap allocations of the whole benchmark program: a benchmark that lists
// bench/support/HeapCounter.cpp among its sources replaces the global operator new with a counting one.
namespace gloamwick::bench {

// Allocations and bytes asked for since the program started.
long long HeapAllocations();
long long HeapBytes();

} // namespace gloamwick::bench
