#pragma once
// Counts every operator new of the test binary while one of these lives. A binary that uses it
// lists AllocationCounter.cpp among its sources, which replaces the global operator new.
namespace sq::test {

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    int count() const;
};

} // namespace sq::test
