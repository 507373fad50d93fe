// Outline contours as vertex lists: joins, caps, inner trims between straight runs, reversal and
// emission into a path.
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OrvaneCore {

using namespace StrokeMath;

FixedSampleStroker::FixedSampleStroker(int samplesPerSegment, int roundCapArcs, int roundJoinArcs)
    : samplesPerSegment_(std::max(samplesPerSegment, 2))
    , roundCapArcs_(std::max(roundCapArcs, 2))
    , roundJoinArcs_(std::max(roundJoinArcs, 1))
{
}

FixedSampleStroker::JoinPatch FixedSampleStroker::joinPatch(StrokeJoin kind, std::optional<OffsetSide> side,
    Point at, Point incomingNormal, Point outgoingNormal, double halfWidth, double miterLimit) const
{
    JoinPatch patch;
    const double c = cross(incomingNormal, outgoingNormal);
    // A joint where the centreline turns straight back (a cusp between two arcs, a spike) has no
    // turn to either side, yet its join is the widest of all: half a turn round the joint, ahead of
    // the incoming direction. It is put on the side a turn just short of straight back would give.
    const bool reverses = !(std::abs(c) > 1e-4) && dot(incomingNormal, outgoingNormal) < 0;
    if (!side) {
        if (!(std::abs(c) > 1e-4) && !reverses)
            return patch;
        side = c >= 0 ? OffsetSide::right : OffsetSide::left;
    }
    const bool left = *side == OffsetSide::left;
    // Straight back under a flat join, the other side's two offset ends lie the stroke's width apart
    // across the flat end; a curve between them along the legs' tangents would bulge past that end,
    // so they are joined by the straight line, which runs inside the ink.
    if (reverses && kind != StrokeJoin::round)
        (left ? patch.rightStraight : patch.leftStraight) = true;
    const double sign = left ? 1.0 : -1.0;
    std::vector<Vertex>& insert = left ? patch.leftInsert : patch.rightInsert;
    bool& straight = left ? patch.leftStraight : patch.rightStraight;
    std::optional<double>& arcHandle = left ? patch.leftArcHandle : patch.rightArcHandle;

    const Point oIn = at + sign * halfWidth * incomingNormal;
    const Point oOut = at + sign * halfWidth * outgoingNormal;
    const Point tIn = tangentOf(incomingNormal);

    switch (kind) {
    case StrokeJoin::bevel:
        straight = true;
        break;
    case StrokeJoin::miter: {
        if (std::abs(c) <= 1e-4) {
            insert.push_back({oIn, sign * tIn, true, std::nullopt, std::nullopt});
            straight = true;
            break;
        }
        const double s = -dot(outgoingNormal, oOut - oIn) / c;
        const Point miter = oIn + s * tIn;
        if (length(miter - at) <= miterLimit * halfWidth)
            insert.push_back({miter, sign * tIn, true, std::nullopt, std::nullopt});
        straight = true;
        break;
    }
    case StrokeJoin::round: {
        const double a0 = angleOf(oIn - at);
        // Straight back, the angle alone cannot say which way round; the arc passes ahead.
        const double delta = reverses ? (left ? -std::numbers::pi : std::numbers::pi)
                                      : wrappedAngle(angleOf(oOut - at) - a0);
        const int k = roundJoinArcs_;
        const double handle = 4.0 / 3.0 * std::tan(std::abs(delta) / (4.0 * k)) * halfWidth;
        const double sgn = delta >= 0 ? 1.0 : -1.0;
        for (int j = 1; j < k; ++j) {
            const double phi = a0 + j * delta / k;
            const Point tangent = left ? Point {-std::sin(phi), std::cos(phi)} * sgn
                                       : Point {std::sin(phi), -std::cos(phi)} * sgn;
            insert.push_back({at + halfWidth * Point {std::cos(phi), std::sin(phi)}, tangent, false, handle,
                std::nullopt});
        }
        arcHandle = handle;
        break;
    }
    }
    return patch;
}

FixedSampleStroker::RoundCap FixedSampleStroker::roundCapVertices(
    Point centre, Point start, Point direction) const
{
    RoundCap cap;
    const double r = length(start - centre);
    if (!(r > 1e-9))
        return cap;
    const double theta0 = angleOf(start - centre);
    const double f = wrappedAngle(theta0 + std::numbers::pi / 2 - angleOf(direction));
    const double e = wrappedAngle(theta0 - std::numbers::pi / 2 - angleOf(direction));
    const double sweep = std::abs(f) <= std::abs(e) ? std::numbers::pi : -std::numbers::pi;
    const int k = roundCapArcs_;
    const double handle = 4.0 / 3.0 * std::tan(std::numbers::pi / (4.0 * k)) * r;
    const double sgn = sweep >= 0 ? 1.0 : -1.0;
    for (int j = 1; j < k; ++j) {
        const double phi = theta0 + j * sweep / k;
        cap.vertices.push_back({centre + r * Point {std::cos(phi), std::sin(phi)},
            sgn * Point {-std::sin(phi), std::cos(phi)}, false, handle, std::nullopt});
    }
    cap.arcHandle = handle;
    return cap;
}

void FixedSampleStroker::trimInnerStraightCorner(
    std::vector<Vertex>& loop, std::vector<Vertex>& next, Point from, Point to, double ratio)
{
    if (loop.size() < 2 || next.size() < 2)
        return;
    // Both fractions are taken of the untrimmed offset edges: the far end of `next` may already
    // be cut back by the trim at its other corner, by more the wider the stroke, and measured
    // against what is left the same corner would be trimmed at thin weights and not at thick
    // ones, giving the weights outlines of different structure.
    const Point g = loop.back().point - from;
    const Point q0 = next[0].point;
    const Point e = to - q0;
    const double d = cross(g, e);
    if (!(std::abs(d) > 1e-9 * length(g) * length(e)))
        return;
    const double m = cross(q0 - from, e) / d;
    const double u = cross(q0 - from, g) / d;
    // The trimmed corner must still lie before what is left of the next edge.
    const bool beforeNextEnd = dot(next[1].point - (q0 + u * e), e) > 0;
    if (m < 1 && u > 0 && u * ratio <= 0.5 && ratio * (1 - m) <= 0.5 && beforeNextEnd) {
        loop.pop_back();
        next[0].point = from + m * g;
        next[0].straightIn = true;
        next[0].arcHandleIn.reset();
        next[0].handlesIn.reset();
    }
}

void FixedSampleStroker::trimInnerStraightSeam(
    std::vector<Vertex>& loop, Point lastStart, Point firstEnd, double ratio)
{
    if (loop.size() <= 3)
        return;
    const Point f = loop.front().point;
    const Point g = loop.back().point - lastStart;
    const Point l = firstEnd - f;
    const double d = cross(g, l);
    if (!(std::abs(d) > 1e-9 * length(g) * length(l)))
        return;
    const double m = cross(f - lastStart, l) / d;
    const double u = cross(f - lastStart, g) / d;
    if (m < 1 && u > 0 && u * ratio <= 0.5 && ratio * (1 - m) <= 0.5) {
        loop.pop_back();
        loop[0].point = lastStart + m * g;
        loop[0].straightIn = true;
        loop[0].arcHandleIn.reset();
        loop[0].handlesIn.reset();
    }
}

void FixedSampleStroker::dropClosingDuplicate(std::vector<Vertex>& loop, bool dropSeam)
{
    if (loop.size() <= 2)
        return;
    const Vertex removed = loop.back();
    loop.pop_back();
    if (dropSeam) {
        if (loop.size() > 2)
            loop.erase(loop.begin());
        return;
    }
    loop[0].straightIn = removed.straightIn;
    loop[0].arcHandleIn = removed.arcHandleIn;
    loop[0].handlesIn = removed.handlesIn;
}

std::vector<FixedSampleStroker::Vertex> FixedSampleStroker::reversedLoop(
    const std::vector<Vertex>& loop, bool closed)
{
    std::vector<Vertex> result = loop;
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& vertex = result[i];
        if (i + 1 < n || closed) {
            const Vertex& successor = loop[(i + 1) % n];
            vertex.straightIn = successor.straightIn;
            vertex.arcHandleIn = successor.arcHandleIn;
            vertex.handlesIn.reset();
            if (successor.handlesIn)
                vertex.handlesIn = EdgeHandles {successor.handlesIn->c2, successor.handlesIn->c1};
        } else {
            vertex.straightIn = false;
            vertex.arcHandleIn.reset();
            vertex.handlesIn.reset();
        }
    }
    std::reverse(result.begin(), result.end());
    return result;
}

std::vector<FixedSampleStroker::Vertex> FixedSampleStroker::flippedTangents(std::vector<Vertex> loop)
{
    for (Vertex& vertex : loop)
        vertex.tangent = -vertex.tangent;
    return loop;
}

void FixedSampleStroker::appendLoop(const std::vector<Vertex>& loop, platform::GraphicsPathBuilder& to)
{
    if (loop.empty())
        return;
    to.moveTo(loop[0].point);
    const std::size_t n = loop.size();
    for (std::size_t i = 1; i <= n && n > 1; ++i) {
        const Vertex& u = loop[i - 1];
        const Vertex& v = loop[i % n];
        if (v.straightIn) {
            to.lineTo(v.point);
        } else if (v.handlesIn) {
            to.curveTo(v.handlesIn->c1, v.handlesIn->c2, v.point);
        } else {
            const double a = v.arcHandleIn ? *v.arcHandleIn : length(v.point - u.point) / 3;
            to.curveTo(u.point + u.tangent * a, v.point - v.tangent * a, v.point);
        }
    }
    to.close();
}

} // namespace OrvaneCore
