#pragma once
// A value over a particle's life, t = 0 at birth to 1 at death, baked once from its keys into
// evenly spaced samples, so that an update reads two neighbouring samples instead of searching
// the keys. Between keys the value runs in a straight line; before the first key it holds the
// first key's value, after the last the last's. Sample spacing is 1/64 of a life, so a sharp
// corner between two keys is rounded over at most that much.
#include <array>
#include <glm/common.hpp>
#include <vector>

namespace sq {

template <typename T> class LifetimeTable {
public:
    static constexpr int kIntervals = 64;

    explicit LifetimeTable(T constant) { samples_.fill(constant); }

    // Keys with a `t` member in increasing order; `valueOf(key)` gives the key's value as T.
    // No keys keeps the constant the table was built with.
    template <typename Key, typename ValueOf> void bake(const std::vector<Key>& keys, ValueOf valueOf) {
        if (keys.empty()) {
            return;
        }
        std::size_t next = 0;
        for (int i = 0; i <= kIntervals; ++i) {
            const float t = static_cast<float>(i) / kIntervals;
            while (next < keys.size() && keys[next].t < t) {
                ++next;
            }
            if (next == 0) {
                samples_[i] = valueOf(keys.front());
            } else if (next == keys.size()) {
                samples_[i] = valueOf(keys.back());
            } else {
                const Key& before = keys[next - 1];
                const Key& after = keys[next];
                const float span = after.t - before.t;
                const float blend = span > 0.0f ? (t - before.t) / span : 1.0f;
                samples_[i] = glm::mix(valueOf(before), valueOf(after), blend);
            }
        }
    }

    T at(float t) const {
        const float position = glm::clamp(t, 0.0f, 1.0f) * kIntervals;
        const int index = glm::min(static_cast<int>(position), kIntervals - 1);
        return glm::mix(samples_[index], samples_[index + 1], position - static_cast<float>(index));
    }

private:
    std::array<T, kIntervals + 1> samples_;
};

} // namespace sq
