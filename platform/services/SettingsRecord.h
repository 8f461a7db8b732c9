#pragma once
// The settings file, byte for byte:
//
//     squeaky-settings 1 <body length> <CRC-32 of the body, 8 lower-case hex digits>\n
//     <key>=<value>\n          one line per key, keys in ascending byte order
//
// Keys are 1 to 64 characters of A-Z a-z 0-9 . _ - (so '=', line breaks and spaces never appear
// in one); values are decimal 32-bit integers. The header's length and checksum catch a truncated
// or bit-flipped file; a reader refuses any other version rather than guess at it.
// Bump kSettingsFormatVersion when the layout changes, and teach decodeSettings the old one.
#include "platform/core/Result.h"

#include <map>
#include <string>
#include <string_view>

namespace sq {

inline constexpr int kSettingsFormatVersion = 1;
inline constexpr std::size_t kSettingsKeyMaxLength = 64;

using SettingsValues = std::map<std::string, int, std::less<>>;

bool isValidSettingsKey(std::string_view key);

std::string encodeSettings(const SettingsValues& values);

// Fills VALUES from a whole file, or returns what is wrong with it (VALUES is then left empty).
Status decodeSettings(std::string_view file, SettingsValues& values);

} // namespace sq
