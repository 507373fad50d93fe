#include "OrvaneCore/Compile/KnockoutMoat.h"
#include "OrvaneCore/Compile/tests/WindingTestSupport.h"
#include "OrvaneCore/Stroke/AlignedBandClips.h"
#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace OrvaneCore {
namespace {

using namespace WindingTestSupport;
using KQCanvasCore::StrokeAlignment;
using platform::GraphicsPath;

const platform::Rect world {-16, -16, 32, 32};

StrokeStyle stroke(StrokeAlignment alignment, double width, std::optional<DashPattern> dash = std::nullopt)
{
    StrokeStyle style(Paint::noneEverywhere(), Weighted<double>(width), StrokeCap::butt, StrokeJoin::miter, 4,
        std::nullopt, alignment, std::nullopt, true);
    if (dash) {
        style.setDash(dash);
        style.alignment = alignment;
    }
    return style;
}

ShapeProductKey key(bool fillPresent, std::optional<StrokeStyle> stroke, Weighted<double> knockout)
{
    ShapeProductKey key {.name = "Badge",
        .geometryByWeight = {},
        .cornerStyle = CornerStyle::circular,
        .transforms = {},
        .stroke = stroke.value_or(StrokeStyle(Paint::noneEverywhere(), Weighted<double>(1.0), StrokeCap::butt,
            StrokeJoin::miter, 4, std::nullopt, StrokeAlignment::center, std::nullopt, true)),
        .textOutlines = std::nullopt,
        .context = {}};
    key.geometryByWeight = {{Weight::ultralight, ShapeGeometry::ellipse(platform::Rect {-10, -10, 20, 20})},
        {Weight::regular, ShapeGeometry::ellipse(platform::Rect {-10, -10, 20, 20})},
        {Weight::black, ShapeGeometry::ellipse(platform::Rect {-10, -10, 20, 20})}};
    key.context.fillPresent = fillPresent;
    key.context.strokePresent = stroke.has_value();
    key.context.moatWanted = true;
    key.context.knockout = Knockout {true, knockout};
    return key;
}

PerWeight<Path> everyWeight(const std::vector<Subpath>& subpaths)
{
    return PerWeight<Path>::repeating(Path {subpaths, KQCanvasCore::FillRule::nonZero});
}

MoatOutline moatOf(const ShapeProductKey& key, const PerWeight<Path>& centrelines)
{
    return buildMoat(key, centrelines, FixedSampleStroker {},
        PerWeight<platform::AffineTransform>::repeating({}), nullptr);
}

Coverage coverageOf(const GraphicsPath& path)
{
    return rasterCoverage(Path(path, KQCanvasCore::FillRule::nonZero).subpaths, world);
}

// The annuli between each pair of radii about the origin.
Coverage annuli(const std::vector<std::pair<double, double>>& radii)
{
    std::vector<Coverage> rings;
    for (const auto& [inner, outer] : radii)
        rings.push_back(
            rasterCoverage({circle({0, 0}, outer), circle({0, 0}, inner, Turn::clockwise)}, world));
    return unionCoverage(rings);
}

std::uint8_t alphaAt(const Coverage& coverage, platform::Point point)
{
    const double scale = coverage.size / world.width();
    const int x = static_cast<int>((point.x - world.minX()) * scale);
    // The bitmap's rows run from the top of the world box down: y points up, as on the platform.
    const int y = static_cast<int>((world.maxY() - point.y) * scale);
    return coverage.alpha[static_cast<std::size_t>(y * coverage.size + x)];
}

TEST(KnockoutMoatBuild, ClearsTheBandBeyondWhereTheInkEnds)
{
    struct Case {
        const char* name;
        bool fillPresent;
        std::optional<StrokeStyle> stroke;
        std::vector<std::pair<double, double>> expected;
    };
    const Case cases[] = {
        {"fill without stroke", true, std::nullopt, {{10, 11}}},
        {"filled, outside stroke", true, stroke(StrokeAlignment::outside, 2), {{10, 13}}},
        // The inner-edge part clears a knockout's width inside an unfilled outside ring.
        {"unfilled outside stroke", false, stroke(StrokeAlignment::outside, 2), {{9, 13}}},
        {"centred stroke", true, stroke(StrokeAlignment::center, 2), {{8, 12}}},
        // And knockout plus stroke width inside an unfilled inside ring.
        {"unfilled inside stroke", false, stroke(StrokeAlignment::inside, 2), {{7, 11}}},
        {"filled inside stroke", true, stroke(StrokeAlignment::inside, 2), {{10, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MoatOutline moat
            = moatOf(key(c.fillPresent, c.stroke, Weighted<double>(1.0)), everyWeight({circle({0, 0}, 10)}));
        ASSERT_EQ(moat.paths.size(), 3u);
        EXPECT_TRUE(moat.warnings.empty());
        const std::vector<Subpath> regular
            = Path(moat.paths.at(Weight::regular), KQCanvasCore::FillRule::nonZero).subpaths;
        EXPECT_EQ(solidDifferences(rasterCoverage(regular, world), annuli(c.expected)), 0);
        EXPECT_FALSE(windsNegativelySomewhere(regular, world));
    }
}

TEST(KnockoutMoatBuild, PutsEachBandOfARingAwayFromItsInk)
{
    const std::vector<Subpath> ring {circle({0, 0}, 10), circle({0, 0}, 5, Turn::clockwise)};
    const MoatOutline moat = moatOf(key(true, std::nullopt, Weighted<double>(1.0)), everyWeight(ring));
    EXPECT_EQ(solidDifferences(coverageOf(moat.paths.at(Weight::regular)), annuli({{10, 11}, {4, 5}})), 0);
}

TEST(KnockoutMoatBuild, KeepsOneStructureAcrossWeights)
{
    const PerWeight<Path> centrelines {Path {{circle({0, 0}, 8)}, KQCanvasCore::FillRule::nonZero},
        Path {{circle({0, 0}, 10)}, KQCanvasCore::FillRule::nonZero},
        Path {{circle({0, 0}, 12)}, KQCanvasCore::FillRule::nonZero}};
    for (const std::optional<StrokeStyle>& style :
        {std::optional<StrokeStyle> {}, std::optional {stroke(StrokeAlignment::outside, 1)},
            std::optional {stroke(StrokeAlignment::center, 1)}}) {
        const MoatOutline moat = moatOf(key(true, style, Weighted<double>(true, 0.5, 1, 2)), centrelines);
        const auto types = PathKey(moat.paths.at(Weight::regular)).types;
        EXPECT_FALSE(types.empty());
        EXPECT_EQ(PathKey(moat.paths.at(Weight::ultralight)).types, types);
        EXPECT_EQ(PathKey(moat.paths.at(Weight::black)).types, types);
    }
}

TEST(KnockoutMoatBuild, DashedStrokeMoatFollowsTheDashes)
{
    // A dashed inside stroke is outlined centred; with butt caps its moat is the same dashes outlined
    // wider, so along the centreline the moat is solid exactly where the stroke's own band is.
    const StrokeStyle dashed = stroke(StrokeAlignment::inside, 1, DashPattern::dashed());
    const PerWeight<Path> centrelines = everyWeight({circle({0, 0}, 10)});
    const MoatOutline moat = moatOf(key(false, dashed, Weighted<double>(0.5)), centrelines);
    std::vector<std::string> warnings;
    const OutlinesByWeight band
        = strokeOutlines(dashed, centrelines, "Badge", warnings, FixedSampleStroker {});
    const Coverage moatCoverage = coverageOf(moat.paths.at(Weight::regular));
    const Coverage bandCoverage = coverageOf(band.at(Weight::regular));
    const auto onCircle = [](double along) {
        return platform::Point {10 * std::cos(along / 10), 10 * std::sin(along / 10)};
    };
    int solid = 0;
    int gaps = 0;
    for (double along = 0; along < 62.8; along += 0.25) {
        const auto bandAt = [&](double at) { return alphaAt(bandCoverage, onCircle(at)); };
        if (bandAt(along) > 239) {
            ++solid;
            EXPECT_GT(alphaAt(moatCoverage, onCircle(along)), 239) << along;
        } else if (bandAt(along - 0.5) < 16 && bandAt(along) < 16 && bandAt(along + 0.5) < 16) {
            ++gaps;
            EXPECT_LT(alphaAt(moatCoverage, onCircle(along)), 16) << along;
        }
    }
    EXPECT_GT(solid, 40);
    EXPECT_GT(gaps, 40);
}

TEST(KnockoutMoatBuild, ClearsBothSidesWhereTheInkSideIsMixed)
{
    // Unfilled, outside-stroked overlapping discs: under even-odd each disc has ink just inside it
    // along part of its outline only, so its moat is banded centred, reaching 1.5 to both sides.
    const PerWeight<Path> centrelines = everyWeight({circle({-3, 0}, 5), circle({3, 0}, 5)});
    const MoatOutline moat
        = moatOf(key(false, stroke(StrokeAlignment::outside, 1), Weighted<double>(0.5)), centrelines);
    const std::vector<Subpath> regular
        = Path(moat.paths.at(Weight::regular), KQCanvasCore::FillRule::nonZero).subpaths;
    const Coverage coverage = rasterCoverage(regular, world);
    EXPECT_FALSE(windsNegativelySomewhere(regular, world));
    for (const platform::Point point : {platform::Point {-9.2, 0}, {-6.8, 0}, {9.2, 0}, {6.8, 0}, {0, 5.2}})
        EXPECT_GT(alphaAt(coverage, point), 239) << point.x << ", " << point.y;
    for (const platform::Point point : {platform::Point {-10, 0}, {10, 0}, {0, 7.5}, {-12, 6}})
        EXPECT_LT(alphaAt(coverage, point), 16) << point.x << ", " << point.y;
}

TEST(KnockoutMoatBuild, OpenSubpathGetsAFullBand)
{
    Subpath open {{CubicSegment::line({-10, 0}, {10, 0})}, false};
    const MoatOutline moat
        = moatOf(key(false, stroke(StrokeAlignment::outside, 1), Weighted<double>(1.0)), everyWeight({open}));
    // Distance 2 to both sides of the line.
    const Coverage coverage = coverageOf(moat.paths.at(Weight::regular));
    EXPECT_GT(alphaAt(coverage, {0, 1.7}), 239);
    EXPECT_GT(alphaAt(coverage, {0, -1.7}), 239);
    EXPECT_LT(alphaAt(coverage, {0, 2.4}), 16);
    EXPECT_LT(alphaAt(coverage, {0, -2.4}), 16);
}

TEST(KnockoutMoatBuild, NothingPaintingGivesEmptyOutlines)
{
    const MoatOutline moat
        = moatOf(key(false, std::nullopt, Weighted<double>(2.0)), everyWeight({circle({0, 0}, 10)}));
    ASSERT_EQ(moat.paths.size(), 3u);
    for (const auto& [weight, path] : moat.paths)
        EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(moat.warnings.empty());
}

Subpath star(double outer, double inner, int points)
{
    std::vector<platform::Point> corners;
    for (int k = 0; k < 2 * points; ++k) {
        const double angle = std::numbers::pi / 2 + k * std::numbers::pi / points;
        const double radius = k % 2 == 0 ? outer : inner;
        corners.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return polygon(corners);
}

TEST(KnockoutJointMoatBands, BandAFoldingOutlineJointlyAndKeepItsSide)
{
    // A star-shaped hole in a disc: its moat lies inside the hole, where the offset of the narrow
    // points runs past the opposite edges into the ink unless the band is clipped.
    const PerWeight<Path> centrelines = everyWeight({circle({0, 0}, 15), reversed(star(10, 3, 5))});
    const std::vector<InkSide> sides = inkSides(centrelines.regular.subpaths, KQCanvasCore::FillRule::nonZero,
        InkReach::outline, true, FixedSampleStroker {});
    ASSERT_EQ(sides, (std::vector {InkSide::inside, InkSide::outside}));
    const auto bands = jointMoatBands(InkReach::outline, centrelines, std::nullopt, true, std::nullopt, sides,
        {1, 1.5, 1.2}, FixedSampleStroker {});
    ASSERT_TRUE(bands.contains(1));
    EXPECT_EQ(bands.at(1).size(), 3u);
    EXPECT_TRUE(jointMoatBands(InkReach::halfBand, centrelines, stroke(StrokeAlignment::center, 1), true,
        std::nullopt, sides, {1, 1.5, 1.2}, FixedSampleStroker {})
                    .empty());

    // Without the hole at regular, the bands are made for the two weights that have it, walked on
    // ultralight: it reaches as far as black and comes first.
    PerWeight<Path> withoutAtRegular = centrelines;
    withoutAtRegular.regular.subpaths.pop_back();
    const auto twoWeights = jointMoatBands(InkReach::outline, withoutAtRegular, std::nullopt, true,
        std::nullopt, sides, {1.5, 1, 1.5}, FixedSampleStroker {});
    ASSERT_TRUE(twoWeights.contains(1));
    EXPECT_TRUE(twoWeights.at(1).contains(Weight::ultralight));
    EXPECT_FALSE(twoWeights.at(1).contains(Weight::regular));
    EXPECT_TRUE(twoWeights.at(1).contains(Weight::black));

    const MoatOutline moat
        = moatOf(key(true, std::nullopt, Weighted<double>(true, 1, 1.5, 1.2)), centrelines);
    const std::vector<Subpath> regular
        = Path(moat.paths.at(Weight::regular), KQCanvasCore::FillRule::nonZero).subpaths;
    const Coverage coverage = rasterCoverage(regular, world);
    EXPECT_FALSE(windsNegativelySomewhere(regular, world));
    // Inside the hole near its edges the moat clears, not farther than 1.5 from them; the ink
    // beyond the points stays.
    EXPECT_GT(alphaAt(coverage, {0, 8.5}), 239);
    EXPECT_LT(alphaAt(coverage, {0, 0}), 16);
    EXPECT_LT(alphaAt(coverage, {0, 10.6}), 16);
    EXPECT_LT(alphaAt(coverage, {0, 12.5}), 16);
}

TEST(KnockoutJointMoatBands, ClippedBandsCorrespondAsWhenEveryWeightIsClipped)
{
    // The moat inside a star-shaped hole, clipped to the hole. A narrow moat leaves the hole's
    // middle open; a wide one fills it, so that its band has no inner edge and cannot correspond
    // to the narrow ones.
    AlignedStrokeSettings settings;
    settings.alignment = StrokeAlignment::outside;
    settings.ink = false;
    settings.cap = StrokeCap::round;
    settings.join = StrokeJoin::round;
    const Path hole({reversed(star(10, 3, 5))}, KQCanvasCore::FillRule::nonZero);
    const auto members = [&](std::vector<double> widths) {
        std::vector<AlignedStrokeMember> made;
        for (double width : widths)
            made.push_back({hole, width});
        return made;
    };
    const auto everyWeightClipped = [&](const std::vector<AlignedStrokeMember>& clipped) {
        auto outlines = alignedSubpathStrokeOutlines(clipped, settings);
        return outlines ? correspondingOutlines(*outlines) : std::nullopt;
    };
    const auto subpathCount = [](const GraphicsPath& path) {
        return Path(path, KQCanvasCore::FillRule::nonZero).subpaths.size();
    };

    const auto narrow = members({1, 1.5, 1.2});
    const auto corresponding = correspondingClippedBands(narrow, settings);
    ASSERT_TRUE(corresponding);
    EXPECT_EQ(corresponding, everyWeightClipped(narrow));

    // A wide band at black only, after two narrow ones that correspond; and at regular and black,
    // where the two narrowest already disagree.
    for (const auto& widths : {std::vector {1.0, 1.2, 3.5}, std::vector {1.0, 3.5, 3.6}}) {
        const auto filling = members(widths);
        const auto clipped = alignedSubpathStrokeOutlines(filling, settings);
        ASSERT_TRUE(clipped);
        ASSERT_NE(subpathCount(clipped->front()), subpathCount(clipped->back()));
        EXPECT_FALSE(everyWeightClipped(filling));
        EXPECT_FALSE(correspondingClippedBands(filling, settings));
    }

    // Two weights are clipped together as before.
    const auto two = members({1, 1.5});
    EXPECT_EQ(correspondingClippedBands(two, settings), everyWeightClipped(two));
}

TEST(KnockoutJointMoatBands, HolesCoveredAtOneWeightAndOpenAtAnotherAreRefusedUnclipped)
{
    // The star-shaped hole again: a band that fills it at one weight and leaves its middle open at
    // another is turned down before any weight's band is stroked for its clip.
    const Path hole({reversed(star(10, 3, 5))}, KQCanvasCore::FillRule::nonZero);
    const struct {
        std::vector<double> widths;
        bool refused;
    } cases[] {
        {{1, 1.2, 3.5}, true},
        {{1, 3.5, 3.6}, true},
        {{3.5, 1}, true},
        {{1, 1.5, 1.2}, false},
        {{3.5, 3.6, 4}, false},
    };
    for (const auto& c : cases) {
        AlignedStrokeSettings settings;
        settings.alignment = StrokeAlignment::outside;
        settings.ink = false;
        settings.cap = StrokeCap::round;
        settings.join = StrokeJoin::round;
        settings.strokes = std::make_shared<AlignedBandStrokes>();
        std::vector<AlignedStrokeMember> members;
        for (double width : c.widths)
            members.push_back({hole, width});
        const std::string label
            = "widths " + std::to_string(c.widths.front()) + " to " + std::to_string(c.widths.back());
        EXPECT_EQ(correspondingClippedBands(members, settings).has_value(), !c.refused) << label;
        // The clip strokes its weights' bands through the settings' store; asking the store for the
        // first band shows whether it was stroked.
        bool strokedNow = false;
        settings.strokes->stroked(hole, c.widths.front(), settings.keptLoops(), [&] {
            strokedNow = true;
            return GraphicsPath {};
        });
        EXPECT_EQ(strokedNow, c.refused) << label;
    }
}

} // namespace
} // namespace OrvaneCore
