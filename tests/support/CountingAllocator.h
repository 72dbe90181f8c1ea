// Counts every heap allocation of the program by replacing the global operator new and delete.
// A replacement may be defined only once in a program, and it hides the sanitizer's own checks of
// new and delete: include this header from exactly one file of a program of its own (its other
// files read the count through AllocationCount.h).
#pragma once

#include <cstdlib>
#include <new>

#include "tests/support/AllocationCount.h"

// GCC cannot see that the replaced new and delete match once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every ordinary form is replaced, array and no-throw ones too (std::stable_sort's buffer is a
// no-throw one): under the sanitizer, a form left alone is the sanitizer's, and freeing what it
// hands out here would read as a mismatch.
void* operator new(std::size_t size) {
    ++testing_support::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++testing_support::allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
