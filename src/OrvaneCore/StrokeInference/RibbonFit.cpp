/*
 * Turns two sampled banks and two caps into centreline nodes and a width. `fit` drives the work:
 * it pairs bank A with the nearest points of bank B, checks the gaps against the cap radii, and
 * builds a midline from cap centre to cap centre. `classify` then names each stretch between
 * breakpoints, and `emitNodes` turns the pieces into nodes, merging the node that neighbours
 * share. Pieces hold midline indices, not coordinates, so a fit passed as `reuse` can be applied
 * to another master's midline, provided its trim is reused with them. A failed step gives nullopt.
 */
#include "OrvaneCore/StrokeInference/RibbonFit.h"

#include "OrvaneCore/StrokeInference/StrokeDebug.h"
#include "OrvaneCore/StrokeInference/StrokeGeometry.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace OrvaneCore::RibbonFit {

using namespace StrokeGeometry;
using StrokeDebug::plainNumber;

std::string Piece::description() const
{
    switch (kind) {
    case Kind::arc:
        return fmt::format("arc({})[{}-{}]", subdivisions, lo, hi);
    case Kind::cubic:
        // The number is the count of splits, so cubic(0) is a single cubic and cubic(2) is three.
        return fmt::format("cubic({})[{}-{}]", splits.size(), lo, hi);
    case Kind::line:
        break;
    }
    return fmt::format("line[{}-{}]", lo, hi);
}

// Edge positions index the first analysed subpath, while the coordinates are those of `master`;
// the order of `edges` sets the direction of the resulting polyline.
std::vector<Point> bankSamples(const StrokeRegion& region, const std::vector<int>& edges, int master)
{
    std::vector<Point> points;
    const auto& analysed = region.analysed.front();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const auto samples
            = region.edgeSamples(analysed.edges[static_cast<std::size_t>(edges[i])], 0, master);
        if (samples.empty())
            continue;
        // Consecutive edges meet in one point, which would otherwise appear twice and add a
        // zero-length segment.
        points.insert(points.end(), samples.begin() + (i == 0 ? 0 : 1), samples.end());
    }
    return points;
}

namespace {

std::vector<Point> slice(const std::vector<Point>& points, int lo, int hi)
{
    // `hi` is inclusive: slice(points, 3, 7) holds five points.
    return {points.begin() + lo, points.begin() + hi + 1};
}

} // namespace

// Tries the simplest shape first: a line, then an arc, then cubics. Trimming affects only the
// samples used for the line and circle tests; the returned piece still spans lo … hi, so
// neighbouring pieces keep their common sample.
Piece classify(
    const std::vector<Point>& midline, int lo, int hi, bool trimStart, bool trimEnd, double tolerance)
{
    // Three samples are left out next to a breakpoint, where the midline may be rounded off by the
    // neighbouring piece. A span of 0 … 20 trimmed at both ends is tested on 3 … 17. With 0 … 10
    // only the start is trimmed, because 3 … 10 is then shorter than nine steps.
    const int trimmedLo = (trimStart && hi - lo >= 9) ? lo + 3 : lo;
    const int trimmedHi = (trimEnd && hi - trimmedLo >= 9) ? hi - 3 : hi;
    const auto trimmed = slice(midline, trimmedLo, trimmedHi);
    if (const auto line = fitLine(trimmed)) {
        // The direction has unit length, so the cross product is the distance from the axis.
        const bool straight = std::all_of(trimmed.begin(), trimmed.end(),
            [&](Point p) { return std::abs(cross(p - line->anchor, line->direction)) <= tolerance; });
        if (straight)
            return Piece {Piece::Kind::line, 1, {}, lo, hi};
    }
    const auto fitSet = trimmed.size() >= 4 ? trimmed : slice(midline, lo, hi);
    if (const auto circle = fitCircle(fitSet)) {
        double deviation = 0;
        for (const Point p : fitSet)
            deviation = std::max(deviation, std::abs(length(p - circle->centre) - circle->radius));
        if (tolerance >= deviation) {
            // The sweep is taken over the untrimmed span, since the arc has to cover all of it.
            const double sweep = sweptAngle(slice(midline, lo, hi), circle->centre);
            // Arcs of about 342° or more, and circles of radius 500 or more, fall through to the
            // cubic fit.
            if (std::abs(sweep) < 5.969026041820607 && circle->radius < 500) {
                // One segment per quarter turn. The divisor is slightly above π/2, so that
                // rounding does not push an exact half turn from two segments to three.
                const int subdivisions = std::max(1, int(std::ceil(std::abs(sweep) / 1.570953406427576)));
                return Piece {Piece::Kind::arc, subdivisions, {}, lo, hi};
            }
        }
    }
    std::vector<int> splits;
    // The result is not used: a stretch still outside the tolerance at the deepest level is kept
    // as it is. Splits arrive parent before child, hence the sort, as `pieceNodes` needs them
    // ascending.
    splitCubic(midline, lo, hi, 0, splits, tolerance * 1.3);
    std::sort(splits.begin(), splits.end());
    return Piece {Piece::Kind::cubic, 1, std::move(splits), lo, hi};
}

// Replaces the sample shared by two line pieces with the intersection of their fitted lines, and
// derives the corner radius from how close the outline comes to that vertex on the outer side.
// Gives nullopt when the lines can't be fitted, hardly turn, or meet too far away; the caller then
// keeps the sampled point.
std::optional<RNode> cornerNode(const std::vector<Point>& s, int lo1, int hi1, int lo2, int hi2,
    const std::vector<Point>& outline, double width)
{
    // The samples beside the corner are left out, as they may lie on its rounding and would tilt
    // both lines.
    const int end1 = hi1 - lo1 >= 9 ? hi1 - 3 : hi1;
    const int start2 = hi2 - lo2 >= 9 ? lo2 + 3 : lo2;
    const auto lineA = fitLine(slice(s, lo1, end1));
    const auto lineB = fitLine(slice(s, start2, hi2));
    if (!lineA || !lineB)
        return std::nullopt;
    Point dA = lineA->direction;
    Point dB = lineB->direction;
    // A fitted axis has no sense of travel, so both directions are turned to run from `lo` to
    // `hi`; the turn angle and the outward side depend on it.
    if (dot(dA, s[std::size_t(hi1)] - s[std::size_t(lo1)]) < 0)
        dA = -dA;
    if (dot(dB, s[std::size_t(hi2)] - s[std::size_t(lo2)]) < 0)
        dB = -dB;
    const double turnCross = cross(dA, dB);
    // Near-parallel lines, including a near reversal, would put the intersection far away or
    // divide by almost zero.
    if (std::abs(turnCross) <= 0.05)
        return std::nullopt;
    const double turn = std::acos(std::clamp(dot(dA, dB), -1.0, 1.0));
    if (turn <= 0.2)
        return std::nullopt;
    // Solves for the point on line A that also lies on line B.
    const Point vertex = lineA->anchor + dA * (cross(lineB->anchor - lineA->anchor, dB) / turnCross);
    if (length(vertex - s[std::size_t(lo2)]) > 1.5 * width)
        return std::nullopt;
    double radius = 0;
    const double c = std::cos(turn / 2);
    // Points away from the inside of the turn: travelling (1,0) and then (0,1) gives (1,−1).
    const Point outward = dA - dB;
    if (c > 0.05 && c < 0.999 && length(outward) > 1e-6) {
        std::optional<double> nearest;
        for (const Point p : outline) {
            const double d = length(p - vertex);
            if (!(d > 1e-6 && d <= 2 * width))
                continue;
            // Only outline points within about 35° of the outward bisector count; the others
            // belong to the straight flanks or the inner side.
            if (dot(p - vertex, outward) / (length(outward) * d) < 0.82)
                continue;
            nearest = nearest ? std::min(*nearest, d) : d;
        }
        if (nearest) {
            // A centreline rounded with radius R has its outer edge 0.5·width + R·(1 − 1/c) from
            // the vertex, and this solves for R. With width 10 and a right angle, c is 0.707; a
            // nearest distance of 2.93 gives −2.07 / −0.414, or 5. A sharp outer corner lies
            // farther out than half the width, so R comes out negative and becomes 0.
            radius = std::min(3 * width, (*nearest - 0.5 * width) / (1 - 1 / c));
            if (radius < 0)
                radius = 0;
        }
    }
    StrokeDebug::line(fmt::format("corner: vertex ({:.2f},{:.2f}) turn {}° radius {:.3f}", vertex.x, vertex.y,
        int(turn * 180 / std::numbers::pi), radius));
    return RNode {vertex, std::nullopt, std::nullopt, radius < 0.35 ? 0.0 : radius};
}

namespace {

// Builds the nodes of one piece from this master's midline. Only the kind, the indices and the
// subdivisions come from the piece; circles and cubics are fitted again, so a reused piece follows
// the new master's shape with the same node count.
std::optional<std::vector<RNode>> pieceNodes(const std::vector<Point>& s, const Piece& piece)
{
    std::vector<RNode> nodes;
    switch (piece.kind) {
    case Piece::Kind::line:
        nodes.push_back({s[std::size_t(piece.lo)], std::nullopt, std::nullopt, 0});
        nodes.push_back({s[std::size_t(piece.hi)], std::nullopt, std::nullopt, 0});
        return nodes;
    case Piece::Kind::cubic: {
        std::vector<int> bounds {piece.lo};
        for (int split : piece.splits) {
            if (split > piece.lo && split < piece.hi)
                bounds.push_back(split);
        }
        bounds.push_back(piece.hi);
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            const auto cubic = fitCubic(s, bounds[i], bounds[i + 1]);
            if (!cubic)
                return std::nullopt;
            if (i == 0)
                nodes.push_back({cubic->start, std::nullopt, cubic->control1, 0});
            else
                nodes.back().controlOut = cubic->control1;
            nodes.push_back({cubic->end, cubic->control2, std::nullopt, 0});
        }
        return nodes;
    }
    case Piece::Kind::arc: {
        const auto samples = slice(s, piece.lo, piece.hi);
        const auto circle = fitCircle(samples);
        if (!circle)
            return std::nullopt;
        const Point c = circle->centre;
        const double r = circle->radius;
        const double theta0 = std::atan2(s[std::size_t(piece.lo)].y - c.y, s[std::size_t(piece.lo)].x - c.x);
        const double sweep = sweptAngle(samples, c);
        const int n = std::max(1, piece.subdivisions);
        const double step = sweep / n;
        // Handle length for approximating a circular arc by a cubic, about 0.552·r for a quarter
        // turn. The sign makes the handles follow a sweep with decreasing angle.
        const double k = 4.0 / 3.0 * std::tan(std::abs(step) / 4) * r;
        const double sign = step >= 0 ? 1 : -1;
        auto tangent = [](double theta) { return Point {-std::sin(theta), std::cos(theta)}; };
        for (int i = 0; i <= n; ++i) {
            const double theta = theta0 + i * step;
            const Point point = c + Point {std::cos(theta), std::sin(theta)} * r;
            RNode node {point, std::nullopt, std::nullopt, 0};
            if (i > 0)
                node.controlIn = point - tangent(theta) * (sign * k);
            if (i < n)
                node.controlOut = point + tangent(theta) * (sign * k);
            nodes.push_back(node);
        }
        // The fitted circle passes only near the end samples. Putting the ends back on the midline
        // makes them coincide with the neighbouring pieces' ends.
        nodes.front().point = s[std::size_t(piece.lo)];
        nodes.back().point = s[std::size_t(piece.hi)];
        return nodes;
    }
    }
    return std::nullopt;
}

} // namespace

// Joins the pieces in order. Whether or not a corner is found, each joint leaves exactly one node,
// so the node count depends on the pieces alone and agrees between masters that share them.
std::optional<std::vector<RNode>> emitNodes(const std::vector<Point>& midline,
    const std::vector<Piece>& pieces, const std::vector<Point>& outline, double width)
{
    std::vector<RNode> result;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        auto nodes = pieceNodes(midline, pieces[index]);
        if (!nodes)
            return std::nullopt;
        if (index == 0 || result.empty() || nodes->empty()) {
            result.insert(result.end(), nodes->begin(), nodes->end());
            continue;
        }
        const Piece& previous = pieces[index - 1];
        const Piece& current = pieces[index];
        std::optional<RNode> corner;
        if (previous.kind == Piece::Kind::line && current.kind == Piece::Kind::line)
            corner = cornerNode(midline, previous.lo, previous.hi, current.lo, current.hi, outline, width);
        if (corner) {
            result.back() = *corner;
        } else {
            // The shared node keeps its incoming control from the previous piece and takes its
            // outgoing one from the next.
            result.back().controlOut = nodes->front().controlOut;
        }
        result.insert(result.end(), nodes->begin() + 1, nodes->end());
    }
    if (result.size() <= 1)
        return std::nullopt;
    return result;
}

// Bank A must run from cap A to cap B, because the midline is put together as centre A, the
// midpoints in bank A's order, centre B.
std::optional<Fit> fit(const StrokeRegion& region, const std::vector<int>& bankA,
    const std::vector<int>& bankB, int capA, int capB, int master, const std::optional<Fit>& reuse)
{
    const auto samplesA = bankSamples(region, bankA, master);
    const auto samplesB = bankSamples(region, bankB, master);
    const auto bailBanks = [&] {
        StrokeDebug::line(fmt::format("ribbon bail: banks/caps ({}/{})", samplesA.size(), samplesB.size()));
        return std::nullopt;
    };
    if (samplesA.size() < 4 || samplesB.size() < 4)
        return bailBanks();
    const auto& edges = region.analysed.front().edges;
    const auto circleA = fitCircle(region.edgeSamples(edges[std::size_t(capA)], 0, master));
    const auto circleB = fitCircle(region.edgeSamples(edges[std::size_t(capB)], 0, master));
    if (!circleA || !circleB)
        return bailBanks();

    // The fixed count of 65 makes sample indices comparable between masters.
    const auto resampled = resample(samplesA, 65);
    std::vector<Point> mids;
    std::vector<double> gaps;
    for (const Point a : resampled) {
        const Point q = nearestPoint(samplesB, a);
        mids.push_back((a + q) / 2);
        gaps.push_back(length(a - q));
    }
    const double rA = circleA->radius;
    const double rB = circleB->radius;
    // Radii of 5 and 4 pass, since 1 is within 1.5; 5 and 3 are rejected.
    if (std::max(rA, rB) * 0.3 < std::abs(rA - rB)) {
        StrokeDebug::line("ribbon bail: cap radii " + plainNumber(rA) + "/" + plainNumber(rB));
        return std::nullopt;
    }
    const double width = rA + rB;
    int agreeing = 0;
    // The gaps nearest the caps are left out. Of the 53 tested, at least 22 must be within 30 % of
    // the width, as 5·21 is still below 106.
    for (int j = 6; j <= 58; ++j) {
        if (std::abs(gaps[std::size_t(j)] - width) <= 0.3 * width)
            ++agreeing;
    }
    if (width <= 0.4 || 5 * agreeing < 2 * 53) {
        StrokeDebug::line("ribbon bail: width " + plainNumber(width) + ", only " + std::to_string(agreeing)
            + "/53 gaps agree");
        return std::nullopt;
    }
    int trim = 0;
    if (reuse) {
        trim = reuse->trim;
    } else {
        const double spacing = std::max(1e-6, polylineLength(resampled) / 64);
        // Drops the midpoints within about 0.55 widths of each bank end, where the cap centre
        // stands in for them. Width 10 on a bank of length 128 has a spacing of 2, so the trim is
        // 3. The limit of 21 still leaves 23 midpoints.
        const double raw = std::ceil(0.55 * width / spacing);
        trim = raw < 1 ? 1 : (raw > 21 ? 21 : int(raw));
    }
    if (65 - 2 * trim < 2) {
        StrokeDebug::line("ribbon bail: overtrimmed " + std::to_string(trim));
        return std::nullopt;
    }
    // The midline has 67 − 2·trim points. Reusing the trim therefore keeps the indices in reused
    // pieces valid.
    std::vector<Point> midline {circleA->centre};
    midline.insert(midline.end(), mids.begin() + trim, mids.begin() + (64 - trim) + 1);
    midline.push_back(circleB->centre);
    const double midlineLength = polylineLength(midline);
    if (midlineLength < 0.5 * width) {
        StrokeDebug::line("ribbon bail: aspect " + plainNumber(midlineLength / width));
        return std::nullopt;
    }

    std::vector<Piece> pieces;
    if (reuse) {
        pieces = reuse->pieces;
    } else {
        const auto corners = cornerIndices(midline);
        auto breakpoints = inflectionIndices(midline, corners);
        breakpoints.insert(breakpoints.end(), corners.begin(), corners.end());
        std::sort(breakpoints.begin(), breakpoints.end());
        breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());
        const int count = static_cast<int>(midline.size());
        std::vector<int> bounds {0};
        for (int e : breakpoints) {
            // Every piece spans at least three steps: of the breakpoints 10 and 12 only 10 is
            // kept, and with 40 samples nothing after 36 is.
            if (e - bounds.back() > 2 && e <= count - 4)
                bounds.push_back(e);
        }
        bounds.push_back(count - 1);
        const double tolerance = std::max(0.03 * width, 0.16);
        for (std::size_t k = 0; k + 1 < bounds.size(); ++k)
            pieces.push_back(
                classify(midline, bounds[k], bounds[k + 1], k > 0, k + 2 < bounds.size(), tolerance));
    }
    std::string described = "ribbon pieces:";
    for (const auto& piece : pieces) {
        described += ' ';
        described += piece.description();
    }
    StrokeDebug::line(described);

    // Only the banks are searched for corner rounding; the caps are not included.
    std::vector<Point> outline = resampled;
    outline.insert(outline.end(), samplesB.begin(), samplesB.end());
    auto nodes = emitNodes(midline, pieces, outline, width);
    if (!nodes) {
        StrokeDebug::line(fmt::format("ribbon bail: emit failed ({} pieces)", pieces.size()));
        return std::nullopt;
    }
    return Fit {std::move(*nodes), width, std::move(pieces), trim};
}

} // namespace OrvaneCore::RibbonFit
