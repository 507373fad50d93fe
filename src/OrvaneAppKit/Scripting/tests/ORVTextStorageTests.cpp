/*
 * Edits a text shape through the attributed text of an ORVTextStorage and checks what reaches the
 * shape's stored styling. The storage is made from the shape's id and the registry, and its edits
 * are written to the shape's geometry as undoable steps. The single test goes from attributes
 * without a weight-run style, through attributes that carry one, to a storage whose shape has been
 * deleted. The order matters, since each stage starts from the shape the one before it left.
 */
#include "OrvaneAppKit/Scripting/ORVTextStorage.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/TextStyling/WeightRunStyle.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "platform/text/UTF16.h"
#include "platform/text/tests/TestFonts.h"

namespace OrvaneAppKitScriptingTests {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::TextGeometry;
using OrvaneCore::TextRun;
using OrvaneCore::TextStyling;
using OrvaneCore::Weighted;

namespace {

// Adds a centred text whose runs differ only in kerning, which is what keeps them from being
// equal, and sets up the test fonts once for the suite.
class ORVTextStorageTest : public ScriptingTest {
protected:
    static void SetUpTestSuite()
    {
        (void)platform::FontDatabase::useConfigurationFileForShared(platform::testFontConfiguration());
    }

    // Two runs of DejaVu Sans at 17 points, the second with kerning that varies.
    std::shared_ptr<OrvaneCore::ShapeModel> addStyledText(std::string string = "abcd")
    {
        TextStyling styling;
        styling.alignment = OrvaneCore::TextAlignment::center;
        TextRun run;
        run.length = 2;
        run.fontName = Weighted<std::string>("DejaVuSans");
        run.fontSize = Weighted<double>(17.0);
        run.kerning = Weighted<double>(0.0);
        TextRun second = run;
        second.kerning = Weighted<double>(true, 1, 2, 3);
        styling.runs = {run, second};
        TextGeometry text;
        text.string = std::move(string);
        text.fontFamily = "DejaVu Sans";
        text.fontSize = 17;
        text.baseline = {10, 40};
        text.styling = styling;
        return addShape(ShapeGeometry::text(text));
    }

    // Gives an empty styling when the shape has none, without recording a failure, so a caller
    // must check the runs before it indexes them.
    static TextStyling stylingOf(const OrvaneCore::ShapeModel& shape)
    {
        const auto geometry = shape.geometry();
        const auto* text = geometry.as<TextGeometry>();
        return text && text->styling ? *text->styling : TextStyling {};
    }
};

} // namespace

TEST_F(ORVTextStorageTest, AttributesThatSayNothingOfWeightsKeepThePerWeightStyles)
{
    auto shape = addStyledText();
    auto storage = OrvaneAppKit::ORVTextStorage::make(shape->id(), *registry);
    ASSERT_TRUE(storage);
    EXPECT_EQ(platform::toUTF8(storage->backing().string()), "abcd");

    // A font this machine lacks: the stand-in keeps the name, and the text's family becomes it.
    const auto fonts = platform::FontDatabase::shared().value();
    // Taken before the edits, so that the loop goes through the ranges as they stood.
    const auto runs = storage->backing().runs();
    // The changes to both runs stand between beginEditing and endEditing, which makes them one
    // undo step; the check after undo relies on it.
    storage->beginEditing();
    for (const auto& each : runs) {
        // Passing nullopt removes the run style, which leaves the font as the attribute that
        // changes. The varying kerning of the second run then has to come from what the shape
        // already stores.
        auto attributes = each.attributes.with(KQText::TextAttributeKey::runStyle, std::nullopt);
        attributes.set(KQText::TextAttributeKey::font, fonts.fontOrFallback("NoSuchFont-Regular", 17));
        storage->setAttributes(each.range, attributes);
    }
    storage->endEditing();
    const auto styling = stylingOf(*shape);
    ASSERT_EQ(styling.runs.size(), 2u);
    EXPECT_EQ(styling.runs[0].fontName.regular, "NoSuchFont-Regular");
    EXPECT_EQ(styling.runs[1].kerning, Weighted<double>(true, 1, 2, 3)) << "the other weights survive";
    EXPECT_EQ(styling.alignment, OrvaneCore::TextAlignment::center) << "an edit keeps the alignment";
    const auto geometry = shape->geometry();
    EXPECT_EQ(geometry.as<TextGeometry>()->fontFamily, "NoSuchFont-Regular");
    EXPECT_EQ(undo->undoActionName(), "Edit Text");
    undo->undo();
    EXPECT_FALSE(undo->canUndo()) << "one step";

    // Attributes that name the weight-run style replace it.
    auto fresh = OrvaneAppKit::ORVTextStorage::make(shape->id(), *registry);
    // The size varies as 10, 17, 30 and the kerning is a plain 0. Applied to all four units, the
    // style must also replace the 1, 2, 3 kerning of the last run, hence the checks on back().
    OrvaneAppKit::WeightRunStyle style {Weighted<std::string>("DejaVuSans"),
        Weighted<double>(true, 10, 17, 30), Weighted<double>(0.0), Weighted<double>(0.0)};
    KQText::TextAttributes styled = fresh->backing().attributes(0);
    styled.set(KQText::TextAttributeKey::runStyle, style.attributeValue());
    fresh->setAttributes({0, 4}, styled);
    const auto replaced = stylingOf(*shape);
    ASSERT_FALSE(replaced.runs.empty());
    EXPECT_EQ(replaced.runs.back().fontSize, Weighted<double>(true, 10, 17, 30));
    EXPECT_EQ(replaced.runs.back().kerning, Weighted<double>(0.0));

    // With the shape gone, the storage has no specifier but still edits its own text, and no new
    // storage can be made for the id.
    controller->shapes()->deleteObject(shape);
    EXPECT_FALSE(fresh->objectSpecifier()) << "a storage outlives its shape";
    fresh->replaceCharacters({0, 1}, u"z");
    EXPECT_EQ(platform::toUTF8(fresh->backing().string()), "zbcd");
    EXPECT_FALSE(OrvaneAppKit::ORVTextStorage::make(shape->id(), *registry));
}

} // namespace OrvaneAppKitScriptingTests
