#pragma once
// A playing voice of the mixer: its slot and the generation it was started with. The slot is
// reused by later sounds; a handle whose generation is gone is empty and using it does nothing.
#include <cstdint>

namespace sq {

struct VoiceHandle {
    int slot = -1;
    std::uint32_t generation = 0;

    bool empty() const { return slot < 0; }
};

} // namespace sq
