#include "HeldOutIconSample.h"
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/BooleanBoundaryCuts.h"
#include "KQCanvasCore/Geometry/BooleanBoundarySegments.h"
#include "KQCanvasCore/Geometry/BooleanClearBoundary.h"
#include "KQCanvasCore/Geometry/BooleanClosedContours.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/BooleanOverlappingPairs.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PathText.h"
#include "KQCanvasCore/Geometry/RememberedCrossings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace KQCanvasCore {
namespace {

using namespace PathBoolean;

Path outline(const char* description)
{
    auto path = pathFromText(description);
    EXPECT_TRUE(path.has_value()) << description;
    return path.value_or(Path {});
}

// A circle of radius 10 about (20, 20) in four cubics, cut where it crosses the diagonals (so that
// each joint lies between the boxes of its two arcs), and one of radius 9 inside it cut at its
// extremes, 1 apart all round: their arcs' boxes overlap, their curves keep apart.
const char* ringCutAtItsDiagonals
    = "M 27.0711,27.0711 C 23.1658,30.9763 16.8342,30.9763 12.9289,27.0711 "
      "C 9.0237,23.1658 9.0237,16.8342 12.9289,12.9289 C 16.8342,9.0237 23.1658,9.0237 27.0711,12.9289 "
      "C 30.9763,16.8342 30.9763,23.1658 27.0711,27.0711 Z "
      "M 29,20 C 29,15.0294 24.9706,11 20,11 C 15.0294,11 11,15.0294 11,20 "
      "C 11,24.9706 15.0294,29 20,29 C 24.9706,29 29,24.9706 29,20 Z";

// Whether the search of the whole boundary against itself finds anything to cut.
bool searchFindsSomething(const Path& path)
{
    const std::vector<CubicSegment> segments = closedSegments(path);
    const std::vector<char> noneDiscarded(segments.size(), 0);
    const BoundarySegments boundary(path, segments, noneDiscarded);
    return boundaryCuts(boundary).found;
}

bool shownClear(const Path& path)
{
    const std::vector<CubicSegment> segments = closedSegments(path);
    const std::vector<char> noneDiscarded(segments.size(), 0);
    const BoundarySegments boundary(path, segments, noneDiscarded);
    return clearBoundary(boundary).whole;
}

TEST(ClearBoundary, ShownOnlyWhereTheSearchFindsNothing)
{
    struct Case {
        const char* name;
        const char* path;
        bool clear;
    };
    const Case cases[] {
        {"square with a hole", "M 0,0 L 10,0 L 10,10 L 0,10 Z M 3,3 L 3,7 L 7,7 L 7,3 Z", true},
        {"rings whose arcs' boxes overlap", ringCutAtItsDiagonals, true},
        {"triangle", "M 0,0 L 10,1 L 4,9 Z", true},
        {"bow tie", "M 0,0 L 10,10 L 10,0 L 0,10 Z", false},
        {"overlapping squares", "M 0,0 L 10,0 L 10,10 L 0,10 Z M 5,5 L 15,5 L 15,15 L 5,15 Z", false},
        {"squares touching at a corner", "M 0,0 L 10,0 L 10,10 L 0,10 Z M 10,10 L 20,10 L 20,20 L 10,20 Z",
            false},
        {"squares sharing a side", "M 0,0 L 10,0 L 10,10 L 0,10 Z M 10,0 L 20,0 L 20,10 L 10,10 Z", false},
        {"spike out and back", "M 0,0 L 10,0 L 10,10 L 20,20 L 10,10 L 0,10 Z", false},
        {"looping cubic", "M 0,0 C 30,30 -20,30 10,0 Z", false},
        {"hole a hair inside its outline", "M 0,0 L 10,0 L 10,10 L 0,10 Z M 0.0000001,3 L 3,3 L 3,6 Z",
            false},
    };
    for (const Case& c : cases) {
        const Path path = outline(c.path);
        EXPECT_EQ(shownClear(path), c.clear) << c.name;
        EXPECT_EQ(searchFindsSomething(path), !c.clear) << c.name;
    }
}

// Outlines drawn clean whose joints are not plain corners (their boxes overlap beyond the joint),
// or whose arcs' boxes overlap: showing them clean asks each such pair of the search, unless the
// joint is shown to meet only there, or the two kept apart.
TEST(ClearBoundary, CleanOutlinesAreShownWithoutSearchingTheirPairs)
{
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] {
        {"circle cut at its extremes",
            "M 29,20 C 29,15.0294 24.9706,11 20,11 C 15.0294,11 11,15.0294 11,20 "
            "C 11,24.9706 15.0294,29 20,29 C 24.9706,29 29,24.9706 29,20 Z"},
        {"triangle with slanted sides", "M 0,0 L 10,1 L 4,9 Z"},
        {"pentagon", "M 10,0 L 19.5,6.9 L 15.9,18.1 L 4.1,18.1 L 0.5,6.9 Z"},
        // Its arcs' control polygons overlap each other's where they bulge: they keep apart half
        // by half.
        {"thick ring cut at its extremes",
            "M 30,20 C 30,14.4772 25.5228,10 20,10 C 14.4772,10 10,14.4772 10,20 "
            "C 10,25.5228 14.4772,30 20,30 C 25.5228,30 30,25.5228 30,20 Z "
            "M 27,20 C 27,23.866 23.866,27 20,27 C 16.134,27 13,23.866 13,20 "
            "C 13,16.134 16.134,13 20,13 C 23.866,13 27,16.134 27,20 Z"},
        {"ring of a circle round a triangle",
            "M 29,20 C 29,15.0294 24.9706,11 20,11 C 15.0294,11 11,15.0294 11,20 "
            "C 11,24.9706 15.0294,29 20,29 C 24.9706,29 29,24.9706 29,20 Z M 17,17 L 23,18 L 19,23 Z"},
    };
    for (const Case& c : cases) {
        const Path path = outline(c.path);
        const std::vector<CubicSegment> segments = closedSegments(path);
        const std::vector<char> noneDiscarded(segments.size(), 0);
        const BoundarySegments boundary(path, segments, noneDiscarded);
        const ClearBoundary clear = clearBoundary(boundary);
        EXPECT_TRUE(clear.whole) << c.name;
        EXPECT_EQ(clear.searchedPairs, 0u) << c.name;
        EXPECT_FALSE(boundaryCuts(boundary).found) << c.name;
    }
}

// Every held-out icon: a boundary shown clear is one the search finds nothing in, the steps shown
// clear of any other are steps in which the search finds nothing, and every pair the search passes
// over at once finds nothing when searched. Most of these icons are drawn clean,
// and most of those are shown so without a search of every pair.
TEST(ClearBoundary, AgreesWithTheSearchOnHeldOutIcons)
{
    std::size_t icons = 0;
    std::size_t clean = 0;
    std::size_t shown = 0;
    std::size_t settledPairs = 0;
    for (const TestSupport::IconOutline& icon : TestSupport::heldOutIconSample({"bootstrap-icons", "ionicons",
             "remixicon", "teenyicons-solid", "octicons", "boxicons-solid", "cryptocurrency-icons"})) {
        const Path& path = icon.path;
        const std::vector<CubicSegment> segments = closedSegments(path);
        if (segments.empty())
            continue;
        const std::vector<char> noneDiscarded(segments.size(), 0);
        const BoundarySegments boundary(path, segments, noneDiscarded);
        ++icons;
        const BoundaryCuts cuts = boundaryCuts(boundary);
        clean += !cuts.found;
        const ClearBoundary clear = clearBoundary(boundary);
        shown += clear.whole;
        EXPECT_FALSE(clear.whole && cuts.found) << icon.name;
        // What it shows clear of a boundary that meets itself, the search passes over.
        if (cuts.found) {
            EXPECT_LE(clear.steps, cuts.clearSteps) << icon.name;
        }
        const auto pairs = overlappingPairs(boundary.grown);
        ASSERT_TRUE(pairs.has_value()) << icon.name;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            for (std::size_t n = pairs->start[i]; n < pairs->start[i + 1]; ++n) {
                const std::size_t j = pairs->partners[n];
                if (!pairIsSettledClear(boundary, i, j))
                    continue;
                ++settledPairs;
                EXPECT_FALSE(boundary.coincide(i, j)) << icon.name << " " << i << " " << j;
                EXPECT_TRUE(boundary.sharedStretches(i, j).empty()) << icon.name << " " << i << " " << j;
                for (const CurveCrossing& crossing :
                    crossingsWithBoxes(segments[i], SegmentBox::of(boundary.bounds[i]), segments[j],
                        SegmentBox::of(boundary.bounds[j]), GeometryTolerance::sameGeometry)) {
                    EXPECT_TRUE(!isInteriorCut(crossing.t1) && !isInteriorCut(crossing.t2)
                        && boundary.meetAsNeighbours(i, j, crossing.point))
                        << icon.name << " " << i << " " << j << " at " << crossing.t1 << ", " << crossing.t2;
                }
            }
        }
    }
    EXPECT_GT(icons, 300u);
    EXPECT_GT(settledPairs, 10 * icons);
    // Nearly every clean icon is shown clean.
    EXPECT_GE(shown * 10, clean * 9) << shown << " of " << clean << " clean icons shown clear";
}

// What preparing an outline costs, counted in pairs examined: one for each pair of segments whose
// boxes meet, and no crossing search at all where every pair keeps apart or meets at a plain
// corner, as the arcs of a circle cut at its diagonals and the corners of a square do (searching
// them would settle each joint of two arcs with one more). Where the outline meets itself, the
// search of its segments still passes over such pairs: here the circle's four joints, which it
// would settle one by one.
TEST(ClearBoundary, PairsThatCannotMatterAreNotSearched)
{
    const std::string circle = "M 27.0711,27.0711 C 23.1658,30.9763 16.8342,30.9763 12.9289,27.0711 "
                               "C 9.0237,23.1658 9.0237,16.8342 12.9289,12.9289 "
                               "C 16.8342,9.0237 23.1658,9.0237 27.0711,12.9289 "
                               "C 30.9763,16.8342 30.9763,23.1658 27.0711,27.0711 Z ";
    const auto spentOn = [](auto&& work) {
        BooleanWorkBudget budget(std::numeric_limits<std::int64_t>::max());
        BooleanWorkBudget::Scope scope(budget);
        work();
        return budget.spent();
    };
    const Path clean = outline((circle + "M 40,0 L 50,0 L 50,10 L 40,10 Z").c_str());
    EXPECT_EQ(spentOn([&] { preparedOperand(clean, clean.fillRule); }), 8);

    const Path crossed = outline((circle + "M 5,19 L 35,19 L 35,21 L 5,21 Z").c_str());
    const std::vector<CubicSegment> segments = closedSegments(crossed);
    const std::vector<char> noneDiscarded(segments.size(), 0);
    const BoundarySegments boundary(crossed, segments, noneDiscarded);
    bool found = false;
    const std::int64_t spent = spentOn([&] { found = boundaryCuts(boundary).found; });
    EXPECT_TRUE(found);
    // 64 when every pair is searched.
    EXPECT_LE(spent, 60);
}

} // namespace
} // namespace KQCanvasCore
