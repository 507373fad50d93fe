#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Render/StrokeAttributes.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <unistd.h>

using namespace KQCanvasCore;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using platform::LineJoin;
using platform::Point;
using platform::Rect;
using testing::DoubleNear;
using testing::ElementsAre;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

StrokeAttributes dashed(std::vector<double> pattern, double phase = 0)
{
    StrokeAttributes attributes;
    attributes.lineWidth = 2;
    attributes.dashPattern = std::move(pattern);
    attributes.dashPhase = phase;
    return attributes;
}

Subpath openLine(double length)
{
    return Subpath {{CubicSegment::line({0, 0}, {length, 0})}, false};
}

// Three subpaths: a closed square, an open line and another closed square.
GraphicsPath threeSubpaths()
{
    return GraphicsPathBuilder()
        .addRect(Rect::make(0, 0, 10, 10))
        .moveTo({20, 0})
        .lineTo({40, 0})
        .addRect(Rect::make(50, 0, 10, 10))
        .build();
}

std::vector<std::string> descriptions(const std::vector<StrokePiece>& pieces)
{
    std::vector<std::string> result;
    for (const StrokePiece& piece : pieces)
        result.push_back(piece.path.description());
    return result;
}

bool hasNoSubpathOptions(const StrokeAttributes& attributes)
{
    return !attributes.dashFitsClosedSubpaths && !attributes.dashSubpathScales
        && !attributes.dashDropsLeadingPartial;
}

} // namespace

TEST(StrokeAlignment, WidthsAndReachesPerAlignment)
{
    struct Case {
        StrokeAlignment alignment;
        double band;
        double reach;
    };
    for (const Case& c : {Case {StrokeAlignment::center, 4, 2}, Case {StrokeAlignment::inside, 8, 0},
             Case {StrokeAlignment::outside, 8, 4}}) {
        EXPECT_EQ(bandWidth(c.alignment, 4), c.band);
        EXPECT_EQ(outwardReach(c.alignment, 4), c.reach);
    }
}

TEST(StrokeAlignment, RawValuesAndCoding)
{
    for (StrokeAlignment alignment : allStrokeAlignments)
        EXPECT_EQ(strokeAlignment(rawValue(alignment)), alignment);
    EXPECT_EQ(rawValue(StrokeAlignment::center), "center");
    EXPECT_EQ(strokeAlignment("centre"), std::nullopt);
    EXPECT_EQ(strokeAlignment("Inside"), std::nullopt);

    const std::string json
        = platform::JSONEncoder().encode(std::vector {StrokeAlignment::outside, StrokeAlignment::inside});
    EXPECT_EQ(json, R"(["outside","inside"])");
    EXPECT_EQ(platform::JSONDecoder().decode<std::vector<StrokeAlignment>>(R"(["center"])"),
        std::vector {StrokeAlignment::center});
}

TEST(StrokeAttributes, BoundsReach)
{
    struct Case {
        StrokeAlignment alignment;
        LineJoin join;
        double reach;
    };
    for (const Case& c : {Case {StrokeAlignment::center, LineJoin::miter, 10},
             Case {StrokeAlignment::center, LineJoin::round, 1},
             Case {StrokeAlignment::center, LineJoin::bevel, 1},
             Case {StrokeAlignment::inside, LineJoin::miter, 0},
             Case {StrokeAlignment::inside, LineJoin::round, 0},
             Case {StrokeAlignment::outside, LineJoin::round, 2},
             Case {StrokeAlignment::outside, LineJoin::miter, 20}}) {
        StrokeAttributes attributes;
        attributes.lineWidth = 2;
        attributes.miterLimit = 10;
        attributes.lineJoin = c.join;
        attributes.alignment = c.alignment;
        EXPECT_EQ(attributes.boundsReach(), c.reach) << rawValue(c.alignment) << " " << int(c.join);
    }
}

TEST(StrokeAttributes, IsDashedNeedsALengthAboveZero)
{
    EXPECT_FALSE(StrokeAttributes().isDashed());
    EXPECT_FALSE(dashed({}).isDashed());
    EXPECT_FALSE(dashed({0, 0}).isDashed());
    EXPECT_FALSE(dashed({-1, notANumber}).isDashed());
    EXPECT_TRUE(dashed({0, 3}).isDashed());
}

TEST(DashFitting, FittedDash)
{
    struct Case {
        std::vector<double> pattern;
        double perimeter;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{4, 2}, 100, {4 * 100.0 / 102, 2 * 100.0 / 102}},
        {{4, 2}, 2, {4 * 2.0 / 6, 2 * 2.0 / 6}},
        {{5}, 30, {5}},
        {{-1, 3}, 0, {-1, 3}},
        {{-1, 3}, 30, {0, 3}},
        {{notANumber, 3}, 30, {0, 3}},
        {{0, 0}, 30, {0, 0}},
        {{}, 30, {}},
        // 2.5 cycles round away from zero to 3.
        {{2, 2}, 10, {10.0 / 6, 10.0 / 6}},
    };
    for (const Case& c : cases) {
        const std::vector<double> fitted = StrokeAttributes::fittedDash(c.pattern, c.perimeter);
        ASSERT_EQ(fitted.size(), c.expected.size());
        for (std::size_t i = 0; i < fitted.size(); ++i)
            EXPECT_NEAR(fitted[i], c.expected[i], 1e-12) << c.perimeter << " element " << i;
    }
    // A perimeter that is not a number gives no crash and no whole count to speak of.
    EXPECT_EQ(StrokeAttributes::fittedDash(std::vector {4.0, 2.0}, notANumber).size(), 2u);
}

TEST(DashFitting, DashPatternStart)
{
    const std::vector<double> pattern {4, 2};
    EXPECT_EQ(StrokeAttributes::dashPatternStart(pattern, 1), 5);
    EXPECT_EQ(StrokeAttributes::dashPatternStart(pattern, 0), 0);
    EXPECT_EQ(StrokeAttributes::dashPatternStart(pattern, -1), 1);
    EXPECT_EQ(StrokeAttributes::dashPatternStart(pattern, 13), 5);
    EXPECT_EQ(StrokeAttributes::dashPatternStart(pattern, infinity), 0);
    EXPECT_EQ(StrokeAttributes::dashPatternStart(pattern, notANumber), 0);
    EXPECT_EQ(StrokeAttributes::dashPatternStart(std::vector<double> {}, 1), 0);
    // An odd pattern repeats, so its cycle is twice its sum.
    EXPECT_EQ(StrokeAttributes::dashPatternStart(std::vector {3.0}, 1), 5);
}

TEST(DashFitting, DroppingLeadingPartialDash)
{
    const std::vector<double> pattern {4, 2};
    const Subpath line = openLine(20);

    const auto unchanged = StrokeAttributes::droppingLeadingPartialDash(line, pattern, 0);
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->subpath, line);
    EXPECT_EQ(unchanged->phase, 0);

    const auto trimmed = StrokeAttributes::droppingLeadingPartialDash(line, pattern, 1);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->phase, 6);
    ASSERT_EQ(trimmed->subpath.segments.size(), 1u);
    // Trims measure arc length on 24-sample flattenings, so cut points are close, not exact.
    EXPECT_NEAR(trimmed->subpath.segments[0].start.x, 5, 0.02);
    EXPECT_FALSE(trimmed->subpath.isClosed);

    // Inside the gap of the second pair: the gap's rest is cut.
    const auto inGap = StrokeAttributes::droppingLeadingPartialDash(line, pattern, 5);
    ASSERT_TRUE(inGap);
    EXPECT_EQ(inGap->phase, 6);
    EXPECT_NEAR(inGap->subpath.segments[0].start.x, 1, 0.02);

    EXPECT_FALSE(StrokeAttributes::droppingLeadingPartialDash(openLine(5), pattern, 1));
    EXPECT_FALSE(StrokeAttributes::droppingLeadingPartialDash(openLine(3), pattern, 1));
    // A phase that is not finite leaves the subpath as it is.
    const auto notFinite = StrokeAttributes::droppingLeadingPartialDash(line, pattern, infinity);
    ASSERT_TRUE(notFinite);
    EXPECT_EQ(notFinite->subpath, line);
}

TEST(StrokePieces, WithoutOptionsOrWithoutADashTheInputIsTheOnePiece)
{
    const GraphicsPath path = threeSubpaths();
    StrokeAttributes plain = dashed({4, 2});
    StrokeAttributes undashed = dashed({0, 0});
    undashed.dashFitsClosedSubpaths = true;
    undashed.dashSubpathScales = std::vector {2.0};
    undashed.dashDropsLeadingPartial = true;
    for (const StrokeAttributes& attributes : {plain, undashed}) {
        const auto pieces = attributes.strokePieces(path);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].path, path);
        EXPECT_EQ(pieces[0].attributes, attributes);
    }
}

TEST(StrokePieces, SubpathScalesGiveEverySubpathAPieceOfItsOwn)
{
    StrokeAttributes attributes = dashed({4, 2}, 1);
    attributes.dashSubpathScales = std::vector {2.0};
    const auto pieces = attributes.strokePieces(threeSubpaths());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_THAT(descriptions(pieces),
        ElementsAre("M 0 0 L 10 0 L 10 10 L 0 10 L 0 0 Z", "M 20 0 L 40 0",
            "M 50 0 L 60 0 L 60 10 L 50 10 L 50 0 Z"));
    EXPECT_EQ(pieces[0].attributes.dashPattern, (std::vector {8.0, 4.0}));
    EXPECT_EQ(pieces[0].attributes.dashPhase, 2);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(pieces[i].attributes.dashPattern, (std::vector {4.0, 2.0}));
        EXPECT_EQ(pieces[i].attributes.dashPhase, 1);
    }
    for (const StrokePiece& piece : pieces)
        EXPECT_TRUE(hasNoSubpathOptions(piece.attributes));
}

TEST(StrokePieces, DroppingAloneGivesOpenSubpathsOwnPiecesAndClosedOnesShareTheLast)
{
    StrokeAttributes attributes = dashed({4, 2}, 1);
    attributes.dashDropsLeadingPartial = true;
    const auto pieces = attributes.strokePieces(threeSubpaths());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(descriptions(pieces)[1],
        "M 0 0 L 10 0 L 10 10 L 0 10 L 0 0 Z M 50 0 L 60 0 L 60 10 L 50 10 L 50 0 Z");
    // Trims measure arc length on 24-sample flattenings, so the cut is close to 5, not exact.
    const Path dropped(pieces[0].path, FillRule::nonZero);
    ASSERT_EQ(dropped.subpaths.size(), 1u);
    EXPECT_NEAR(dropped.subpaths[0].start()->x, 25, 0.02);
    EXPECT_EQ(dropped.subpaths[0].segments.back().end, (Point {40, 0}));
    EXPECT_EQ(pieces[0].attributes.dashPhase, 6);
    EXPECT_EQ(pieces[1].attributes.dashPhase, 1);
    EXPECT_EQ(pieces[1].attributes.dashPattern, (std::vector {4.0, 2.0}));
    for (const StrokePiece& piece : pieces)
        EXPECT_TRUE(hasNoSubpathOptions(piece.attributes));

    // An open subpath too short to keep anything yields no piece.
    const auto shortLine
        = attributes.strokePieces(GraphicsPathBuilder().moveTo({0, 0}).lineTo({4, 0}).build());
    EXPECT_TRUE(shortLine.empty());
    EXPECT_TRUE(attributes.strokePieces(GraphicsPath()).empty());
}

TEST(StrokePieces, FittedClosedSubpathsStartWhereACycleBegins)
{
    // A square of perimeter 40 with [4, 2] and phase 1: 7 cycles of 6 × 40/42, the first whole
    // one starting a cycle length less 1 along the first side.
    StrokeAttributes attributes = dashed({4, 2}, 1);
    attributes.dashFitsClosedSubpaths = true;
    const auto pieces = attributes.strokePieces(threeSubpaths());
    ASSERT_EQ(pieces.size(), 3u);
    const double scale = 40.0 / 42;
    EXPECT_THAT(*pieces[0].attributes.dashPattern,
        ElementsAre(DoubleNear(4 * scale, 1e-12), DoubleNear(2 * scale, 1e-12)));
    EXPECT_EQ(pieces[0].attributes.dashPhase, 0);
    const Path first(pieces[0].path, FillRule::nonZero);
    ASSERT_EQ(first.subpaths.size(), 1u);
    EXPECT_TRUE(first.subpaths[0].isClosed);
    EXPECT_NEAR(first.subpaths[0].start()->x, 6 * scale - 1, 0.02);
    EXPECT_NEAR(first.subpaths[0].approximateLength(24), 40, 1e-6);
    // The open line is set aside for the last piece with the unfitted pattern.
    EXPECT_EQ(pieces[2].path.description(), "M 20 0 L 40 0");
    EXPECT_EQ(pieces[2].attributes.dashPattern, (std::vector {4.0, 2.0}));
}

TEST(StrokeOutline, IsTheStrokedPathAtTheBandWidth)
{
    const GraphicsPath square = GraphicsPath::rect(Rect::make(10, 10, 20, 20));
    StrokeAttributes attributes;
    attributes.lineWidth = 2;
    attributes.alignment = StrokeAlignment::outside;

    const GraphicsPath outline = attributes.outline(square, std::nullopt);
    EXPECT_EQ(outline, *square.stroked({4, attributes.lineCap, attributes.lineJoin, attributes.miterLimit}));
    EXPECT_EQ(outline.boundingBox(), Rect::make(8, 8, 24, 24));
    EXPECT_EQ(attributes.outline(square, 1).boundingBox(), Rect::make(9.5, 9.5, 21, 21));
    // Drawn again, the same outline comes back.
    EXPECT_EQ(attributes.outline(square, std::nullopt), outline);
    // A width that cannot be stroked outlines nothing.
    EXPECT_TRUE(attributes.outline(square, 0).isEmpty());
}

TEST(StrokeOutline, DashesPiecesAndListsTheirOutlinesInOrder)
{
    StrokeAttributes attributes = dashed({4, 2});
    attributes.dashSubpathScales = std::vector {1.0, 1.0, 1.0};
    const GraphicsPath path = threeSubpaths();
    const auto pieces = attributes.strokePieces(path);
    ASSERT_EQ(pieces.size(), 3u);
    GraphicsPathBuilder expected;
    for (const StrokePiece& piece : pieces)
        expected.addPath(*piece.path.dashed(0, *piece.attributes.dashPattern).stroked({2}));
    EXPECT_EQ(attributes.outline(path, std::nullopt), expected.build());

    EXPECT_TRUE(dashed({4, 2}).outline(GraphicsPath(), std::nullopt).isEmpty());
}

TEST(StrokeOutline, AnEditOnACanvasFullOfOutlinesGivesTheEditedShapesFreshOnes)
{
    // More shapes than one frame used to keep, so that every outline is looked up again after
    // the others have been made.
    constexpr int count = 1500;
    StrokeAttributes attributes;
    attributes.lineWidth = 2;
    auto square = [](int i, double side) {
        return GraphicsPath::rect(
            Rect::make(static_cast<double>(i % 40) * 30, static_cast<double>(i / 40) * 30, side, side));
    };
    auto stroked = [](const GraphicsPath& path, const StrokeAttributes& with) {
        return *path.stroked({with.bandWidth(), with.lineCap, with.lineJoin, with.miterLimit});
    };
    std::vector<GraphicsPath> paths;
    for (int i = 0; i < count; ++i)
        paths.push_back(square(i, 20));
    for (int frame = 0; frame < 2; ++frame) {
        for (const GraphicsPath& path : paths)
            ASSERT_EQ(attributes.outline(path, std::nullopt), stroked(path, attributes));
    }

    // One shape grows and another gets a thicker stroke: each draws its new outline, the
    // unedited neighbours keep theirs.
    paths[700] = square(700, 24);
    StrokeAttributes thicker = attributes;
    thicker.lineWidth = 5;
    EXPECT_EQ(attributes.outline(paths[700], std::nullopt), stroked(paths[700], attributes));
    EXPECT_EQ(
        attributes.outline(paths[700], std::nullopt).boundingBox(), paths[700].boundingBox().insetBy(-1, -1));
    EXPECT_EQ(thicker.outline(paths[701], std::nullopt).boundingBox(),
        paths[701].boundingBox().insetBy(-2.5, -2.5));
    EXPECT_EQ(
        attributes.outline(paths[701], std::nullopt).boundingBox(), paths[701].boundingBox().insetBy(-1, -1));
    EXPECT_EQ(attributes.outline(paths[699], std::nullopt), stroked(paths[699], attributes));
}

TEST(StrokeOutline, AnOutlinePlacedAfreshIsServedTheKeptOneOnlyWhenItDiffersInItsLastBits)
{
    // A shape written back at the end of a drag, or its ghost made again, comes back with an
    // outline that differs from the one drawn before only in its last bits.
    StrokeAttributes attributes;
    attributes.lineWidth = 1.5;
    const auto curve = [](double x, double y) {
        GraphicsPathBuilder builder;
        builder.moveTo({x, y});
        builder.curveTo({x + 10.3, y - 4.1}, {x + 20.7, y + 13.9}, {x + 31.1, y + 2.2});
        builder.lineTo({x + 12.5, y + 18.25});
        builder.close();
        return builder.build();
    };
    const double x = 412.37, y = 0.1 + 0.2;
    const GraphicsPath drawn = curve(x, y);
    const GraphicsPath kept = attributes.outline(drawn, std::nullopt);
    const GraphicsPath again = curve(std::nextafter(x, 1e9), (y * 3.0) / 3.0 + 1e-13);
    ASSERT_NE(again, drawn);
    EXPECT_EQ(attributes.outline(again, std::nullopt).elements().data(), kept.elements().data());

    struct Case {
        const char* what;
        GraphicsPath path;
        StrokeAttributes attributes;
    };
    StrokeAttributes wider = attributes;
    wider.lineWidth = 1.5 + 1e-9;
    const std::vector<Case> cases {
        {"moved by a thousandth", curve(x + 1e-3, y), attributes},
        {"moved by a millionth", curve(x, y + 1e-6), attributes},
        {"a stroke wider by a billionth", curve(x, y), wider},
    };
    for (const Case& each : cases) {
        const GraphicsPath outline = each.attributes.outline(each.path, std::nullopt);
        EXPECT_NE(outline.elements().data(), kept.elements().data()) << each.what;
        EXPECT_EQ(outline,
            *each.path.stroked({each.attributes.bandWidth(), each.attributes.lineCap,
                each.attributes.lineJoin, each.attributes.miterLimit}))
            << each.what;
    }
}

// Background jobs may still be stroking when the process exits: the outline cache they share
// must outlive every other static, or the exit frees it under them.
TEST(StrokeOutlineDeathTest, AStrokeRunningWhileTheProcessExitsFindsTheCacheStillThere)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A process that hangs in its exit (as the sanitizer's report of the fault can) fails.
            alarm(20);
            std::atomic<bool> started {false};
            std::thread([&started] {
                StrokeAttributes attributes;
                attributes.lineWidth = 2;
                for (double size = 1;; size += 1e-3) {
                    (void)attributes.outline(GraphicsPath::rect(Rect::make(0, 0, size, size)), std::nullopt);
                    started = true;
                }
            }).detach();
            while (!started)
                std::this_thread::yield();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
