#pragma once
// Colours as pictures write them: "#RRGGBB", "#RRGGBBAA" or a palette name from the art direction.
//
// Names (sRGB): cream #F6EFE6, powderBlue #DCEBF7, lightWood #E8C9A0, tile #EDEDED, white #FFFFFF,
// steel #C9D1D9, accentBlue #4FA3E0, coral #FF7A6B, mint #6ED3B3, sunflower #FFC94A, lilac #B69CF2,
// success (alias green) #4CC36B, failure (alias red) #E5484D, ink #2E3440, dirt #7A6A58 at 70 %,
// and none (alias transparent) for nothing at all. Add a colour here and to the README's table.
#include "platform/core/Math.h"

#include <string_view>

namespace sq {

// Text colour on light backgrounds, and the default of text and lines.
inline constexpr Color kInk{0x2E / 255.0f, 0x34 / 255.0f, 0x40 / 255.0f, 1.0f};

// False when the text is neither a palette name nor a well-formed hex colour.
bool parseColor(std::string_view text, Color& out);

// The names parseColor knows, comma separated, for error messages.
const char* paletteNames();

} // namespace sq
