#pragma once
// Where linked programs are kept between runs, in the driver's own binary form: a later start
// loads them instead of compiling (the driver's GLSL compiler sets itself up on its first shader,
// about 8 ms under llvmpipe). Each is looked up by what it was made from (its name, both sources
// and the driver's name and version), so a changed shader or another driver simply misses; a
// binary the driver refuses is compiled again and kept anew.
//
// Either function may be empty: nothing is read or kept.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace sq {

struct ProgramStore {
    // The bytes kept for `madeFrom`; false when there are none.
    std::function<bool(std::string_view madeFrom, std::vector<uint8_t>& bytes)> read;
    // Keeps `bytes` for `madeFrom`.
    std::function<void(std::string_view madeFrom, std::span<const uint8_t> bytes)> write;
};

} // namespace sq
