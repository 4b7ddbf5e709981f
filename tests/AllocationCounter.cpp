/*
 * Replaces the global operator new and delete with malloc and free. While counting is on, between
 * a start and the next stop, each allocation adds one to a count and raises the largest size seen.
 * The array and nothrow forms all pass through the plain operator new, so each is counted once.
 */
#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
bool s_counting = false;
long s_allocations = 0;
long s_largest = 0;
} // namespace

void startCountingAllocations()
{
    s_allocations = 0;
    s_largest = 0;
    s_counting = true;
}

long stopCountingAllocations()
{
    s_counting = false;
    return s_allocations;
}

long largestAllocation()
{
    return s_largest;
}

void* operator new(size_t size)
{
    if (s_counting) {
        ++s_allocations;
        if (static_cast<long>(size) > s_largest)
            s_largest = static_cast<long>(size);
    }
    // malloc(0) may return null, so a zero-byte request takes one byte and still gets a usable
    // pointer.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        std::abort();
    return p;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return operator new(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
