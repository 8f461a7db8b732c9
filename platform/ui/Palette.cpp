/*
 * Turns the colour text found in pictures into a Color. Hex digits and palette entries both end up
 * as one packed 32-bit value, red in the top byte and alpha in the lowest, which a single helper
 * converts to floats from 0 to 1. The list of names for error messages is a separate string, so it
 * has to be changed together with the table.
 */
#include "platform/ui/Palette.h"

#include <array>
#include <cstdint>

namespace sq {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// An alias is a row of its own, so both rows must carry the same value.
constexpr std::array kPalette{
    NamedColor{"cream", 0xF6EFE6FF},       NamedColor{"powderBlue", 0xDCEBF7FF},
    NamedColor{"lightWood", 0xE8C9A0FF},   NamedColor{"tile", 0xEDEDEDFF},
    NamedColor{"white", 0xFFFFFFFF},       NamedColor{"steel", 0xC9D1D9FF},
    NamedColor{"accentBlue", 0x4FA3E0FF},  NamedColor{"coral", 0xFF7A6BFF},
    NamedColor{"mint", 0x6ED3B3FF},        NamedColor{"sunflower", 0xFFC94AFF},
    NamedColor{"lilac", 0xB69CF2FF},       NamedColor{"success", 0x4CC36BFF},
    NamedColor{"green", 0x4CC36BFF},       NamedColor{"failure", 0xE5484DFF},
    NamedColor{"red", 0xE5484DFF},         NamedColor{"ink", 0x2E3440FF},
    NamedColor{"dirt", 0x7A6A58B3},        NamedColor{"none", 0x00000000},
    NamedColor{"transparent", 0x00000000},
};

// The 0xB3 alpha of "dirt" becomes 179 / 255, about 0.70.
Color fromRgba(uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgba & 0xFF) / 255.0f};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

const char* paletteNames() {
    return "cream, powderBlue, lightWood, tile, white, steel, accentBlue, coral, mint, sunflower, lilac, "
           "success, green, failure, red, ink, dirt, none, transparent";
}

// `out` is written only on success. Hex digits may be in either case, but names must match
// exactly.
bool parseColor(std::string_view text, Color& out) {
    // Hex: six digits, or eight with alpha
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        if (digits.size() != 6 && digits.size() != 8)
            return false;
        uint32_t value = 0;
        for (const char c : digits) {
            const int digit = hexDigit(c);
            if (digit < 0)
                return false;
            // Eight digits fill the 32 bits exactly, so the length check above is what keeps
            // digits from being shifted out.
            value = (value << 4) | static_cast<uint32_t>(digit);
        }
        // Six digits get full alpha appended: "#FF7A6B" gives 0xFF7A6B, then 0xFF7A6BFF.
        out = fromRgba(digits.size() == 6 ? (value << 8) | 0xFF : value);
        return true;
    }
    // Palette names
    for (const NamedColor& named : kPalette) {
        if (named.name == text) {
            out = fromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

} // namespace sq
