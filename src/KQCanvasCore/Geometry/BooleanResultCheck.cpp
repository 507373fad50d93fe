#include "KQCanvasCore/Geometry/BooleanResultCheck.h"

#include "KQCanvasCore/Geometry/BooleanClosedContours.h"
#include "KQCanvasCore/Geometry/BooleanFillSide.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "platform/graphics/HashCombine.h"
#include "platform/graphics/RayCrossings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace KQCanvasCore::PathBoolean {

namespace {

using platform::Point;

thread_local bool resultChecksOn = true;

// The distance from an edge at which the result is compared with the operation, as a share of the
// operands' size: beyond the pair tolerance, within which the operations weld, cut and take
// nearly coincident pieces as one (a five-hundredth of the longer segment's size), so that a right
// result agrees with the operation there whatever lies near, and near enough to the edge that
// a wrong part of the result wider than that is met.
constexpr double checkedDistance = 3e-3;

// The operands' containment, asked about the points beside each edge. An edge lies on the boundary
// of one operand, whose answers tell its sides apart, and mostly keeps away from the other, whose
// answer on both sides is one and often settles nothing the first did not: the one asked first is
// the one whose answers told the sides of the edge before apart, as a contour mostly runs along
// one operand for several edges. The answers are the same in either order; only the questions
// spared differ.
struct JudgedOperands {
    Path::BooleanOp op;
    const platform::PathContainmentIndex& a;
    platform::FillRule ruleA;
    const platform::PathContainmentIndex& b;
    platform::FillRule ruleB;
    bool bFirst = false;
    std::size_t pointsAsked = 0;

    // Whether each of two points is in the operation's result. The second operand is asked only
    // where the first one's answer leaves the operation open, and of two points at once where both
    // need it: the points either side of an edge mostly share the rows of the indexes, which are
    // then read once for both.
    std::pair<bool, bool> inside(Point first, Point second)
    {
        const platform::PathContainmentIndex& asked = bFirst ? b : a;
        const platform::PathContainmentIndex& other = bFirst ? a : b;
        const platform::FillRule askedRule = bFirst ? ruleB : ruleA;
        const platform::FillRule otherRule = bFirst ? ruleA : ruleB;
        const auto inAsked = asked.containsEach(first, second, askedRule);
        pointsAsked += 2;
        const bool firstOpen = needsOther(inAsked.first);
        const bool secondOpen = needsOther(inAsked.second);
        bool firstInOther = false, secondInOther = false;
        if (firstOpen && secondOpen) {
            const auto inOther = other.containsEach(first, second, otherRule);
            pointsAsked += 2;
            firstInOther = inOther.first;
            secondInOther = inOther.second;
        } else if (firstOpen) {
            ++pointsAsked;
            firstInOther = other.contains(first, otherRule);
        } else if (secondOpen) {
            ++pointsAsked;
            secondInOther = other.contains(second, otherRule);
        }
        // One answer on both sides: the edge lies along the other operand, if either.
        const bool alongOther = inAsked.first == inAsked.second;
        const auto result = [&](bool inAskedOne, bool inOtherOne) {
            return bFirst ? insideOfOperation(op, inOtherOne, inAskedOne)
                          : insideOfOperation(op, inAskedOne, inOtherOne);
        };
        const std::pair answers {result(inAsked.first, firstInOther), result(inAsked.second, secondInOther)};
        if (alongOther)
            bFirst = !bFirst;
        return answers;
    }

    // Whether the answer for a point depends on the operand asked second, given the first one's.
    bool needsOther(bool inAsked) const
    {
        switch (op) {
        case Path::BooleanOp::union_:
            return !inAsked;
        case Path::BooleanOp::intersection:
            return inAsked;
        case Path::BooleanOp::difference:
            // A point in B is outside A − B whatever A holds; one in A needs B.
            return bFirst ? !inAsked : inAsked;
        case Path::BooleanOp::exclusion:
            break;
        }
        return true;
    }
};

// The result's own containment, as its path's fill (non-zero) holds it. Most results are asked
// about a few points only, one pair per contour where an edge bounds the operation: those are
// answered by counting the ray's crossings with the result's segments, as the path's containment
// counts them, asking only the contours and segments whose points reach the point's height. An
// index is built once many points are asked about. Both answer as the path itself does.
class LazyContainment {
public:
    explicit LazyContainment(const Path& path)
        : m_path(path)
    {
    }

    std::pair<bool, bool> contains(Point first, Point second)
    {
        if (!m_index && m_asked < askedBeforeIndex) {
            ++m_asked;
            if (!m_gathered)
                gatherPieces();
            if (first.y == second.y && std::isfinite(first.y) && std::isfinite(first.x)
                && std::isfinite(second.x)) {
                const auto [windingFirst, windingSecond] = windingsOnOneLevel(first, second);
                return {windingFirst != 0, windingSecond != 0};
            }
            return {windingAt(first) != 0, windingAt(second) != 0};
        }
        if (!m_index)
            m_index.emplace(containmentIndexOf(m_path));
        const auto answers = m_index->containsEach(first, second, platform::FillRule::nonZero);
        return {answers.first, answers.second};
    }

private:
    // The pairs of points asked about before the index is built. Building it costs some hundreds
    // of instructions a segment, where a pair counted without it looks at each piece for a few
    // (the contours and pieces beside the pair's height turned down by their extent) and at the
    // few it meets as the index would: about a hundred pairs go before the index pays.
    static constexpr int askedBeforeIndex = 128;

    // A drawn piece of the path, with the extent of its points: a cubic from the previous piece's
    // end, as the path draws its segments, or the line closing a contour.
    struct Piece {
        std::array<Point, 4> points;
        bool line = false;
        double low = 0;
        double high = 0;
        double left = 0;
        double right = 0;
    };
    // A contour's pieces and the extent of their points. A point left or right of all of them,
    // by more than a line's crossing of its level can be rounded past the line's ends, has the
    // contour wind zero times around it: right of the contour no piece crosses the ray, and left of
    // it every piece crosses it as its chord does, and the chords of a closed contour cross a
    // level up as often as down.
    struct Contour {
        std::size_t first = 0;
        std::size_t end = 0;
        double low = 0;
        double high = 0;
        double left = 0;
        double right = 0;

        bool beside(double x) const { return x < left || x > right; }
    };

    void gatherPieces()
    {
        m_gathered = true;
        // Room for every segment and each contour's closing line.
        std::size_t most = 0;
        for (const Subpath& subpath : m_path.subpaths)
            most += subpath.segments.size() + 1;
        m_pieces.reserve(most);
        m_contours.reserve(m_path.subpaths.size());
        for (const Subpath& subpath : m_path.subpaths) {
            if (subpath.segments.empty())
                continue;
            Contour contour {m_pieces.size(), 0, INFINITY, -INFINITY, INFINITY, -INFINITY};
            const Point start = subpath.segments.front().start;
            Point current = start;
            // Made in place, its extent worked out from its four points.
            const auto add = [&](Point from, Point control1, Point control2, Point to, bool line) {
                Piece& piece = m_pieces.emplace_back();
                piece.points = {from, control1, control2, to};
                piece.line = line;
                // A piece with a coordinate that is not finite is asked about every point, as the
                // path's containment asks it.
                if (std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(control1.x)
                    && std::isfinite(control1.y) && std::isfinite(control2.x) && std::isfinite(control2.y)
                    && std::isfinite(to.x) && std::isfinite(to.y)) {
                    piece.low = std::min(std::min(from.y, control1.y), std::min(control2.y, to.y));
                    piece.high = std::max(std::max(from.y, control1.y), std::max(control2.y, to.y));
                    piece.left = std::min(std::min(from.x, control1.x), std::min(control2.x, to.x));
                    piece.right = std::max(std::max(from.x, control1.x), std::max(control2.x, to.x));
                } else {
                    piece.low = -INFINITY;
                    piece.high = INFINITY;
                    piece.left = -INFINITY;
                    piece.right = INFINITY;
                }
                contour.low = std::min(contour.low, piece.low);
                contour.high = std::max(contour.high, piece.high);
                contour.left = std::min(contour.left, piece.left);
                contour.right = std::max(contour.right, piece.right);
            };
            for (const CubicSegment& segment : subpath.segments) {
                add(current, segment.control1, segment.control2, segment.end, false);
                current = segment.end;
            }
            // Filling closes every contour, whether or not it is marked closed.
            if (current != start)
                add(current, start, start, start, true);
            contour.end = m_pieces.size();
            const double margin = 1e-12 * std::max(std::abs(contour.left), std::abs(contour.right));
            contour.left -= margin;
            contour.right += margin;
            m_contours.push_back(contour);
        }
    }

    // The piece's crossing, as the path's containment counts it: a curve whose points all lie left
    // of the point or at its x meets no ray, and one whose points all lie right of it crosses the
    // ray as its chord does.
    static void cross(platform::RayCrossings& crossings, const Piece& piece, double x)
    {
        if (piece.line) {
            crossings.line(piece.points[0], piece.points[1]);
        } else if (piece.right <= x) {
            return;
        } else if (piece.left > x) {
            crossings.line(piece.points[0], piece.points[3]);
        } else {
            crossings.cubic(piece.points);
        }
    }

    int windingAt(Point point) const
    {
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return 0;
        platform::RayCrossings crossings(point);
        for (const Contour& contour : m_contours) {
            if (point.y < contour.low || point.y > contour.high || contour.beside(point.x))
                continue;
            for (std::size_t k = contour.first; k < contour.end; ++k) {
                const Piece& piece = m_pieces[k];
                if (point.y < piece.low || point.y > piece.high)
                    continue;
                cross(crossings, piece, point.x);
            }
        }
        return crossings.winding();
    }

    // windingAt of two finite points at one height (the points either side of a steep edge), whose
    // pieces are picked once for both.
    std::pair<int, int> windingsOnOneLevel(Point first, Point second) const
    {
        const double y = first.y;
        platform::RayCrossings crossingsFirst(first);
        platform::RayCrossings crossingsSecond(second);
        for (const Contour& contour : m_contours) {
            if (y < contour.low || y > contour.high)
                continue;
            const bool besideFirst = contour.beside(first.x);
            const bool besideSecond = contour.beside(second.x);
            if (besideFirst && besideSecond)
                continue;
            for (std::size_t k = contour.first; k < contour.end; ++k) {
                const Piece& piece = m_pieces[k];
                if (y < piece.low || y > piece.high)
                    continue;
                if (!besideFirst)
                    cross(crossingsFirst, piece, first.x);
                if (!besideSecond)
                    cross(crossingsSecond, piece, second.x);
            }
        }
        return {crossingsFirst.winding(), crossingsSecond.winding()};
    }

    const Path& m_path;
    int m_asked = 0;
    bool m_gathered = false;
    std::vector<Piece> m_pieces;
    std::vector<Contour> m_contours;
    std::optional<platform::PathContainmentIndex> m_index;
};

struct Probes {
    Point left;
    Point right;
};

// The length of a direction: the square root of the sum of squares, which takes a few instructions
// where the library's hypot takes a call and some dozens, and is as near for lengths whose squares
// neither overflow nor lose digits; the library's beyond them.
double lengthOfDirection(Point direction)
{
    const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    return length > 1e-100 && length < 1e100 ? length : std::hypot(direction.x, direction.y);
}

// The points on both sides of the edge's point at parameter t, along the normal there turned by the
// angle; none where the edge has no direction there. Inline: returned from a call, the points were
// written a coordinate at a time and read back whole, a read that waits on both writes.
[[gnu::always_inline]] inline std::optional<Probes> probesBeside(
    const CubicSegment& edge, double t, double turn, double size, double share = checkedDistance)
{
    const Point at = edge.point(t);
    Point tangent = edge.point(t + 1e-4) - edge.point(t - 1e-4);
    double tangentLength = lengthOfDirection(tangent);
    if (!(tangentLength > GeometryTolerance::samePoint * 1e-3)) {
        // A straight edge whose ends lie apart has the chord's direction throughout.
        tangent = edge.end - edge.start;
        tangentLength = lengthOfDirection(tangent);
        if (!(tangentLength > GeometryTolerance::samePoint))
            return std::nullopt;
    }
    const Point along {tangent.x / tangentLength, tangent.y / tangentLength};
    const Point normal {-along.y, along.x};
    const double distance = share * size;
    // Beside an edge steeper than 30 degrees the points lie level with it, as far off it as along
    // the normal: two points on one level are answered from one row of each containment index.
    // The cosine and sine of no turn are 1 and 0 exactly, which the library is not asked for.
    const double cosine = turn == 0 ? 1.0 : std::cos(turn);
    const double sine = turn == 0 ? 0.0 : std::sin(turn);
    const Point offset = turn == 0 && std::abs(normal.x) >= 0.5 ? Point {distance / normal.x, 0}
                                                                : (normal * cosine + along * sine) * distance;
    return Probes {at + offset, at - offset};
}

// How an edge stands beside its middle: it bounds the operation's inside (inside on its left,
// outside on its right), or it is right where it lies (the result holds what the operation holds
// on both sides: a seam of two edges running both ways, or a cut through a part thinner than the
// distance), or it is wrong.
enum class EdgeStanding { bounds, agrees, wrong };

struct JudgedEdge {
    EdgeStanding standing = EdgeStanding::agrees;
    Probes probes;
};

double lengthOf(const CubicSegment& edge)
{
    const Point middle = edge.point(0.5);
    return std::hypot(middle.x - edge.start.x, middle.y - edge.start.y)
        + std::hypot(edge.end.x - middle.x, edge.end.y - middle.y);
}

// Whether the result holds what the operation holds on both sides of a long edge all along it, at
// a quarter and a half of the distance as well as at the distance itself. A line closing a contour
// across a gap may run within the distance of a boundary of the operands, beside it or across a
// part thinner than the distance, where the points at the distance fall either side of that and
// seem to show the line bounding what the operation holds; nearer the line they do not.
[[gnu::noinline]] bool agreesAllAlong(
    const CubicSegment& edge, JudgedOperands& operands, LazyContainment& result, double size)
{
    for (int k = 1; k < 8; ++k) {
        for (const double share : {checkedDistance / 4, checkedDistance / 2, checkedDistance}) {
            const std::optional<Probes> probes = probesBeside(edge, k / 8.0, 0, size, share);
            if (probes
                && result.contains(probes->left, probes->right)
                    != operands.inside(probes->left, probes->right))
                return false;
        }
    }
    return true;
}

JudgedEdge judgedEdge(
    const CubicSegment& edge, JudgedOperands& operands, LazyContainment& result, double size)
{
    const std::optional<Probes> middle = probesBeside(edge, 0.5, 0, size);
    if (!middle)
        return {};
    const auto expected = operands.inside(middle->left, middle->right);
    if (expected.first && !expected.second)
        return {EdgeStanding::bounds, *middle};
    if (result.contains(middle->left, middle->right) == expected)
        return {EdgeStanding::agrees, *middle};
    // Where the points beside the middle fall on a boundary of the operands or into a sliver along
    // the normal thinner than the tolerances (at a corner or a joint level with the middle), two
    // points off it, looked at aslant, tell.
    for (const auto& [t, turn] : {std::pair {0.4142, 0.45}, std::pair {0.5858, -0.45}}) {
        const std::optional<Probes> aslant = probesBeside(edge, t, turn, size);
        if (aslant
            && result.contains(aslant->left, aslant->right) == operands.inside(aslant->left, aslant->right))
            return {EdgeStanding::agrees, *aslant};
    }
    return {EdgeStanding::wrong, *middle};
}

} // namespace

BooleanResultVerdict checkBooleanResult(Path::BooleanOp op, const Path& result,
    const platform::PathContainmentIndex& a, FillRule ruleA, const platform::PathContainmentIndex& b,
    FillRule ruleB, platform::Rect operandBounds)
{
    BooleanResultVerdict verdict;
    const double size = std::max(operandBounds.width(), operandBounds.height());
    if (!std::isfinite(size) || !(size > 0))
        return verdict;
    JudgedOperands operands {op, a, graphicsPathFillRule(ruleA), b, graphicsPathFillRule(ruleB)};
    LazyContainment resultContainment(result);
    auto wrong = [&](const CubicSegment& edge, double length) {
        verdict.wrongLength += length;
        if (verdict.wrongEdges++ == 0)
            verdict.firstWrong = edge.point(0.5);
    };
    // The points beside the edges of a contour that bound the operation's inside.
    std::vector<Probes> boundingProbes;
    for (const Subpath& subpath : result.subpaths) {
        if (subpath.segments.empty())
            continue;
        // The fill closes every contour, also one whose last edge stops short of its start.
        const Point last = subpath.segments.back().end;
        const Point first = subpath.segments.front().start;
        const std::optional<CubicSegment> closing
            = std::hypot(first.x - last.x, first.y - last.y) > GeometryTolerance::weld
            ? std::optional(CubicSegment::line(last, first))
            : std::nullopt;
        // The contour's edges are read where they lie, with the closing line after them.
        const auto forEachEdge = [&](auto&& visit) {
            for (const CubicSegment& edge : subpath.segments)
                visit(edge);
            if (closing)
                visit(*closing);
        };
        // Edges that bound the operation's inside bound the result's where the result winds once on
        // their left and not at all on their right. A contour winds as its neighbours do, so one of
        // its edges tells for all: a contour left without the one around it (a hole whose outline
        // went missing) fills what it should leave out.
        // Which edge tells does not matter, so the result is asked beside a steep one first where
        // there is one: its two points lie on one level, which one pass over the result answers.
        const CubicSegment* firstBounding = nullptr;
        boundingProbes.clear();
        forEachEdge([&](const CubicSegment& edge) {
            ++verdict.edges;
            JudgedEdge judged = judgedEdge(edge, operands, resultContainment, size);
            // A contour closed across a gap by a long line is judged nearer the line, all along it.
            if (judged.standing != EdgeStanding::wrong && closing && &edge == &*closing
                && lengthOf(edge) > 4 * checkedDistance * size
                && !agreesAllAlong(edge, operands, resultContainment, size))
                judged.standing = EdgeStanding::wrong;
            if (judged.standing == EdgeStanding::wrong) {
                wrong(edge, lengthOf(edge));
            } else if (judged.standing == EdgeStanding::bounds) {
                if (!firstBounding)
                    firstBounding = &edge;
                boundingProbes.push_back(judged.probes);
            }
        });
        const bool bounds = firstBounding != nullptr;
        bool windsRight = false;
        for (const bool level : {true, false}) {
            for (const Probes& probes : boundingProbes) {
                if ((probes.left.y == probes.right.y) != level)
                    continue;
                const auto held = resultContainment.contains(probes.left, probes.right);
                windsRight = held.first && !held.second;
                if (windsRight)
                    break;
            }
            if (windsRight)
                break;
        }
        // A speck of a contour, within a few times the distance all round, is told by nothing
        // beside it, nor is a sliver far thinner than the distance, whose points beside any edge
        // fall beyond its other side: where the operation itself holds a sliver thinner than the
        // tolerances (the gap between two outlines a rounding apart), a right result may draw it
        // a tolerance off, and a point beside a short edge across its end can fall in the
        // operation's sliver and out of the result's. A sliver is a contour whose mean width,
        // twice its area over its length, is under a quarter of the distance. Both are measured
        // only here, where they are needed: most contours wind right.
        if (bounds && !windsRight) {
            double contourLength = 0;
            forEachEdge([&](const CubicSegment& edge) { contourLength += lengthOf(edge); });
            if (contourLength >= 8 * checkedDistance * size
                && std::abs(signedArea(subpath.segments)) >= contourLength * checkedDistance * size / 4)
                wrong(*firstBounding, contourLength);
        }
    }
    verdict.operandPointsAsked = operands.pointsAsked;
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
    platform::hashCombine(seed, verdict.operandPointsAsked);
    return seed;
}
