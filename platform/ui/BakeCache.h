#pragma once
// Baked pictures and font atlases kept in a folder between runs, so that a start-up or a scene
// load reads them instead of painting them again. Each file is named after its kind and the hash
// of everything it was made from (the source's bytes, the size it was painted at, the layout of
// the file), so a changed source simply misses and is baked anew; a file that is short or damaged
// (its own hash does not match) is ignored the same way and written again.
//
// An empty folder turns the cache off: reads miss, writes do nothing. Writes go to a temporary
// file renamed into place, so a run that stops half-way never leaves a half file behind. Not for
// the per-frame path: every call touches the file system.
#include "platform/core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

// FNV-1a's step over 64-bit words (then the odd bytes), continuing from `seed`: not for keeping
// secrets, for telling one source or one damaged file from another.
uint64_t bakeHash(std::span<const uint8_t> bytes, uint64_t seed = 0xcbf29ce484222325ull);
uint64_t bakeHash(std::string_view text, uint64_t seed = 0xcbf29ce484222325ull);

class BakeCache {
public:
    BakeCache() = default;
    explicit BakeCache(std::string folder) : folder_(std::move(folder)) {}

    bool enabled() const { return !folder_.empty(); }
    // The bytes baked for `key`; false when there are none or they are damaged.
    bool read(std::string_view kind, uint64_t key, std::vector<uint8_t>& out) const;
    // Keeps the bytes for a later run; a folder that cannot be written gives a message.
    Status write(std::string_view kind, uint64_t key, std::span<const uint8_t> bytes) const;

    std::string pathOf(std::string_view kind, uint64_t key) const;

private:
    std::string folder_;
};

} // namespace sq
