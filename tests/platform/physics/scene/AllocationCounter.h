#pragma once
// Counts C++ allocations while a counter lives, to hold steady physics frames to none. Linking
// AllocationCounter.cpp replaces the test binary's global operator new.
namespace sq {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int count() const;
};

} // namespace sq
