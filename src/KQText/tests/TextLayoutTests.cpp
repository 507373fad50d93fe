/*
 * Checks the geometry the engine reports: sizes, caret rectangles, line ranges, hit testing,
 * vertical moves and selection rectangles. With the monospaced font, expected positions are
 * multiples of one advance, so they can be worked out by hand. Tests of wrapping or several lines
 * first set a container size, because otherwise all text stays on one line. Layout runs when a
 * query needs it, and the measured size is cached until something that affects it changes. The
 * right-to-left tests use the proportional font and compare positions with one another instead.
 */
#include "TextEngineTestSupport.h"

#include <gtest/gtest.h>

namespace KQText {
namespace {

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::TextRange;
using testing::makeEngine;
using testing::monoAdvance;

// Computed during static initialization, so the test fonts must be loadable that early.
const double w = monoAdvance();

double lineHeight()
{
    return testing::mono().metrics().lineHeight();
}

TEST(TextLayout, AnUnboxedTextIsOneLineAsWideAsItsAdvance)
{
    auto engine = makeEngine(u"abc");
    EXPECT_EQ(engine->measuredSize(), (Size {3 * w, lineHeight()}));
    EXPECT_DOUBLE_EQ(engine->firstBaselineOffset(), testing::mono().metrics().ascender);
    for (std::size_t offset = 0; offset <= 3; ++offset)
        EXPECT_EQ(engine->caretRect(offset), Rect::make(offset * w, 0, 1, lineHeight())) << offset;
    // An offset past the end is treated as the end.
    EXPECT_EQ(engine->caretRect(99), engine->caretRect(3));
    // An empty text still takes one line's height, which gives the caret room.
    EXPECT_EQ(makeEngine(u"")->measuredSize(), (Size {0, lineHeight()}));
}

TEST(TextLayout, MeasuredSizeIsCachedUntilAChange)
{
    auto engine = makeEngine(u"ab");
    EXPECT_EQ(engine->cachedSize(), std::nullopt);
    const Size size = engine->measuredSize();
    EXPECT_EQ(engine->cachedSize(), size);
    // Moving the caret changes no glyph positions, so the cached size stays valid.
    engine->setSelectedRange({1, 0});
    EXPECT_EQ(engine->cachedSize(), size);
    engine->insertText(u"x");
    EXPECT_EQ(engine->cachedSize(), std::nullopt);
    EXPECT_EQ(engine->measuredSize().width, 3 * w);
}

TEST(TextLayout, SettingTheSameContainerSizeAgainKeepsTheCache)
{
    auto engine = makeEngine(u"ab");
    engine->setContainerSize(Size {50, 80});
    // With a container the measured size is the container's own, not that of the text.
    EXPECT_EQ(engine->measuredSize(), (Size {50, 80}));
    engine->setContainerSize(Size {50, 80});
    EXPECT_EQ(engine->cachedSize(), (Size {50, 80}));
    // Removing the container is a real change, so the cache is dropped and the text's own size
    // counts again.
    engine->setContainerSize(std::nullopt);
    EXPECT_EQ(engine->cachedSize(), std::nullopt);
    EXPECT_EQ(engine->measuredSize(), (Size {2 * w, lineHeight()}));
}

TEST(TextLayout, WithoutABoxALongTextStaysOnOneLine)
{
    auto engine = makeEngine(u"aaaa bbbb cccc dddd");
    // Room for six characters and a half, so each line holds one four-letter word and its space.
    engine->setContainerSize(Size {6.5 * w, 200});
    EXPECT_EQ(engine->layoutManager().lineFragments().size(), 0u); // laid out lazily
    // Asking for a caret triggers the layout. Offset 10 is the first "c", which begins the third
    // line.
    EXPECT_EQ(engine->caretRect(10).minY(), 2 * lineHeight());
    engine->setContainerSize(std::nullopt);
    EXPECT_EQ(engine->caretRect(10), Rect::make(10 * w, 0, 1, lineHeight()));
    EXPECT_EQ(engine->layoutManager().lineFragments().size(), 1u);
}

TEST(TextLayout, BoxedTextWrapsAtWords)
{
    auto engine = makeEngine(u"aaaa bbbb cccc");
    engine->setContainerSize(Size {6.5 * w, 200});
    const double h = lineHeight();
    // Offset 5 is both the end of the first line and the start of the second, and the caret is
    // shown at the start of the second.
    EXPECT_EQ(engine->caretRect(5), Rect::make(0, h, 1, h));
    EXPECT_EQ(engine->caretRect(7), Rect::make(2 * w, h, 1, h));
    EXPECT_EQ(engine->caretRect(14), Rect::make(4 * w, 2 * h, 1, h));
    // The space at the break belongs to the line it ends, so this line covers 5 to 9.
    EXPECT_EQ(engine->lineRange(7), (TextRange {5, 5}));
    EXPECT_EQ(engine->lineRange(14), (TextRange {10, 4}));
    EXPECT_DOUBLE_EQ(engine->firstBaselineOffset(), testing::mono().metrics().ascender);

    // Line deletions work on the laid-out line.
    engine->setSelectedRange({8, 0});
    // Removes 5 to 7, from the start of the wrapped line up to the caret, and leaves the first
    // line alone.
    engine->deleteToBeginningOfLine();
    EXPECT_EQ(engine->attributedString().string(), u"aaaa b cccc");
}

TEST(TextLayout, ATextEndingWithALineFeedHasAnEmptyLastLine)
{
    auto engine = makeEngine(u"ab\n");
    engine->setContainerSize(Size {100, 100});
    const double h = lineHeight();
    EXPECT_EQ(engine->caretRect(3), Rect::make(0, h, 1, h));
    EXPECT_EQ(engine->lineRange(3), (TextRange {3, 0}));
    EXPECT_EQ(engine->characterOffset({50, h * 1.5}), 3u);
    // The line feed takes no room.
    EXPECT_EQ(engine->caretRect(2), Rect::make(2 * w, 0, 1, h));
}

// Each glyph is split at its middle: 0.7 advances is in the right half of "a" and gives 1, while
// 1.4 is in the left half of "b" and also gives 1.
TEST(TextLayout, HitTestingRoundsToTheNearerSideOfACharacter)
{
    auto engine = makeEngine(u"abc");
    const double y = lineHeight() / 2;
    struct Case {
        double x;
        std::size_t expected;
    };
    for (const Case& c : {
             Case {-20, 0},
             Case {0.3 * w, 0},
             Case {0.7 * w, 1},
             Case {1.4 * w, 1},
             Case {2.4 * w, 2}, // left half of the last glyph
             Case {2.6 * w, 3}, // right half of the last glyph
             Case {50 * w, 3},
         })
        EXPECT_EQ(engine->characterOffset({c.x, y}), c.expected) << c.x;
    // A point above or below the text uses the nearest line, and its horizontal position still
    // counts.
    EXPECT_EQ(engine->characterOffset({0.7 * w, -50}), 1u);
    EXPECT_EQ(engine->characterOffset({0.7 * w, 500}), 1u);
    EXPECT_EQ(makeEngine(u"")->characterOffset({10, 10}), 0u);
}

TEST(TextLayout, HitTestingLandsAfterAWholeCharacter)
{
    // e and its combining accent are one glyph cluster.
    auto engine = makeEngine(u"e\u0301x");
    // The cluster is one advance wide but two code units long, so its right half leads to 2 and
    // not to 1, which would be inside it.
    EXPECT_EQ(engine->characterOffset({0.8 * w, 5}), 2u);
    EXPECT_EQ(engine->characterOffset({0.2 * w, 5}), 0u);
}

// With no line above, the caret goes to 0, and with no line below it goes to the end at 7.
// Extending leaves the anchor where it was.
TEST(TextLayout, VerticalMovesAtTheEdgesGoToTheEnds)
{
    for (bool extending : {false, true}) {
        auto engine = makeEngine(u"abc\ndef");
        engine->setContainerSize(Size {100, 2 * lineHeight()});
        engine->setSelectedRange({2, 0});
        engine->moveCaretVertical(true, extending);
        EXPECT_EQ(engine->caretIndex(), 0u);
        EXPECT_EQ(engine->anchorIndex(), extending ? 2u : 0u);

        engine->setSelectedRange({5, 0});
        engine->moveCaretVertical(false, extending);
        EXPECT_EQ(engine->caretIndex(), 7u);
        EXPECT_EQ(engine->anchorIndex(), extending ? 5u : 7u);
    }
}

// The lines start at 0, 7 and 10. The caret starts in column 5, stops at 9 on the short line, and
// still reaches 10 + 5 = 15 on the next one.
TEST(TextLayout, VerticalMovesKeepTheirGoalColumnAcrossShortLines)
{
    auto engine = makeEngine(u"abcdef\nab\nabcdef");
    engine->setContainerSize(Size {100, 3 * lineHeight()});
    engine->setSelectedRange({5, 0});
    engine->moveCaretVertical(false, false);
    EXPECT_EQ(engine->caretIndex(), 9u); // the end of the short line, before its line feed
    engine->moveCaretVertical(false, false);
    EXPECT_EQ(engine->caretIndex(), 15u);
    // Extending upward anchors at 15 and clamps the same column to 9 again, giving {9, 6}.
    engine->moveCaretVertical(true, true);
    EXPECT_EQ(engine->selectedRange(), (TextRange {9, 6}));

    // Any other caret change forgets the column.
    engine->setSelectedRange({8, 0});
    engine->moveCaretVertical(false, false);
    EXPECT_EQ(engine->caretIndex(), 11u);
}

TEST(TextLayout, SelectionRectanglesAcrossLines)
{
    auto engine = makeEngine(u"aaaa bbbb cccc");
    const double width = 6.5 * w;
    engine->setContainerSize(Size {width, 200});
    const double h = lineHeight();
    // Covers 2 to 11: the end of the first line, the whole second line and two characters of the
    // third.
    engine->setSelectedRange({2, 10});
    const std::vector<Rect> expected {
        Rect::make(2 * w, 0, width - 2 * w, h), // to the container's edge
        Rect::make(0, h, width, h),
        Rect::make(0, 2 * h, 2 * w, h),
    };
    const std::vector<Rect> rects = engine->selectionRects();
    ASSERT_EQ(rects.size(), expected.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Horizontal values come from sums and differences of advances, so they get a small
        // tolerance, while vertical ones must match exactly.
        EXPECT_NEAR(rects[i].minX(), expected[i].minX(), 1e-9) << i;
        EXPECT_NEAR(rects[i].width(), expected[i].width(), 1e-9) << i;
        EXPECT_EQ(rects[i].minY(), expected[i].minY()) << i;
        EXPECT_EQ(rects[i].height(), expected[i].height()) << i;
    }
    EXPECT_EQ(engine->selectionRects({1, 2}), (std::vector<Rect> {Rect::make(w, 0, 2 * w, h)}));
    engine->setSelectedRange({3, 0});
    EXPECT_TRUE(engine->selectionRects().empty());
}

TEST(TextLayout, RightToLeftTextPutsItsFirstCharacterOnTheRight)
{
    const platform::Font font = testing::sans();
    // Shalom: four Hebrew letters.
    auto engine = makeEngine(u"\u05E9\u05DC\u05D5\u05DD", font);
    const double width = engine->measuredSize().width;
    ASSERT_GT(width, 0);
    // Offset 0 is the leading edge of the first letter, which is the right edge of the text.
    EXPECT_NEAR(engine->caretRect(0).minX(), width, 1e-9);
    EXPECT_LT(engine->caretRect(1).minX(), engine->caretRect(0).minX());
    EXPECT_LT(engine->caretRect(3).minX(), engine->caretRect(2).minX());
    const double y = engine->caretRect(0).midY();
    // The first letter's right half is where it begins reading.
    EXPECT_EQ(engine->characterOffset({width - 1, y}), 0u);
    EXPECT_EQ(engine->characterOffset({1, y}), 4u);
}

TEST(TextLayout, MixedTextKeepsAHebrewWordInItsOwnOrder)
{
    const platform::Font font = testing::sans();
    auto engine = makeEngine(u"ab \u05E9\u05DC\u05D5\u05DD cd", font);
    const double hebrewStart = engine->caretRect(3).minX(); // the first Hebrew letter, at the word's right
    const double hebrewEnd = engine->caretRect(7).minX(); // the space after the word
    EXPECT_GT(hebrewStart, engine->caretRect(4).minX());
    // The space after the word continues left to right from the word's right edge, so offsets 3
    // and 7 share one position.
    EXPECT_NEAR(hebrewStart, hebrewEnd, 1e-9);
    // "b", the space and the first Hebrew letter are not side by side: two rectangles.
    const std::vector<Rect> rects = engine->selectionRects({1, 3});
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NEAR(rects[1].maxX(), hebrewStart, 1e-9);
    EXPECT_NEAR(rects[0].minX(), engine->caretRect(1).minX(), 1e-9);
}

} // namespace
} // namespace KQText
