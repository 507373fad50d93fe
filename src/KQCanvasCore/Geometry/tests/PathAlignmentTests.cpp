#include "AlignmentTestSupport.h"
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/PathAlignment.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore::PathAlignment {
namespace {

using platform::Point;
using TestSupport::polygon;
using TestSupport::structureText;

Path pathOf(std::vector<Subpath> subpaths, FillRule fillRule = FillRule::nonZero)
{
    return Path(std::move(subpaths), fillRule);
}

Subpath squareAt(double x, double y, double side)
{
    return polygon({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

Subpath reversedSubpath(const Subpath& subpath)
{
    Subpath result {{}, subpath.isClosed};
    for (auto it = subpath.segments.rbegin(); it != subpath.segments.rend(); ++it)
        result.segments.push_back(it->reversed());
    return result;
}

bool haveOneStructure(const std::vector<Path>& paths)
{
    for (const Path& path : paths) {
        if (structureText(path) != structureText(paths.front()))
            return false;
    }
    return true;
}

TEST(PathAlignment, InputsReturnedUnchanged)
{
    EXPECT_EQ(aligned({}), std::vector<Path> {});
    Path single = pathOf({squareAt(0, 0, 10)});
    EXPECT_EQ(aligned({single}), std::vector<Path> {single});

    // Nothing but subpaths collapsed to a point: the input, degenerate subpaths included.
    Path dots = pathOf({polygon({{1, 1}, {1, 1}}), Subpath {}});
    Path dot = pathOf({polygon({{5, 5}, {5, 5}})}, FillRule::evenOdd);
    EXPECT_EQ(aligned({dots, dot}), (std::vector<Path> {dots, dot}));
}

TEST(PathAlignment, PathsThatCannotShareAStructure)
{
    Path two = pathOf({squareAt(0, 0, 10), squareAt(20, 0, 10)});
    Path three = pathOf({squareAt(0, 0, 10), squareAt(20, 0, 10), squareAt(40, 0, 10)});
    EXPECT_FALSE(aligned({two, three}));
    // Some subpaths left on one side, none on the other.
    EXPECT_FALSE(aligned({two, pathOf({polygon({{1, 1}, {1, 1}})})}));

    Subpath open = squareAt(0, 0, 10);
    open.isClosed = false;
    EXPECT_FALSE(aligned({pathOf({squareAt(0, 0, 10)}), pathOf({open})}));

    // Rings that turn the other way are never partners.
    EXPECT_FALSE(aligned({pathOf({squareAt(0, 0, 10)}), pathOf({reversedSubpath(squareAt(0, 0, 10))})}));
}

TEST(PathAlignment, CompatiblePathsOnlyTakeTheReferenceOrder)
{
    // Same segment counts: matched, but no start moved and nothing split.
    Path first = pathOf({squareAt(0, 0, 10)});
    Path turned = pathOf({polygon({{12, 12}, {0, 12}, {0, 0}, {12, 0}})}, FillRule::evenOdd);
    auto result = aligned({first, turned});
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (std::vector<Path> {first, turned}));

    // The outer ring comes first, whatever the input order, and the other path follows.
    Subpath outer = squareAt(0, 0, 30);
    Subpath inner = squareAt(10, 10, 10);
    Subpath otherOuter = squareAt(-1, -1, 32);
    Subpath otherInner = squareAt(11, 11, 8);
    auto ordered = aligned({pathOf({inner, outer}), pathOf({otherInner, otherOuter})});
    ASSERT_TRUE(ordered);
    EXPECT_EQ((*ordered)[0].subpaths, (std::vector<Subpath> {outer, inner}));
    EXPECT_EQ((*ordered)[1].subpaths, (std::vector<Subpath> {otherOuter, otherInner}));
}

TEST(PathAlignment, EveryPathFollowsTheReferenceOrder)
{
    // Three weights of a ring with two holes, each listing its subpaths in another order; the
    // third weight is matched against the same sorted reference as the second.
    Subpath outer = squareAt(0, 0, 40);
    Subpath leftHole = reversedSubpath(squareAt(5, 15, 10));
    Subpath rightHole = reversedSubpath(squareAt(25, 15, 8));
    Subpath regularOuter = squareAt(-1, -1, 42);
    Subpath regularLeft = reversedSubpath(squareAt(6, 16, 8));
    Subpath regularRight = reversedSubpath(squareAt(26, 16, 6));
    Subpath blackOuter = squareAt(-2, -2, 44);
    Subpath blackLeft = reversedSubpath(squareAt(7, 17, 6));
    Subpath blackRight = reversedSubpath(squareAt(27, 17, 4));
    auto result = aligned({pathOf({rightHole, outer, leftHole}),
        pathOf({regularLeft, regularRight, regularOuter}), pathOf({blackOuter, blackRight, blackLeft})});
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)[0].subpaths, (std::vector<Subpath> {outer, leftHole, rightHole}));
    EXPECT_EQ((*result)[1].subpaths, (std::vector<Subpath> {regularOuter, regularLeft, regularRight}));
    EXPECT_EQ((*result)[2].subpaths, (std::vector<Subpath> {blackOuter, blackLeft, blackRight}));
}

TEST(PathAlignment, MatchesSubpathsByPlaceAndSize)
{
    // Two rings side by side, listed in opposite orders; the right one is the larger.
    Subpath left = squareAt(0, 0, 10);
    Subpath right = squareAt(20, 0, 12);
    auto matched = matchedSubpaths({right, left}, {squareAt(1, 0, 9), squareAt(21, 0, 11)});
    ASSERT_TRUE(matched);
    EXPECT_EQ((*matched)[0], squareAt(21, 0, 11));
    // A degenerate sliver has no orientation and may pair with a ring of either sense.
    Subpath sliver = polygon({{0, 0}, {10, 0}, {0, 0}});
    EXPECT_TRUE(matchedSubpaths({squareAt(0, 0, 10)}, {sliver}));
    EXPECT_TRUE(matchedSubpaths({reversedSubpath(squareAt(0, 0, 10))}, {sliver}));
    EXPECT_FALSE(matchedSubpaths({squareAt(0, 0, 10)}, {}));
}

TEST(PathAlignment, SortKey)
{
    EXPECT_TRUE(sortKey(Subpath {}).empty());
    EXPECT_EQ(sortKey(squareAt(0, 0, 10)), (std::vector<double> {-200, 5, 5}));
    EXPECT_EQ(sortKey(reversedSubpath(squareAt(0, 0, 10))), (std::vector<double> {-200, 5, 5}));
}

TEST(PathAlignment, DifferentSegmentCountsAreAligned)
{
    Path square = pathOf({squareAt(0, 0, 10)});
    Path splitSide = pathOf({polygon({{12, 12}, {0, 12}, {0, 0}, {6, 0}, {12, 0}})});
    auto result = aligned({square, splitSide});
    ASSERT_TRUE(result);
    EXPECT_EQ(structureText((*result)[0]), "5c");
    EXPECT_EQ(structureText((*result)[1]), "5c");
    EXPECT_EQ((*result)[0].subpaths[0].segments[0].start, (Point {0, 0}));
    EXPECT_EQ((*result)[1].subpaths[0].segments[0].start, (Point {0, 0}));
}

TEST(PathAlignment, StretchWithoutLengthFailsInsteadOfMismatching)
{
    // Three smooth open curves: two of three segments (the second with a zero-length middle
    // segment exactly at the origin) and one of five. The stretch of the zero-length segment
    // cannot be cut to match the five-segment curve there; handing back differing segment counts
    // would break every interpolation, so there is no result.
    auto at = [](double angle) { return Point {10 * std::cos(angle), 10 * std::sin(angle)}; };
    Point middle = at(std::numbers::pi / 4);
    auto arcThrough = [&](const std::vector<double>& cuts, double stretch) {
        std::vector<double> angles {0};
        for (double cut : cuts)
            angles.push_back(cut * std::numbers::pi / 2);
        angles.push_back(std::numbers::pi / 2);
        Subpath subpath {{}, false};
        for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
            double a = angles[i];
            double b = angles[i + 1];
            if (a == b) {
                subpath.segments.push_back({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
                continue;
            }
            double handle = 4.0 / 3.0 * std::tan((b - a) / 4) * 10;
            auto place = [&](Point p) {
                return Point {(p.x - middle.x) * stretch, (p.y - middle.y) * stretch};
            };
            Point start = at(a);
            Point end = at(b);
            subpath.segments.push_back(
                {place(start), place(start + Point {-std::sin(a), std::cos(a)} * handle),
                    place(end - Point {-std::sin(b), std::cos(b)} * handle), place(end)});
        }
        return subpath;
    };
    Subpath thirds = arcThrough({1.0 / 3, 2.0 / 3}, 1);
    Subpath withPoint = arcThrough({0.5, 0.5}, 1.1);
    Subpath five = arcThrough({0.2, 0.35, 0.5, 0.65, 0.8}, 1.2);
    ASSERT_EQ(withPoint.segments[1].approximateLength(48), 0);
    EXPECT_FALSE(aligned({pathOf({thirds}), pathOf({withPoint}), pathOf({five})}));
}

TEST(PathAlignment, LongPathsStayWithinTheSampleCap)
{
    // Two fine polygons without corners and with unrelated vertices: the merged cut positions
    // are at least 0.001 of the length apart, far below the sample cap.
    auto fine = [](std::size_t count, double radius, double phase) {
        std::vector<Point> points;
        for (std::size_t i = 0; i < count; ++i) {
            double angle = phase + 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count);
            points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        }
        return polygon(points);
    };
    auto result = aligned({pathOf({fine(20000, 100, 0)}), pathOf({fine(19999, 120, 0.1)})});
    ASSERT_TRUE(result);
    EXPECT_TRUE(haveOneStructure(*result));
    std::size_t count = (*result)[0].subpaths[0].segments.size();
    EXPECT_LE(count, static_cast<std::size_t>(maxSamples));
    EXPECT_GT(count, 900u);
    // The pieces still lie on the polygons (whose vertices are within 1e-6 of their circles).
    for (std::size_t k = 0; k < 2; ++k) {
        double radius = k == 0 ? 100 : 120;
        for (const CubicSegment& segment : (*result)[k].subpaths[0].segments)
            ASSERT_NEAR(std::hypot(segment.start.x, segment.start.y), radius, 1e-3);
    }
}

TEST(PathAlignment, ManyCornersAreMatchedAcrossWeights)
{
    // A star of 100 points (200 corners) in three weights; the regular one is drawn from another
    // point and with every edge split in two, so that only the corners can align them.
    Subpath light = TestSupport::star({0, 0}, 100, 80, 100);
    Subpath black = TestSupport::star({0, 0}, 100, 60, 100);
    Subpath regular = TestSupport::star({0, 0}, 100, 70, 100);
    Subpath splitRegular {{}, true};
    for (std::size_t i = 0; i < regular.segments.size(); ++i) {
        auto [first, second] = regular.segments[(i + 37) % regular.segments.size()].split(0.5);
        splitRegular.segments.push_back(first.straightened());
        splitRegular.segments.push_back(second.straightened());
    }
    auto result = aligned({pathOf({light}), pathOf({splitRegular}), pathOf({black})});
    ASSERT_TRUE(result);
    EXPECT_TRUE(haveOneStructure(*result));
    EXPECT_EQ(structureText((*result)[0]), "400c");
    // Outer points fall on the same segment starts in every weight.
    for (std::size_t i = 0; i < 400; i += 4) {
        Point a = (*result)[0].subpaths[0].segments[i].start;
        Point b = (*result)[1].subpaths[0].segments[i].start;
        Point c = (*result)[2].subpaths[0].segments[i].start;
        ASSERT_NEAR(std::hypot(a.x, a.y), 100, 1e-6) << i;
        EXPECT_NEAR(platform::distance(a, b), 0, 1e-6) << i;
        EXPECT_NEAR(platform::distance(a, c), 0, 1e-6) << i;
    }
}

// Real icons in their ultralight, regular and black masters. Some draw the same design at every
// weight; others change it between weights (rounded inner corners only in the ultralight lock and
// mail), where straight and curved pieces cannot always correspond.
struct IconCase {
    const char* name;
    bool sameDesign;
};

void PrintTo(const IconCase& icon, std::ostream* out)
{
    *out << icon.name;
}

class MaterialSymbolsWeights : public testing::TestWithParam<IconCase> { };

TEST_P(MaterialSymbolsWeights, AlignToOneStructureAndInterpolate)
{
    const IconCase& icon = GetParam();
    std::vector<Path> weights;
    for (const char* weight : {"100", "400", "700"}) {
        auto loaded = TestSupport::loadIcon(
            std::string("material-symbols-weights/") + weight + "/" + icon.name + ".svg");
        ASSERT_TRUE(loaded) << weight;
        weights.push_back(loaded->path);
    }
    auto result = aligned(weights);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), 3u);
    EXPECT_TRUE(haveOneStructure(*result))
        << structureText((*result)[0]) << " / " << structureText((*result)[1]) << " / "
        << structureText((*result)[2]);
    for (std::size_t k = 0; k < 3; ++k) {
        // Alignment only cuts and restarts: each outline keeps its shape and stays connected.
        EXPECT_LT(TestSupport::outlineDistance((*result)[k], weights[k]), 0.05) << k;
        for (const Subpath& subpath : (*result)[k].subpaths)
            EXPECT_TRUE(TestSupport::isContinuous(subpath, 1e-6)) << k;
    }
    if (icon.sameDesign) {
        for (std::size_t i = 0; i < (*result)[0].subpaths.size(); ++i) {
            for (std::size_t s = 0; s < (*result)[0].subpaths[i].segments.size(); ++s) {
                bool straight = (*result)[0].subpaths[i].segments[s].isLinear();
                EXPECT_EQ((*result)[1].subpaths[i].segments[s].isLinear(), straight) << i << " " << s;
                EXPECT_EQ((*result)[2].subpaths[i].segments[s].isLinear(), straight) << i << " " << s;
            }
        }
    }
    // Halfway between the outer masters lies close to the regular master (the icons span 100
    // units), and much closer than the ultralight master does. A start moved by a single corner
    // already breaks the first bound.
    Path middle = TestSupport::interpolated((*result)[0], (*result)[2], 0.5);
    double fromRegular = TestSupport::outlineDistance(middle, weights[1]);
    EXPECT_LT(fromRegular, 5);
    EXPECT_LT(fromRegular, TestSupport::outlineDistance(weights[0], weights[1]));
}

INSTANTIATE_TEST_SUITE_P(Icons, MaterialSymbolsWeights,
    testing::Values(IconCase {"home", true}, IconCase {"bolt", true}, IconCase {"check_circle", true},
        IconCase {"favorite", true}, IconCase {"settings", true}, IconCase {"lock", false},
        IconCase {"mail", false}),
    [](const testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace KQCanvasCore::PathAlignment
