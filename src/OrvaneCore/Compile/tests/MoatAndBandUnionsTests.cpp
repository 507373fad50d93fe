#include "OrvaneCore/Compile/MoatAndBandUnions.h"
#include "OrvaneCore/Compile/tests/WindingTestSupport.h"
#include "OrvaneCore/Fillet/InnerCornerFillets.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace WindingTestSupport;
using platform::GraphicsPath;

constexpr Turn ccw = Turn::counterClockwise;
constexpr Turn cw = Turn::clockwise;

const platform::Rect world = platform::Rect::make(-12, -12, 24, 24);

GraphicsPath graphicsPath(const std::vector<Subpath>& subpaths)
{
    return Path {subpaths, KQCanvasCore::FillRule::nonZero}.graphicsPath();
}

// The same subpaths at every weight.
OutlinesByWeight everyWeight(const std::vector<Subpath>& subpaths)
{
    const GraphicsPath path = graphicsPath(subpaths);
    return {{Weight::ultralight, path}, {Weight::regular, path}, {Weight::black, path}};
}

std::vector<Subpath> subpathsOf(const GraphicsPath& path)
{
    return Path(path, KQCanvasCore::FillRule::nonZero).subpaths;
}

std::vector<int> areaSigns(const GraphicsPath& path)
{
    std::vector<int> signs;
    for (const Subpath& subpath : subpathsOf(path))
        signs.push_back(InnerCornerFillets::signedAreaSign(subpath) < 0 ? -1 : 1);
    return signs;
}

GraphicsPath concatenated(const std::vector<GraphicsPath>& paths)
{
    platform::GraphicsPathBuilder builder;
    for (const GraphicsPath& path : paths)
        builder.addPath(path);
    return builder.build();
}

// A union operation that records its calls and answers as told.
struct UnionStub {
    int calls = 0;
    std::optional<OutlinesByWeight> answer;

    PartUnion operation()
    {
        return [this](const auto&, const auto&, const auto&) {
            ++calls;
            return answer;
        };
    }
};

TEST(UniteMoatParts, NoPartsGiveThreeEmptyPaths)
{
    std::vector<std::string> warnings;
    UnionStub stub;
    const OutlinesByWeight moat = uniteMoatParts({}, "Shape", warnings, stub.operation());
    ASSERT_EQ(moat.size(), 3u);
    for (const auto& [weight, path] : moat)
        EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(stub.calls, 0);
}

TEST(UniteMoatParts, RewindsTheSmallerSideSoThatEveryRegionWindsOneWay)
{
    const auto positive = [](double x) { return everyWeight({circle({x, 0}, 2, ccw)}); };
    const auto negative = [](double x) { return everyWeight({circle({x, 0}, 2, cw)}); };
    struct Case {
        const char* name;
        std::vector<OutlinesByWeight> parts;
        std::vector<int> signs;
    };
    const Case cases[] = {
        {"every part turned: concatenated as drawn", {negative(-6), negative(0), negative(6)}, {-1, -1, -1}},
        {"two kept, three turned: the kept ones reverse",
            {positive(-8), negative(-4), positive(0), negative(4), negative(8)}, {-1, -1, -1, -1, -1}},
        {"two and two: the turned ones reverse", {positive(-6), negative(-2), positive(2), negative(6)},
            {1, 1, 1, 1}},
        {"a part with mixed flags: every part's flags apply as they are",
            {everyWeight({circle({-6, 0}, 3, ccw), circle({6, 0}, 3, cw)}), negative(0), positive(10)},
            {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> warnings;
        UnionStub stub;
        const OutlinesByWeight moat = uniteMoatParts(c.parts, "Shape", warnings, stub.operation());
        for (Weight weight : allWeights)
            EXPECT_EQ(areaSigns(moat.at(weight)), c.signs);
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(stub.calls, 0);
    }
}

TEST(UniteMoatParts, EveryPartTurnedIsConcatenatedUntouched)
{
    const std::vector<OutlinesByWeight> parts {
        everyWeight({circle({-6, 0}, 2, cw)}), everyWeight({circle({6, 0}, 2, cw)})};
    std::vector<std::string> warnings;
    const OutlinesByWeight moat = uniteMoatParts(parts, "Shape", warnings, UnionStub {}.operation());
    EXPECT_EQ(
        moat.at(Weight::regular), concatenated({parts[0].at(Weight::regular), parts[1].at(Weight::regular)}));
}

TEST(UniteMoatParts, WeightWhoseSubpathCountDiffersStaysAsDrawn)
{
    OutlinesByWeight mixed = everyWeight({circle({-6, 0}, 3, ccw), circle({6, 0}, 3, cw)});
    mixed[Weight::black]
        = graphicsPath({circle({-6, 0}, 3, ccw), circle({6, 0}, 3, cw), circle({0, 8}, 1, cw)});
    std::vector<std::string> warnings;
    const OutlinesByWeight moat = uniteMoatParts({mixed}, "Shape", warnings, UnionStub {}.operation());
    EXPECT_EQ(areaSigns(moat.at(Weight::ultralight)), (std::vector {1, 1}));
    EXPECT_EQ(areaSigns(moat.at(Weight::regular)), (std::vector {1, 1}));
    EXPECT_EQ(moat.at(Weight::black), mixed.at(Weight::black));
}

TEST(UniteMoatParts, PartWithoutRegularPathIsConcatenatedWhenThatIsTheUnion)
{
    OutlinesByWeight noRegular = everyWeight({circle({3, 0}, 5, ccw)});
    noRegular.erase(Weight::regular);
    const std::vector<OutlinesByWeight> parts {everyWeight({circle({-3, 0}, 5, ccw)}), noRegular};
    std::vector<std::string> warnings;
    UnionStub stub;
    const OutlinesByWeight moat = uniteMoatParts(parts, "Shape", warnings, stub.operation());
    EXPECT_EQ(stub.calls, 0);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(moat, combineParts(parts, std::nullopt));
    EXPECT_EQ(subpathsOf(moat.at(Weight::regular)).size(), 1u);
}

TEST(UniteMoatParts, UnionOperationTakesOverWhenNoRewindingWorks)
{
    // The figure-eight cannot be rewound, and the circle overlaps one of its lobes the other way.
    const std::vector<OutlinesByWeight> parts {
        everyWeight({figureEight({0, 0}, 8)}), everyWeight({circle({0, 4}, 3, cw)})};

    UnionStub answering;
    answering.answer = everyWeight({circle({0, 0}, 1, ccw)});
    std::vector<std::string> warnings;
    EXPECT_EQ(uniteMoatParts(parts, "Shape", warnings, answering.operation()), *answering.answer);
    EXPECT_EQ(answering.calls, 1);
    EXPECT_TRUE(warnings.empty());

    UnionStub failing;
    const OutlinesByWeight moat = uniteMoatParts(parts, "Ring 2", warnings, failing.operation());
    EXPECT_EQ(failing.calls, 1);
    EXPECT_EQ(moat, combineParts(parts, std::nullopt));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
        "The knockout around “Ring 2” has parts that overlap wound in opposite directions, and no single "
        "outline "
        "could be built for them at every weight. They were kept as drawn, so the knockout may not clear "
        "exactly "
        "what the canvas clears where they overlap. Reversing one of the shape's paths fixes it.");
}

TEST(UniteMoatParts, ResultCoversTheUnionOfThePartsOnTheRaster)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Subpath>> parts;
    };
    const Case cases[] = {
        {"overlapping discs of both directions", {{circle({-3, 0}, 6, ccw)}, {circle({3, 0}, 6, cw)}}},
        {"a ring and a reversed disc over its rim",
            {{circle({0, 0}, 10, ccw), circle({0, 0}, 5, cw)}, {circle({0, 0}, 7, cw)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<OutlinesByWeight> parts;
        std::vector<Coverage> each;
        for (const auto& part : c.parts) {
            parts.push_back(everyWeight(part));
            each.push_back(rasterCoverage(part, world));
        }
        std::vector<std::string> warnings;
        const OutlinesByWeight moat = uniteMoatParts(parts, "Shape", warnings);
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(solidDifferences(
                      rasterCoverage(subpathsOf(moat.at(Weight::regular)), world), unionCoverage(each)),
            0);
    }
}

TEST(MergeFillAndBand, RewindsFillAndBandSoThatTheyUnite)
{
    struct Case {
        const char* name;
        std::vector<Subpath> fill;
        std::vector<Subpath> band;
    };
    const Case cases[] = {
        {"both positive", {circle({0, 0}, 5, ccw)}, {circle({0, 0}, 6, ccw), circle({0, 0}, 4, cw)}},
        {"band wound negatively", {circle({0, 0}, 5, ccw)}, {circle({0, 0}, 6, cw), circle({0, 0}, 4, ccw)}},
        {"fill wound negatively", {circle({0, 0}, 5, cw)}, {circle({0, 0}, 6, ccw), circle({0, 0}, 4, cw)}},
        {"ring fill with two bands", {circle({0, 0}, 9, cw), circle({0, 0}, 5, ccw)},
            {circle({0, 0}, 10, cw), circle({0, 0}, 8, ccw), circle({0, 0}, 6, ccw), circle({0, 0}, 4, cw)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphicsPath fill = graphicsPath(c.fill);
        const auto merged = mergeFillAndBand({fill, fill, fill}, everyWeight(c.band));
        ASSERT_TRUE(merged);
        ASSERT_EQ(merged->size(), 3u);
        const Coverage expected
            = unionCoverage({rasterCoverage(c.fill, world), rasterCoverage(c.band, world)});
        const std::vector<Subpath> result = subpathsOf(merged->at(Weight::black));
        EXPECT_EQ(result.size(), c.fill.size() + c.band.size());
        EXPECT_EQ(solidDifferences(rasterCoverage(result, world), expected), 0);
        EXPECT_FALSE(windsNegativelySomewhere(result, world));
    }
}

// A fill that is one curve, an open one filled by its chord or a loop, reads as wound whichever
// way it runs: its band of the same paint must be merged wound with it, not against it.
TEST(MergeFillAndBand, UnitesFillsOfOneCurveWhicheverWayTheyRun)
{
    const Subpath arc {{CubicSegment {{8, 4}, {4, -4}, {-4, -4}, {-8, 4}}}, false};
    const Subpath loop {{CubicSegment {{0, 8}, {-12, -10}, {12, -10}, {0, 8}}}, true};
    const std::vector<Subpath> band {circle({0, 2}, 6, ccw), circle({0, 2}, 4, cw)};
    for (const Subpath& curve : {arc, reversed(arc), loop, reversed(loop)}) {
        const bool fromRight = curve.segments.front().start.x > 0;
        SCOPED_TRACE(curve.isClosed ? "the loop" : fromRight ? "the arc" : "the arc reversed");
        Subpath closed = curve;
        closed.isClosed = true;
        const GraphicsPath fill = graphicsPath({curve});
        const auto merged = mergeFillAndBand({fill, fill, fill}, everyWeight(band));
        ASSERT_TRUE(merged);
        const Coverage expected
            = unionCoverage({rasterCoverage({closed}, world), rasterCoverage(band, world)});
        for (const Weight weight : allWeights) {
            const std::vector<Subpath> result = subpathsOf(merged->at(weight));
            EXPECT_EQ(solidDifferences(rasterCoverage(result, world), expected), 0);
            EXPECT_FALSE(windsNegativelySomewhere(result, world));
        }
    }
}

TEST(MergeFillAndBand, BandWithoutRegularPathIsAppendedAsDrawn)
{
    const GraphicsPath fill = graphicsPath({circle({0, 0}, 5, cw)});
    OutlinesByWeight band = everyWeight({circle({0, 0}, 6, cw), circle({0, 0}, 4, ccw)});
    band.erase(Weight::regular);
    const auto merged = mergeFillAndBand({fill, fill, fill}, band);
    ASSERT_TRUE(merged);
    EXPECT_EQ(areaSigns(merged->at(Weight::regular)), (std::vector {1}));
    EXPECT_EQ(areaSigns(merged->at(Weight::ultralight)), (std::vector {1, -1, 1}));
}

TEST(MergeFillAndBand, FallsBackToThePlannedUnion)
{
    const GraphicsPath fill = graphicsPath({circle({0, 0}, 5, ccw)});
    const OutlinesByWeight band = everyWeight({figureEight({0, 0}, 9)});
    const std::vector<std::vector<std::size_t>> groups {{0}};
    EXPECT_EQ(mergeFillAndBand({fill, fill, fill}, band),
        plannedFillAndBandUnion({fill, fill, fill}, band, groups));
}

TEST(PlannedFillAndBandUnion, NeedsAsManyBandSubpathsAsTheGroupsHold)
{
    const GraphicsPath fill = graphicsPath({circle({0, 0}, 5, ccw)});
    const std::vector<Subpath> four {
        circle({0, 0}, 6, ccw), circle({0, 0}, 4, cw), circle({20, 0}, 2, ccw), circle({30, 0}, 2, ccw)};
    OutlinesByWeight band = everyWeight(four);
    std::vector<Subpath> five = four;
    five.push_back(circle({40, 0}, 2, ccw));
    band[Weight::black] = graphicsPath(five);
    EXPECT_FALSE(plannedFillAndBandUnion({fill, fill, fill}, band, {{0, 1}, {2}, {3}}));
    // A band missing a weight has no closed subpaths there.
    OutlinesByWeight partial = everyWeight(four);
    partial.erase(Weight::ultralight);
    EXPECT_FALSE(plannedFillAndBandUnion({fill, fill, fill}, partial, {{0, 1}, {2}, {3}}));
    // Groups naming a subpath beyond the band's are refused rather than read past its end.
    EXPECT_FALSE(plannedFillAndBandUnion({fill, fill, fill}, everyWeight({four[0]}), {{5}}));
}

TEST(PlainCombinationIsUnion, SkipsPartsWithoutTheWeight)
{
    OutlinesByWeight against = everyWeight({circle({3, 0}, 6, cw)});
    against.erase(Weight::black);
    const std::vector<OutlinesByWeight> parts {everyWeight({circle({-3, 0}, 6, ccw)}), against};
    EXPECT_FALSE(plainCombinationIsUnion(parts, Weight::regular));
    EXPECT_TRUE(plainCombinationIsUnion(parts, Weight::black));
    EXPECT_TRUE(plainCombinationIsUnion({}, Weight::regular));
}

TEST(ClosedSegmentLists, ClosesEverySubpathWithSegments)
{
    EXPECT_TRUE(closedSegmentLists(std::nullopt).empty());
    platform::GraphicsPathBuilder builder;
    builder.moveTo({0, 0}).lineTo({4, 0}).lineTo({4, 4}); // open
    builder.moveTo({10, 0}).lineTo({14, 0}).lineTo({14, 4}).close(); // closed by an implied edge
    builder.moveTo({20, 0}).lineTo({24, 0}).lineTo({20, 0}).close(); // ends at its start
    builder.moveTo({30, 0}); // no segments
    const auto lists = closedSegmentLists(builder.build());
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].size(), 3u);
    EXPECT_EQ(lists[0].back(), (CubicSegment {{4, 4}, {4, 4}, {0, 0}, {0, 0}}));
    EXPECT_EQ(lists[1].size(), 3u);
    EXPECT_EQ(lists[1].back().end, (Point {10, 0}));
    EXPECT_EQ(lists[2].size(), 2u);
}

} // namespace
} // namespace OrvaneCore
