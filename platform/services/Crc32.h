#pragma once
// CRC-32 (the zlib / PNG polynomial, reflected, 0xEDB88320): crc32("123456789") == 0xCBF43926.
#include <cstdint>
#include <string_view>

namespace sq {

std::uint32_t crc32(std::string_view bytes);

} // namespace sq
