// Text string and styling across weights, and the test for the text styling migration.

#include "ShapeEditTestSupport.h"

#include "OrvaneCore/Shape/ShapeModelTextStyling.h"

#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore::ShapeTesting {
namespace {

// The string and the baseline's y are fixed, so two texts made here differ only in x, family and
// size. "Old" marks a text that no edit has reached; the tests write "New".
TextGeometry textAt(double x, std::string family = "Helvetica", double size = 12)
{
    TextGeometry text;
    text.string = "Old";
    text.fontFamily = std::move(family);
    text.fontSize = size;
    text.baseline = {x, 20};
    return text;
}

// Two calls with the same tracking build equal values, which lets a test pass one styling in and
// build the expected one separately.
TextStyling styling(double tracking = 0.5)
{
    TextStyling made;
    made.tracking = Weighted<double>(tracking);
    made.alignment = TextAlignment::center;
    return made;
}

TEST(ShapeTextStyling, TheMigrationIsNeededForRichTextOrUnstyledTextBesideOverrides)
{
    const platform::Data rich = platform::dataFromString("{\\rtf1}");
    // An empty `ultralight` or `black` means that the weight gets no override at all, which is not
    // the same as an override with plain text.
    struct Case {
        std::string name;
        bool regularRich;
        bool regularStyled;
        std::optional<TextGeometry> ultralight;
        std::optional<TextGeometry> black;
        bool expected;
    };
    // This override carries rich text but no styling. Its case gives Regular a styling, so the
    // rich text alone has to call for the migration.
    TextGeometry richOverride = textAt(5);
    richOverride.richTextData = rich;
    const std::vector<Case> cases {
        {"rich Regular, no overrides", true, false, {}, {}, true},
        {"styled Regular, plain ultralight text", false, true, textAt(1), {}, false},
        {"styled Regular, rich black text", false, true, {}, richOverride, true},
        {"unstyled Regular, black text", false, false, {}, textAt(2), true},
        {"unstyled Regular, no overrides", false, false, {}, {}, false},
    };
    auto controller = makeController();
    for (const Case& each : cases) {
        TextGeometry regular = textAt(0);
        if (each.regularRich)
            regular.richTextData = rich;
        if (each.regularStyled)
            regular.styling = styling();
        auto shape = makeShape(*controller);
        shape->setGeometry(ShapeGeometry::text(regular));
        PerWeightShapeValues values;
        if (each.ultralight)
            values.ultralight = overrideOf(ShapeGeometry::text(*each.ultralight));
        if (each.black)
            values.black = overrideOf(ShapeGeometry::text(*each.black));
        // Overrides go in after Regular's geometry because `setWeightValues` conforms them to the
        // geometry already set; text stored over another kind would be replaced.
        shape->setWeightValues(values);
        EXPECT_EQ(needsTextStylingMigration(*shape), each.expected) << each.name;

        // Setting the string and styling is itself what ends the need: Regular is then styled and
        // no weight keeps rich text. Cases that never needed the migration must not start to need
        // it either.
        setTextStringAndStyling(*shape, "New", styling());
        EXPECT_FALSE(needsTextStylingMigration(*shape)) << each.name;
    }

    auto rectangle = makeShape(*controller);
    rectangle->setGeometry(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 5, 5)));
    EXPECT_FALSE(needsTextStylingMigration(*rectangle));
    // The JSON breaks off after the key, so no geometry can be decoded from it. The answer must
    // then be false, not a failure.
    rectangle->setGeometryJSON(JSONText("{\"text\":"));
    EXPECT_FALSE(needsTextStylingMigration(*rectangle));
}

TEST(ShapeTextStyling, EveryWeightTakesTheStringAndOverridesTakeRegularsFont)
{
    auto controller = makeController();
    for (LinkState state : allLinkStates) {
        SCOPED_TRACE(describe(state));
        TextGeometry regular = textAt(0);
        // The rich text must be gone after the edit and the scale must still be there, so both are
        // set on Regular beforehand.
        regular.richTextData = platform::dataFromString("rich");
        regular.scaleX = 1.5;
        // Ultralight differs from Regular in family, size, scale, styling and position, so the
        // result shows which of these are taken over and which stay its own.
        TextGeometry ultralight = textAt(3, "Courier", 30);
        ultralight.scaleY = 0.5;
        ultralight.styling = styling(9);
        ultralight.richTextData = platform::dataFromString("rich");
        auto shape = shapeInState(*controller, state, ShapeGeometry::text(regular),
            ShapeGeometry::text(ultralight), ShapeGeometry::text(textAt(-4)));
        // Only states with overrides have an ultralight value to dereference. The rotation set
        // here must outlive the edit.
        if (state != LinkState::linkedWithoutOverrides) {
            PerWeightShapeValues values = shape->weightValues();
            values.ultralight->transform.rotation = 0.25;
            shape->setWeightValues(values);
        }

        setTextStringAndStyling(*shape, "New", styling());
        // Starting from a copy of the old text makes the comparison cover the untouched fields
        // too: font, baseline and `scaleX` must come through unchanged.
        TextGeometry expectedRegular = regular;
        expectedRegular.string = "New";
        expectedRegular.styling = styling();
        expectedRegular.richTextData.reset();
        EXPECT_EQ(shape->geometry(), ShapeGeometry::text(expectedRegular));
        // With no overrides to begin with, the edit must not create one; the new text belongs to
        // Regular alone.
        if (state == LinkState::linkedWithoutOverrides) {
            EXPECT_FALSE(shape->hasPerWeightGeometry());
            continue;
        }
        // Courier 30 becomes Regular's Helvetica 12, while x = 3 and `scaleY` = 0.5 stay. The
        // styling is cleared, not copied, because Regular alone holds it.
        TextGeometry expectedUltralight = ultralight;
        expectedUltralight.string = "New";
        expectedUltralight.fontFamily = "Helvetica";
        expectedUltralight.fontSize = 12;
        expectedUltralight.styling.reset();
        expectedUltralight.richTextData.reset();
        EXPECT_EQ(shape->geometry(Weight::ultralight), ShapeGeometry::text(expectedUltralight));
        EXPECT_EQ(shape->transform(Weight::ultralight).rotation, 0.25);
        EXPECT_EQ(shape->geometry(Weight::black).as<TextGeometry>()->string, "New");
        EXPECT_EQ(shape->geometry(Weight::black).as<TextGeometry>()->baseline, (platform::Point {-4, 20}));
    }
}

TEST(ShapeTextStyling, NothingChangesOnOtherShapesOrWithANonFiniteStyling)
{
    auto controller = makeController();
    auto rectangle = shapeInState(
        *controller, LinkState::unlinked, ShapeGeometry::rectangle(platform::Rect::make(0, 0, 5, 5)), {}, {});
    setTextStringAndStyling(*rectangle, "New", styling());
    // An empty undo stack stands for "nothing was written", which works only because the setup
    // leaves no action behind.
    EXPECT_FALSE(controller->undo().canUndo());

    auto text = shapeInState(*controller, LinkState::unlinked, ShapeGeometry::text(textAt(0)),
        ShapeGeometry::text(textAt(1)), ShapeGeometry::text(textAt(2)));
    // JSON has no number for infinity. The edit is refused as a whole, so even the valid string
    // "New" must not reach a weight.
    setTextStringAndStyling(*text, "New", styling(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(controller->undo().canUndo());
    EXPECT_EQ(text->geometry(Weight::black).as<TextGeometry>()->string, "Old");
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
