/*
 * Stores computed byte blocks on disk, one file per kind and key, and gives them back only if they
 * arrive whole. write puts a header with key, size and hash before the payload, and read checks
 * all of these, so a damaged or cut file counts as a miss.
 */
#include "platform/ui/BakeCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace sq {

namespace {

// File layout: magic, key, payload size, payload hash, payload
constexpr char kMagic[8] = {'S', 'Q', 'B', 'A', 'K', 'E', '0', '2'};

// Copied to and from the file as raw memory, so field order and sizes are the format. Changing
// kMagic along with them makes older files miss.
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t size;
    uint64_t hash;
};

} // namespace

uint64_t bakeHash(std::span<const uint8_t> bytes, uint64_t seed) {
    // Eight bytes a step (a start reads megabytes of baked pixels), the tail byte by byte
    constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t hash = seed;
    size_t at = 0;
    // 20 bytes take two word steps and four single ones. memcpy allows any alignment.
    for (; at + 8 <= bytes.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * kPrime;
        hash ^= hash >> 29;
    }
    for (; at < bytes.size(); ++at)
        hash = (hash ^ bytes[at]) * kPrime;
    return hash;
}

uint64_t bakeHash(std::string_view text, uint64_t seed) {
    return bakeHash(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), seed);
}

std::string BakeCache::pathOf(std::string_view kind, uint64_t key) const {
    // Sixteen digits and the closing zero: kind "font" with key 42 gives
    // font-000000000000002a.bin.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return folder_ + "/" + std::string(kind) + "-" + hex + ".bin";
}

bool BakeCache::read(std::string_view kind, uint64_t key, std::vector<uint8_t>& out) const {
    if (!enabled())
        return false;
    std::ifstream file(pathOf(kind, key), std::ios::binary);
    Header header{};
    // The size limit of 2 GiB is tested before resize, so a damaged header cannot ask for a huge
    // allocation.
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.key != key ||
        header.size > (uint64_t{1} << 31))
        return false;
    out.resize(header.size);
    // The peek rejects files with extra bytes after the payload.
    if (!file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(header.size)) ||
        file.peek() != std::char_traits<char>::eof() || bakeHash(out) != header.hash) {
        out.clear();
        return false;
    }
    return true;
}

Status BakeCache::write(std::string_view kind, uint64_t key, std::span<const uint8_t> bytes) const {
    if (!enabled())
        return Status::success();
    std::error_code error;
    // An error here is not reported by itself; opening the file then fails and is reported below.
    std::filesystem::create_directories(folder_, error);
    const std::string path = pathOf(kind, key);
    const std::string temporary = path + ".part";
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    header.size = bytes.size();
    header.hash = bakeHash(bytes);
    {
        // The block closes the file before the rename. A run stopped midway leaves only a .part
        // file, which read does not open.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(&header), sizeof header);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file)
            return Status::failure("baked files: cannot write " + temporary +
                                   " (check that the data folder can be written); painting again next run");
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
        return Status::failure("baked files: cannot rename " + temporary + " to " + path + ": " +
                               error.message());
    return Status::success();
}

} // namespace sq
