/*
 * Checks how the engine sets and reads attributes, and what it does when there is no character to
 * carry them. A change over a range edits the text, while one over an empty range at the caret
 * goes to the typing attributes and leaves the text alone. An insertion takes those attributes and
 * uses them up, and moving the caret drops them. Readings look at one character's attributes, or
 * at those an insertion would have. For an empty text the caret font set from these attributes
 * gives the line its height.
 */
#include "TextEngineTestSupport.h"

#include <gtest/gtest.h>

namespace KQText {
namespace {

using platform::Font;
using platform::TextRange;
using testing::makeEngine;

TEST(TextAttributeEditing, KernAtTheCaretStylesOnlyTheNextCharacter)
{
    auto engine = makeEngine(u"ab");
    engine->setSelectedRange({1, 0});
    // This copy is compared after the change to show that an empty range touches no character.
    const AttributedText before = engine->attributedString();
    engine->setAttribute(TextAttributeKey::kern, 2.0, {1, 0});
    EXPECT_EQ(engine->attributedString(), before);
    EXPECT_EQ(engine->selectedRange(), (TextRange {1, 0}));
    EXPECT_EQ(engine->kerning({1, 0}), 2.0);

    engine->insertText(u"x");
    EXPECT_EQ(engine->attributedString().attributes(1).number(TextAttributeKey::kern), 2.0);
    // The b that was at 1 is now at 2 and has no kerning, so the value went to x alone.
    EXPECT_EQ(engine->attributedString().attributes(2).number(TextAttributeKey::kern), std::nullopt);
    // The insertion used the typing attributes up.
    EXPECT_EQ(engine->typingAttributes(), std::nullopt);
}

TEST(TextAttributeEditing, AttributesOverARangeChangeTheTextButNotTheSelection)
{
    auto engine = makeEngine(u"abcd");
    engine->setSelectedRange({3, 0});
    // Called to fill the cached size, without which the check that the change clears it would
    // prove nothing.
    engine->measuredSize();
    engine->setAttribute(TextAttributeKey::underlineStyle, std::int64_t {1}, {1, 2});
    EXPECT_EQ(engine->cachedSize(), std::nullopt);
    EXPECT_EQ(engine->selectedRange(), (TextRange {3, 0}));
    EXPECT_TRUE(engine->attributedString().attributes(2).hasLineStyle(TextAttributeKey::underlineStyle));
    engine->setAttribute(TextAttributeKey::underlineStyle, std::nullopt, {0, 4});
    // Removing the underline from the whole text makes its three runs equal, and they join into
    // one.
    EXPECT_EQ(engine->attributedString().runs().size(), 1u);
}

TEST(TextAttributeEditing, ReadingsLookAtTheFirstCharacterOrTheInsertionAttributes)
{
    AttributedText content(u"ab", testing::fontAttributes(testing::mono()));
    // A kerning value of the wrong kind, so that the reading below has to fall back to 0.
    content.setAttribute({1, 1}, TextAttributeKey::kern, std::string("wide"));
    content.setAttribute({1, 1}, TextAttributeKey::foregroundColor, platform::Color::sRGB(1, 0, 0));
    // The defaults use another font than the text, so each font reading shows which of the two it
    // came from.
    const TextAttributes defaults = testing::fontAttributes(testing::sans(30));
    TextEngine engine(content, defaults, platform::testFonts());

    EXPECT_EQ(engine.font({0, 2}), testing::mono());
    // Only a is read for this range, and the red of b does not count.
    EXPECT_EQ(engine.foregroundColor({0, 2}), std::nullopt);
    EXPECT_EQ(engine.foregroundColor({1, 1}), platform::Color::sRGB(1, 0, 0));
    EXPECT_EQ(engine.kerning({1, 1}), 0.0); // not a number
    // An empty range reads the character before it; at 0 the defaults.
    EXPECT_EQ(engine.foregroundColor({2, 0}), platform::Color::sRGB(1, 0, 0));
    EXPECT_EQ(engine.font({0, 0}), testing::sans(30));
    // A range past the text reads the insertion attributes there.
    EXPECT_EQ(engine.font({7, 3}), testing::mono());
}

TEST(TextAttributeEditing, FontTransformsVisitEachRunAndFallBackForRunsWithoutAFont)
{
    AttributedText content(u"abcd", {});
    content.setAttribute({2, 2}, TextAttributeKey::font, testing::mono(10));
    TextEngine engine(content, {}, platform::testFonts());
    std::vector<double> seen;
    // The range cuts the first run after a, so the function is called for b and then for c and d
    // together. The sizes double from 18 to 36 and from 10 to 20, and a, outside the range, still
    // has no font.
    engine.transformFonts({1, 3}, [&](const Font& font) {
        seen.push_back(font.pointSize());
        return font.withSize(font.pointSize() * 2);
    });
    // The first run has no font: the 18-point system font is transformed for it.
    EXPECT_EQ(seen, (std::vector<double> {18, 10}));
    EXPECT_EQ(engine.attributedString().attributes(0).font(), std::nullopt);
    EXPECT_EQ(engine.attributedString().attributes(1).font(), platform::testFonts().systemFont(36));
    EXPECT_EQ(engine.attributedString().attributes(3).font(), testing::mono(20));
}

TEST(TextAttributeEditing, FontTransformAtTheCaretSetsTypingAttributes)
{
    auto engine = makeEngine(u"ab");
    engine->setSelectedRange({2, 0});
    engine->transformFonts({2, 0}, [](const Font& font) { return font.withSize(40); });
    // A fatal check, because the next line reads through the optional.
    ASSERT_TRUE(engine->typingAttributes());
    EXPECT_EQ(engine->typingAttributes()->font(), testing::mono(40));
    engine->moveCaret({TextEngine::Movement::Unit::character, false}, false);
    EXPECT_EQ(engine->typingAttributes(), std::nullopt);
}

TEST(TextAttributeEditing, AnEmptyTextTakesItsCaretLineFromTheTypingFont)
{
    const Font large = testing::sans(72);
    auto engine = makeEngine(u"", testing::sans(12));
    EXPECT_EQ(engine->layoutManager().caretFont(), testing::sans(12));

    engine->setTypingAttributes(testing::fontAttributes(large));
    EXPECT_EQ(engine->layoutManager().caretFont(), large);
    const auto metrics = large.metrics();
    // There are no characters to give a width, so the size is 0 by one line of the typing font.
    EXPECT_EQ(engine->measuredSize(), (platform::Size {0, metrics.lineHeight()}));
    EXPECT_DOUBLE_EQ(engine->firstBaselineOffset(), metrics.ascender);
    EXPECT_DOUBLE_EQ(engine->caretRect().height(), metrics.lineHeight());

    // Once there is text its own font decides, and the caret font is cleared.
    engine->insertText(u"a");
    EXPECT_EQ(engine->layoutManager().caretFont(), std::nullopt);
    EXPECT_EQ(engine->attributedString().attributes(0).font(), large);
    // The insertion has used up the 72-point typing attributes, so the emptied text returns to the
    // engine's 12-point default.
    engine->deleteBackward();
    EXPECT_EQ(engine->layoutManager().caretFont(), testing::sans(12));
}

} // namespace
} // namespace KQText
