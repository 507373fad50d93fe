#include "HeldOutIconSample.h"
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/BooleanBoundaryCuts.h"
#include "KQCanvasCore/Geometry/BooleanBoundarySegments.h"
#include "KQCanvasCore/Geometry/BooleanClearBoundary.h"
#include "KQCanvasCore/Geometry/BooleanClearJoints.h"
#include "KQCanvasCore/Geometry/BooleanClosedContours.h"
#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CurveCrossingJoints.h"
#include "KQCanvasCore/Geometry/CurveCrossingLines.h"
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

Path outlineOf(const char* description)
{
    auto path = pathFromText(description);
    EXPECT_TRUE(path.has_value()) << description;
    return path.value_or(Path {});
}

// A boundary with the lists it refers to kept alive beside it.
struct KeptBoundary {
    std::vector<CubicSegment> segments;
    std::vector<char> noneDiscarded;
    BoundarySegments boundary;

    explicit KeptBoundary(const Path& path)
        : segments(closedSegments(path))
        , noneDiscarded(segments.size(), 0)
        , boundary(path, segments, noneDiscarded)
    {
    }
};

// Joints the search must be left to judge, each given by its two segments (the earlier first):
// there the two fold back, run on nearly in line, leave the joint together, or meet again.
TEST(ClearJoints, NotShownWhereTheTwoMayMeetBesideTheJoint)
{
    struct Case {
        const char* name;
        const char* path;
        std::size_t i;
        std::size_t j;
    };
    const Case cases[] {
        {"spike out and back", "M 0,0 L 10,0 L 10,10 L 20,20 L 10,10 L 0,10 Z", 2, 3},
        {"lines nearly in line", "M 0,0 L 10,0 L 20,0.001 L 20,10 Z", 0, 1},
        {"curve leaving back along the line it came in on", "M 0,0 L 10,0 C 5,0 5,5 0,5 Z", 0, 1},
        {"curve doubling back along itself", "M 0,-5 L 0,0 C 5,5 10,5 15,0 C 10,5 5,5 0,0 Z", 1, 2},
        {"cusp: arriving and leaving along one tangent", "M 0,0 C 5,0 10,0 10,0 C 10,0 5,0.5 0,5 Z", 0, 1},
        {"contour of two curves, meeting at both ends", "M 0,0 C 3,4 7,4 10,0 C 7,-4 3,-4 0,0 Z", 0, 1},
        {"contour passing through a joint twice", "M 0,0 L 10,0 L 0,0 L 0,10 Z", 0, 1},
        {"closing joint a hair apart", "M 0,0 L 10,0 L 10,10 L 0.0000000001,0.0000000001", 0, 2},
    };
    for (const Case& c : cases) {
        const KeptBoundary b(outlineOf(c.path));
        ASSERT_LT(c.j, b.segments.size()) << c.name;
        ASSERT_TRUE(b.boundary.successors[c.i] == c.j || b.boundary.successors[c.j] == c.i) << c.name;
        EXPECT_FALSE(clearJoint(b.boundary, c.i, c.j).shown) << c.name;
    }
}

// Every neighbours' joint shown on the held-out icons is one where the search, as the boundary's
// scan asks it, finds the two meeting only at their joint, counting the work the showing spends.
TEST(ClearJoints, AgreeWithTheSearchOnHeldOutIcons)
{
    std::size_t joints = 0;
    std::size_t shown = 0;
    for (const TestSupport::IconOutline& icon :
        TestSupport::heldOutIconSample({"bootstrap-icons", "ionicons", "remixicon", "teenyicons-solid",
            "octicons", "boxicons-solid", "cryptocurrency-icons", "fontawesome-brands"})) {
        const KeptBoundary b(icon.path);
        const BoundarySegments& boundary = b.boundary;
        for (std::size_t i = 0; i < b.segments.size(); ++i) {
            const std::size_t next = boundary.successors[i];
            if (next == i)
                continue;
            const std::size_t low = std::min(i, next);
            const std::size_t high = std::max(i, next);
            ++joints;
            const ClearJoint joint = clearJoint(boundary, low, high);
            if (!joint.shown)
                continue;
            ++shown;
            const std::string where = icon.name + " " + std::to_string(low) + " " + std::to_string(high);
            EXPECT_FALSE(boundary.coincide(low, high)) << where;
            EXPECT_TRUE(boundary.sharedStretches(low, high).empty()) << where;
            const CubicSegment& a = b.segments[low];
            const CubicSegment& c = b.segments[high];
            // Two lines go to the search whole; any other pair to the test of joints first.
            if (!(CrossingSearch::inLineForm(a) && CrossingSearch::inLineForm(c))) {
                const auto meeting = CrossingSearch::meetingOnlyAtAJoint(a, c);
                EXPECT_TRUE(meeting.has_value()) << where;
            }
            BooleanWorkBudget budget(std::numeric_limits<std::int64_t>::max());
            std::vector<CurveCrossing> crossings;
            {
                BooleanWorkBudget::Scope scope(budget);
                crossings = crossingsWithBoxes(a, SegmentBox::of(boundary.bounds[low]), c,
                    SegmentBox::of(boundary.bounds[high]), GeometryTolerance::sameGeometry);
            }
            EXPECT_EQ(budget.spent(), joint.searchWork) << where;
            ASSERT_EQ(crossings.size(), 1u) << where;
            EXPECT_FALSE(isInteriorCut(crossings[0].t1) || isInteriorCut(crossings[0].t2)) << where;
            EXPECT_TRUE(boundary.meetAsNeighbours(low, high, crossings[0].point)) << where;
        }
    }
    EXPECT_GT(joints, 10000u);
    // Nearly every joint of an icon is a plain corner or a smooth turn.
    EXPECT_GE(shown * 10, joints * 9) << shown << " of " << joints << " joints shown";
}

} // namespace
} // namespace KQCanvasCore
