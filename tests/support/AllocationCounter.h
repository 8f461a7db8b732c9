#pragma once
// Counts the C++ allocations of a test or benchmark program, to show that a steady frame makes
// none. Linking squeaky_test_support replaces every form of the program's global operator new and
// delete; a counter counts the allocations of every thread since it was made.
namespace sq {

class AllocationCounter {
public:
    AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter was made.
    long count() const;

private:
    long start_;
};

} // namespace sq
