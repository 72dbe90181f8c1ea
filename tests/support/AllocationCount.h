// The number of heap allocations a program has made, counted by the replaced operator new of
// CountingAllocator.h (which one file of the program includes; the others include this).
#pragma once

#include <atomic>

namespace testing_support {
/// Allocations made so far.
inline std::atomic<long> allocations{0};
}  // namespace testing_support
