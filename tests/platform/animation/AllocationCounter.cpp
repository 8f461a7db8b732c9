#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
} // namespace

// GCC 12 sees the replaced operator new inlined as `new` and the free() below as a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (gCounting) {
        ++gAllocations;
    }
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

namespace sq::test {

CountAllocations::CountAllocations() {
    gAllocations = 0;
    gCounting = true;
}

CountAllocations::~CountAllocations() {
    gCounting = false;
}

int CountAllocations::count() const {
    return gAllocations;
}

} // namespace sq::test
