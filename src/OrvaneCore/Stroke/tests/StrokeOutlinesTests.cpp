#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/Stroke/tests/StrokeTestSupport.h"
#include "platform/graphics/AffineTransform.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeTestSupport;

const Weighted<double> widths {true, 1.0, 2.0, 3.5};

StrokeStyle style(StrokeJoin join, std::optional<DashPattern> dash = std::nullopt,
    StrokeAlignment alignment = StrokeAlignment::center)
{
    StrokeStyle result {Paint::defaultPaint(), widths, StrokeCap::butt, join, 4, std::move(dash), alignment,
        std::nullopt, false};
    result.alignment = alignment;
    return result;
}

Path scaled(const Path& path, double factor)
{
    return path.applying(platform::AffineTransform::scale(factor, factor));
}

struct Shape {
    const char* name;
    Path path;
};

std::vector<Shape> shapes()
{
    return {{"circle", circle({0, 0}, 10)}, {"rounded rectangle", roundedRectangle(24, 16, 4)},
        {"star", star({0, 0}, 10, 4.5, 5)}, {"50-node path", wavyLoop(50, 10, 1.5)},
        {"figure-eight", figureEight(10)}};
}

// The three weights' centrelines: equal, or the same shape slightly smaller and larger.
std::vector<PerWeight<Path>> centrelineSets(const Path& path)
{
    return {PerWeight<Path>::repeating(path), PerWeight<Path> {scaled(path, 0.97), path, scaled(path, 1.04)}};
}

void expectSameElements(const OutlinesByWeight& outlines, const std::string& label)
{
    ASSERT_EQ(outlines.size(), 3u) << label;
    const auto regular = elementTypes(outlines.at(Weight::regular));
    EXPECT_FALSE(regular.empty()) << label;
    EXPECT_EQ(elementTypes(outlines.at(Weight::ultralight)), regular) << label;
    EXPECT_EQ(elementTypes(outlines.at(Weight::black)), regular) << label;
}

TEST(StrokeOutlines, CentredOutlinesKeepOneElementSequenceAcrossWeights)
{
    const FixedSampleStroker stroker(12, 3, 3);
    for (const Shape& shape : shapes()) {
        for (const auto& centrelines : centrelineSets(shape.path)) {
            for (StrokeJoin join : {StrokeJoin::miter, StrokeJoin::round, StrokeJoin::bevel})
                expectSameElements(centredStrokeOutlines(style(join), centrelines, stroker), shape.name);
        }
    }
}

TEST(StrokeOutlines, DashedCircleKeepsOneElementSequenceAcrossWeights)
{
    const FixedSampleStroker stroker(12, 3, 3);
    const DashPattern dash {{DashSegment {6, Weighted<double> {true, 0.4, 0.5, 0.7}}}, 1};
    const Path path = circle({0, 0}, 10);
    for (const auto& centrelines : centrelineSets(path)) {
        std::vector<std::string> warnings;
        const auto outlines = dashedStrokeOutlines(
            style(StrokeJoin::miter), dash.segments(), dash.phase(), centrelines, "Ring", warnings, stroker);
        expectSameElements(outlines, "dashed circle");
        EXPECT_TRUE(warnings.empty());
        // The Regular perimeter of about 62.8 holds ten and a half cells, run from its start less
        // the phase: the first dash is cut short by the start, the last gap by the close, which no
        // dash crosses. Each of the eleven dashes is one contour.
        EXPECT_EQ(contourVertexCounts(outlines.at(Weight::regular)).size(), 11u);
    }
}

TEST(StrokeOutlines, OutlineAreaMatchesDistanceToCentreline)
{
    // Round joins make the stroked region exactly the points within half the width of the
    // centreline; the grid estimates of both must agree within 2% of the stroke's area.
    const FixedSampleStroker stroker(12, 3, 3);
    const double tolerance = 0.02;
    const double step = 0.15;
    for (const Shape& shape : shapes()) {
        const PerWeight<Path> centrelines = PerWeight<Path>::repeating(shape.path);
        const auto outlines = centredStrokeOutlines(style(StrokeJoin::round), centrelines, stroker);
        for (Weight weight : allWeights) {
            const double half = (weight == Weight::ultralight       ? 1.0
                                        : weight == Weight::regular ? 2.0
                                                                    : 3.5)
                / 2;
            const platform::Rect box = shape.path.bounds().insetBy(-half - 1, -half - 1);
            const double outlineArea = gridArea(outlines.at(weight), box, step);
            const double reference = gridAreaNearCentreline(shape.path, half, box, step);
            EXPECT_NEAR(outlineArea, reference, tolerance * reference)
                << shape.name << " " << static_cast<int>(weight);
        }
    }
}

TEST(StrokeOutlines, DashWarningsUseExactWords)
{
    const FixedSampleStroker stroker(12, 3, 3);
    const DashPattern dash {{DashSegment {4, Weighted<double> {false, 0.5, 0.5, 0.5}}}, 0};
    // Black has a second subpath beyond the Regular reference: it passes through undashed, so
    // Black has one piece more than the five dashes of the other weights.
    Path regular {{Subpath {{CubicSegment::line({0, 0}, {20, 0})}, false}}, KQCanvasCore::FillRule::nonZero};
    Path black = regular;
    black.subpaths.push_back(Subpath {{CubicSegment::line({0, 5}, {20, 5})}, false});
    std::vector<std::string> warnings;
    const auto outlines = dashedStrokeOutlines(style(StrokeJoin::miter), dash.segments(), dash.phase(),
        PerWeight<Path> {regular, regular, black}, "Edge", warnings, stroker);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
        "Dashed stroke “Edge” produces a different number of dashes per weight; SF interpolation may be "
        "affected.");
    EXPECT_EQ(contourVertexCounts(outlines.at(Weight::black)).size(), 6u);

    // Empty centrelines: no warning and three empty paths.
    std::vector<std::string> none;
    const auto empty = dashedStrokeOutlines(style(StrokeJoin::miter), dash.segments(), dash.phase(),
        PerWeight<Path>::repeating(Path {}), "Edge", none, stroker);
    EXPECT_TRUE(none.empty());
    for (Weight weight : allWeights)
        EXPECT_TRUE(empty.at(weight).isEmpty());
}

TEST(StrokeOutlines, DashLengthsPerWeight)
{
    const std::vector<DashSegment> dash {DashSegment {10, Weighted<double> {true, 0.2, 0.5, 1.0}}};
    EXPECT_EQ(dashLengths(dash, Weight::ultralight), (std::vector<double> {2, 8}));
    EXPECT_EQ(dashLengths(dash, Weight::black), (std::vector<double> {10, 0}));
}

} // namespace
} // namespace OrvaneCore
