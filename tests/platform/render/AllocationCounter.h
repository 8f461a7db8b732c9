#pragma once
// Counts C++ allocations while a test asks for it, to hold a steady frame to zero of them.
// Linking AllocationCounter.cpp replaces the global operator new and delete of the test binary.
namespace sq {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter was made.
    int count() const;
};

} // namespace sq
