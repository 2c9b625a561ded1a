#pragma once
// Heap allocations made through operator new since the program started (every thread). The
// counting operators replace the global ones in any program that links AllocationCounter.cpp.
namespace bench {
unsigned long long AllocationCount();
}
