/*
 * Checks the round trip between a stored styling and the attributed text shown for one weight.
 * Most tests build a styling with run() and styling(), show it with attributedText, sometimes edit
 * an attribute as a user would, and read it back with textStyling. The weight passed to both calls
 * has to be the same, because the reader assigns visible changes to that weight. Values of the
 * weights not on show have to survive in the attributes, as the reader gets nothing else to take
 * them from.
 */
#include "OrvaneAppKit/TextStyling/TextStylingBridge.h"
#include "OrvaneAppKit/TextStyling/WeightRunStyle.h"
#include "platform/text/UTF16.h"
#include "platform/text/tests/TestFonts.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQText::AttributedText;
using KQText::TextAttributeKey;
using OrvaneCore::TextRun;
using OrvaneCore::TextStyling;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

const platform::FontDatabase& fonts()
{
    return platform::testFonts();
}

// A single size or name holds at every weight; pass a variable Weighted to make the weights
// differ. The length counts characters of the text and is not checked against it here.
TextRun run(std::int64_t length, Weighted<double> size,
    Weighted<std::string> name = Weighted<std::string>("DejaVuSans"))
{
    TextRun result;
    result.length = length;
    result.fontName = std::move(name);
    result.fontSize = size;
    return result;
}

TextStyling styling(std::vector<TextRun> runs)
{
    TextStyling result;
    result.runs = std::move(runs);
    return result;
}

// The text must have a font attribute at the offset, as its font is dereferenced unchecked.
double pointSize(const AttributedText& text, std::size_t offset)
{
    return text.attributes(offset).font()->pointSize();
}

TEST(TextStylingBridgeTest, AnEmptyTextReadsBackAsTheEmptyStyling)
{
    const StyledText read = textStyling(AttributedText(), Weight::regular, false, fonts());
    EXPECT_EQ(read.text, "");
    EXPECT_TRUE(read.styling.ligatures);
    EXPECT_EQ(read.styling.alignment, OrvaneCore::TextAlignment::left);
    EXPECT_EQ(read.styling.tracking, Weighted<double>(0));
    EXPECT_TRUE(read.styling.runs.empty());
}

TEST(TextStylingBridgeTest, ShowingAWeightAndReadingItBackUnchangedKeepsEveryWeight)
{
    // After the leading true, the values are for ultralight, regular and black: the first run is
    // 20, 24 and 30 points. The second run varies its font name instead, so both kinds of value
    // are carried across.
    TextStyling stored = styling({run(3, Weighted<double>(true, 20, 24, 30)),
        run(2, Weighted<double>(18),
            Weighted<std::string>(true, "DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif"))});
    stored.runs[0].kerning = Weighted<double>(true, 0, 1, 2);
    stored.runs[1].underline = true;
    stored.tracking = Weighted<double>(true, 0.5, 0, 1);
    for (const Weight weight : OrvaneCore::allWeights) {
        // Linking must not flatten the weights when nothing was edited, so the expected styling is
        // the same for both settings.
        for (const bool linked : {false, true}) {
            const AttributedText shown = attributedText("Hello", stored, weight, {}, fonts());
            const StyledText read = textStyling(shown, weight, linked, fonts());
            EXPECT_EQ(read.text, "Hello");
            // Compared with the normalized form, so that only differences that normalizing keeps
            // can fail the test.
            EXPECT_EQ(read.styling, stored.normalized()) << "weight " << static_cast<int>(weight);
        }
    }
}

TEST(TextStylingBridgeTest, AChangedSizeGoesToItsWeightUnlessTheTextIsLinked)
{
    const TextStyling stored = styling({run(5, Weighted<double>(24))});
    struct Case {
        bool linked;
        Weighted<double> expected;
    };
    // The size goes from 24 to 30 at regular. Unlinked, only the middle value changes, giving 24,
    // 30, 24; linked, all three become 30.
    for (const Case& each :
        {Case {false, Weighted<double>(true, 24, 30, 24)}, Case {true, Weighted<double>(30)}}) {
        AttributedText shown = attributedText("Hello", stored, Weight::regular, {}, fonts());
        // Only the font attribute is replaced. The others stay on the text, and through them the
        // reader can still find 24 for the weights that are not shown.
        shown.setAttribute({0, 5}, TextAttributeKey::font, fonts().font("DejaVuSans", 30));
        const StyledText read = textStyling(shown, Weight::regular, each.linked, fonts());
        ASSERT_EQ(read.styling.runs.size(), 1u);
        EXPECT_EQ(read.styling.runs[0].fontSize, each.expected) << "linked " << each.linked;
        // The new font has the old name, so the name stays uniform even where the size has become
        // variable.
        EXPECT_EQ(read.styling.runs[0].fontName, Weighted<std::string>("DejaVuSans"));
    }
}

TEST(TextStylingBridgeTest, ZeroKerningAndTrackingAddNoAttributesAndReadBackAsZero)
{
    const AttributedText shown
        = attributedText("Hi", styling({run(2, Weighted<double>(12))}), Weight::regular, {}, fonts());
    // Zero kerning, zero tracking and enabled ligatures are shown by leaving the attribute out, so
    // the reader has to take absence as those values.
    EXPECT_FALSE(shown.attributes(0).find(TextAttributeKey::kern));
    EXPECT_FALSE(shown.attributes(0).find(TextAttributeKey::tracking));
    EXPECT_FALSE(shown.attributes(0).find(TextAttributeKey::ligature));
    const StyledText read = textStyling(shown, Weight::regular, false, fonts());
    EXPECT_EQ(read.styling.runs[0].kerning, Weighted<double>(0));
    EXPECT_EQ(read.styling.tracking, Weighted<double>(0));
}

TEST(TextStylingBridgeTest, RunsAreCutToTheTextAndTheirLastAttributesCoverTheRest)
{
    // The runs add up to 17 for ten characters: the first covers offsets 0 to 3, the second is cut
    // from ten to six, and the third begins past the end and is dropped.
    const AttributedText cut = attributedText("0123456789",
        styling({run(4, Weighted<double>(10)), run(10, Weighted<double>(20)), run(3, Weighted<double>(30))}),
        Weight::regular, {}, fonts());
    EXPECT_EQ(pointSize(cut, 3), 10);
    EXPECT_EQ(pointSize(cut, 4), 20);
    EXPECT_EQ(pointSize(cut, 9), 20);

    // One run of four for ten characters: its attributes stretch to offset 9, and the text stays
    // one run instead of gaining a second for the rest.
    const AttributedText extended
        = attributedText("0123456789", styling({run(4, Weighted<double>(10))}), Weight::regular, {}, fonts());
    EXPECT_EQ(extended.runs().size(), 1u);
    EXPECT_EQ(pointSize(extended, 9), 10);

    // With no runs there are no last attributes to stretch, so the defaults passed in cover the
    // whole text, with nothing added to them.
    KQText::TextAttributes defaults;
    defaults.set(TextAttributeKey::font, fonts().systemFont(7));
    const AttributedText plain = attributedText("abc", styling({}), Weight::regular, defaults, fonts());
    EXPECT_EQ(plain.runs().size(), 1u);
    EXPECT_EQ(plain.attributes(0), defaults);
}

TEST(TextStylingBridgeTest, AMissingFontIsShownInTheSystemFontAndKeepsItsStoredName)
{
    const TextStyling stored
        = styling({run(2, Weighted<double>(12), Weighted<std::string>("NotInstalled-Bold"))});
    // The shown font has the system font's name, so reading that name back as an edit would lose
    // the stored one. An unedited fallback must leave the stored name as it is.
    AttributedText shown = attributedText("Hi", stored, Weight::black, {}, fonts());
    EXPECT_EQ(shown.attributes(0).font()->name(), fonts().systemFont(12).name());
    EXPECT_EQ(textStyling(shown, Weight::black, false, fonts()).styling.runs[0].fontName,
        Weighted<std::string>("NotInstalled-Bold"));

    // Choosing an installed font is a real change. It replaces the black name only, since the text
    // is not linked, and the missing name stays at the other two weights.
    shown.setAttribute({0, 2}, TextAttributeKey::font, fonts().font("DejaVuSerif", 12));
    EXPECT_EQ(textStyling(shown, Weight::black, false, fonts()).styling.runs[0].fontName,
        Weighted<std::string>(true, "NotInstalled-Bold", "NotInstalled-Bold", "DejaVuSerif"));
}

TEST(TextStylingBridgeTest, TheFirstRunsLigatureAttributeDecidesForTheWholeText)
{
    TextStyling stored = styling({run(2, Weighted<double>(12))});
    stored.ligatures = false;
    AttributedText shown = attributedText("Hi", stored, Weight::regular, {}, fonts());
    EXPECT_EQ(shown.attributes(0).number(TextAttributeKey::ligature), 0);
    EXPECT_FALSE(textStyling(shown, Weight::regular, false, fonts()).styling.ligatures);
    // Setting no value removes the attribute, and without it ligatures count as on.
    shown.setAttribute({0, 2}, TextAttributeKey::ligature, std::nullopt);
    EXPECT_TRUE(textStyling(shown, Weight::regular, false, fonts()).styling.ligatures);
}

TEST(TextStylingBridgeTest, TypedTextWithoutAStyleTakesItsVisibleValuesAtEveryWeight)
{
    KQText::TextAttributes typed;
    typed.set(TextAttributeKey::font, fonts().font("DejaVuSans-Bold", 16));
    typed.set(TextAttributeKey::kern, 1.5);
    typed.set(TextAttributeKey::strikethroughStyle, std::int64_t {1});
    // This string is not valid JSON, so decoding fails and the run is treated as if it had no
    // style.
    typed.set(TextAttributeKey::runStyle, std::string("not a style"));
    EXPECT_FALSE(WeightRunStyle::from(typed)) << "an unreadable style counts as absent";
    // The text is not linked, yet the visible values go to all three weights: without a style
    // there are no other values to keep.
    const StyledText read = textStyling(AttributedText(u"ab", typed), Weight::ultralight, false, fonts());
    ASSERT_EQ(read.styling.runs.size(), 1u);
    const TextRun& only = read.styling.runs[0];
    EXPECT_EQ(only.fontName, Weighted<std::string>("DejaVuSans-Bold"));
    EXPECT_EQ(only.fontSize, Weighted<double>(16));
    EXPECT_EQ(only.kerning, Weighted<double>(1.5));
    EXPECT_TRUE(only.strikethrough);
    EXPECT_FALSE(only.underline);
}

} // namespace
} // namespace OrvaneAppKit
