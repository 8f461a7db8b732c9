#pragma once
// UTF-8 to code points. Malformed bytes (stray continuation bytes, overlong forms, surrogates,
// truncated sequences) each become U+FFFD, so bad text shows as '?' boxes and never stops a layout.
#include <string_view>
#include <vector>

namespace sq {

// Replaces the contents of `out`; keeps its capacity, so a reused vector does not allocate.
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

} // namespace sq
