// Strokes outlined by the project's own outliner at the three weights must come back as strokes
// of the same width and centreline.
#include "OrvaneCore/StrokeInference/SFStrokeInferenceUpgrade.h"
#include "OrvaneCore/StrokeInference/tests/StrokeInferenceTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeInferenceTesting;

// One centreline with the stroke style used to outline it. The note must equal the one reported
// for the region, and the label must equal the name of the new shape, both character for
// character.
struct RoundTripCase {
    std::string name;
    Path centreline;
    StrokeCap cap;
    StrokeJoin join;
    std::string expectedNote;
    std::string expectedLabel;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of a dump of bytes.
void PrintTo(const RoundTripCase& example, std::ostream* out)
{
    *out << example.name;
}

class StrokeRoundTrip : public testing::TestWithParam<RoundTripCase> { };

TEST_P(StrokeRoundTrip, OutlineBecomesTheStrokeItCameFrom)
{
    const RoundTripCase& example = GetParam();
    TestDocument document = makeDocument();
    addOutlineShape(
        document, "Outline", strokedMasters(example.centreline, standardWidths, example.cap, example.join));

    const auto report = SFStrokeInferenceUpgrade::upgrade(*document.controller);

    // These size checks are fatal because the lines after them index the first element.
    ASSERT_EQ(report.shapes.size(), 1u);
    ASSERT_EQ(report.shapes[0].regions.size(), 1u);
    const auto& outcome = report.shapes[0].regions[0];
    // The note is printed on failure, since it tells why the region was left as a fill.
    ASSERT_TRUE(outcome.converted) << outcome.note;
    EXPECT_EQ(outcome.note, example.expectedNote);
    EXPECT_LE(outcome.meanBoundaryError, 0.26);
    const auto shapes = layerShapes(*document.layer);
    // A count of one shows that the outline was replaced, not kept beside the new stroke.
    ASSERT_EQ(shapes.size(), 1u);
    const auto& stroked = *shapes[0];
    EXPECT_EQ(stroked.name(), example.expectedLabel);
    EXPECT_EQ(stroked.zOrder(), 0);
    // The outline's paint has to move from the fill to the stroke. A fill left behind would also
    // paint the area enclosed by the centreline.
    EXPECT_TRUE(stroked.fill().isNoneEverywhere());
    const auto width = stroked.stroke().width();
    EXPECT_NEAR(width.ultralight, standardWidths.ul, 0.25);
    EXPECT_NEAR(width.regular, standardWidths.rg, 0.25);
    EXPECT_NEAR(width.black, standardWidths.bk, 0.25);
    EXPECT_EQ(stroked.stroke().paint, Paint::defaultPaint());

    // Every master's centreline lies on the original one.
    for (Weight weight : {Weight::ultralight, Weight::regular, Weight::black}) {
        // Each master is read separately, as a good fit at one weight says nothing about the other
        // two.
        const KQCanvasCore::Path recovered(
            stroked.geometry(weight).graphicsPath(), KQCanvasCore::FillRule::nonZero);
        for (const auto& subpath : recovered.subpaths) {
            for (const auto& segment : subpath.segments) {
                for (const Point point : segment.flattened(8)) {
                    // Starts far above the tolerance, so a point with no original piece to compare
                    // against fails. Distances run from recovered points to the nearest original
                    // piece, which lets the two centrelines be divided into segments differently.
                    double nearest = 1e9;
                    for (const auto& original : example.centreline.subpaths) {
                        for (const auto& piece : original.segments)
                            nearest = std::min(nearest, piece.distance(point, 64));
                    }
                    EXPECT_LT(nearest, 0.35) << rawValue(weight) << " at " << point.x << "," << point.y;
                }
            }
        }
    }
}

// The sizes leave the holes open at the widest stroke: the ring of radius 20 with width 14 still
// has an inner radius of 13. The capsule, bend and arc have open centrelines, so their caps are
// part of the outline, and only the arc uses butt caps. The last argument makes the case name part
// of the test name, so names may hold only letters, digits and underscores and must differ from
// each other.
INSTANTIATE_TEST_SUITE_P(Forms, StrokeRoundTrip,
    testing::Values(RoundTripCase {"ring", circlePath({50, 50}, 20), StrokeCap::round, StrokeJoin::round,
                        "circle annulus", "Circle"},
        RoundTripCase {"capsule", polyline({{20, 50}, {80, 50}}, false), StrokeCap::round, StrokeJoin::round,
            "capsule", "Line"},
        RoundTripCase {"frame", polyline({{20, 30}, {80, 30}, {80, 70}, {20, 70}}, true), StrokeCap::round,
            StrokeJoin::round, "rounded-rect annulus", "Rounded rect"},
        RoundTripCase {"bend", polyline({{20, 20}, {20, 70}, {70, 70}}, false), StrokeCap::round,
            StrokeJoin::round, "ribbon, 3 nodes", "Stroked path"},
        RoundTripCase {"buttArc", Path({arcSubpath({50, 50}, 30, 0.3, 2.0)}, KQCanvasCore::FillRule::nonZero),
            StrokeCap::butt, StrokeJoin::round, "arc ribbon", "Arc"}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

} // namespace
} // namespace OrvaneCore
