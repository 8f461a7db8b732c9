#include "platform/ui/Utf8.h"

namespace sq {

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    constexpr char32_t kReplacement = 0xFFFD;
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Length and payload of the lead byte
        int length = 0;
        char32_t codepoint = 0;
        if (lead < 0x80) {
            length = 1;
            codepoint = lead;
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
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Continuation bytes
        int read = 1;
        while (read < length && i + read < text.size() &&
               (static_cast<unsigned char>(text[i + read]) & 0xC0) == 0x80) {
            codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i + read]) & 0x3F);
            ++read;
        }
        if (read < length) {
            out.push_back(kReplacement);
            i += read;
            continue;
        }
        // Overlong forms, surrogates and values past U+10FFFF
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        const bool valid = codepoint >= kSmallest[length] && codepoint <= 0x10FFFF &&
                           !(codepoint >= 0xD800 && codepoint <= 0xDFFF);
        out.push_back(valid ? codepoint : kReplacement);
        i += length;
    }
}

} // namespace sq
