#include "OrvaneCore/Stroke/PathDasher.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore {
namespace {

using KQCanvasCore::FillRule;
using platform::Point;

Path openLine(double length)
{
    // Controls at the thirds, so that arc length runs uniformly with the parameter.
    return Path {
        {Subpath {{CubicSegment {{0, 0}, {length / 3, 0}, {2 * length / 3, 0}, {length, 0}}}, false}},
        FillRule::nonZero};
}

Path square(double side)
{
    return Path {
        {Subpath {{CubicSegment::line({0, 0}, {side, 0}), CubicSegment::line({side, 0}, {side, side}),
                      CubicSegment::line({side, side}, {0, side}), CubicSegment::line({0, side}, {0, 0})},
            true}},
        FillRule::nonZero};
}

// The x extent of every dash of a horizontal line.
std::vector<std::pair<double, double>> spans(const std::vector<Path>& dashes)
{
    std::vector<std::pair<double, double>> result;
    for (const Path& dash : dashes)
        result.push_back(
            {dash.subpaths.front().segments.front().start.x, dash.subpaths.front().segments.back().end.x});
    return result;
}

void expectSpans(const std::vector<Path>& dashes, const std::vector<std::pair<double, double>>& expected)
{
    const auto actual = spans(dashes);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9) << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << i;
    }
}

TEST(PathDasher, NormalisesPatterns)
{
    struct Case {
        std::vector<double> lengths;
        std::vector<double> pattern;
        double total;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : std::vector<Case> {{{3}, {3, 3}, 6}, {{2, 1, 1}, {2, 1, 1, 2, 1, 1}, 8},
             {{-1, 4}, {0, 4}, 4}, {{nan, 2}, {0, 2}, 2}, {{}, {}, 0}}) {
        const auto normalized = PathDasher::normalizedDashLengths(c.lengths);
        EXPECT_EQ(normalized.pattern, c.pattern);
        EXPECT_DOUBLE_EQ(normalized.total, c.total);
    }
}

TEST(PathDasher, ZeroPatternLeavesPathUnchanged)
{
    const Path path = square(10);
    for (const std::vector<double>& lengths : std::vector<std::vector<double>> {{0, 0}, {-1, -2}}) {
        const auto result = PathDasher {}.applyDash(path, lengths, 0, std::nullopt);
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result.front(), path);
    }
}

TEST(PathDasher, OpenSubpathDashesWithPhaseAndClampedEnd)
{
    const PathDasher dasher;
    const Path line = openLine(10);
    const std::vector<double> lengths {3, 1};
    expectSpans(dasher.applyDash(line, lengths, 0, std::nullopt), {{0, 3}, {4, 7}, {8, 10}});
    // A whole period of phase changes nothing; a negative phase shifts the other way.
    expectSpans(dasher.applyDash(line, lengths, 8, std::nullopt), {{0, 3}, {4, 7}, {8, 10}});
    expectSpans(dasher.applyDash(line, lengths, 1, std::nullopt), {{0, 2}, {3, 6}, {7, 10}});
    expectSpans(dasher.applyDash(line, lengths, -1, std::nullopt), {{1, 4}, {5, 8}, {9, 10}});
    // Odd patterns repeat: 2 on, 1 off, 1 on, 2 off, 1 on, 1 off; the next dash starts at the end.
    expectSpans(dasher.applyDash(openLine(8), std::vector<double> {2, 1, 1}, 0, std::nullopt),
        {{0, 2}, {3, 4}, {6, 7}, {8 - 8 * PathDasher::capOnlyDashShare, 8}});
}

// Where a dash meets an end of its subpath exactly. A dash that starts on the subpath is drawn
// even with no length left, along a sliver of the path for the stroker to cap; one that ends where
// the subpath starts lies before it; one that starts where a closed subpath closes joins the dash
// that starts it across the close, when one does.
TEST(PathDasher, DashesMeetingTheEndsExactly)
{
    struct Case {
        const char* name;
        Path path;
        std::vector<double> lengths;
        double phase;
        // Where each dash starts and ends.
        std::vector<std::pair<Point, Point>> dashes;
    };
    // Sides with their controls at the thirds, so that arc length runs evenly with the parameter.
    const auto side = [](Point from, Point to) {
        return CubicSegment {from, from + (to - from) / 3, from + 2 * (to - from) / 3, to};
    };
    const Path square {
        {Subpath {
            {side({0, 0}, {3, 0}), side({3, 0}, {3, 3}), side({3, 3}, {0, 3}), side({0, 3}, {0, 0})}, true}},
        FillRule::nonZero};
    // The sliver of a dash of no length on a path of the given length.
    const auto sliver = [](double length) { return length * PathDasher::capOnlyDashShare; };
    const Case cases[] = {
        {"a dash starting at an open end", openLine(8), {2, 2}, 0,
            {{{0, 0}, {2, 0}}, {{4, 0}, {6, 0}}, {{8 - sliver(8), 0}, {8, 0}}}},
        {"a dash ending at an open end", openLine(8), {2, 2}, 2, {{{2, 0}, {4, 0}}, {{6, 0}, {8, 0}}}},
        {"a dash ending where an open path starts", openLine(5), {2, 2}, 2, {{{2, 0}, {4, 0}}}},
        {"dashes of no length along an open path", openLine(4), {0, 2}, 0,
            {{{0, 0}, {sliver(4), 0}}, {{2, 0}, {2 + sliver(4), 0}}, {{4 - sliver(4), 0}, {4, 0}}}},
        {"a dash starting where a closed path closes in a gap", square, {2, 3}, 3,
            {{{2, 0}, {3, 1}}, {{2, 3}, {0, 3}}, {{0, sliver(12)}, {0, 0}}}},
        {"a dash starting where a closed path closes in a dash", square, {2, 1}, 0,
            {{{3, 0}, {3, 2}}, {{3, 3}, {1, 3}}, {{0, 3}, {0, 1}}, {{0, sliver(12)}, {2, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dashes = PathDasher {}.applyDash(c.path, c.lengths, c.phase, std::nullopt);
        ASSERT_EQ(dashes.size(), c.dashes.size());
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            ASSERT_EQ(dashes[i].subpaths.size(), 1u);
            const auto& segments = dashes[i].subpaths.front().segments;
            ASSERT_FALSE(segments.empty());
            EXPECT_NEAR(platform::distance(segments.front().start, c.dashes[i].first), 0, 1e-9) << i;
            EXPECT_NEAR(platform::distance(segments.back().end, c.dashes[i].second), 0, 1e-9) << i;
        }
    }
    // Under butt caps a dash of no length draws nothing, and is left out.
    const PathDasher buttDasher {24, false};
    expectSpans(
        buttDasher.applyDash(openLine(8), std::vector<double> {2, 2}, 0, std::nullopt), {{0, 2}, {4, 6}});
    expectSpans(buttDasher.applyDash(openLine(4), std::vector<double> {0, 2}, 0, std::nullopt), {});
}

TEST(PathDasher, StraightPiecesKeepControlsOnTheirEnds)
{
    const auto dashes = PathDasher {}.applyDash(openLine(10), std::vector<double> {3, 1}, 0.5, std::nullopt);
    for (const Path& dash : dashes) {
        EXPECT_EQ(dash.fillRule, FillRule::nonZero);
        ASSERT_EQ(dash.subpaths.size(), 1u);
        EXPECT_FALSE(dash.subpaths.front().isClosed);
        for (const CubicSegment& piece : dash.subpaths.front().segments) {
            EXPECT_EQ(piece.control1, piece.start);
            EXPECT_EQ(piece.control2, piece.end);
        }
    }
}

TEST(PathDasher, ClosedSubpathStartsThePatternAtItsStartAndJoinsAcrossItsClose)
{
    // The 40-unit perimeter of a square from (0, 0) along +x holds no whole number of periods:
    // the pattern is neither stretched nor shrunk to fit it, and runs from the start with the
    // phase, as renderers of SVG and PDF dash. A dash drawn across the close is one dash, joined
    // at the corner there.
    struct Case {
        std::vector<double> lengths;
        double phase;
        // Each dash's start and end point.
        std::vector<std::pair<Point, Point>> dashes;
    };
    const std::vector<Case> cases {
        {{4, 3}, 0,
            {{{0, 0}, {4, 0}}, {{7, 0}, {10, 1}}, {{10, 4}, {10, 8}}, {{9, 10}, {5, 10}}, {{2, 10}, {0, 8}},
                {{0, 5}, {0, 1}}}},
        {{4, 4}, 2,
            {{{6, 0}, {10, 0}}, {{10, 4}, {10, 8}}, {{8, 10}, {4, 10}}, {{0, 10}, {0, 6}}, {{0, 2}, {2, 0}}}},
        {{4, 4}, 8 + 2,
            {{{6, 0}, {10, 0}}, {{10, 4}, {10, 8}}, {{8, 10}, {4, 10}}, {{0, 10}, {0, 6}}, {{0, 2}, {2, 0}}}},
        {{3}, 0,
            {{{0, 0}, {3, 0}}, {{6, 0}, {9, 0}}, {{10, 2}, {10, 5}}, {{10, 8}, {9, 10}}, {{6, 10}, {3, 10}},
                {{0, 10}, {0, 7}}, {{0, 4}, {0, 1}}}},
    };
    for (const Case& c : cases) {
        const auto dashes = PathDasher {}.applyDash(square(10), c.lengths, c.phase, std::nullopt);
        ASSERT_EQ(dashes.size(), c.dashes.size()) << c.phase;
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            ASSERT_EQ(dashes[i].subpaths.size(), 1u);
            const Subpath& dash = dashes[i].subpaths.front();
            EXPECT_FALSE(dash.isClosed);
            EXPECT_NEAR(platform::distance(dash.segments.front().start, c.dashes[i].first), 0, 1e-2)
                << c.phase << " dash " << i;
            EXPECT_NEAR(platform::distance(dash.segments.back().end, c.dashes[i].second), 0, 1e-2)
                << c.phase << " dash " << i;
        }
    }

    // The same square left open ends where it starts, with two dashes there.
    Path open = square(10);
    open.subpaths.front().isClosed = false;
    EXPECT_EQ(PathDasher {}.applyDash(open, std::vector<double> {4, 4}, 2, std::nullopt).size(), 6u);
}

TEST(PathDasher, ADashAcrossTheCloseIsJoinedOnlyWhereItIsOneAtEveryWeight)
{
    // A 36-unit square: the last dash of 4 on, 4 off ends on the close and so runs on into the
    // first, but a weight whose dashes are 3 long stops short of it. With that weight's lengths as
    // the shortest, no weight joins them, and every weight keeps five dashes.
    const auto square9 = square(9);
    const std::vector<double> regular {4, 4};
    const std::vector<double> thin {3, 5};
    EXPECT_EQ(
        PathDasher {}.applyDash(square9, regular, 0, DashReference {square9, regular, false}).size(), 4u);
    const DashReference reference {square9, regular, false, thin};
    EXPECT_EQ(PathDasher {}.applyDash(square9, regular, 0, reference).size(), 5u);
    EXPECT_EQ(PathDasher {}.applyDash(square9, thin, 0, reference).size(), 5u);
}

TEST(PathDasher, ReferenceCarriesDashCountAndPositions)
{
    const PathDasher dasher;
    const DashReference reference {openLine(20), {3, 1}, false};
    const auto dashes = dasher.applyDash(openLine(10), std::vector<double> {3, 1}, 0, reference);
    // Five periods of the reference, each half as long on the dashed line, and the sixth's dash
    // starting at the end.
    const double sliver = 10 * PathDasher::capOnlyDashShare;
    expectSpans(dashes, {{0, 1.5}, {2, 3.5}, {4, 5.5}, {6, 7.5}, {8, 9.5}, {10 - sliver, 10}});
    // The split into dash and gap follows the dashed path's own lengths.
    const auto thin = dasher.applyDash(openLine(10), std::vector<double> {1, 3}, 0, reference);
    expectSpans(thin, {{0, 0.5}, {2, 2.5}, {4, 4.5}, {6, 6.5}, {8, 8.5}, {10 - sliver, 10}});
}

TEST(PathDasher, DropsLeadingPartialDashOnlyWithReference)
{
    const PathDasher dasher;
    const std::vector<double> lengths {3, 1};
    const DashReference reference {openLine(10), lengths, true};
    expectSpans(dasher.applyDash(openLine(10), lengths, 1, reference), {{3, 6}, {7, 10}});
    expectSpans(dasher.applyDash(openLine(10), lengths, 1, std::nullopt), {{0, 2}, {3, 6}, {7, 10}});
}

TEST(PathDasher, SubpathsBeyondReferenceAndEmptyOnesPassAsTheyAre)
{
    Path path = openLine(10);
    path.subpaths.push_back(Subpath {{}, false});
    path.subpaths.push_back(Subpath {{CubicSegment {{0, 5}, {3, 5}, {6, 5}, {10, 5}}}, false});
    const DashReference reference {openLine(10), {3, 1}, false};
    const auto result = PathDasher {}.applyDash(path, std::vector<double> {3, 1}, 0, reference);
    ASSERT_EQ(result.size(), 4u);
    EXPECT_EQ(result.back().subpaths.front(), path.subpaths[2]);
}

TEST(PathDasher, ReferenceOfAnotherEntryCountIsNotUsed)
{
    // The reference's lengths normalise to six entries, the dashed path's to two: indexing the
    // two-entry pattern with the reference's periods would read past its end.
    const DashReference reference {openLine(40), {2, 1, 1}, false};
    const auto dashes = PathDasher {}.applyDash(openLine(10), std::vector<double> {3, 1}, 0, reference);
    expectSpans(dashes, {{0, 3}, {4, 7}, {8, 10}});
}

TEST(PathDasher, CapsDashCountPerSubpathWithWarning)
{
    std::vector<std::string> warnings;
    const auto dashes = PathDasher {}.applyDash(
        openLine(1e6), std::vector<double> {0.01, 0.01}, 0, std::nullopt, &warnings);
    EXPECT_EQ(dashes.size(), PathDasher::maximumDashesPerSubpath);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front(), tooManyDashesWarning());
}

TEST(PathDasher, NonFinitePhaseCountsAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto dashes = PathDasher {}.applyDash(openLine(10), std::vector<double> {3, 1}, nan, std::nullopt);
    expectSpans(dashes, {{0, 3}, {4, 7}, {8, 10}});
}

TEST(PathDasher, ArcTableInvertsLength)
{
    const PathDasher::ArcTable table(openLine(12).subpaths[0].segments[0], 24);
    EXPECT_DOUBLE_EQ(table.length, 12);
    EXPECT_NEAR(table.parameter(3), 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(table.parameter(-1), 0);
    EXPECT_DOUBLE_EQ(table.parameter(20), 1);
}

} // namespace
} // namespace OrvaneCore
