/*
 * Turns a map of settings into one checksummed text record and back. Encoding builds the body
 * first, because the header in front of it carries its length and CRC. Decoding goes the other
 * way: it splits the header, checks version, length and checksum in that order, and parses the
 * body lines only when all three agree. Both directions rely on the map's ascending key order,
 * which the reader enforces line by line.
 */
#include "platform/services/SettingsRecord.h"

#include "platform/services/Crc32.h"

#include <charconv>
#include <cstdio>

namespace sq {

namespace {

constexpr std::string_view kMagic = "squeaky-settings";

bool isKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// Reads a whole-field unsigned or signed decimal; no sign '+', no spaces, no leading junk
template <typename Number> bool parseWhole(std::string_view text, Number& out, int base = 10) {
    // The empty test comes first because front() needs a character to look at.
    if (text.empty() || text.front() == '+') {
        return false;
    }
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 with end short
    // of the text; comparing end with the text's end refuses it. A value such as 2147483648 for an
    // int comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return error == std::errc() && end == text.data() + text.size();
}

Status decodeBody(std::string_view body, SettingsValues& values) {
    std::string_view previousKey;
    int lineNumber = 1;
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        if (end == std::string_view::npos) {
            return Status::failure("line " + std::to_string(lineNumber) + " has no line break");
        }
        const std::string_view line = body.substr(0, end);
        body.remove_prefix(end + 1);
        const std::size_t equals = line.find('=');
        const std::string_view key = line.substr(0, equals);
        int value = 0;
        if (equals == std::string_view::npos || !isValidSettingsKey(key) ||
            !parseWhole(line.substr(equals + 1), value)) {
            return Status::failure("line " + std::to_string(lineNumber) + " is not key=integer");
        }
        // Keys must strictly increase, so this refuses duplicates as well as disorder. previousKey
        // is empty only before the first line, since a valid key has at least one character.
        if (!previousKey.empty() && key <= previousKey) {
            return Status::failure("line " + std::to_string(lineNumber) + " is out of order");
        }
        values.emplace(std::string(key), value);
        previousKey = key;
        ++lineNumber;
    }
    return Status::success();
}

} // namespace

bool isValidSettingsKey(std::string_view key) {
    if (key.empty() || key.size() > kSettingsKeyMaxLength) {
        return false;
    }
    for (const char c : key) {
        if (!isKeyCharacter(c)) {
            return false;
        }
    }
    return true;
}

// Keys are written unchecked, so they must already satisfy isValidSettingsKey. For music=1 and
// sound=0 the body is two lines of 8 bytes, and the header gives length 16.
std::string encodeSettings(const SettingsValues& values) {
    std::string body;
    for (const auto& [key, value] : values) {
        body += key;
        body += '=';
        body += std::to_string(value);
        body += '\n';
    }
    // Eight hex digits and the terminating zero.
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(crc32(body)));
    return std::string(kMagic) + ' ' + std::to_string(kSettingsFormatVersion) + ' ' +
           std::to_string(body.size()) + ' ' + checksum + '\n' + body;
}

Status decodeSettings(std::string_view file, SettingsValues& values) {
    values.clear();
    if (file.empty()) {
        return Status::failure("the file is empty");
    }
    // Header: magic, version, body length, checksum
    const std::size_t headerEnd = file.find('\n');
    if (headerEnd == std::string_view::npos ||
        file.substr(0, kMagic.size() + 1) != std::string(kMagic) + ' ') {
        return Status::failure("the file does not start with a settings header");
    }
    // The matched prefix holds no line break, so headerEnd is at least its 17 characters and the
    // subtraction cannot wrap.
    std::string_view header = file.substr(kMagic.size() + 1, headerEnd - kMagic.size() - 1);
    const std::string_view body = file.substr(headerEnd + 1);
    std::string_view fields[3];
    for (std::string_view& field : fields) {
        const std::size_t space = header.find(' ');
        field = header.substr(0, space);
        // With too few fields the rest become empty and fail to parse; text after a third field
        // stays in header and is refused below.
        header = space == std::string_view::npos ? std::string_view() : header.substr(space + 1);
    }
    int version = 0;
    std::size_t length = 0;
    std::uint32_t checksum = 0;
    if (!header.empty() || !parseWhole(fields[0], version) || !parseWhole(fields[1], length) ||
        fields[2].size() != 8 || !parseWhole(fields[2], checksum, 16)) {
        return Status::failure("the settings header is malformed");
    }
    // Checked before length and checksum, so a file of another version is reported as that and not
    // as damage.
    if (version != kSettingsFormatVersion) {
        return Status::failure("the file has format version " + std::to_string(version) +
                               ", this build reads " + std::to_string(kSettingsFormatVersion));
    }
    if (body.size() != length) {
        return Status::failure("the body is " + std::to_string(body.size()) + " bytes, the header says " +
                               std::to_string(length) + " (truncated?)");
    }
    if (crc32(body) != checksum) {
        return Status::failure("the checksum does not match the body");
    }
    Status status = decodeBody(body, values);
    if (!status.ok()) {
        // decodeBody may have stored earlier lines before it met the bad one.
        values.clear();
    }
    return status;
}

} // namespace sq
