// The shape style snapshot: captured from one shape, coded as JSON, applied to another.

#include "ShapeTestSupport.h"

#include "OrvaneCore/Shape/ShapeStyleSnapshot.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"

#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore::ShapeTesting {
namespace {

// Builds the style that the tests encode, apply and compare. The same red paint is used for fill
// and stroke, and the stroke width differs in each weight, so a path that kept only one weight
// would fail the equality checks. The style goes either through JSON and back, or onto another
// shape that is then read back as a snapshot.
ShapeStyleSnapshot redStyle()
{
    Paint red;
    red.multicolour = MultiAssignment::colour(RGBAColor {1, 0, 0, 1});
    StrokeStyle stroke = ShapeModel::defaultStroke();
    stroke.paint = red;
    stroke.setWidth(Weighted<double>(true, 1, 2, 3));
    stroke.cap = StrokeCap::square;
    stroke.setDash(DashPattern::dotted());
    return ShapeStyleSnapshot {red, stroke, Knockout {true, Weighted<double>(1.5)}};
}

// Text is the kind of geometry for which applying a style leaves out the stroke's paint.
std::shared_ptr<ShapeModel> textShape(TestController& controller)
{
    auto shape = makeShape(controller);
    TextGeometry text;
    text.string = "A";
    text.fontSize = 12;
    shape->setGeometry(ShapeGeometry::text(text));
    return shape;
}

TEST(ShapeStyleSnapshot, RoundTripsThroughJSONAndNeedsEveryKey)
{
    const ShapeStyleSnapshot style = redStyle();
    const std::string text = platform::JSONEncoder {}.encode(style);
    EXPECT_EQ(platform::JSONDecoder {}.decode<ShapeStyleSnapshot>(text), style);

    // Each part is encoded by itself, so the texts joined from them are well-formed JSON and
    // decoding can fail only on what they lack.
    const std::string fill = encodeValueJSON(style.fill);
    const std::string stroke = encodeValueJSON(style.stroke);
    const std::string knockout = encodeValueJSON(style.knockout);
    // The first three texts each lack one of the three keys. The fourth has them all, but its
    // knockout holds nothing besides the enabled flag.
    for (const std::string& damaged : {
             "{\"stroke\":" + stroke + ",\"knockout\":" + knockout + "}",
             "{\"fill\":" + fill + ",\"knockout\":" + knockout + "}",
             "{\"fill\":" + fill + ",\"stroke\":" + stroke + "}",
             "{\"fill\":" + fill + ",\"stroke\":" + stroke + ",\"knockout\":{\"enabled\":true}}",
         }) {
        EXPECT_THROW(platform::JSONDecoder {}.decode<ShapeStyleSnapshot>(damaged), platform::DecodingError)
            << damaged;
    }
}

TEST(ShapeStyleSnapshot, AppliesFillStrokeAndKnockoutOnly)
{
    auto controller = makeController();
    auto target = makeShape(*controller);
    target->setGeometry(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 8, 8)));
    // Fill visibility, pulsing and geometry are not part of a style, so they are set or noted here
    // to show that applying one leaves them as they are.
    target->setHasFill(false);
    target->setCanPulse(true);
    const JSONText geometry = target->geometryJSON();

    const ShapeStyleSnapshot style = redStyle();
    style.apply(*target);
    EXPECT_EQ(ShapeStyleSnapshot::of(*target), style);
    EXPECT_FALSE(target->hasFill());
    EXPECT_TRUE(target->hasStroke());
    EXPECT_TRUE(target->canPulse());
    EXPECT_EQ(target->geometryJSON(), geometry);
}

TEST(ShapeStyleSnapshot, ATextShapeGetsAStrokeWithoutPaint)
{
    auto controller = makeController();
    auto target = textShape(*controller);
    const ShapeStyleSnapshot style = redStyle();
    style.apply(*target);
    EXPECT_EQ(target->fill(), style.fill);
    EXPECT_EQ(target->knockout(), style.knockout);
    // Width, cap and dash carry over unchanged; the paint alone is replaced, by none in every
    // weight.
    StrokeStyle expected = style.stroke;
    expected.paint = Paint::noneEverywhere();
    EXPECT_EQ(target->stroke(), expected);
    // The stored text is checked as well, so the paint must be gone from the data and not just
    // from the value read.
    EXPECT_EQ(decodeCachedJSON<StrokeStyle>(target->strokeJSON()), expected);
}

TEST(ShapeStyleSnapshot, AShapeWithoutKnockoutTextCarriesNoKnockout)
{
    auto controller = makeController();
    auto source = makeShape(*controller);
    EXPECT_TRUE(source->knockoutJSON().empty());
    const ShapeStyleSnapshot style = ShapeStyleSnapshot::of(*source);
    EXPECT_EQ(style.knockout, Knockout::none());

    auto target = makeShape(*controller);
    // The target starts with its knockout on, so the absent knockout has to be applied as a switch
    // to off and not skipped.
    target->setKnockout(Knockout {true, Weighted<double>(2.0)});
    style.apply(*target);
    EXPECT_FALSE(target->knockout().enabled);
}

TEST(ShapeStyleSnapshot, AStyleHoldingANonFiniteNumberIsNotApplied)
{
    auto controller = makeController();
    auto target = makeShape(*controller);
    ShapeStyleSnapshot style = redStyle();
    style.stroke.paint.multicolour
        = MultiAssignment::colour(RGBAColor {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1});
    // Clears the setup steps, so that canUndo tells only about the call to apply.
    controller->undo().removeAllActions();
    style.apply(*target);
    EXPECT_FALSE(controller->undo().canUndo());
    // The fill of this style is finite and could be stored by itself; it must stay out because the
    // stroke's paint holds a NaN.
    EXPECT_TRUE(target->fillJSON().empty());
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
