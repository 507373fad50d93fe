/*
 * Exercises editing through the engine's public calls: insertion, composing, deletion, caret
 * movement and range queries. Offsets and lengths count UTF-16 code units, so an emoji or an
 * accented letter can span several of them. Most tests build a fresh engine, set a selection, run
 * one or more edits and then compare the stored text and the resulting selection. Deletions and
 * caret moves are table-driven, with one parameterized body for each table. Line-based
 * expectations depend on whether the engine has a container size, because without one a line feed
 * does not start a new line.
 */
#include "TextEngineTestSupport.h"

#include <gtest/gtest.h>

namespace KQText {
namespace {

using platform::TextRange;
using testing::makeEngine;
using Unit = TextEngine::Movement::Unit;

std::u16string text(const TextEngine& engine)
{
    return engine.attributedString().string();
}

// Offset 3 lies beyond the empty text and must give the same empty range as offset 0, so callers
// need not check the length before asking.
TEST(TextEditing, EmptyEngineHasNothingToDeleteAndEmptyRanges)
{
    auto engine = makeEngine(u"");
    EXPECT_EQ(engine->length(), 0u);
    EXPECT_EQ(engine->selectedRange(), (TextRange {0, 0}));
    engine->deleteBackward();
    engine->deleteWordBackward();
    engine->deleteForward();
    engine->deleteToBeginningOfLine();
    engine->deleteToEndOfLine();
    EXPECT_EQ(text(*engine), u"");
    for (std::size_t offset : {0u, 3u}) {
        EXPECT_EQ(engine->wordRange(offset), (TextRange {0, 0}));
        EXPECT_EQ(engine->paragraphRange(offset), (TextRange {0, 0}));
    }
    EXPECT_EQ(engine->insertionAttributes(0), engine->defaultAttributes());
}

TEST(TextEditing, InsertionReplacesTheSelectionAndPutsTheCaretAfterTheText)
{
    auto engine = makeEngine(u"hello world");
    // Selects "world", code units 6 to 10, which the insertion then replaces.
    engine->setSelectedRange({6, 5});
    engine->insertText(u"there");
    EXPECT_EQ(text(*engine), u"hello there");
    EXPECT_EQ(engine->selectedRange(), (TextRange {11, 0}));

    // An explicit range takes the place of the selection: the caret was at 11, yet the text goes
    // in at 0 and the caret ends after its four code units.
    engine->insertText(u"Oh, ", TextRange {0, 0});
    EXPECT_EQ(text(*engine), u"Oh, hello there");
    EXPECT_EQ(engine->selectedRange(), (TextRange {4, 0}));
}

TEST(TextEditing, ReplacementRangesOutsideTheTextAreClamped)
{
    auto engine = makeEngine(u"abc");
    // Only one code unit remains after offset 2, so the length 50 is cut to 1 and just "c" is
    // replaced.
    engine->insertText(u"X", TextRange {2, 50});
    EXPECT_EQ(text(*engine), u"abX");
    // A start beyond the end moves to the end, which turns the replacement into an append.
    engine->insertText(u"Y", TextRange {40, 2});
    EXPECT_EQ(text(*engine), u"abXY");
    EXPECT_EQ(engine->caretIndex(), 4u);
    // Adding this length to the start would wrap around to 0, so clamping has to work without that
    // sum. With four code units the result is 1 to 4, a length of 3.
    engine->setSelectedRange({1, std::size_t(-1)});
    EXPECT_EQ(engine->selectedRange(), (TextRange {1, 3}));
    // The range shrinks to the last character, leaving one run without the underline and one with
    // it.
    engine->setAttribute(TextAttributeKey::underlineStyle, std::int64_t {1}, {3, 100});
    EXPECT_EQ(engine->attributedString().runs().size(), 2u);
}

TEST(TextEditing, ReplacementNeverLeavesHalfASurrogatePair)
{
    // U+1F600 is stored as two code units at 1 and 2.
    auto engine = makeEngine(u"a\U0001F600b");
    // Offset 2 lies between the two halves, so the insertion moves back to 1 and lands before the
    // emoji.
    engine->insertText(u"X", TextRange {2, 0});
    EXPECT_EQ(text(*engine), u"aX\U0001F600b");
    // The emoji now occupies 2 and 3. The range names only its second half but is widened to the
    // whole pair, so both units go.
    engine->insertText(u"", TextRange {3, 1});
    EXPECT_EQ(text(*engine), u"aXb");
}

TEST(TextEditing, TypingTakesTheAttributesOfTheCharacterBefore)
{
    const platform::Font bold = *platform::testFonts().font("DejaVuSans-Bold", 20);
    AttributedText content(u"ab", testing::fontAttributes(testing::sans()));
    content.setAttribute({0, 1}, TextAttributeKey::font, bold);
    // The content is sans while the defaults are mono, so the font of typed text shows which of
    // the two it was taken from.
    TextEngine engine(content, testing::fontAttributes(testing::mono()), platform::testFonts());

    engine.setSelectedRange({1, 0});
    // The character before offset 1 is the bold "a", so "x" becomes bold although "b" after it is
    // not.
    engine.insertText(u"x");
    EXPECT_EQ(engine.attributedString().attributes(1).font(), bold);
    // Nothing precedes offset 0. The typed text then uses the engine's defaults, not the bold font
    // of the character that follows.
    engine.setSelectedRange({0, 0});
    engine.insertText(u"y");
    EXPECT_EQ(engine.attributedString().attributes(0).font(), testing::mono());
}

TEST(TextEditing, ComposingTextReplacesTheSelectionAndIsReplacedOnCommit)
{
    auto engine = makeEngine(u"abcd");
    engine->setSelectedRange({1, 2});
    // The second argument is a selection relative to the composing text: the text starts at 1, so
    // {1, 0} puts the caret at 2.
    engine->setMarkedText(u"k", {1, 0});
    EXPECT_EQ(text(*engine), u"akd");
    EXPECT_EQ(engine->markedRange(), (TextRange {1, 1}));
    EXPECT_EQ(engine->selectedRange(), (TextRange {2, 0}));
    // The underline shown while composing lives in the layout manager, so ending the composition
    // can drop it without touching the stored attributes.
    EXPECT_EQ(engine->layoutManager().temporaryUnderline(), (TextRange {1, 1}));
    // The stored text carries no underline for the composing text.
    EXPECT_FALSE(engine->attributedString().attributes(1).find(TextAttributeKey::underlineStyle));

    // A further call replaces the previous composing text, not the selection, so "k" at 1 becomes
    // "ka".
    engine->setMarkedText(u"ka", {2, 0});
    EXPECT_EQ(text(*engine), u"akad");
    EXPECT_EQ(engine->markedRange(), (TextRange {1, 2}));

    // Without an explicit range, inserting while text is marked replaces the whole marked range
    // {1, 2} and ends the composition.
    engine->insertText(u"\u304B");
    EXPECT_EQ(text(*engine), u"a\u304Bd");
    EXPECT_EQ(engine->markedRange(), std::nullopt);
    EXPECT_EQ(engine->selectedRange(), (TextRange {2, 0}));
    EXPECT_EQ(engine->layoutManager().temporaryUnderline(), std::nullopt);
}

TEST(TextEditing, UnmarkingKeepsTheComposedTextAndAnEmptyComposeRemovesIt)
{
    auto engine = makeEngine(u"ab");
    engine->setSelectedRange({1, 0});
    engine->setMarkedText(u"xyz", {0, 0});
    EXPECT_EQ(engine->caretIndex(), 1u);
    // The caret sat at the start of the composing text. Unmarking moves it behind that text, to 1
    // + 3 = 4.
    engine->unmarkText();
    EXPECT_EQ(text(*engine), u"axyzb");
    EXPECT_EQ(engine->markedRange(), std::nullopt);
    EXPECT_EQ(engine->selectedRange(), (TextRange {4, 0}));

    engine->setMarkedText(u"pq", {2, 0});
    // Composing with an empty text removes "pq" and ends the composition, with the caret back at 4
    // where it began.
    engine->setMarkedText(u"", {0, 0});
    EXPECT_EQ(text(*engine), u"axyzb");
    EXPECT_EQ(engine->markedRange(), std::nullopt);
    EXPECT_EQ(engine->selectedRange(), (TextRange {4, 0}));
}

// One row of the deletion table. The deletion is a pointer to a member function, so one test body
// can run each kind, and the caret is the expected position of the empty selection afterwards.
struct DeletionCase {
    const char* name;
    std::u16string text;
    TextRange selection;
    void (TextEngine::*deletion)();
    std::u16string expected;
    std::size_t caret;
};

class Deletions : public ::testing::TestWithParam<DeletionCase> { };

TEST_P(Deletions, RemoveWholeCharactersWordsAndLineParts)
{
    const DeletionCase& c = GetParam();
    auto engine = makeEngine(c.text);
    // The box makes line feeds start new lines, which the line deletions rely on. Its width is
    // generous so that these short texts do not wrap and shift the line limits.
    engine->setContainerSize(platform::Size {400, 400});
    engine->setSelectedRange(c.selection);
    (engine.get()->*c.deletion)();
    EXPECT_EQ(text(*engine), c.expected);
    EXPECT_EQ(engine->selectedRange(), (TextRange {c.caret, 0}));
}

// Starting offsets count code units: the family emoji is three pairs plus two joiners, 3 * 2 + 2 =
// 8, and one deletion removes them all. Backward word deletion from 13 in "hello world  " passes
// the two trailing spaces and stops at 6, the start of "world". When no word lies in the direction
// of travel, the deletion runs to the end of the text on that side. Deleting to the end of a line
// leaves its terminator, so a caret already at the terminator changes nothing.
INSTANTIATE_TEST_SUITE_P(TextEditing, Deletions,
    ::testing::Values(
        DeletionCase {"BackwardCharacter", u"abc", {2, 0}, &TextEngine::deleteBackward, u"ac", 1},
        DeletionCase {"BackwardAtStart", u"abc", {0, 0}, &TextEngine::deleteBackward, u"abc", 0},
        DeletionCase {"BackwardSurrogatePair", u"a\U0001F600", {3, 0}, &TextEngine::deleteBackward, u"a", 1},
        DeletionCase {"BackwardCombiningAccent", u"ae\u0301", {3, 0}, &TextEngine::deleteBackward, u"a", 1},
        DeletionCase {"BackwardFlag", u"x\U0001F1EB\U0001F1F7", {5, 0}, &TextEngine::deleteBackward, u"x", 1},
        DeletionCase {"BackwardFamilyEmoji", u"\U0001F468\u200D\U0001F469\u200D\U0001F467!", {8, 0},
            &TextEngine::deleteBackward, u"!", 0},
        DeletionCase {"BackwardSelection", u"abcdef", {1, 3}, &TextEngine::deleteBackward, u"aef", 1},
        DeletionCase {"ForwardCharacter", u"abc", {1, 0}, &TextEngine::deleteForward, u"ac", 1},
        DeletionCase {"ForwardAtEnd", u"abc", {3, 0}, &TextEngine::deleteForward, u"abc", 3},
        DeletionCase {"ForwardCombiningAccent", u"e\u0301z", {0, 0}, &TextEngine::deleteForward, u"z", 0},
        DeletionCase {"ForwardCrLf", u"a\r\nb", {1, 0}, &TextEngine::deleteForward, u"ab", 1},
        DeletionCase {"WordBackward", u"hello world", {11, 0}, &TextEngine::deleteWordBackward, u"hello ", 6},
        DeletionCase {"WordBackwardTakesSpaces", u"hello world  ", {13, 0}, &TextEngine::deleteWordBackward,
            u"hello ", 6},
        DeletionCase {"WordBackwardNoWord", u"  ,", {3, 0}, &TextEngine::deleteWordBackward, u"", 0},
        DeletionCase {"WordForward", u"hello world", {5, 0}, &TextEngine::deleteWordForward, u"hello", 5},
        DeletionCase {
            "WordForwardInsideWord", u"hello world", {2, 0}, &TextEngine::deleteWordForward, u"he world", 2},
        DeletionCase {"WordForwardNoWord", u"ab  ", {2, 0}, &TextEngine::deleteWordForward, u"ab", 2},
        DeletionCase {"ToBeginningOfLine", u"one\ntwo three", {8, 0}, &TextEngine::deleteToBeginningOfLine,
            u"one\nthree", 4},
        DeletionCase {"ToBeginningAtLineStart", u"one\ntwo", {4, 0}, &TextEngine::deleteToBeginningOfLine,
            u"one\ntwo", 4},
        DeletionCase {"ToEndOfLineKeepsLineFeed", u"one two\nnext", {3, 0}, &TextEngine::deleteToEndOfLine,
            u"one\nnext", 3},
        DeletionCase {"ToEndOfLineKeepsCrLf", u"one two\r\nnext", {3, 0}, &TextEngine::deleteToEndOfLine,
            u"one\r\nnext", 3},
        DeletionCase {"ToEndOfLastLine", u"one\ntwo", {5, 0}, &TextEngine::deleteToEndOfLine, u"one\nt", 5},
        DeletionCase {
            "ToEndAtLineBreak", u"one\ntwo", {3, 0}, &TextEngine::deleteToEndOfLine, u"one\ntwo", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextEditing, DeletionsNeverSplitACharacterWhenTheCaretSitsInsideIt)
{
    auto engine = makeEngine(u"ae\u0301z");
    // A caret placed inside the accented letter snaps to its start.
    engine->setSelectedRange({2, 0});
    EXPECT_EQ(engine->caretIndex(), 1u);
    // Names only the accent at 2, and the selection grows to the whole letter, 1 to 2.
    engine->setSelectedRange({2, 1});
    EXPECT_EQ(engine->selectedRange(), (TextRange {1, 2}));
    engine->deleteBackward();
    EXPECT_EQ(text(*engine), u"az");
}

TEST(TextEditing, DeletionThatDoesNothingKeepsTypingAttributes)
{
    auto engine = makeEngine(u"ab");
    engine->setSelectedRange({0, 0});
    // An empty range has no characters to change, so the attribute is kept for the text typed
    // next.
    engine->setAttribute(TextAttributeKey::kern, 2.0, {0, 0});
    // At offset 0 there is nothing to remove, so the pending attributes have to survive.
    engine->deleteBackward();
    ASSERT_TRUE(engine->typingAttributes());
    engine->setSelectedRange({2, 0});
    // Sets the attribute again at the new caret, so that the check below shows the effect of a
    // deletion that does remove a character.
    engine->setAttribute(TextAttributeKey::kern, 2.0, {2, 0});
    engine->deleteBackward();
    EXPECT_FALSE(engine->typingAttributes());
}

// One row of the caret table. The caret must not be smaller than the anchor, since the selection's
// length is their unsigned difference. The movement holds a unit and a flag that is true for
// moving forward.
struct MoveCase {
    const char* name;
    std::u16string text;
    std::size_t anchor;
    std::size_t caret;
    TextEngine::Movement movement;
    bool extending;
    TextRange expected;
};

class CaretMoves : public ::testing::TestWithParam<MoveCase> { };

TEST_P(CaretMoves, GoFromTheCaretByWholeCharactersAndWords)
{
    const MoveCase& c = GetParam();
    auto engine = makeEngine(c.text);
    // A forward selection: the anchor at its start, the caret at its end.
    engine->setSelectedRange({c.anchor, c.caret - c.anchor});
    engine->moveCaret(c.movement, c.extending);
    EXPECT_EQ(engine->selectedRange(), c.expected);
}

// Extending keeps the anchor and moves only the caret: from anchor 12 and caret 12, a word
// backward reaches 10 and selects {10, 2}. Word moves skip spaces first, so going forward from 5
// ends after "big" at 9. No container size is set here, so "ab\ncd" is a single line and its
// boundaries are 0 and 5, not the line feed.
INSTANTIATE_TEST_SUITE_P(TextEditing, CaretMoves,
    ::testing::Values(
        // The caret (3) is computed from, not the selection's start (1).
        MoveCase {"BackwardFromSelection", u"abcdef", 1, 3, {Unit::character, false}, false, {2, 0}},
        MoveCase {"BackwardExtending", u"abcdef", 1, 3, {Unit::character, false}, true, {1, 1}},
        MoveCase {"ForwardOverSurrogatePair", u"\U0001F600x", 0, 0, {Unit::character, true}, false, {2, 0}},
        MoveCase {"ForwardOverFlag", u"\U0001F1EB\U0001F1F7x", 0, 0, {Unit::character, true}, false, {4, 0}},
        MoveCase {"ForwardAtEnd", u"ab", 2, 2, {Unit::character, true}, false, {2, 0}},
        MoveCase {"WordForward", u"hello big world", 0, 0, {Unit::word, true}, false, {5, 0}},
        MoveCase {"WordForwardFromSpace", u"hello big world", 5, 5, {Unit::word, true}, false, {9, 0}},
        MoveCase {"WordBackward", u"hello big world", 12, 12, {Unit::word, false}, false, {10, 0}},
        MoveCase {"WordBackwardExtending", u"hello big world", 12, 12, {Unit::word, false}, true, {10, 2}},
        MoveCase {"LineBoundaryForwardExtending", u"ab\ncd", 2, 2, {Unit::lineBoundary, true}, true, {2, 3}},
        MoveCase {"LineBoundaryBackward", u"ab\ncd", 4, 4, {Unit::lineBoundary, false}, false, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The words start at 0, 6 and 10, and the text is 17 units long, so 17 is its end and 99 lies
// beyond it. An offset on trailing spaces or past them falls back to the last word.
TEST(TextEditing, WordRangesForDoubleClicks)
{
    auto engine = makeEngine(u"hello big world  ");
    struct Case {
        std::size_t offset;
        TextRange expected;
    };
    for (const Case& c : {
             Case {0, {0, 5}},
             Case {3, {0, 5}},
             Case {5, {5, 0}}, // right after a word when another follows
             Case {6, {6, 3}},
             Case {15, {10, 5}}, // on trailing spaces: the last word
             Case {17, {10, 5}}, // at the end
             Case {99, {10, 5}},
         })
        EXPECT_EQ(engine->wordRange(c.offset), c.expected) << c.offset;
    // With no word anywhere, the result is an empty range at the offset itself.
    EXPECT_EQ(makeEngine(u"  ,, ")->wordRange(2), (TextRange {2, 0}));
}

// Paragraphs start at 0, 4 and 9, and the two units of CR LF count in the second one's length of
// 5. Offset 15 follows the final line feed, so it belongs to an empty last paragraph.
TEST(TextEditing, ParagraphRangesIncludeTheirTerminator)
{
    auto engine = makeEngine(u"one\ntwo\r\nthree\n");
    struct Case {
        std::size_t offset;
        TextRange expected;
    };
    for (const Case& c :
        {Case {0, {0, 4}}, Case {3, {0, 4}}, Case {4, {4, 5}}, Case {10, {9, 6}}, Case {15, {15, 0}}})
        EXPECT_EQ(engine->paragraphRange(c.offset), c.expected) << c.offset;
    // Without a terminator, the end of the text still belongs to the last paragraph.
    EXPECT_EQ(makeEngine(u"one")->paragraphRange(3), (TextRange {0, 3}));
}

TEST(TextEditing, SettingTheTextEndsComposingAndKeepsTheCaretInside)
{
    auto engine = makeEngine(u"abcdef");
    engine->setSelectedRange({5, 0});
    engine->setMarkedText(u"x", {1, 0});
    // Composing left the caret at 6, and the new text has two units, so the caret is pulled back
    // to 2.
    engine->setAttributedString(AttributedText(u"xy", testing::fontAttributes(testing::mono())));
    EXPECT_EQ(engine->markedRange(), std::nullopt);
    EXPECT_EQ(engine->selectedRange(), (TextRange {2, 0}));
    EXPECT_EQ(engine->layoutManager().temporaryUnderline(), std::nullopt);
}

TEST(TextEditing, AttributedSubstringOnlyInsideTheText)
{
    auto engine = makeEngine(u"abc");
    EXPECT_EQ(engine->attributedSubstring({1, 2})->string(), u"bc");
    EXPECT_EQ(engine->attributedSubstring({3, 0})->string(), u"");
    // Starts inside the text but would end at 4, one past the end. Substrings are refused in that
    // case, whereas replacement ranges are clamped.
    EXPECT_EQ(engine->attributedSubstring({2, 2}), std::nullopt);
    EXPECT_EQ(engine->attributedSubstring({4, 0}), std::nullopt);
}

} // namespace
} // namespace KQText
