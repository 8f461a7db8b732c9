#pragma once
// Element INDEX of a kit list (SpawnKit_N's tip, character, content, whoop ... arrays), or nullptr
// when INDEX lies outside it. Kit lists come from content, and the index often from the stored
// progress record, so neither side can be trusted to agree: every read of a kit list goes through
// here instead of indexing it directly.
#include <cstddef>
#include <vector>

namespace sq {

template <class T> const T* kitElement(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

} // namespace sq
