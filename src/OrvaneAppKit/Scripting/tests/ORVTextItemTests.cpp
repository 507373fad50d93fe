/*
 * Drives a canvas text shape through script keys and checks both what a key reads back and what
 * the shape's TextGeometry then holds. The tests build a shape with addText, change it with set,
 * and look at the stored runs through stylingOf, so a value that reads right but is stored wrong
 * still fails. Run lengths count UTF-16 units while the content budget counts characters, and the
 * tests pin the difference. The later tests cover input that must leave the shape as it was, and a
 * facade whose shape has been deleted.
 */
#include "OrvaneAppKit/Scripting/ORVTextStorage.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneCore/Geometry/ContentBudget.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "platform/text/tests/TestFonts.h"

#include <cmath>

namespace OrvaneAppKitScriptingTests {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::TextGeometry;
using OrvaneCore::TextRun;
using OrvaneCore::TextStyling;
using OrvaneCore::Weighted;

namespace {

// The font configuration is set once for the suite, before its first test, because the expected
// font names depend on which families the shared database finds.
class ORVTextItemTest : public ScriptingTest {
protected:
    static void SetUpTestSuite()
    {
        (void)platform::FontDatabase::useConfigurationFileForShared(platform::testFontConfiguration());
    }

    // Makes a run at 20 points, the size addText gives the text. The length is in UTF-16 units,
    // and the lengths of a styling's runs should add up to the text's length unless a test wants a
    // gap.
    static TextRun textRun(
        std::int64_t length, Weighted<double> kerning = Weighted<double>(0.0), bool underline = false)
    {
        TextRun run;
        run.length = length;
        run.fontName = Weighted<std::string>("DejaVuSans");
        run.fontSize = Weighted<double>(20.0);
        run.kerning = kerning;
        run.underline = underline;
        return run;
    }

    // Leaving out the styling stores none at all, which differs from passing an empty TextStyling:
    // the first is a text never styled, the second a styling without runs.
    std::shared_ptr<OrvaneCore::ShapeModel> addText(std::string string,
        std::optional<TextStyling> styling = std::nullopt, std::optional<std::string> family = std::nullopt)
    {
        TextGeometry text;
        text.string = std::move(string);
        text.fontFamily = std::move(family);
        text.fontSize = 20;
        text.baseline = {10, 40};
        text.styling = std::move(styling);
        return addShape(ShapeGeometry::text(text));
    }

    // Returns a copy because the pointer leads into the local geometry. A shape that isn't a text
    // records a failure and gives an empty geometry, so the caller can go on without a null
    // pointer.
    static TextGeometry storedText(const OrvaneCore::ShapeModel& shape)
    {
        const auto geometry = shape.geometry();
        const auto* text = geometry.as<TextGeometry>();
        EXPECT_TRUE(text);
        return text ? *text : TextGeometry {};
    }

    static TextStyling stylingOf(const OrvaneCore::ShapeModel& shape)
    {
        const auto text = storedText(shape);
        EXPECT_TRUE(text.styling);
        return text.styling.value_or(TextStyling {});
    }
};

} // namespace

TEST_F(ORVTextItemTest, AStylingEditCoversEveryCharacterWithARun)
{
    const auto fonts = platform::FontDatabase::shared().value();
    struct Case {
        const char* string;
        std::optional<std::string> family;
        std::string fontName;
        std::int64_t length;
    };
    // A family the database knows gives its own font name. No family and an unknown one both end
    // at the system font, asked for here at the text's own size of 20.
    const Case cases[] = {
        {"Ab", "DejaVu Sans", "DejaVuSans", 2},
        {"Ab", "DejaVu Serif", "DejaVuSerif", 2},
        {"Ab", std::nullopt, fonts.systemFont(20).name(), 2},
        {"Ab", "No Such Family", fonts.systemFont(20).name(), 2},
        // One character outside the basic multilingual plane counts two UTF-16 units.
        {"\xF0\x9F\x98\x80", "DejaVu Sans", "DejaVuSans", 2},
    };
    // The text starts without styling, so the first reads show the defaults. Setting the underline
    // must then create one run for the whole string, with the font and size taken from the text
    // and the remaining fields at their defaults.
    for (const auto& each : cases) {
        auto shape = addText(each.string, std::nullopt, each.family);
        EXPECT_EQ(get(shape, "scriptingLigatures"), ScriptValue(true)) << "never styled";
        EXPECT_EQ(get(shape, "scriptingUnderline"), ScriptValue(false));
        ASSERT_TRUE(set(shape, "scriptingUnderline", true).succeeded());
        const auto styling = stylingOf(*shape);
        ASSERT_EQ(styling.runs.size(), 1u) << each.string;
        const auto& run = styling.runs.front();
        EXPECT_EQ(run.length, each.length) << each.string;
        EXPECT_EQ(run.fontName, Weighted<std::string>(each.fontName)) << each.string;
        EXPECT_EQ(run.fontSize, Weighted<double>(20.0));
        EXPECT_EQ(run.kerning, Weighted<double>(0.0));
        EXPECT_TRUE(run.underline);
        EXPECT_FALSE(run.strikethrough);
        EXPECT_EQ(styling.tracking, Weighted<double>(0.0));
        EXPECT_TRUE(styling.ligatures);
        EXPECT_EQ(get(shape, "scriptingUnderline"), ScriptValue(true));
    }
}

TEST_F(ORVTextItemTest, RunsThatDisagreeReadMissingAndASetMakesThemAgree)
{
    TextStyling styling;
    // The runs cover 1 + 2 = 3 units and differ in kerning and underline, so either key reads as
    // an empty value. Neither kerning varies by weight, so both runs agree on that and the key
    // reads false.
    styling.runs = {textRun(1, Weighted<double>(0.5), true), textRun(2, Weighted<double>(1.0), false)};
    auto shape = addText("abc", styling);
    EXPECT_EQ(get(shape, "scriptingUnderline"), ScriptValue {});
    EXPECT_EQ(get(shape, "scriptingKerning"), ScriptValue {});
    EXPECT_EQ(get(shape, "scriptingKerningVaries"), ScriptValue(false));

    ASSERT_TRUE(set(shape, "scriptingUnderline", false).succeeded());
    EXPECT_EQ(get(shape, "scriptingUnderline"), ScriptValue(false));
    EXPECT_EQ(stylingOf(*shape).runs.size(), 2u) << "their kerning still differs";
    // Setting the regular kerning to 1 turns the first run's plain 0.5 into 0.5, 1, 0.5 across the
    // weights, while the second run already has 1. Only when varying is switched off does the
    // first run collapse to its regular 1, equal the second and merge with it into a run of 3.
    ASSERT_TRUE(set(shape, "scriptingKerning", 1.0).succeeded());
    ASSERT_TRUE(set(shape, "scriptingKerningVaries", false).succeeded());
    const auto merged = stylingOf(*shape);
    ASSERT_EQ(merged.runs.size(), 1u) << "equal runs merge";
    EXPECT_EQ(merged.runs.front().length, 3);
    EXPECT_EQ(merged.runs.front().kerning, Weighted<double>(1.0));
    EXPECT_EQ(get(shape, "scriptingKerning"), ScriptValue(1.0));

    auto plain = addText("abc", TextStyling {});
    EXPECT_EQ(get(plain, "scriptingKerning"), ScriptValue(0.0)) << "no runs";
}

TEST_F(ORVTextItemTest, WeightKeysMakeTheValueVaryUnlessTheyChangeNothing)
{
    using W = Weighted<double>;
    // The run's kerning and the tracking before and after the key is set to the number.
    struct Case {
        W kerning;
        W tracking;
        const char* key;
        double number;
        W kerningAfter;
        W trackingAfter;
    };
    // The numbers of a varying value stand in the order ultralight, regular, black. Setting one
    // weight of a plain 2 keeps 2 for the others, so a regular 5 gives 2, 5, 2. A number equal to
    // the present one leaves the value plain, and a value already marked as varying keeps that
    // mark even when its three numbers are equal.
    const Case cases[] = {
        {W(2.0), W(0.0), "scriptingUltralightKerning", 2, W(2.0), W(0.0)},
        {W(2.0), W(0.0), "scriptingUltralightKerning", 3, W(true, 3, 2, 2), W(0.0)},
        {W(2.0), W(0.0), "scriptingKerning", 5, W(true, 2, 5, 2), W(0.0)},
        {W(true, 2, 2, 2), W(0.0), "scriptingBlackKerning", 2, W(true, 2, 2, 2), W(0.0)},
        {W(2.0), W(0.0), "scriptingBlackTracking", 0, W(2.0), W(0.0)},
        {W(2.0), W(0.0), "scriptingTracking", 4, W(2.0), W(true, 0, 4, 0)},
        {W(2.0), W(true, 0, 4, 0), "scriptingBlackTracking", 6, W(2.0), W(true, 0, 4, 6)},
    };
    for (const auto& each : cases) {
        TextStyling styling;
        styling.tracking = each.tracking;
        // One run covers the three characters, so the edit has no gap to fill and the run count
        // stays at one.
        styling.runs = {textRun(3, each.kerning)};
        auto shape = addText("abc", styling);
        ASSERT_TRUE(set(shape, each.key, each.number).succeeded()) << each.key;
        const auto after = stylingOf(*shape);
        ASSERT_EQ(after.runs.size(), 1u);
        EXPECT_EQ(after.runs.front().kerning, each.kerningAfter) << each.key << " " << each.number;
        EXPECT_EQ(after.tracking, each.trackingAfter) << each.key << " " << each.number;
    }

    TextStyling styling;
    styling.tracking = Weighted<double>(true, 1, 2, 3);
    auto shape = addText("abc", styling);
    EXPECT_EQ(get(shape, "scriptingUltralightTracking"), ScriptValue(1.0));
    EXPECT_EQ(get(shape, "scriptingTrackingVaries"), ScriptValue(true));
    ASSERT_TRUE(set(shape, "scriptingTrackingVaries", false).succeeded());
    EXPECT_EQ(stylingOf(*shape).tracking, Weighted<double>(2.0)) << "the regular value for every weight";
}

TEST_F(ORVTextItemTest, LongerContentGetsACopyOfTheLastRunAtTheNextStylingEdit)
{
    TextStyling styling;
    styling.runs = {textRun(1), textRun(2, Weighted<double>(true, 1, 2, 3))};
    auto shape = addText("abc", styling);
    // The text grows from 3 to 6 units but the runs still cover 3. The next styling edit fills the
    // other 3 with a copy of the last run, which merges with it to 2 + 3 = 5. The first run stays
    // apart because its kerning is different.
    ASSERT_TRUE(set(shape, "scriptingContent", "abcdef").succeeded());
    EXPECT_EQ(stylingOf(*shape).coveredLength(), 3) << "a content change keeps the runs";
    ASSERT_TRUE(set(shape, "scriptingStrikethrough", true).succeeded());
    const auto after = stylingOf(*shape);
    ASSERT_EQ(after.runs.size(), 2u) << "the copy merges with the run it copies";
    EXPECT_EQ(after.runs[1].length, 5);
    EXPECT_EQ(after.runs[1].kerning, Weighted<double>(true, 1, 2, 3));
    EXPECT_TRUE(after.runs[0].strikethrough && after.runs[1].strikethrough);
    EXPECT_EQ(get(shape, "scriptingStrikethrough"), ScriptValue(true));
}

TEST_F(ORVTextItemTest, ContentAndEveryStylingKeyDropTheRichText)
{
    for (const char* key : {"scriptingContent", "scriptingLigatures", "scriptingAlignment"}) {
        auto shape = addText("abc", std::nullopt, "DejaVu Sans");
        // This is a copy of the shape's geometry, so the rich text reaches the shape only through
        // setGeometry.
        auto withRichText = shape->geometry();
        withRichText.as<TextGeometry>()->richTextData = platform::Data {1, 2, 3};
        shape->setGeometry(withRichText);
        forgetUndo();
        // Each key needs a value of its own type, and one that differs from what the text has, so
        // that the set is a real change.
        const ScriptValue value = std::string_view(key) == "scriptingContent" ? ScriptValue("xyz")
            : std::string_view(key) == "scriptingLigatures"                   ? ScriptValue(false)
                                                                              : code("OTa3");
        ASSERT_TRUE(set(shape, key, value).succeeded()) << key;
        EXPECT_FALSE(storedText(*shape).richTextData) << key;
        EXPECT_EQ(get(shape, key), value) << key;
    }
}

TEST_F(ORVTextItemTest, RefusedValuesChangeNothing)
{
    const char* noSuchProperty = "This kind of canvas item doesn't have that property.";
    const char* badAlignment = "Alignment must be left aligned, centre aligned, or right aligned.";
    struct Case {
        const char* key;
        ScriptValue value;
        int number;
        const char* message;
    };
    // Numbers must be finite and flags must be booleans: an empty value, NaN, an infinity or a
    // text is refused with -10006. Alignment and content report -1700 with messages of their own.
    const Case cases[] = {
        {"scriptingFontSize", ScriptValue {}, -10006, noSuchProperty},
        {"scriptingFontSize", NAN, -10006, noSuchProperty},
        {"scriptingKerning", ScriptValue {}, -10006, noSuchProperty},
        {"scriptingUltralightKerning", INFINITY, -10006, noSuchProperty},
        {"scriptingBlackKerning", NAN, -10006, noSuchProperty},
        {"scriptingTracking", -INFINITY, -10006, noSuchProperty},
        {"scriptingUltralightTracking", ScriptValue {}, -10006, noSuchProperty},
        {"scriptingBlackTracking", "wide", -10006, noSuchProperty},
        {"scriptingKerningVaries", ScriptValue {}, -10006, noSuchProperty},
        {"scriptingTrackingVaries", ScriptValue {}, -10006, noSuchProperty},
        {"scriptingLigatures", ScriptValue {}, -10006, noSuchProperty},
        {"scriptingUnderline", ScriptValue {}, -10006, noSuchProperty},
        {"scriptingStrikethrough", "yes", -10006, noSuchProperty},
        {"scriptingAlignment", ScriptValue {}, -1700, badAlignment},
        {"scriptingAlignment", code("OTa4"), -1700, badAlignment},
        {"scriptingContent", 3.0, -1700, "Content must be text."},
    };
    TextStyling styling;
    styling.runs = {textRun(3)};
    auto shape = addText("abc", styling);
    // Comparing the whole encoding after each refusal catches a change to any encoded field, not
    // just to the one the key names.
    const auto stored = shape->encode();
    for (const auto& each : cases) {
        const auto result = set(shape, each.key, each.value);
        EXPECT_EQ(result.errorNumber, each.number) << each.key;
        EXPECT_EQ(result.errorMessage, each.message) << each.key;
        EXPECT_EQ(shape->encode(), stored) << each.key;
    }
    EXPECT_FALSE(undo->canUndo());

    // The facade is taken while the shape still exists. After the deletion a write reports an
    // error, but reads answer with default values instead of failing.
    auto facade = registry->facade(shape);
    controller->shapes()->deleteObject(shape);
    const auto gone = setDirect(facade, "scriptingUnderline", true);
    EXPECT_EQ(gone.errorNumber, -1728);
    EXPECT_EQ(gone.errorMessage, "That object no longer exists.");
    EXPECT_EQ(getDirect(facade, "scriptingLigatures"), ScriptValue(true));
    EXPECT_EQ(getDirect(facade, "scriptingAlignment"), code("OTa1"));
    EXPECT_EQ(getDirect(facade, "scriptingKerning"), ScriptValue(0.0));
}

// A script's text counts against what the document may hold with the text it replaces taken out:
// the most fits, one character more is refused with the figures and nothing changes, whether the
// script sets the content or edits the text's characters.
TEST_F(ORVTextItemTest, AScriptsTextPastTheContentBudgetIsRefusedWithTheFigures)
{
    const std::size_t most = OrvaneCore::ContentBudget::maximumCharacters;
    addText("other");
    const auto shape = addText("abc");
    // The other text has 5 characters, so 9,995 fill the budget of 10,000 exactly. The "abc" being
    // replaced must not count, or the sum would be 10,003.
    const std::string fits(most - 5, 'W');
    ASSERT_TRUE(set(shape, "scriptingContent", fits).succeeded());
    EXPECT_EQ(storedText(*shape).string, fits);

    // 9,996 + 5 = 10,001 characters, one too many.
    const auto refused = set(shape, "scriptingContent", std::string(most - 4, 'W'));
    EXPECT_EQ(refused.errorNumber, -1700);
    EXPECT_EQ(refused.errorMessage,
        "The text is too long: with what the document holds, its text has 10,001 characters, more than "
        "the 10,000 a document may hold.");
    // This text is over the limit by itself, so the message gives its own 10,001 and leaves out
    // the 5 characters of the other text.
    const auto alone = set(shape, "scriptingContent", std::string(most + 1, 'W'));
    EXPECT_EQ(alone.errorMessage,
        "The text is too long: its text has 10,001 characters, more than the 10,000 a document may hold.");
    EXPECT_EQ(storedText(*shape).string, fits);

    auto storage = OrvaneAppKit::ORVTextStorage::make(shape->id(), *registry);
    ASSERT_TRUE(storage);
    // One unit gives way to two, but the character count stays at 9,995 and the edit fits.
    storage->replaceCharacters({0, 1}, u"\U0001F600");
    EXPECT_EQ(storedText(*shape).string, "\U0001F600" + fits.substr(1)) << "a pair of units is one character";
    // Inserting one more character would make 10,001 in the document, so the storage must take the
    // edit back as well: its backing keeps 9,995 - 1 + 2 = 9,996 units.
    storage->replaceCharacters({0, 0}, u"W");
    EXPECT_EQ(storedText(*shape).string, "\U0001F600" + fits.substr(1));
    EXPECT_EQ(storage->backing().length(), fits.size() + 1);
}

} // namespace OrvaneAppKitScriptingTests
