#pragma once
// UTF-8 to code points. Malformed bytes (stray continuation bytes, overlong forms, surrogates,
// truncated sequences) each become U+FFFD, so bad text shows as '?' boxes and never stops a layout.
#include <string_view>
#include <vector>

namespace sq {

// The code point starting at byte `at`, which moves past it; `at` must be inside the text.
char32_t decodeNextUtf8(std::string_view text, size_t& at);

// Replaces the contents of `out`; keeps its capacity, so a reused vector does not allocate.
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

} // namespace sq
