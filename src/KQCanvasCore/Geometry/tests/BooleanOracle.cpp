/*
 * Judges a boolean operation by sampling points instead of comparing outlines. Sample points come
 * from a grid over both operands and from both sides of each operand edge; those too near an
 * operand boundary are dropped. For the rest, the operands' own containment, combined by the
 * operation's truth table, must match containment in the result. Points that disagree are returned
 * and can be turned into a report with the operands written out. A separate batch query marks near
 * points for many points at once, using a grid of cells.
 */
#include "BooleanOracle.h"

#include "KQCanvasCore/Geometry/PathText.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace KQCanvasCore::TestSupport {

using platform::Point;

namespace {

// The two vectors run in parallel: boxes[i] belongs to segments[i]. Append through add() only,
// since both near-boundary searches index them together.
struct Boundary {
    std::vector<CubicSegment> segments;
    std::vector<platform::Rect> boxes;

    explicit Boundary(const std::vector<const Path*>& paths)
    {
        for (const Path* path : paths) {
            for (const Subpath& subpath : path->subpaths) {
                for (const CubicSegment& segment : subpath.segments)
                    add(segment);
                // The implied closing edge (and the fill's closing of open subpaths) bounds too.
                if (!subpath.segments.empty()
                    && subpath.segments.back().end != subpath.segments.front().start)
                    add(CubicSegment::line(subpath.segments.back().end, subpath.segments.front().start));
            }
        }
    }

    void add(const CubicSegment& segment)
    {
        segments.push_back(segment);
        boxes.push_back(segment.bounds());
    }

    // A point more than the margin outside a segment's box on either axis is also farther than
    // that from the curve, so the cheap box test can skip the costly closest-point search without
    // changing the answer.
    bool isNear(Point p, double margin) const
    {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const platform::Rect& box = boxes[i];
            if (p.x < box.minX() - margin || p.x > box.maxX() + margin || p.y < box.minY() - margin
                || p.y > box.maxY() + margin)
                continue;
            if (segments[i].closestPoint(p, 48, 12).distance <= margin)
                return true;
        }
        return false;
    }
};

} // namespace

const char* opName(Path::BooleanOp op)
{
    switch (op) {
    case Path::BooleanOp::union_:
        return "union";
    case Path::BooleanOp::intersection:
        return "intersection";
    case Path::BooleanOp::difference:
        return "difference";
    case Path::BooleanOp::exclusion:
        return "exclusion";
    }
    return "?";
}

// Order matters for difference alone: a point in both operands is expected inside for union and
// intersection, and outside for difference and exclusion.
bool expectedContainment(Path::BooleanOp op, bool inA, bool inB)
{
    switch (op) {
    case Path::BooleanOp::union_:
        return inA || inB;
    case Path::BooleanOp::intersection:
        return inA && inB;
    case Path::BooleanOp::difference:
        return inA && !inB;
    case Path::BooleanOp::exclusion:
        return inA != inB;
    }
    return false;
}

// Gives each point the verdict isNear would, as 1 or 0 at the same index, but loops over segments
// first so that each one visits few points.
std::vector<char> nearOperandBoundaries(
    const Path& a, const Path& b, const std::vector<Point>& points, double margin)
{
    const Boundary boundary({&a, &b});
    std::vector<char> near(points.size(), 0);
    // Must come before front(), which is undefined on an empty vector.
    if (points.empty())
        return near;
    // The points are sorted into the cells of a coarse grid over them, and each segment asks only
    // the cells its grown box meets.
    double minX = points.front().x, minY = points.front().y, maxX = minX, maxY = minY;
    for (const Point p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    constexpr int cells = 64;
    // The floor keeps the step above zero when all points share one x, so cellOf never divides by
    // zero.
    const double width = std::max(maxX - minX, 1e-9) / cells;
    const double height = std::max(maxY - minY, 1e-9) / cells;
    // The clamp takes in the far edge: with points spread over 64 units the step is 1, and the
    // point at the maximum gives 64, which becomes cell 63.
    const auto cellOf = [](double value, double low, double step) {
        return std::clamp(static_cast<int>(std::floor((value - low) / step)), 0, cells - 1);
    };
    std::vector<std::vector<std::size_t>> inCell(cells * cells);
    for (std::size_t k = 0; k < points.size(); ++k)
        inCell[static_cast<std::size_t>(
                   cellOf(points[k].y, minY, height) * cells + cellOf(points[k].x, minX, width))]
            .push_back(k);
    for (std::size_t i = 0; i < boundary.segments.size(); ++i) {
        const platform::Rect& box = boundary.boxes[i];
        if (box.maxX() + margin < minX || box.minX() - margin > maxX || box.maxY() + margin < minY
            || box.minY() - margin > maxY)
            continue;
        // Points were binned with this same cellOf, which never decreases as the value grows, so a
        // point inside the grown box cannot lie outside these rows and columns.
        for (int row = cellOf(box.minY() - margin, minY, height);
             row <= cellOf(box.maxY() + margin, minY, height); ++row) {
            for (int column = cellOf(box.minX() - margin, minX, width);
                 column <= cellOf(box.maxX() + margin, minX, width); ++column) {
                for (const std::size_t k : inCell[static_cast<std::size_t>(row * cells + column)]) {
                    const Point p = points[k];
                    // Cells are coarser than the box, so each point is tested against it again;
                    // one already marked needs no second search.
                    if (near[k] || p.x < box.minX() - margin || p.x > box.maxX() + margin
                        || p.y < box.minY() - margin || p.y > box.maxY() + margin)
                        continue;
                    if (boundary.segments[i].closestPoint(p, 48, 12).distance <= margin)
                        near[k] = 1;
                }
            }
        }
    }
    return near;
}

std::vector<OracleMismatch> oracleMismatches(
    Path::BooleanOp op, const Path& a, const Path& b, const Path& result, const OracleOptions& options)
{
    Boundary boundary({&a, &b});
    platform::GraphicsPath pathA = a.graphicsPath();
    platform::GraphicsPath pathB = b.graphicsPath();
    platform::GraphicsPath pathResult = result.graphicsPath();
    auto ruleOf = [](const Path& path) {
        return path.fillRule == FillRule::evenOdd ? platform::FillRule::evenOdd : platform::FillRule::nonZero;
    };

    std::vector<Point> samples;
    platform::Rect box = a.bounds().unionWith(b.bounds()).insetBy(-1, -1);
    for (int i = 0; i < options.gridSize; ++i) {
        for (int j = 0; j < options.gridSize; ++j) {
            // Off the lattice of round numbers, where icon edges like to lie.
            double u = (i + 0.5371) / options.gridSize;
            double v = (j + 0.4629) / options.gridSize;
            samples.push_back({box.minX() + u * box.width(), box.minY() + v * box.height()});
        }
    }
    for (const CubicSegment& segment : boundary.segments) {
        for (double t : {0.3, 0.5, 0.7}) {
            Point tangent = segment.point(t + 1e-4) - segment.point(t - 1e-4);
            double length = std::hypot(tangent.x, tangent.y);
            // Also true for NaN. A segment without a direction here has no sides, and dividing by
            // its length would spoil the samples.
            if (!(length > 0))
                continue;
            // The tangent turned a quarter and scaled to edgeOffset: (0.0006, 0.0008) has length
            // 0.001, so an offset of 0.12 gives (-0.096, 0.072). Keep edgeOffset above the margin,
            // or the filter below drops these points.
            Point normal = Point {-tangent.y, tangent.x} * (options.edgeOffset / length);
            samples.push_back(segment.point(t) + normal);
            samples.push_back(segment.point(t) - normal);
        }
    }

    std::vector<OracleMismatch> mismatches;
    for (Point p : samples) {
        if (boundary.isNear(p, options.margin))
            continue;
        bool expected = expectedContainment(op, pathA.contains(p, ruleOf(a)), pathB.contains(p, ruleOf(b)));
        if (pathResult.contains(p, ruleOf(result)) != expected)
            mismatches.push_back({p, expected});
    }
    return mismatches;
}

std::string describeFailure(Path::BooleanOp op, const Path& a, const Path& b, const Path& result,
    const std::vector<OracleMismatch>& mismatches)
{
    std::string text
        = fmt::format("{} disagrees with the oracle at {} points", opName(op), mismatches.size());
    // Lists five points at most; the headline still gives the full count.
    for (std::size_t i = 0; i < std::min<std::size_t>(mismatches.size(), 5); ++i) {
        text += fmt::format("\n  ({}, {}) should be {}", mismatches[i].point.x, mismatches[i].point.y,
            mismatches[i].expected ? "inside" : "outside");
    }
    text += "\nFixture:\n{\"" + std::string(opName(op)) + "\",\n  \""
        + pathText(a, PathTextNumbers::hexadecimal) + "\",\n  \"" + pathText(b, PathTextNumbers::hexadecimal)
        + "\"}";
    text += "\nResult: " + pathText(result);
    return text;
}

} // namespace KQCanvasCore::TestSupport
