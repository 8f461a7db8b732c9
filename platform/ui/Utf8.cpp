/*
 * Decodes UTF-8 strictly, turning malformed input into U+FFFD. decodeUtf8 calls decodeNextUtf8
 * until the text is used up; each call moves `at` by at least one byte, so the loop ends on any
 * input.
 */
#include "platform/ui/Utf8.h"

#include <cassert>

namespace sq {

char32_t decodeNextUtf8(std::string_view text, size_t& at) {
    assert(at < text.size() && "decode only while bytes are left");
    constexpr char32_t kReplacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[at]);

    // Length and payload of the lead byte
    int length = 0;
    char32_t codepoint = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codepoint = lead & 0x07;
    } else {
        ++at;
        return kReplacement;
    }

    // Continuation bytes
    int read = 1;
    // A byte that is no continuation is left for the next call: E2 82 41 gives U+FFFD and then
    // "A".
    while (read < length && at + read < text.size() &&
           (static_cast<unsigned char>(text[at + read]) & 0xC0) == 0x80) {
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[at + read]) & 0x3F);
        ++read;
    }
    at += read;
    if (read < length)
        return kReplacement;

    // Overlong forms, surrogates and values past U+10FFFF
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by sequence length. C0 80 decodes to 0, below the 0x80 a two-byte form
    // must reach, so it is rejected.
    const bool valid = codepoint >= kSmallest[length] && codepoint <= 0x10FFFF &&
                       !(codepoint >= 0xD800 && codepoint <= 0xDFFF);
    return valid ? codepoint : kReplacement;
}

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    size_t at = 0;
    while (at < text.size())
        out.push_back(decodeNextUtf8(text, at));
}

} // namespace sq
