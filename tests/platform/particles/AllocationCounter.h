#pragma once
// Counts every allocation of the test program: this header replaces the global operator new, so
// include it from exactly one source file of a test executable.
#include <atomic>
#include <cstdlib>
#include <new>

namespace sq::test {
inline std::atomic<long> allocationCount{0};
} // namespace sq::test

namespace {
void* countedAllocation(std::size_t size) noexcept {
    sq::test::allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* countedAllocationOrThrow(std::size_t size) {
    if (void* memory = countedAllocation(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
} // namespace
// Every unaligned form, so that no allocation escapes the count and every pair matches.
void* operator new(std::size_t size) {
    return countedAllocationOrThrow(size);
}
void* operator new[](std::size_t size) {
    return countedAllocationOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
