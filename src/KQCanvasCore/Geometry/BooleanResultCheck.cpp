#include "KQCanvasCore/Geometry/BooleanResultCheck.h"

#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace KQCanvasCore::PathBoolean {

namespace {

using platform::Point;

thread_local bool resultChecksOn = true;

// The distances from an edge at which the result is compared with the operation, as shares of the
// operands' size: beyond the pair tolerance, within which the operations weld, cut and take
// nearly coincident pieces as one (a five-hundredth of the longer segment's size), so that a right
// result agrees with the operation there whatever lies near, and near enough to the edge that
// a wrong part of the result wider than that is met.
constexpr double checkedDistances[] {2.5e-3, 5e-3};

struct JudgedOperands {
    Path::BooleanOp op;
    const platform::PathContainmentIndex& a;
    platform::FillRule ruleA;
    const platform::PathContainmentIndex& b;
    platform::FillRule ruleB;

    bool inside(Point p) const { return insideOfOperation(op, a.contains(p, ruleA), b.contains(p, ruleB)); }
};

// The result's own containment, built only once an edge needs it.
class LazyContainment {
public:
    explicit LazyContainment(const Path& path)
        : m_path(path)
    {
    }

    bool contains(Point p)
    {
        if (!m_index)
            m_index.emplace(m_path.graphicsPath());
        return m_index->contains(p, platform::FillRule::nonZero);
    }

private:
    const Path& m_path;
    std::optional<platform::PathContainmentIndex> m_index;
};

// Whether the result holds what the operation holds at the points on both sides of the edge's
// point at parameter t, at every distance, the points lying along the normal there turned by the
// angle; true where the edge has no direction there.
bool agreesBeside(const CubicSegment& edge, double t, double turn, const JudgedOperands& operands,
    LazyContainment& result, double size)
{
    const Point at = edge.point(t);
    Point tangent = edge.point(t + 1e-4) - edge.point(t - 1e-4);
    double tangentLength = std::hypot(tangent.x, tangent.y);
    if (!(tangentLength > GeometryTolerance::samePoint * 1e-3)) {
        // A straight edge whose ends lie apart has the chord's direction throughout.
        tangent = edge.end - edge.start;
        tangentLength = std::hypot(tangent.x, tangent.y);
        if (!(tangentLength > GeometryTolerance::samePoint))
            return true;
    }
    const Point along {tangent.x / tangentLength, tangent.y / tangentLength};
    const Point normal {-along.y, along.x};
    const Point direction = normal * std::cos(turn) + along * std::sin(turn);
    for (double share : checkedDistances) {
        for (const Point p : {at + direction * (share * size), at - direction * (share * size)}) {
            if (result.contains(p) != operands.inside(p))
                return false;
        }
    }
    return true;
}

// Whether the result is right beside the edge's middle or, where the points there fall on a
// boundary of the operands or into a sliver along the normal thinner than the tolerances (at a
// corner or a joint level with the middle), beside two points off it, looked at aslant.
bool edgeIsRight(
    const CubicSegment& edge, const JudgedOperands& operands, LazyContainment& result, double size)
{
    return agreesBeside(edge, 0.5, 0, operands, result, size)
        || agreesBeside(edge, 0.4142, 0.45, operands, result, size)
        || agreesBeside(edge, 0.5858, -0.45, operands, result, size);
}

} // namespace

bool insideOfOperation(Path::BooleanOp op, bool inA, bool inB)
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

BooleanResultVerdict checkBooleanResult(Path::BooleanOp op, const Path& result,
    const platform::PathContainmentIndex& a, FillRule ruleA, const platform::PathContainmentIndex& b,
    FillRule ruleB, platform::Rect operandBounds)
{
    BooleanResultVerdict verdict;
    const double size = std::max(operandBounds.width(), operandBounds.height());
    if (!std::isfinite(size) || !(size > 0))
        return verdict;
    const JudgedOperands operands {op, a, graphicsPathFillRule(ruleA), b, graphicsPathFillRule(ruleB)};
    LazyContainment resultContainment(result);
    auto judge = [&](const CubicSegment& edge) {
        ++verdict.edges;
        if (edgeIsRight(edge, operands, resultContainment, size))
            return;
        const Point middle = edge.point(0.5);
        verdict.wrongLength += std::hypot(middle.x - edge.start.x, middle.y - edge.start.y)
            + std::hypot(edge.end.x - middle.x, edge.end.y - middle.y);
        if (verdict.wrongEdges++ == 0)
            verdict.firstWrong = edge.point(0.5);
    };
    for (const Subpath& subpath : result.subpaths) {
        if (subpath.segments.empty())
            continue;
        for (const CubicSegment& segment : subpath.segments)
            judge(segment);
        // The fill closes every contour, also one whose last edge stops short of its start.
        const Point last = subpath.segments.back().end;
        const Point first = subpath.segments.front().start;
        if (std::hypot(first.x - last.x, first.y - last.y) > GeometryTolerance::weld)
            judge(CubicSegment::line(last, first));
    }
    return verdict;
}

bool booleanResultChecksOn()
{
    return resultChecksOn;
}

ResultChecksOff::ResultChecksOff()
    : m_previous(resultChecksOn)
{
    resultChecksOn = false;
}

ResultChecksOff::~ResultChecksOff()
{
    resultChecksOn = m_previous;
}

} // namespace KQCanvasCore::PathBoolean

std::size_t std::hash<KQCanvasCore::PathBoolean::BooleanResultVerdict>::operator()(
    const KQCanvasCore::PathBoolean::BooleanResultVerdict& verdict) const noexcept
{
    std::size_t seed = verdict.edges;
    platform::hashCombine(seed, verdict.wrongEdges);
    platform::hashCombine(seed, std::hash<double> {}(verdict.wrongLength));
    platform::hashCombine(seed, std::hash<double> {}(verdict.firstWrong.x));
    platform::hashCombine(seed, std::hash<double> {}(verdict.firstWrong.y));
    return seed;
}
