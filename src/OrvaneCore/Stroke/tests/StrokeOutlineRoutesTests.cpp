// Every route of the stroke outlining entry on the seven reference shapes: one element sequence at
// the three weights, and the outlined area against an independent estimate of the stroked region.
#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "OrvaneCore/Stroke/InsideOutsideStrokes.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/Stroke/tests/StrokeTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace OrvaneCore {
namespace {

using namespace StrokeTestSupport;
using KQCanvasCore::FillRule;

const Weighted<double> widths {true, 0.6, 1.2, 2.0};

double widthAt(Weight weight)
{
    return weight == Weight::ultralight ? widths.ultralight
        : weight == Weight::regular     ? widths.regular
                                        : widths.black;
}

StrokeStyle style(StrokeAlignment alignment, StrokeJoin join, std::optional<DashPattern> dash = std::nullopt)
{
    StrokeStyle result {Paint::defaultPaint(), widths, StrokeCap::butt, join, 4, std::move(dash), alignment,
        std::nullopt, false};
    result.alignment = alignment;
    return result;
}

// A ring: an outer circle and a hole, filled even-odd.
Path ring()
{
    Path result = circle({0, 0}, 10);
    result.subpaths.push_back(circle({0, 0}, 5).subpaths[0]);
    result.fillRule = FillRule::evenOdd;
    return result;
}

// Ten whole dash cells of 40% ink fit the Regular circle.
DashPattern dash()
{
    return DashPattern {{DashSegment {2 * std::numbers::pi, Weighted<double> {false, 0.4, 0.4, 0.4}}}, 0};
}

struct Shape {
    const char* name;
    Path path;
    bool dashed = false;
};

std::vector<Shape> shapes()
{
    return {{"circle", circle({0, 0}, 10)}, {"rounded rectangle", roundedRectangle(24, 16, 4)},
        {"star", star({0, 0}, 10, 6, 5)}, {"50-node path", wavyLoop(50, 10, 1.5)},
        {"dashed circle", circle({0, 0}, 10), true}, {"inside ring", ring()},
        {"figure-eight", figureEight(10)}};
}

constexpr StrokeAlignment alignments[] {
    StrokeAlignment::center, StrokeAlignment::inside, StrokeAlignment::outside};

const char* alignmentName(StrokeAlignment alignment)
{
    return alignment == StrokeAlignment::center ? "center"
        : alignment == StrokeAlignment::inside  ? "inside"
                                                : "outside";
}

// Distance to a centreline flattened densely, through buckets of polyline edges.
class CentrelineDistance {
public:
    CentrelineDistance(const Path& centreline, double cell)
        : cell_(cell)
    {
        for (const Subpath& subpath : centreline.subpaths) {
            for (const CubicSegment& segment : subpath.segments) {
                const std::vector<Point> points = segment.flattened(64);
                for (std::size_t k = 0; k + 1 < points.size(); ++k) {
                    const std::size_t edge = edges_.size();
                    edges_.push_back({points[k], points[k + 1]});
                    const Point middle = (points[k] + points[k + 1]) * 0.5;
                    buckets_[key(middle)].push_back(edge);
                }
            }
        }
    }

    // Whether the point lies within `reach` (at most the bucket size) of the centreline.
    bool within(Point p, double reach) const
    {
        const auto [cx, cy] = key(p);
        for (long dx = -1; dx <= 1; ++dx) {
            for (long dy = -1; dy <= 1; ++dy) {
                const auto found = buckets_.find({cx + dx, cy + dy});
                if (found == buckets_.end())
                    continue;
                for (std::size_t edge : found->second) {
                    if (FixedSampleStroker::distance(p, {edges_[edge].first, edges_[edge].second}) <= reach)
                        return true;
                }
            }
        }
        return false;
    }

private:
    std::pair<long, long> key(Point p) const
    {
        return {static_cast<long>(std::floor(p.x / cell_)), static_cast<long>(std::floor(p.y / cell_))};
    }

    double cell_;
    std::vector<std::pair<Point, Point>> edges_;
    std::map<std::pair<long, long>, std::vector<std::size_t>> buckets_;
};

struct AreaEstimate {
    double outlined = 0;
    double sampled = 0;
};

// On one grid: the area the outline fills under the non-zero rule, and the region a stroke covers
// estimated from the distance to the centreline alone: within half the width when centred, within
// the whole width on the filled side when inside, on the other side when outside.
AreaEstimate areas(const platform::GraphicsPath& outline, const Path& centreline, StrokeAlignment alignment,
    double width, platform::Rect box, double step)
{
    const PointInPathIndex filled(Path(outline, FillRule::nonZero).subpaths);
    const PointInPathIndex shape(centreline.subpaths);
    const platform::FillRule rule = KQCanvasCore::graphicsPathFillRule(centreline.fillRule);
    const double reach = alignment == StrokeAlignment::center ? width / 2 : width;
    const CentrelineDistance distance(centreline, std::max(reach, 0.5));
    AreaEstimate result;
    for (double y = box.minY() + step / 2; y < box.maxY(); y += step) {
        for (double x = box.minX() + step / 2; x < box.maxX(); x += step) {
            if (filled.contains({x, y}, platform::FillRule::nonZero))
                result.outlined += step * step;
            if (alignment != StrokeAlignment::center
                && shape.contains({x, y}, rule) != (alignment == StrokeAlignment::inside))
                continue;
            if (distance.within({x, y}, reach))
                result.sampled += step * step;
        }
    }
    return result;
}

TEST(StrokeOutlineRoutes, EveryAlignmentKeepsOneElementSequenceAcrossWeights)
{
    const FixedSampleStroker stroker(12, 3, 3);
    for (const Shape& shape : shapes()) {
        const Path& path = shape.path;
        const std::vector<PerWeight<Path>> sets {PerWeight<Path>::repeating(path),
            PerWeight<Path> {path.applying(platform::AffineTransform::scale(0.97, 0.97)), path,
                path.applying(platform::AffineTransform::scale(1.04, 1.04))}};
        for (const auto& centrelines : sets) {
            for (StrokeAlignment alignment : alignments) {
                for (StrokeJoin join : {StrokeJoin::miter, StrokeJoin::round, StrokeJoin::bevel}) {
                    std::vector<std::string> warnings;
                    const auto outlines = strokeOutlines(
                        style(alignment, join, shape.dashed ? std::optional(dash()) : std::nullopt),
                        centrelines, shape.name, warnings, stroker);
                    const std::string label = std::string(shape.name) + " " + alignmentName(alignment);
                    ASSERT_EQ(outlines.size(), 3u) << label;
                    const auto regular = elementTypes(outlines.at(Weight::regular));
                    EXPECT_FALSE(regular.empty()) << label;
                    EXPECT_EQ(elementTypes(outlines.at(Weight::ultralight)), regular) << label;
                    EXPECT_EQ(elementTypes(outlines.at(Weight::black)), regular) << label;
                }
            }
        }
    }
}

TEST(StrokeOutlineRoutes, OutlinedAreaMatchesSampledDistanceToCentreline)
{
    // Round joins make every band exactly the points within reach of the centreline on its side. The
    // outline's grid area and the distance-sampled area must agree within 3% of the stroke's area. Both
    // are counted on one grid whose step is a fifth of the thinnest width: the grid's own error along
    // the band edges stays well under 1% of the band's area; dashes cover 40% of the centred band.
    const FixedSampleStroker stroker(12, 3, 3);
    const double tolerance = 0.03;
    const double step = 0.12;
    for (const Shape& shape : shapes()) {
        for (StrokeAlignment alignment : alignments) {
            std::vector<std::string> warnings;
            const auto outlines = strokeOutlines(
                style(alignment, StrokeJoin::round, shape.dashed ? std::optional(dash()) : std::nullopt),
                PerWeight<Path>::repeating(shape.path), shape.name, warnings, stroker);
            for (Weight weight : {Weight::ultralight, Weight::black}) {
                const double width = widthAt(weight);
                const platform::Rect box = shape.path.bounds().insetBy(-width - 0.5, -width - 0.5);
                const AreaEstimate area = areas(outlines.at(weight), shape.path,
                    shape.dashed ? StrokeAlignment::center : alignment, width, box, step);
                const double reference = shape.dashed ? 0.4 * area.sampled : area.sampled;
                EXPECT_NEAR(area.outlined, reference, tolerance * reference)
                    << shape.name << " " << alignmentName(alignment) << " " << static_cast<int>(weight);
            }
        }
    }
}

TEST(StrokeOutlineRoutes, WarningsUseExactWords)
{
    const FixedSampleStroker stroker(12, 3, 3);
    std::vector<std::string> warnings;
    strokeOutlines(style(StrokeAlignment::inside, StrokeJoin::miter, dash()),
        PerWeight<Path>::repeating(circle({0, 0}, 10)), "Ring", warnings, stroker);
    EXPECT_EQ(warnings,
        std::vector<std::string> {
            "Stroke “Ring” is dashed and aligned inside/outside; dashes were outlined centred."});

    // Two circles that cross each other at Regular cannot be told inside from outside; Black lacks the
    // second circle, so the union route finds no plan.
    Path crossing = circle({0, 0}, 10);
    crossing.subpaths.push_back(circle({8, 0}, 10).subpaths[0]);
    crossing.fillRule = FillRule::evenOdd;
    for (StrokeAlignment alignment : {StrokeAlignment::inside, StrokeAlignment::outside}) {
        warnings.clear();
        strokeOutlines(style(alignment, StrokeJoin::miter),
            PerWeight<Path> {crossing, crossing, circle({0, 0}, 10)}, "Pair", warnings, stroker);
        ASSERT_FALSE(warnings.empty());
        EXPECT_EQ(warnings[0],
            std::string("Stroke “Pair” is aligned ") + alignmentName(alignment)
                + " on parts that cross each other differently at different weights; where they cross, each "
                  "part's "
                  "stroke follows its own side, which may not match the canvas.");
    }
}

TEST(InsideOutsideStrokes, RingBandsStayOnTheirSides)
{
    const FixedSampleStroker stroker(12, 3, 3);
    for (StrokeAlignment alignment : {StrokeAlignment::inside, StrokeAlignment::outside}) {
        std::vector<std::string> warnings;
        const auto outlines = alignedStrokeOutlinesAcrossWeights(style(alignment, StrokeJoin::round),
            PerWeight<Path>::repeating(ring()), "Ring", warnings, stroker);
        EXPECT_TRUE(warnings.empty());
        const platform::GraphicsPath& regular = outlines.at(Weight::regular);
        const bool inside = alignment == StrokeAlignment::inside;
        // Inside: both bands lie in the ring; outside: beyond the outer circle and inside the hole.
        EXPECT_EQ(regular.contains({9.5, 0}), inside);
        EXPECT_EQ(regular.contains({5.5, 0}), inside);
        EXPECT_EQ(regular.contains({10.5, 0}), !inside);
        EXPECT_EQ(regular.contains({4.5, 0}), !inside);
        EXPECT_FALSE(regular.contains({7.5, 0}));
        EXPECT_FALSE(regular.contains({0, 0}));
    }
}

TEST(InsideOutsideStrokes, UnitedOutlinesNeedEveryIndexAtEveryWeight)
{
    const FixedSampleStroker stroker(12, 3, 3);
    Path two = circle({0, 0}, 10);
    two.subpaths.push_back(circle({8, 0}, 10).subpaths[0]);
    EXPECT_FALSE(unitedAlignedOutlines({0, 1}, style(StrokeAlignment::inside, StrokeJoin::miter),
        PerWeight<Path> {two, two, circle({0, 0}, 10)}, {1, 2, 3}, true, std::nullopt, stroker));
    // A weight without a width has no member list.
    EXPECT_FALSE(unitedAlignedOutlines({0}, style(StrokeAlignment::inside, StrokeJoin::miter),
        PerWeight<Path>::repeating(two), {1, 2}, true, std::nullopt, stroker));
}

TEST(InsideOutsideStrokes, SubpathCountComesFromTheWidestWeightTiesToTheEarlier)
{
    // Ultralight has two subpaths, Regular three; with widths 3, 3, 2 the count is Ultralight's, so
    // index 2 is outlined by the per-weight step alone and still appears at Regular.
    const FixedSampleStroker stroker(12, 3, 3);
    Path two = circle({0, 0}, 10);
    two.subpaths.push_back(circle({30, 0}, 4).subpaths[0]);
    Path three = two;
    three.subpaths.push_back(circle({60, 0}, 4).subpaths[0]);
    StrokeStyle wide = style(StrokeAlignment::inside, StrokeJoin::round);
    wide.setWidth(Weighted<double> {true, 3, 3, 2});
    std::vector<std::string> warnings;
    const auto outlines = alignedStrokeOutlinesAcrossWeights(
        wide, PerWeight<Path> {two, three, two}, "Dots", warnings, stroker);
    // The structures differ, so the unify step warns and every weight takes Regular's outline.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(outlines.at(Weight::ultralight).contains({60, 3.5}));
}

} // namespace
} // namespace OrvaneCore
