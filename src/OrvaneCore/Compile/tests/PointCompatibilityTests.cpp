/*
 * Feeds hand-made outlines, one per weight, to pointCompatibleOutlines and checks which come back
 * unchanged, which are rewritten to share one structure, and which are replaced by a single
 * weight's outline. The small builders above the tests supply contours with a known count,
 * direction and element kind, and sameStructure and contourWindings read those properties back
 * from the results. The snapshot shape supplies the name quoted in warnings and the reasons why
 * weights may differ, while the outlines are passed separately. Warnings are added to a vector the
 * caller owns, so a test that reuses one must know what it already holds. The last test covers
 * clipStrokeKeyframes, which accepts only capsule outlines that agree at every weight.
 */
#include "OrvaneCore/Compile/PointCompatibility.h"
#include "OrvaneCore/Compile/tests/CompileTestSupport.h"
#include "OrvaneCore/Geometry/PointStructure.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using platform::Point;
using platform::Rect;

// The name “Blob” is part of the text, so this matches only a shape made with shapeNamed("Blob").
// Text and clipped shapes get other wording, spelled out in their own tests.
const std::string fallbackWarning
    = "Shape “Blob” has a different outline structure per weight and can't be made "
      "point-compatible; its weight variation was dropped to keep the export valid. "
      "Link the geometry across weights, or match the per-weight node counts and "
      "path directions.";

// The geometry here need not match the outlines a test passes in. It matters for whether the shape
// is text and whether its geometry differs between weights, which decide how a mismatch is handled
// and reported.
SnapshotShape shapeNamed(
    const std::string& name, ShapeGeometry geometry = ShapeGeometry::rectangle({{0, 0}, {10, 10}}))
{
    return CompileTestSupport::snapshotShape(name, geometry);
}

// Only makes the shape count as text. No glyphs are drawn from it, because the tests hand in the
// letter outlines themselves.
TextGeometry letter()
{
    TextGeometry text;
    text.string = "g";
    text.fontSize = 12;
    return text;
}

// The point (x, y) is the corner with the smallest coordinates, so square(1, 1, 12) spans 1 to 13
// both ways.
GraphicsPath square(double x, double y, double size)
{
    return GraphicsPath::rect({{x, y}, {size, size}});
}

// The second square starts at three times the size, which leaves a gap of two sizes. With size 5
// they span 0 to 5 and 15 to 20, so they never touch and stay two contours even when overlaps are
// merged.
GraphicsPath twoSquares(double size)
{
    GraphicsPathBuilder builder;
    builder.addRect({{0, 0}, {size, size}}).addRect({{3 * size, 0}, {size, size}});
    return builder.build();
}

// The square's four sides drawn as straight cubics instead of lines.
GraphicsPath curvedSquare(double size)
{
    GraphicsPathBuilder builder;
    const Point corners[] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
    builder.moveTo(corners[0]);
    for (int i = 0; i < 4; ++i) {
        const Point from = corners[i];
        // The remainder brings the fourth side back to corner 0, so that side is a real cubic as
        // well and not just the line that closing would add.
        const Point to = corners[(i + 1) % 4];
        // Control points at one and two thirds of a side lie on the side itself. For size 10 the
        // first side has them near (3.33, 0) and (6.67, 0), so the region equals that of square(0,
        // 0, 10) and only the element kinds differ.
        builder.curveTo(from + (to - from) * (1.0 / 3.0), from + (to - from) * (2.0 / 3.0), to);
    }
    builder.close();
    return builder.build();
}

// Compares each weight's point structure with the first one. An empty set of outlines passes,
// since the loop never runs, so tests that depend on the number of weights check the size
// separately.
bool sameStructure(const OutlinesByWeight& outlines)
{
    const auto structure = pointStructure(outlines);
    for (const auto& kinds : structure) {
        if (kinds != structure.front())
            return false;
    }
    return true;
}

// A lone weight has nothing to agree with, so even its two contours come back as they were. The
// growing squares differ in size and position but not in structure, which is also left alone.
TEST(PointCompatibility, CompatibleOrSingleOutlinesPassUnchanged)
{
    const SnapshotShape shape = shapeNamed("Box");
    std::vector<std::string> warnings;
    const OutlinesByWeight single {{Weight::black, twoSquares(4)}};
    EXPECT_EQ(pointCompatibleOutlines(single, std::nullopt, shape, warnings), single);
    const OutlinesByWeight growing {{Weight::ultralight, square(0, 0, 8)},
        {Weight::regular, square(0, 0, 10)}, {Weight::black, square(1, 1, 12)}};
    EXPECT_EQ(pointCompatibleOutlines(growing, std::nullopt, shape, warnings), growing);
    EXPECT_TRUE(warnings.empty());
}

// A square ring: the outer square counter-clockwise, the inner one as given.
GraphicsPath ring(double size, const GraphicsPath& inner)
{
    // The builder starts with the outer square, and the elements added from the inner path begin
    // with their own move, so they form a second subpath and keep their direction.
    GraphicsPathBuilder builder(square(0, 0, size));
    for (const auto& element : inner.elements())
        builder.addElement(element);
    return builder.build();
}

// Goes up the y axis first, against the direction of square(), so contourWindings gives it a
// negative value and inside a ring it cuts a hole.
GraphicsPath clockwiseSquare(double x, double y, double size)
{
    GraphicsPathBuilder builder;
    builder.moveTo({x, y}).lineTo({x, y + size}).lineTo({x + size, y + size}).lineTo({x + size, y}).close();
    return builder.build();
}

// Twice the signed area of each subpath's polygon of end points.
std::vector<double> contourWindings(const GraphicsPath& path)
{
    std::vector<double> windings;
    std::vector<Point> points;
    // Ends the contour collected so far. With no points it records nothing, so the move that opens
    // the path adds no empty entry.
    auto finish = [&] {
        if (points.empty())
            return;
        // The index wraps round, so the last point is joined to the first without a repeated start
        // point. clockwiseSquare(3, 3, 4) gives 12 - 28 - 28 + 12 = -32, twice its area of 16 with
        // the sign of its direction. Curves count by their end points alone.
        double area = 0;
        for (std::size_t i = 0; i < points.size(); ++i)
            area += points[i].x * points[(i + 1) % points.size()].y
                - points[(i + 1) % points.size()].x * points[i].y;
        windings.push_back(area);
        points.clear();
    };
    for (const auto& element : path.elements()) {
        // The previous contour must be ended before this move's own point is collected, or the
        // point would land in the wrong polygon.
        if (element.type == platform::PathElement::Type::moveTo)
            finish();
        if (const auto end = element.endPoint())
            points.push_back(*end);
    }
    // No further move follows the last contour, so it has to be ended here or it would be missing
    // from the result.
    finish();
    return windings;
}

// A stroke narrower than its band at one weight has an inner edge that turns over: that contour
// inks twice over, and is shrunk to run the other weights' way; a hole that runs the other way at
// one weight because the whole outline does is a hole still, and is left alone.
TEST(PointCompatibility, AnInnerContourThatTurnsOverInsideTheInkRunsTheOtherWeightsWay)
{
    const SnapshotShape shape = shapeNamed("Frame");
    const GraphicsPath hole = ring(10, clockwiseSquare(3, 3, 4));
    // Two holes side by side, and the same outline at the bold weight with both inner edges turned over.
    GraphicsPathBuilder twoHoles(ring(10, clockwiseSquare(1, 1, 3)));
    // These inner squares run the same way as the outer one, so under the non-zero rule they add
    // ink on top of ink instead of cutting holes.
    GraphicsPathBuilder twoTurnedOver(ring(10, square(2, 2, 1)));
    const GraphicsPath secondHole = clockwiseSquare(6, 6, 3);
    const GraphicsPath secondTurnedOver = square(7, 7, 1);
    for (const auto& element : secondHole.elements())
        twoHoles.addElement(element);
    for (const auto& element : secondTurnedOver.elements())
        twoTurnedOver.addElement(element);
    struct Case {
        const char* label;
        GraphicsPath reference;
        GraphicsPath black;
        bool rewritten;
    };
    // The mirror maps x to 10 - x, so the outer square and the hole from 3 to 7 land on themselves
    // and only the directions change, for both contours alike. The hole is still opposed to its
    // outer edge, hence no rewrite. In the other two cases the inner contours alone have turned.
    const Case cases[] = {
        {"the inner edge turned over", hole, ring(10, square(4, 4, 2)), true},
        {"the whole ring mirrored", hole, hole.transformed({-1, 0, 0, 1, 10, 0}), false},
        {"both inner edges turned over", twoHoles.build(), twoTurnedOver.build(), true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        // Hides the outer variable of the same name: from here on it is this case's reference,
        // which in the third case has two holes.
        const GraphicsPath& hole = each.reference;
        std::vector<std::string> warnings;
        const OutlinesByWeight outlines {
            {Weight::ultralight, hole}, {Weight::regular, hole}, {Weight::black, each.black}};
        const auto result = pointCompatibleOutlines(outlines, std::nullopt, shape, warnings);
        EXPECT_TRUE(warnings.empty());
        EXPECT_TRUE(sameStructure(result));
        // The weights that already agree keep their exact outline; only the one that differs may
        // be rewritten.
        EXPECT_EQ(result.at(Weight::regular), hole);
        if (!each.rewritten) {
            EXPECT_EQ(result.at(Weight::black), each.black);
            continue;
        }
        // Two windings with a positive product have the same sign, so each contour must now run
        // the way its counterpart in the reference does. The contour counts are asserted first
        // because one index reads both lists.
        const auto windings = contourWindings(result.at(Weight::black));
        const auto expected = contourWindings(hole);
        ASSERT_EQ(windings.size(), expected.size());
        for (std::size_t i = 0; i < windings.size(); ++i)
            EXPECT_GT(windings[i] * expected[i], 0) << "contour " << i;
        // The ink is what it was: the whole square, the speck aside.
        EXPECT_TRUE(result.at(Weight::black).contains({4.5, 4.5}));
        // In the first case both sample points lie within the turned-over square, which spans 4 to
        // 6. Reversing that contour at its full size would have made a hole there; shrinking it
        // keeps these points inked.
        EXPECT_TRUE(result.at(Weight::black).contains({5.5, 5.5}));
        EXPECT_LT(result.at(Weight::black).boundingBox().width(), 10.001);
    }
}

// Uneven outlines from one geometry are still realigned, but a warning is added unless something
// in the shape that varies by weight can account for them.
TEST(PointCompatibility, OneGeometryWithDivergingOutlinesIsRealignedAndReported)
{
    const SnapshotShape shape = shapeNamed("Box");
    std::vector<std::string> warnings;
    // All three weights cover the same region. Only the regular one is drawn with cubics, so the
    // mismatch is purely one of element kinds.
    const OutlinesByWeight outlines {{Weight::ultralight, square(0, 0, 10)},
        {Weight::regular, curvedSquare(10)}, {Weight::black, square(0, 0, 10)}};
    const OutlinesByWeight result = pointCompatibleOutlines(outlines, std::nullopt, shape, warnings);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_TRUE(sameStructure(result));
    // Asserted and not just expected, because the next check reads the first entry.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
        "Shape “Box” compiled to a different outline structure at each weight although its geometry is the "
        "same at "
        "every weight; the weights were re-corresponded, and in-between weights may not interpolate cleanly. "
        "This "
        "is a Orvane bug in whatever produced those outlines — please report it.");

    // Per-weight geometry that differs explains the difference: realigned without a word. So does
    // a stroke, dash or knockout whose width changes with the weight, on one geometry.
    SnapshotShape edited = shape;
    // Changing black alone is enough to make the geometry differ between weights.
    edited.geometryByWeight[Weight::black] = ShapeGeometry::rectangle({{0, 0}, {12, 12}});
    SnapshotShape thickening = shape;
    thickening.stroke.paint = Paint::defaultPaint();
    thickening.stroke.setWidth(Weighted<double>(true, 0.5, 1, 2));
    // Copied after the width was set, so it has the same varying width as thickening and differs
    // only in not being drawn.
    SnapshotShape unstroked = thickening;
    unstroked.hasStroke = false;
    SnapshotShape knockedOut = shape;
    knockedOut.knockout = Knockout(true, Weighted<double>(true, 1, 1, 3));
    for (const SnapshotShape* explained : {&edited, &thickening, &knockedOut}) {
        // The vector still holds the warning from the first call, and each call adds to it, so it
        // is emptied before every shape.
        warnings.clear();
        EXPECT_TRUE(sameStructure(pointCompatibleOutlines(outlines, std::nullopt, *explained, warnings)));
        // The message after the check is evaluated only when the check fails, so front() is not
        // reached on an empty vector.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    // A width that changes on a stroke that is not drawn explains nothing.
    warnings.clear();
    // The realigned outlines were checked above; here only the warning count matters.
    pointCompatibleOutlines(outlines, std::nullopt, unstroked, warnings);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(PointCompatibility, IncompatibleWeightsFallBackToOneOutlineWithOneWarning)
{
    const SnapshotShape shape = shapeNamed("Blob");
    struct Case {
        OutlinesByWeight outlines;
        GraphicsPath expected;
    };
    // In the first case regular has two contours and the others one, so all three weights end up
    // with regular's pair. In the second case ultralight comes first and its single square
    // replaces black's pair.
    const Case cases[] = {
        {{{Weight::ultralight, square(0, 0, 4)}, {Weight::regular, twoSquares(5)},
             {Weight::black, square(0, 0, 6)}},
            twoSquares(5)},
        // Without a regular outline, the first present weight stands for all.
        {{{Weight::ultralight, square(0, 0, 4)}, {Weight::black, twoSquares(6)}}, square(0, 0, 4)},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const OutlinesByWeight result = pointCompatibleOutlines(c.outlines, std::nullopt, shape, warnings);
        // The fallback replaces outlines but keeps the set of weights: none is dropped, and the
        // second case does not gain a regular entry.
        ASSERT_EQ(result.size(), c.outlines.size());
        for (const auto& [weight, outline] : result) {
            EXPECT_TRUE(c.outlines.contains(weight));
            EXPECT_EQ(outline, c.expected) << displayName(weight);
        }
        // One warning for the whole shape, however many weights were replaced.
        EXPECT_EQ(warnings, std::vector<std::string> {fallbackWarning});
    }
}

TEST(PointCompatibility, TextIsNormalisedBeforeItFallsBack)
{
    const SnapshotShape text = shapeNamed("Label", ShapeGeometry::text(letter()));
    std::vector<std::string> warnings;

    // A letter drawn with a doubled contour at one weight covers one region: normalising makes the
    // weights agree, and nothing is reported.
    GraphicsPathBuilder doubled;
    // Both contours run the same way over the same square, so under the non-zero rule they cover
    // one region with one edge.
    doubled.addRect({{0, 0}, {8, 8}}).addRect({{0, 0}, {8, 8}});
    const OutlinesByWeight overlapping {{Weight::ultralight, doubled.build()},
        {Weight::regular, square(0, 0, 10)}, {Weight::black, square(0, 0, 12)}};
    const OutlinesByWeight normalised = pointCompatibleOutlines(overlapping, std::nullopt, text, warnings);
    ASSERT_EQ(normalised.size(), 3u);
    EXPECT_TRUE(sameStructure(normalised));
    // Ultralight went in with two contours. A single subpath shows that the weights agree because
    // the double was merged, not because the other weights gained one.
    EXPECT_EQ(KQCanvasCore::Path(normalised.at(Weight::ultralight), KQCanvasCore::FillRule::nonZero)
                  .subpaths.size(),
        1u);
    EXPECT_TRUE(warnings.empty());

    // Letters of different make-up stay different: the regular weight's outline, as received.
    const OutlinesByWeight storeys {{Weight::ultralight, square(0, 0, 4)}, {Weight::regular, twoSquares(5)},
        {Weight::black, square(0, 0, 6)}};
    // The vector is still empty from the call above, so the comparison below sees this call's
    // warning alone.
    const OutlinesByWeight result = pointCompatibleOutlines(storeys, std::nullopt, text, warnings);
    for (const auto& [weight, outline] : result)
        EXPECT_EQ(outline, twoSquares(5));
    EXPECT_EQ(warnings,
        std::vector<std::string> {
            "Text “Label” uses per-weight fonts whose letters have different outline "
            "structures (for example a single-storey vs double-storey ‘g’), so SF Symbols "
            "can't interpolate between the weights; the other weights fall back to the "
            "Regular weight's text on export. Use fonts whose letters share the same "
            "structure across the weights you set."});
}

TEST(PointCompatibility, ClippedOutlinesAreCutAndAlwaysRealigned)
{
    const SnapshotShape shape = shapeNamed("Bar");
    const OutlinesByWeight outlines {{Weight::ultralight, square(0, 0, 10)},
        {Weight::regular, square(0, 0, 10)}, {Weight::black, square(0, 0, 10)}};
    // Spans -5 to 5 in x and -5 to 15 in y. It cuts the 10 by 10 square at x = 5 and overlaps its
    // other edges, so the part from 0 to 5 remains.
    const GraphicsPath leftHalf = GraphicsPath::rect({{-5, -5}, {10, 20}});
    std::vector<std::string> warnings;

    const OutlinesByWeight mask {
        {Weight::ultralight, leftHalf}, {Weight::regular, leftHalf}, {Weight::black, leftHalf}};
    const OutlinesByWeight clipped = pointCompatibleOutlines(outlines, mask, shape, warnings);
    ASSERT_EQ(clipped.size(), 3u);
    EXPECT_TRUE(sameStructure(clipped));
    const Rect box = clipped.at(Weight::regular).pathBoundingBox();
    // The tolerance leaves room for rounding in the intersection, whose coordinates need not come
    // out exact.
    EXPECT_NEAR(box.maxX(), 5, 1e-5);
    EXPECT_NEAR(box.width(), 5, 1e-5);
    EXPECT_TRUE(warnings.empty());

    // A mask that lacks the black weight empties black, which cannot be matched with the others.
    const OutlinesByWeight partialMask {{Weight::ultralight, leftHalf}, {Weight::regular, leftHalf}};
    // Black is cut to nothing, so every weight takes regular's clipped outline and the set stays
    // complete at three.
    const OutlinesByWeight fallen = pointCompatibleOutlines(outlines, partialMask, shape, warnings);
    ASSERT_EQ(fallen.size(), 3u);
    for (const auto& [weight, outline] : fallen)
        EXPECT_EQ(outline, fallen.at(Weight::regular)) << displayName(weight);
    // Black must end at x = 5 as well: it receives the outline after the cut, not the full square
    // that reaches 10.
    EXPECT_NEAR(fallen.at(Weight::black).pathBoundingBox().maxX(), 5, 1e-5);
    EXPECT_EQ(warnings,
        std::vector<std::string> {
            "Clipped shape “Bar” can't be made point-compatible across weights (the mask cuts "
            "it into a different number of pieces per weight); its weight variation was "
            "dropped to keep the export valid. Consider a uniform stroke width, a simpler "
            "mask, or linking the mask's geometry across weights."});
}

// Caps of length `cap` joined by sides of length `side`; a cap split in two curve pieces when asked.
GraphicsPath capsule(double cap, double side, bool splitCap = false)
{
    // Runs up the cap at x = 0, along the side at y = cap, down the cap at x = side, and leaves
    // the second side to the closing line. The caps are cubics lying on straight segments, so they
    // are told from the sides by element kind, not by bulge.
    GraphicsPathBuilder builder;
    auto straightCurve = [&](Point from, Point to) {
        builder.curveTo(from + (to - from) * (1.0 / 3.0), from + (to - from) * (2.0 / 3.0), to);
    };
    builder.moveTo({0, 0});
    // The split cap traces the same edge with one more curve, which changes the structure without
    // changing the region.
    if (splitCap) {
        straightCurve({0, 0}, {0, cap / 2});
        straightCurve({0, cap / 2}, {0, cap});
    } else {
        straightCurve({0, 0}, {0, cap});
    }
    builder.lineTo({side, cap});
    straightCurve({side, cap}, {side, 0});
    builder.close();
    return builder.build();
}

TEST(PointCompatibility, ClipStrokeKeyframesOnlyWhenEveryWeightAgrees)
{
    // The side stays at 6 while the cap grows from 2 to 4, so the three weights have the same
    // elements and differ only in coordinates.
    OutlinesByWeight capsules {{Weight::ultralight, capsule(2, 6)}, {Weight::regular, capsule(3, 6)},
        {Weight::black, capsule(4, 6)}};
    const auto texts = clipStrokeKeyframes(capsules);
    // Asserted before the optional is dereferenced below.
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->size(), 3u);
    EXPECT_EQ(texts->at(Weight::black), "0 0 0 0.5 0.7 0 1 0 0.2");

    struct Case {
        const char* name;
        OutlinesByWeight outlines;
    };
    // The square has lines where caps are needed, although one weight is a proper capsule. The
    // last pair are both capsules, but the split cap gives black an extra curve.
    const Case refused[] = {
        {"empty", {}},
        {"square cap", {{Weight::regular, capsule(3, 6)}, {Weight::black, square(0, 0, 4)}}},
        {"different structure", {{Weight::regular, capsule(3, 6)}, {Weight::black, capsule(4, 6, true)}}},
    };
    for (const Case& c : refused) {
        // A modifiable copy is passed, so comparing it with the case afterwards shows that a
        // refusal leaves the caller's outlines as they were.
        OutlinesByWeight outlines = c.outlines;
        EXPECT_FALSE(clipStrokeKeyframes(outlines)) << c.name;
        EXPECT_EQ(outlines, c.outlines) << c.name;
    }
}

} // namespace
