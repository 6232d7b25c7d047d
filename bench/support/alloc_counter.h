#pragma once
// Counts heap allocations made by the whole program. Link alloc_counter.cpp
// into a benchmark (it replaces the global operator new) and read the count
// around the code being measured.

#include <cstdint>

namespace benchsupport {
uint64_t AllocationCount();
}  // namespace benchsupport
