#include "platform/foundation/UTF8.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace UTF8 = platform::UTF8;

namespace {

constexpr char32_t fffd = UTF8::replacementCharacter;

struct DecodingCase {
    std::string bytes;
    std::u32string codePoints;
    // The byte length of each step, well-formed or not.
    std::vector<std::size_t> steps;
};

} // namespace

TEST(UTF8, DecodesWellFormedTextAndReplacesEachMaximalIllFormedSubpart)
{
    const DecodingCase cases[] = {
        // Well-formed, at each length and at the edges of each range.
        {"A\x7F", U"A\x7F", {1, 1}},
        {"\xC2\x80\xDF\xBF", U"\u0080\u07FF", {2, 2}},
        {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", U"\u0800\uD7FF\uE000\uFFFF", {3, 3, 3, 3}},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF", {4, 4}},
        // Overlong forms: the lead bytes C0 and C1 never start a sequence, and E0 and F0 refuse
        // the second bytes that would spell a shorter form.
        {"\xC0\x80", {fffd, fffd}, {1, 1}},
        {"\xC1\xBF", {fffd, fffd}, {1, 1}},
        {"\xE0\x80\x80", {fffd, fffd, fffd}, {1, 1, 1}},
        {"\xF0\x8F\xBF\xBF", {fffd, fffd, fffd, fffd}, {1, 1, 1, 1}},
        // Surrogates.
        {"\xED\xA0\x80", {fffd, fffd, fffd}, {1, 1, 1}},
        {"\xED\xBF\xBF", {fffd, fffd, fffd}, {1, 1, 1}},
        // Past U+10FFFF, and leads that no sequence has.
        {"\xF4\x90\x80\x80", {fffd, fffd, fffd, fffd}, {1, 1, 1, 1}},
        {"\xF5\x80", {fffd, fffd}, {1, 1}},
        {"\xFF", {fffd}, {1}},
        // A lone continuation byte.
        {"a\x80z", {U'a', fffd, U'z'}, {1, 1, 1}},
        // Truncated sequences read as one replacement for the bytes that fit together, also when
        // the text ends or another character interrupts them.
        {"\xE2\x82", {fffd}, {2}},
        {"\xF0\x9F\x98", {fffd}, {3}},
        {"\xE2\x82z", {fffd, U'z'}, {2, 1}},
        {"\xF0\x9F\xC3\xA9", {fffd, U'\u00E9'}, {2, 2}},
    };
    for (const auto& [bytes, codePoints, steps] : cases) {
        EXPECT_EQ(UTF8::decode(bytes), codePoints) << testing::PrintToString(bytes);
        EXPECT_EQ(UTF8::codePointCount(bytes), codePoints.size()) << testing::PrintToString(bytes);
        std::vector<std::size_t> lengths;
        for (std::size_t offset = 0; offset < bytes.size(); offset += lengths.back())
            lengths.push_back(UTF8::decodeNext(bytes, offset).length);
        EXPECT_EQ(lengths, steps) << testing::PrintToString(bytes);
        const bool wellFormed = codePoints.find(fffd) == std::u32string::npos;
        EXPECT_EQ(UTF8::isValid(bytes), wellFormed) << testing::PrintToString(bytes);
        EXPECT_EQ(UTF8::repaired(bytes), UTF8::encode(codePoints)) << testing::PrintToString(bytes);
    }
}

TEST(UTF8, AWrittenReplacementCharacterIsWellFormedButFlaggedOnlyWhenItReplacedSomething)
{
    EXPECT_EQ(UTF8::decodeNext("\xEF\xBF\xBD", 0), (UTF8::DecodedCodePoint {fffd, 3, true}));
    EXPECT_EQ(UTF8::decodeNext("x\xC3", 1), (UTF8::DecodedCodePoint {fffd, 1, false}));
    EXPECT_TRUE(UTF8::isValid(""));
    EXPECT_EQ(UTF8::repaired("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(UTF8, EncodesScalarValuesAndReplacesTheRest)
{
    const std::pair<char32_t, std::string> cases[] = {
        {U'\0', std::string(1, '\0')},
        {U'\x7F', "\x7F"},
        {U'\u0080', "\xC2\x80"},
        {U'\u07FF', "\xDF\xBF"},
        {U'\u0800', "\xE0\xA0\x80"},
        {U'\uFFFF', "\xEF\xBF\xBF"},
        {U'\U00010000', "\xF0\x90\x80\x80"},
        {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
        {char32_t(0xD800), "\xEF\xBF\xBD"},
        {char32_t(0xDFFF), "\xEF\xBF\xBD"},
        {char32_t(0x110000), "\xEF\xBF\xBD"},
        {char32_t(0xFFFFFFFF), "\xEF\xBF\xBD"},
    };
    for (const auto& [codePoint, bytes] : cases) {
        std::string text = "<";
        UTF8::append(text, codePoint);
        EXPECT_EQ(text, "<" + bytes) << std::hex << static_cast<std::uint32_t>(codePoint);
    }
    EXPECT_EQ(UTF8::encode(U"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
}
