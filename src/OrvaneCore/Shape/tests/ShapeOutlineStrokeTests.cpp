// Outline stroke across weights: the stroke's outline becomes every weight's geometry, its paint
// the fill, and the stroke goes off; degenerate transforms and incompatible weights are reported.

#include "ShapeEditTestSupport.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Shape/ShapeModelOutlineStroke.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore::ShapeTesting {
namespace {

using platform::AffineTransform;

// Serves as the Regular geometry wherever a test needs no path of its own. With a corner at the
// origin, the outlined bounds can be worked out from the side and the stroke width alone.
const ShapeGeometry box = ShapeGeometry::rectangle(platform::Rect::make(0, 0, 20, 20));

// Red stroke paint in every mode that can hold a colour, so that it cannot be mistaken for the
// default fill.
Paint strokePaint()
{
    // Whatever is not assigned here keeps the value a new Paint has. The tests compare a converted
    // shape's fill with a fresh call of this function, so it has to return an equal value on each
    // call.
    Paint paint;
    paint.hierarchical = TierAssignment::secondary;
    paint.multicolour = MultiAssignment::colour(RGBAColor {1, 0, 0, 1});
    return paint;
}

// Touches width and paint alone, so a test can add a dash, a join or a miter limit in a
// modifyStroke call of its own afterwards.
void stroke(ShapeModel& shape, Weighted<double> width)
{
    shape.modifyStroke([&](StrokeStyle& style) {
        style.setWidth(width);
        style.paint = strokePaint();
    });
}

// A quadrilateral with two needle-sharp tips: where a square's mitred corners keep their miters,
// its tips exceed the miter limit and are bevelled, so its stroke's outline has fewer corners.
ShapeGeometry needle()
{
    // The tips at x = 0 and x = 40 have a half-angle whose tangent is 2 / 20, about 5.7 degrees,
    // so a miter there would be about 10 times the stroke width, against about 1.4 at a square's
    // corner. The miter limit of 2 used with this shape lies between the two. It has four nodes,
    // as the square has, so the mismatch arises in the outline and not in the source path.
    return pathOf({polygon({{0, 10}, {20, 8}, {40, 10}, {20, 12}})});
}

// Expects the conversion to succeed, so a test of a refusal has to call outlineStrokeAcrossWeights
// itself. The list starts empty, so what comes back stems from this one call.
std::vector<std::string> convert(ShapeModel& shape, const std::function<AffineTransform(Weight)>& transform)
{
    std::vector<std::string> warnings;
    EXPECT_TRUE(outlineStrokeAcrossWeights(shape, warnings, transform));
    return warnings;
}

// For tests in which the transform plays no part: the outline is built in the shape's own space.
std::vector<std::string> convert(ShapeModel& shape)
{
    return convert(shape, [](Weight) { return AffineTransform::identity(); });
}

// Turns the exported outline into the geometry type a shape stores, so that the export and the
// conversion can be compared for equality.
PathGeometry exported(const ShapeModel& shape, Weight weight)
{
    const auto outline = strokeOutlinePath(shape, weight);
    EXPECT_TRUE(outline);
    return pathGeometryFromKQPath(KQCanvasCore::Path(*outline, KQCanvasCore::FillRule::nonZero));
}

// The bounds come out of floating-point stroking, so they are compared within a small tolerance
// and not for equality.
void expectNear(const platform::Rect& actual, const platform::Rect& expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-6);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

TEST(ShapeOutlineStroke, EveryWeightBecomesItsOwnOutlineInEveryLinkState)
{
    auto controller = makeController();
    for (LinkState state : allLinkStates) {
        SCOPED_TRACE(describe(state));
        // Without overrides both other weights show Regular's box, so all sides are 20. In the
        // other states the sides 10, 20 and 40 tell the weights apart.
        const double small = state == LinkState::linkedWithoutOverrides ? 20 : 10;
        const double large = state == LinkState::linkedWithoutOverrides ? 20 : 40;
        auto shape = shapeInState(*controller, state, box,
            ShapeGeometry::rectangle(platform::Rect::make(0, 0, small, small)),
            ShapeGeometry::rectangle(platform::Rect::make(0, 0, large, large)));
        // Three different widths make the outlines differ even where all weights share one box.
        // That is why both overrides are expected further down in every link state.
        const Weighted<double> widths(true, 1, 2, 4);
        stroke(*shape, widths);
        // Has to be collected before the conversion, which replaces the geometry and switches off
        // the stroke that the export is computed from.
        std::map<Weight, PathGeometry> expected;
        for (Weight weight : allWeights)
            expected.emplace(weight, exported(*shape, weight));

        EXPECT_TRUE(convert(*shape).empty());
        const std::map<Weight, double> sides {
            {Weight::ultralight, small}, {Weight::regular, 20}, {Weight::black, large}};
        for (Weight weight : allWeights) {
            SCOPED_TRACE(std::string(rawValue(weight)));
            const ShapeGeometry geometry = shape->geometry(weight);
            // An assertion, not an expectation, because the next check reads the geometry as a
            // path.
            ASSERT_EQ(geometry.kind(), ShapeGeometry::Kind::path);
            EXPECT_EQ(pathIn(geometry), expected.at(weight));
            // Half the width lies outside the box on each side, so the origin moves by -half and
            // the side grows by 2 * half. A side of 20 with a width of 2 gives -1, -1, 22, 22.
            const double half = widths.value(weight) / 2;
            const double side = sides.at(weight);
            expectNear(
                geometry.bounds(), platform::Rect::make(-half, -half, side + 2 * half, side + 2 * half));
        }
        // The outlines have to match node for node, or the weights could no longer be
        // interpolated.
        EXPECT_TRUE(shape->topologyIsShared());
        EXPECT_TRUE(shape->weightValues().ultralight && shape->weightValues().black);

        EXPECT_EQ(shape->fill(), strokePaint());
        EXPECT_TRUE(shape->hasFill());
        EXPECT_FALSE(shape->hasStroke());
        // The stroke is switched off and its paint is emptied too, while the width below survives
        // the conversion.
        EXPECT_TRUE(shape->stroke().paint.isNoneEverywhere());
        EXPECT_EQ(shape->stroke().width(), widths);
        EXPECT_FALSE(hasVisibleStrokeInAnyMode(*shape));
        EXPECT_EQ(shape->linkGeometryAcrossWeights(), state != LinkState::unlinked);
    }
}

TEST(ShapeOutlineStroke, EqualOutlinesAtEveryWeightNeedNoOverrides)
{
    auto controller = makeController();
    auto shape = shapeInState(*controller, LinkState::linkedWithoutOverrides, box, {}, {});
    stroke(*shape, Weighted<double>(2.0));
    // The dash is the same at every weight, like the width and the box, so the three outlines are
    // equal and one stored geometry serves them all.
    shape->modifyStroke(
        [](StrokeStyle& style) { style.setDash(DashPattern({DashSegment(12, Weighted<double>(0.5))}, 0)); });
    convert(*shape);
    EXPECT_FALSE(shape->hasPerWeightGeometry());
    EXPECT_EQ(shape->geometry().kind(), ShapeGeometry::Kind::path);
    EXPECT_EQ(shape->fill(), strokePaint());
    // The dash stays on the stroke although the stroke is now off.
    EXPECT_TRUE(shape->stroke().dash());
}

TEST(ShapeOutlineStroke, AShapeWithoutStrokeIsNotConvertedButStillExports)
{
    auto controller = makeController();
    auto shape = shapeInState(*controller, LinkState::unlinked, box, box, box);
    // Width and paint are set first, so the flag switched off on the next line is the sole reason
    // for the refusal.
    stroke(*shape, Weighted<double>(2.0));
    shape->setHasStroke(false);
    // Clears the actions the setup may have recorded, so that canUndo below tells about the
    // conversion alone.
    controller->undo().removeAllActions();
    std::vector<std::string> warnings;
    EXPECT_FALSE(
        outlineStrokeAcrossWeights(*shape, warnings, [](Weight) { return AffineTransform::identity(); }));
    EXPECT_FALSE(outlineStrokeAcrossWeights(*shape));
    EXPECT_FALSE(controller->undo().canUndo());
    EXPECT_TRUE(warnings.empty());
    // The export works from the stroke's style and ignores that the stroke is off.
    EXPECT_TRUE(strokeOutlinePath(*shape, Weight::black));
}

TEST(ShapeOutlineStroke, TransformsMapTheStrokeAndBackAndADegenerateOneIsReplaced)
{
    auto controller = makeController();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        AffineTransform black;
        bool degenerate;
    };
    // Scaling x by 0 cannot be inverted, and a NaN translation has no finite inverse, so neither
    // outline could be mapped back. With a scale of 2 the box becomes 40 wide and the stroke
    // reaches 1 beyond it; mapped back that is 0.5, so the side is 20 + 2 * 0.5 = 21.
    for (const Case& each : {Case {AffineTransform::scale(2, 2), false},
             Case {AffineTransform::scale(0, 1), true}, Case {AffineTransform::translation(nan, 0), true}}) {
        auto shape = shapeInState(*controller, LinkState::linkedWithoutOverrides, box, {}, {});
        // The width is 2 at every weight, which leaves the black transform as the one thing that
        // can make the outlines differ.
        stroke(*shape, Weighted<double>(true, 2, 2, 2));
        shape->setName("Ring");
        const auto warnings = convert(*shape, [&each](Weight weight) {
            return weight == Weight::black ? each.black : AffineTransform::identity();
        });
        if (each.degenerate) {
            EXPECT_EQ(warnings,
                std::vector<std::string> {
                    "“Ring” has a degenerate (zero-scale) transform at black; its outline was built "
                    "without it."});
            // Built as if the black transform were the identity: like every other weight.
            EXPECT_FALSE(shape->hasPerWeightGeometry());
        } else {
            EXPECT_TRUE(warnings.empty());
            // Stroked at twice the size, the band is half as wide in the shape's own space.
            expectNear(shape->geometry(Weight::black).bounds(), platform::Rect::make(-0.5, -0.5, 21, 21));
        }
        // Regular has the identity in each case, so a transform at black must not affect it.
        expectNear(shape->geometry(Weight::regular).bounds(), platform::Rect::make(-1, -1, 22, 22));
    }
}

TEST(ShapeOutlineStroke, IncompatibleWeightsAreRefusedWithOneWarning)
{
    auto controller = makeController();
    const ShapeGeometry square = pathOf({polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}})});
    struct Case {
        bool ultralightDiffers;
        std::string names;
    };
    // In the first case ultralight is the square moved by 5: other positions but the same
    // structure, so it is not named. In the second case both weights are named in a single
    // warning.
    for (const Case& each : {Case {false, "Black"}, Case {true, "Ultralight and Black"}}) {
        auto shape = shapeInState(*controller, LinkState::unlinked, square,
            each.ultralightDiffers ? needle() : shifted(square, 5), needle());
        stroke(*shape, Weighted<double>(true, 1, 2, 3));
        shape->modifyStroke([](StrokeStyle& style) {
            style.join = StrokeJoin::miter;
            style.setMiterLimit(2);
        });
        // Read from the shape before the attempt, so the last check compares black with what was
        // really stored and not with a newly built needle.
        const auto black = shape->geometry(Weight::black);
        std::vector<std::string> warnings;
        EXPECT_FALSE(
            outlineStrokeAcrossWeights(*shape, warnings, [](Weight) { return AffineTransform::identity(); }));
        EXPECT_EQ(warnings,
            std::vector<std::string> {"“Shape”'s stroke wasn't outlined: its outline at " + each.names
                + " wouldn't match Regular's point for point, so the weights couldn't be interpolated. Give "
                  "every weight the same nodes in the same order, then outline it again."});
        // Nothing was changed: the stroke and every weight's own geometry stay.
        EXPECT_TRUE(shape->hasStroke());
        EXPECT_EQ(shape->geometry(), square);
        EXPECT_EQ(shape->geometry(Weight::black), black);
    }
}

TEST(ShapeOutlineStroke, AStrokeIsVisibleInTheModesWhosePaintIsNotNone)
{
    auto controller = makeController();
    auto shape = shapeInState(*controller, LinkState::linkedWithoutOverrides, box, {}, {});
    shape->modifyStroke([](StrokeStyle& style) {
        // Starts from no paint at all, so each result below follows from the one hierarchical
        // assignment. Palette mode is visible through it as well, while monochrome and multicolour
        // are not.
        style.paint = Paint::noneEverywhere();
        style.paint.hierarchical = TierAssignment::primary;
    });
    EXPECT_FALSE(hasVisibleStroke(*shape, RenderMode::monochrome));
    EXPECT_TRUE(hasVisibleStroke(*shape, RenderMode::hierarchical));
    EXPECT_TRUE(hasVisibleStroke(*shape, RenderMode::palette));
    EXPECT_FALSE(hasVisibleStroke(*shape, RenderMode::multicolour));
    EXPECT_TRUE(hasVisibleStrokeInAnyMode(*shape));

    // Erasing counts as visible: it is an assignment other than none, even though it holds no
    // colour.
    shape->modifyStroke([](StrokeStyle& style) { style.paint.multicolour = MultiAssignment::erase(); });
    EXPECT_TRUE(hasVisibleStroke(*shape, RenderMode::multicolour));

    shape->modifyStroke([](StrokeStyle& style) { style.paint = Paint::noneEverywhere(); });
    EXPECT_FALSE(hasVisibleStrokeInAnyMode(*shape));
    // Gives the stroke a visible paint again, so that being switched off is what hides it in the
    // loop below.
    shape->setStroke(ShapeModel::defaultStroke());
    shape->modifyStroke([](StrokeStyle& style) { style.paint = strokePaint(); });
    shape->setHasStroke(false);
    for (RenderMode mode : allRenderModes)
        EXPECT_FALSE(hasVisibleStroke(*shape, mode)) << rawValue(mode);
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
