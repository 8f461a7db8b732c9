/*
 * Makes repeatable pseudo-random numbers: seed() spreads 64 bits over four words of state,
 * nextU32() steps them, and the other draws are built on it. The same seed and order of calls give
 * the same results, so one extra draw shifts those that follow.
 */
#include "platform/core/Random.h"

#include <utility>

namespace sq {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t rotl(std::uint32_t x, int k) {
    // K must be 1 to 31; 0 would shift by 32, which is undefined.
    return (x << k) | (x >> (32 - k));
}
} // namespace

Random& Random::global() {
    static Random instance;
    return instance;
}

void Random::seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    const std::uint64_t a = splitmix(x);
    const std::uint64_t b = splitmix(x);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would step to itself and give 0 forever.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) {
        state_[0] = 1;
    }
}

std::uint32_t Random::nextU32() {
    const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

int Random::range(int a, int b) {
    if (a > b) {
        std::swap(a, b);
    }
    // Rejection sampling keeps every value of the span equally likely.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Only the full int range gets here, with a span of 2^32: any draw is already a valid offset.
    if (span > 0xFFFFFFFFull) {
        return static_cast<int>(static_cast<std::int64_t>(a) + nextU32());
    }
    // For range(1, 6) the span is 6 and the limit 4294967292, so the top four draws are taken
    // again; a draw of 10 gives 1 + 10 % 6 = 5.
    const std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t r = nextU32();
    while (r >= limit) {
        r = nextU32();
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + (r % span));
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps reaches 0 and 1 exactly.
    return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

float Random::range(float a, float b) {
    return a + (b - a) * value();
}

} // namespace sq
