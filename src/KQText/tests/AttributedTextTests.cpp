/*
 * Checks that AttributedText keeps its attribute runs in order through replacements, attribute
 * changes and substrings, and that TextAttributes reads values by their kind. The tests edit a
 * short text and compare its string and runs with a list written out by hand. Most use kerning
 * values as attributes, so that runs with equal numbers must join and runs with different ones
 * must stay apart.
 */
#include "KQText/AttributedText.h"

#include <gtest/gtest.h>

namespace KQText {
namespace {

using platform::TextRange;

TextAttributes kern(double value)
{
    return TextAttributes().with(TextAttributeKey::kern, value);
}

// Gives a braced list a type, since EXPECT_EQ cannot take a bare one as an operand.
std::vector<AttributeRun> runs(std::initializer_list<AttributeRun> list)
{
    return list;
}

TEST(AttributedText, ReplacementKeepsRunsAroundItAndJoinsEqualNeighbours)
{
    AttributedText text(u"abcdef", kern(1));
    text.setAttribute({2, 2}, TextAttributeKey::kern, 2.0);
    EXPECT_EQ(text.runs(), runs({{{0, 2}, kern(1)}, {{2, 2}, kern(2)}, {{4, 2}, kern(1)}}));

    // The range covers b to e, which removes the whole kern 2 run; what is left on both sides
    // equals the new text, so one run remains.
    text.replace({1, 4}, u"XY", kern(1));
    EXPECT_EQ(text.string(), u"aXYf");
    EXPECT_EQ(text.runs(), runs({{{0, 4}, kern(1)}}));

    text.replace({4, 0}, u"!", kern(3));
    EXPECT_EQ(text.runs(), runs({{{0, 4}, kern(1)}, {{4, 1}, kern(3)}}));
    text.replace({0, 5}, u"", {});
    EXPECT_TRUE(text.runs().empty());
}

TEST(AttributedText, RangesBeyondTheTextAreClamped)
{
    AttributedText text(u"abc", kern(1));
    // The range is cut to the one character c. The next one, starting at 50, becomes an empty
    // range at the end and so appends.
    text.replace({2, 99}, u"Z", kern(1));
    EXPECT_EQ(text.string(), u"abZ");
    text.replace({50, 3}, u"!", kern(1));
    EXPECT_EQ(text.string(), u"abZ!");
    text.setAttribute({3, 40}, TextAttributeKey::kern, std::nullopt);
    EXPECT_EQ(text.runs(), runs({{{0, 3}, kern(1)}, {{3, 1}, {}}}));
    EXPECT_EQ(text.substring({2, 10}).string(), u"Z!");
    EXPECT_EQ(text.substring({9, 1}).string(), u"");
}

TEST(AttributedText, SubstringKeepsItsRunsAndRunLookupFindsTheHoldingRun)
{
    AttributedText text(u"abcdef", kern(1));
    text.setAttribute({3, 3}, TextAttributeKey::underlineStyle, std::int64_t {1});
    // The part takes c from the first run and d and e from the second, whose start moves from 3 to
    // 1 because ranges count from the part's own start.
    const AttributedText part = text.substring({2, 3});
    EXPECT_EQ(part.string(), u"cde");
    ASSERT_EQ(part.runs().size(), 2u);
    EXPECT_EQ(part.runs()[1].range, (TextRange {1, 2}));
    EXPECT_TRUE(text.attributes(3).hasLineStyle(TextAttributeKey::underlineStyle));
    EXPECT_FALSE(text.attributes(2).hasLineStyle(TextAttributeKey::underlineStyle));
    // Comparing addresses shows that the lookup past the end gives the last run itself and not an
    // equal copy.
    EXPECT_EQ(&text.run(99), &text.runs().back());
}

TEST(TextAttributes, ReadingsAnswerNoneForAnotherKindOfValue)
{
    TextAttributes attributes;
    attributes.set(TextAttributeKey::font, std::string("not a font"));
    attributes.set(TextAttributeKey::kern, std::int64_t {3});
    attributes.set(TextAttributeKey::underlineStyle, 1.0);
    EXPECT_EQ(attributes.font(), std::nullopt);
    EXPECT_EQ(attributes.number(TextAttributeKey::kern), 3.0);
    // Line styles are integers.
    EXPECT_FALSE(attributes.hasLineStyle(TextAttributeKey::underlineStyle));
    attributes.set(TextAttributeKey::kern, std::nullopt);
    EXPECT_EQ(attributes.find(TextAttributeKey::kern), nullptr);
}

} // namespace
} // namespace KQText
