// Replacement allocation operators in a file of their own, so the compiler never sees them next
// to their callers and pairs a counted new with the wrong delete.
#include "bench/ui/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace sq {

long allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace sq
