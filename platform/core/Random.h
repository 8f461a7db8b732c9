#pragma once
// The one random source of the process. The generator is xoshiro128** seeded through splitmix64,
// and the mapping of its bits to ranges is ours, so a seed gives the same game on x86-64 and ARM64.
#include <cstdint>

namespace sq {

class Random {
public:
    static Random& global();

    void seed(std::uint64_t seed);
    std::uint64_t seedValue() const { return seed_; }

    std::uint32_t nextU32();
    // An integer from a to b, both ends included (a > b is swapped).
    int range(int a, int b);
    // A real from a to b, both ends included.
    float range(float a, float b);
    // A real from 0 to 1, both ends included.
    float value();

private:
    std::uint64_t seed_ = 0;
    std::uint32_t state_[4] = {1, 2, 3, 4};
};

} // namespace sq
