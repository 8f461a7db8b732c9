#include "platform/ui/Utf8.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"LEVEL 1", U"LEVEL 1"},
        {"\xC3\xA9t\xC3\xA9", U"été"},
        {"\xE2\x82\xAC\xE2\x9C\x93", U"€✓"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\x80z", U"a\uFFFDz"},     // stray continuation byte
        {"\xC3", U"\uFFFD"},         // truncated at the end
        {"\xC3z", U"\uFFFDz"},       // truncated before an ASCII letter
        {"\xC0\xAF", U"\uFFFD"},     // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"}, // a surrogate
        {"\xFF", U"\uFFFD"},
    };
    std::vector<char32_t> decoded;
    for (const auto& c : cases) {
        decodeUtf8(c.text, decoded);
        EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected) << c.text;
    }
}

} // namespace
} // namespace sq
