#pragma once
// A handle to a scene object: a slot index and the slot's generation. A destroyed object's slot gets
// a new generation, so old handles stop resolving instead of dangling. Generation 0 is never valid.
#include <cstdint>
#include <functional>

namespace sq {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool empty() const { return generation == 0; }
    bool operator==(const ObjectId&) const = default;

    // The id the driver and the trace show: fits a JSON number exactly.
    std::uint64_t packed() const { return (static_cast<std::uint64_t>(generation) << 24) | index; }
    static ObjectId fromPacked(std::uint64_t v) {
        return {static_cast<std::uint32_t>(v & 0xFFFFFFu), static_cast<std::uint32_t>(v >> 24)};
    }
};

} // namespace sq

template <> struct std::hash<sq::ObjectId> {
    std::size_t operator()(const sq::ObjectId& id) const noexcept {
        return std::hash<std::uint64_t>()(id.packed());
    }
};
