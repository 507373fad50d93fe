// The hole search of a stroke's renderer polygon: it answers as a scan of every edge from every
// point of its grid answers, and its work grows with the outline it strokes, not with the area of
// the box it searches times the outline. The compile asks it of every contour that a stroke or a
// knockout moat overruns, which on icons of thin lines is nearly every contour; a search that
// measured every edge from every grid point once made such documents compile five to nine times
// slower than the icons the compile is tuned on, and no figure noticed.

#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneCore/Compile/ShapeProducts.h"
#include "OrvaneCore/Stroke/RasterStrokePolygon.h"
#include "OrvaneCore/Stroke/tests/StrokeTestSupport.h"
#include "platform/graphics/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace OrvaneCore {
namespace {

using namespace StrokeTestSupport;
using KQCanvasCore::FillRule;
using platform::AffineTransform;
using platform::Rect;

// The scan the search stands in for: every grid point of the box measured against every edge of
// both sides and of the centreline.
double scanDistance(const RasterStrokePolygon::Outline& outline, Point p)
{
    const std::vector<Point>& points = outline.points;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Point a = points[k];
        const Point ab = points[(k + 1) % points.size()] - a;
        const double squared = ab.x * ab.x + ab.y * ab.y;
        const double t
            = squared > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / squared, 0.0, 1.0) : 0.0;
        const Point offset = p - (a + ab * t);
        best = std::min(best, std::hypot(offset.x, offset.y));
    }
    return best;
}

int scanWinding(const RasterStrokePolygon::Outline& outline, Point p)
{
    const std::vector<Point>& points = outline.points;
    int winding = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Point a = points[k];
        const Point b = points[(k + 1) % points.size()];
        const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (a.y <= p.y) {
            if (b.y > p.y && side > 0)
                ++winding;
        } else if (b.y <= p.y && side < 0) {
            --winding;
        }
    }
    return winding;
}

bool scanLeavesHole(const RasterStrokePolygon& polygon, double h, const Rect& box, double margin)
{
    constexpr int grid = 24;
    for (int i = 0; i <= grid; ++i) {
        for (int j = 0; j <= grid; ++j) {
            const Point p {box.minX() + box.width() * i / grid, box.minY() + box.height() * j / grid};
            if (!(scanDistance(polygon.centreline(), p) < h - margin)
                || scanWinding(polygon.left(), p) != scanWinding(polygon.right(), p))
                continue;
            if (std::min(scanDistance(polygon.left(), p), scanDistance(polygon.right(), p)) > margin)
                return true;
        }
    }
    return false;
}

std::vector<CubicSegment> firstSubpathSegments(const Path& path)
{
    return path.subpaths.front().segments;
}

TEST(RasterStrokePolygon, HoleSearchAnswersAsAScanOfEveryEdge)
{
    struct Case {
        const char* name;
        Path path;
        // Half the stroke's width, and whether the fill leaves a hole in the contour's box.
        double h;
        bool hole;
    };
    const Case cases[] {
        // The inner side of a circle narrower than its stroke turns half round and winds against
        // the outer one: renderers leave its inside bare.
        {"a ring narrower than its stroke", circle({12, 12}, 0.6), 1, true},
        {"a ring much narrower than its stroke", circle({12, 12}, 1.5), 3, true},
        {"a rounded square narrower than its stroke", roundedRectangle(4, 4, 2), 3, true},
        // Its stroke covers a ring wider than the stroke.
        {"a ring wider than its stroke", circle({0, 0}, 5), 1, false},
        // A long thin loop's inner side turns over across its length only, adding to the outer.
        {"a thin band", roundedRectangle(20, 0.8, 0.4), 1, false},
        // The joins about a small star's tips cover what its inner sides leave.
        {"a small star", star({0, 0}, 1.2, 0.5, 5), 1, false},
        {"a star", star({0, 0}, 10, 4.5, 5), 1, false},
    };
    for (const Case& each : cases) {
        for (const StrokeJoin join : {StrokeJoin::round, StrokeJoin::miter, StrokeJoin::bevel}) {
            SCOPED_TRACE(std::string(each.name) + " joined " + std::to_string(static_cast<int>(join)));
            const RasterStrokePolygon polygon(firstSubpathSegments(each.path), each.h, join, 4);
            // The contour's own box, and boxes beside it and across it that take in bare paper and
            // edges at odd places of the grid.
            const Rect bounds = each.path.bounds();
            for (const Rect& box : {bounds, bounds.insetBy(-each.h, -each.h),
                     bounds.insetBy(bounds.width() / 3, bounds.height() / 3),
                     Rect::make(bounds.minX() - each.h, bounds.midY(), bounds.width() * 0.7, each.h * 1.3)}) {
                const double margin = each.h / 16;
                EXPECT_EQ(polygon.leavesHoleWithin(box, margin), scanLeavesHole(polygon, each.h, box, margin))
                    << box.minX() << " " << box.minY() << " " << box.width() << " " << box.height();
            }
            if (join == StrokeJoin::round) {
                EXPECT_EQ(polygon.leavesHoleWithin(bounds, each.h / 16), each.hole);
            }
        }
    }
}

struct SearchedIcon {
    std::map<Weight, ShapeGeometry> geometry;
    // The segments of the three masters' outlines together.
    std::size_t segments = 0;
};

// An icon's three masters in the box of `size` points the compile benchmark gives its shapes: the
// masters of a set drawn at three weights brought to one structure, or one drawing for all three.
SearchedIcon searchedIcon(const std::vector<std::string>& files, double size)
{
    std::vector<Path> masters;
    for (const std::string& file : files) {
        const auto outline = KQCanvasCore::TestSupport::loadIcon(file);
        if (!outline)
            throw std::runtime_error("missing icon fixture " + file);
        masters.push_back(outline->path);
    }
    if (masters.size() == 3) {
        if (auto aligned = KQCanvasCore::PathAlignment::aligned(masters))
            masters = std::move(*aligned);
    }
    SearchedIcon made;
    for (std::size_t index = 0; index < allWeights.size(); ++index) {
        const Path& master = masters[std::min(index, masters.size() - 1)];
        made.geometry.emplace(allWeights[index],
            ShapeGeometry::path(pathGeometryFromKQPath(master))
                .applying(AffineTransform {size / 100, 0, 0, size / 100, 20, 20}));
        for (const Subpath& subpath : master.subpaths)
            made.segments += subpath.segments.size();
    }
    return made;
}

// A centred round stroke of 1.5 points or a knockout moat, as the compile benchmark's shapes have.
ShapeProductKey searchedKey(const std::string& name, std::map<Weight, ShapeGeometry> geometry, bool knockout)
{
    ShapeProductKey key {
        .name = name,
        .geometryByWeight = std::move(geometry),
        .cornerStyle = CornerStyle::circular,
        .transforms = {},
        .stroke = StrokeStyle(Paint::defaultPaint(), StrokeStyle::rampWidths(1.5), StrokeCap::round,
            StrokeJoin::round, 4, std::nullopt, KQCanvasCore::StrokeAlignment::center, std::nullopt, true),
        .textOutlines = std::nullopt,
        .context = {.fillPresent = true, .strokePresent = !knockout, .sharesSeats = true},
    };
    if (knockout) {
        key.context.moatWanted = true;
        key.context.knockout = Knockout {true, Weighted<double>(true, 0.75, 1, 1.5)};
    }
    return key;
}

// The edges the hole searches measure for an icon's stroke and its knockout, per segment of its
// masters' outlines.
double searchWorkPerSegment(const std::string& name, const std::vector<std::string>& files)
{
    const SearchedIcon made = searchedIcon(files, 18);
    const std::uint64_t before = RasterStrokePolygon::measuredEdges();
    for (const bool knockout : {false, true})
        computeShapeProducts(searchedKey(name, made.geometry, knockout));
    return static_cast<double>(RasterStrokePolygon::measuredEdges() - before)
        / static_cast<double>(made.segments);
}

std::vector<std::string> threeWeights(const std::string& folder, const std::string& name)
{
    return {
        folder + "/100/" + name + ".svg", folder + "/400/" + name + ".svg", folder + "/700/" + name + ".svg"};
}

// Icons of thin lines, whose every contour the stroke and the moat overrun, cost the search a few
// measurements per edge of the polygons it searches, about a hundred edges per segment of their
// outlines (a segment flattens to 33 points on each side and the centreline), as many as the icons
// the compile is tuned on, whose contours the stroke overruns nowhere, cost none. The search of
// every edge from every point of its grid measured 1,800 to 40,000 per segment on four of these.
TEST(RasterStrokePolygon, HoleSearchWorkGrowsWithTheOutlineOnIconsOfThinLines)
{
    constexpr double bound = 1000;
    for (const char* name : {"home", "settings", "pets", "favorite"})
        EXPECT_LE(searchWorkPerSegment(name, threeWeights("material-symbols-weights", name)), bound) << name;
    const std::vector<std::pair<std::string, std::vector<std::string>>> thin {
        {"bell", {"phosphor-regular/bell.svg"}},
        {"gear", {"phosphor-regular/gear.svg"}},
        {"lock", {"phosphor-regular/lock.svg"}},
        {"smiley", {"phosphor-regular/smiley.svg"}},
        {"flask",
            {"compile-masters/flask-thin.svg", "compile-masters/flask.svg",
                "compile-masters/flask-bold.svg"}},
    };
    double asked = 0;
    for (const auto& [name, files] : thin) {
        const double work = searchWorkPerSegment(name, files);
        RecordProperty(name + " edges per segment", std::to_string(work));
        EXPECT_LE(work, bound) << name;
        asked += work;
    }
    // The thin lines do put the question: a search that is never asked costs nothing.
    EXPECT_GT(asked, 0);
}

} // namespace
} // namespace OrvaneCore
