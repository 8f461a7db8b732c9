// The replacement operators live in a file of their own: inlined next to their callers, GCC takes
// the malloc/free pair for a mismatched new/delete.
#include "bench/services/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

} // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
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
    return gAllocations.load(std::memory_order_relaxed);
}

} // namespace sq
