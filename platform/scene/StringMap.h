#pragma once
// Hash maps keyed by std::string that look up by std::string_view without allocating.
#include <string>
#include <string_view>
#include <unordered_map>

namespace sq {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

template <class V> using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

} // namespace sq

#if defined(__GLIBCXX__)
// libstdc++ keeps no hash code in the nodes for a hash it takes to be fast, and then hashes the
// neighbours' keys again while it walks a bucket, so a find by name cost twice as much in a scene
// of 1,000 objects as in one of 10. Kept codes make it flat (libc++, on Android, always keeps them).
template <> struct std::__is_fast_hash<sq::StringHash> : std::false_type {};
#endif
