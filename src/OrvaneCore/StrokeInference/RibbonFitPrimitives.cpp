/*
 * Supplies the measuring, corner-finding and curve-fitting steps that work on dense polylines.
 * Corner and inflection searches compare directions over a fixed number of samples, so their
 * results depend on even spacing such as `resample` gives. `splitCubic` calls `fitCubic` on ever
 * shorter ranges, and `fitCubic` alternates between solving for handle lengths and reassigning
 * parameters to the points. The functions share no state, and index ranges include both ends.
 */
#include "OrvaneCore/StrokeInference/RibbonFit.h"
#include "OrvaneCore/StrokeInference/StrokeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace OrvaneCore::RibbonFit {

using namespace StrokeGeometry;

double polylineLength(const std::vector<Point>& points)
{
    // Without the qualifier this would call itself.
    return StrokeGeometry::polylineLength(points);
}

Point nearestPoint(const std::vector<Point>& points, Point query)
{
    if (points.size() < 2)
        return points.front();
    Point best = points.front();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const Point g = points[k + 1] - points[k];
        const double g2 = dot(g, g);
        double t = 0;
        // Clamping keeps the candidate on the segment: for (0,0)–(10,0) and the query (12,3), t is
        // cut from 1.2 to 1. A segment of almost no length keeps t at 0 and avoids the division.
        if (g2 > 1e-12)
            t = std::clamp(dot(query - points[k], g) / g2, 0.0, 1.0);
        const Point candidate = points[k] + g * t;
        const double d = length(candidate - query);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

std::vector<Point> resample(const std::vector<Point>& points, int n)
{
    std::vector<double> cumulative(points.size(), 0.0);
    for (std::size_t k = 1; k < points.size(); ++k)
        cumulative[k] = cumulative[k - 1] + length(points[k] - points[k - 1]);
    const double total = cumulative.back();
    std::vector<Point> result;
    result.reserve(static_cast<std::size_t>(std::max(n, 0)));
    if (!(total > 0) || points.size() < 2) {
        result.assign(static_cast<std::size_t>(std::max(n, 0)), points.front());
        return result;
    }
    std::size_t j = 0;
    const std::size_t lastSegment = points.size() - 2;
    for (int i = 0; i < n; ++i) {
        const double s = n > 1 ? i * total / (n - 1) : 0;
        // Targets only grow, so `j` never has to go back. Stopping at the last segment keeps `j +
        // 1` in range when rounding puts the final target just past the total.
        while (j < lastSegment && s > cumulative[j + 1])
            ++j;
        const double u = (s - cumulative[j]) / std::max(1e-9, cumulative[j + 1] - cumulative[j]);
        result.push_back(points[j] + (points[j + 1] - points[j]) * u);
    }
    return result;
}

double turnAngle(int i, int step, int last, const std::vector<Point>& points)
{
    // Near the ends the chords are shortened rather than read out of range: at i = 3 with step 6
    // the first chord starts at 0.
    const int previous = std::max(i - step, 0);
    const int next = std::min(i + step, last);
    const Point d1 = unit(points[static_cast<std::size_t>(i)] - points[static_cast<std::size_t>(previous)]);
    const Point d2 = unit(points[static_cast<std::size_t>(next)] - points[static_cast<std::size_t>(i)]);
    // Rounding can take the dot product just past ±1, where acos gives NaN.
    return std::acos(std::clamp(dot(d1, d2), -1.0, 1.0)) * 180 / std::numbers::pi;
}

// Scores each sample by how concentrated its turn is, then takes the highest score of each run as
// one corner. Fewer than 14 points give none.
std::vector<int> cornerIndices(const std::vector<Point>& points)
{
    const int n = static_cast<int>(points.size());
    if (n < 14)
        return {};
    const int last = n - 1;
    std::vector<double> score(static_cast<std::size_t>(n), 0.0);
    for (int i = 3; i <= n - 4; ++i) {
        const double a = turnAngle(i, 3, last, points);
        const double b = turnAngle(i, 6, last, points);
        // At a sharp corner the short chords already show nearly the whole turn, while on a smooth
        // arc the angle grows with the step. At 5° per sample the angles are 15 and 30, and 15 is
        // below 21.6, so the arc scores 0.
        if (a >= 0.72 * b)
            score[static_cast<std::size_t>(i)] = a;
        else if (b >= 50 && b >= 0.8 * turnAngle(i, 12, last, points))
            score[static_cast<std::size_t>(i)] = b;
    }
    auto at = [&](int i) { return score[static_cast<std::size_t>(i)]; };
    std::vector<int> corners;
    int j = 3;
    while (j <= n - 4) {
        if (at(j) < 28) {
            ++j;
            continue;
        }
        int best = j;
        // A run starts at 28 but ends only below 16.8, so a small dip doesn't split one corner
        // into two. Scores of 30, 45, 20, 10 give a single corner, at 45.
        while (j <= n - 4 && at(j) >= 16.8) {
            if (at(j) > at(best))
                best = j;
            ++j;
        }
        // A maximum at the first or last scored sample is dropped, as it can't be told whether the
        // score would rise further.
        if (best > 3 && best <= n - 5)
            corners.push_back(best);
        j += 4;
    }
    return corners;
}

std::vector<int> inflectionIndices(const std::vector<Point>& points, const std::vector<int>& corners)
{
    const int n = static_cast<int>(points.size());
    if (n < 14)
        return {};
    // The sign tells which way the polyline bends at `c`; the chords span two samples to damp
    // noise.
    auto bend = [&](int c) {
        const Point a = points[static_cast<std::size_t>(c)] - points[static_cast<std::size_t>(c - 2)];
        const Point b = points[static_cast<std::size_t>(c + 2)] - points[static_cast<std::size_t>(c)];
        return cross(a, b);
    };
    // +1 when all four bends are positive, −1 when all are negative, 0 when mixed.
    auto side = [&](int from, int direction) {
        int positive = 0, negative = 0;
        for (int k = 1; k <= 4; ++k) {
            const double value = bend(from + direction * k);
            if (value > 1e-4)
                ++positive;
            else if (value < -1e-4)
                ++negative;
        }
        return positive == 4 ? 1 : (negative == 4 ? -1 : 0);
    };
    std::vector<int> result;
    int i = 6;
    // These limits keep every read in range: `side` looks four samples away and `bend` two more,
    // six in all.
    while (i <= n - 7) {
        const int left = side(i, -1);
        const int right = side(i, 1);
        // Both sides must bend clearly and in opposite directions, so a passage from straight to
        // curved doesn't count.
        if (left != 0 && right != 0 && left != right) {
            const bool nearCorner = std::any_of(
                corners.begin(), corners.end(), [i](int corner) { return std::abs(corner - i) <= 4; });
            if (!nearCorner) {
                result.push_back(i);
                i += 6;
                continue;
            }
        }
        ++i;
    }
    return result;
}

std::optional<Line> fitLine(const std::vector<Point>& points)
{
    if (points.size() < 2)
        return std::nullopt;
    Point mean {0, 0};
    for (const Point p : points)
        mean = mean + p;
    mean = mean / static_cast<double>(points.size());
    double sxx = 0, syy = 0, sxy = 0;
    for (const Point p : points) {
        const Point d = p - mean;
        sxx += d.x * d.x;
        syy += d.y * d.y;
        sxy += d.x * d.y;
    }
    // The axis of greatest spread, which also works for vertical strokes. For (0,0) and (2,2) the
    // sums are all 2, giving atan2(4, 0) / 2, or 45°. The direction has unit length but does not
    // follow the order of the points.
    const double theta = 0.5 * std::atan2(2 * sxy, sxx - syy);
    return Line {mean, {std::cos(theta), std::sin(theta)}};
}

namespace {

struct HandleFit {
    double alpha1;
    double alpha2;
};

// With the end points and tangents fixed, the two handle lengths are the only unknowns; this
// solves their 2×2 least-squares equations for the parameters `u`.
HandleFit handleLengths(
    const std::vector<Point>& p, const std::vector<double>& u, Point t1, Point t2, double total)
{
    const Point p0 = p.front();
    const Point pD = p.back();
    double c11 = 0, c12 = 0, c22 = 0, x1 = 0, x2 = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const double s = u[k];
        const double r = 1 - s;
        const double b0 = r * r * r, b1 = 3 * r * r * s, b2 = 3 * r * s * s, b3 = s * s * s;
        const Point a1 = t1 * b1;
        const Point a2 = t2 * b2;
        c11 += dot(a1, a1);
        c12 += dot(a1, a2);
        c22 += dot(a2, a2);
        // What remains of the point once the curve with zero-length handles is taken away.
        const Point residual = p[k] - p0 * (b0 + b1) - pD * (b2 + b3);
        x1 += dot(residual, a1);
        x2 += dot(residual, a2);
    }
    const double det = c11 * c22 - c12 * c12;
    double alpha1 = total / 3;
    double alpha2 = total / 3;
    if (std::abs(det) > 1e-12) {
        alpha1 = (c22 * x1 - c12 * x2) / det;
        alpha2 = (c11 * x2 - c12 * x1) / det;
    }
    // A negative or tiny handle would reverse or lose the end tangent, and a huge one would make a
    // loop. For a length of 30, values above 0.5 and up to 90 are kept; otherwise the handle is
    // 10.
    auto valid = [total](double alpha) { return alpha > 0.05 * total / 3 && alpha <= 3 * total; };
    if (!valid(alpha1))
        alpha1 = total / 3;
    if (!valid(alpha2))
        alpha2 = total / 3;
    return {alpha1, alpha2};
}

} // namespace

std::optional<KQCanvasCore::CubicSegment> fitCubic(const std::vector<Point>& points, int lo, int hi)
{
    if (lo < 0 || hi < lo || static_cast<std::size_t>(hi) >= points.size())
        return std::nullopt;
    const std::vector<Point> p(points.begin() + lo, points.begin() + hi + 1);
    const int count = static_cast<int>(p.size());
    if (count < 2)
        return std::nullopt;
    // Two or three points can't determine handles, so the result is the straight segment between
    // the ends.
    if (count <= 3)
        return KQCanvasCore::CubicSegment {p.front(), p.front(), p.back(), p.back()};
    const int d = count - 1;
    const int e = std::min(d, 4);
    Point t1 {0, 0}, t2 {0, 0};
    for (int k = 1; k <= e; ++k) {
        // Up to four chords from each end are summed, the nearest weighing most: 4, 3, 2, 1. `t2`
        // points back into the curve, which is why its handle is added to the end point.
        t1 = t1 + (p[static_cast<std::size_t>(k)] - p[0]) * double(e + 1 - k);
        t2 = t2 + (p[static_cast<std::size_t>(d - k)] - p[static_cast<std::size_t>(d)]) * double(e + 1 - k);
    }
    t1 = unit(t1);
    t2 = unit(t2);
    const double total = std::max(StrokeGeometry::polylineLength(p), 1e-9);
    std::vector<double> u(p.size(), 0.0);
    double run = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        run += length(p[k] - p[k - 1]);
        u[k] = run / total;
    }
    auto build = [&] {
        const HandleFit handles = handleLengths(p, u, t1, t2, total);
        return KQCanvasCore::CubicSegment {
            p.front(), p.front() + t1 * handles.alpha1, p.back() + t2 * handles.alpha2, p.back()};
    };
    KQCanvasCore::CubicSegment cubic = build();
    for (int round = 0; round < 3; ++round) {
        // Each inner point takes the parameter of its closest place on the current curve, and the
        // handles are then solved again. The ends stay at 0 and 1.
        for (int k = 1; k < d; ++k)
            u[static_cast<std::size_t>(k)] = cubic.closestPoint(p[static_cast<std::size_t>(k)], 16, 4).t;
        u.front() = 0;
        u.back() = 1;
        cubic = build();
    }
    return cubic;
}

bool splitCubic(
    const std::vector<Point>& points, int lo, int hi, int depth, std::vector<int>& splits, double tolerance)
{
    if (hi - lo < 2)
        return true;
    const auto cubic = fitCubic(points, lo, hi);
    if (!cubic)
        return false;
    double largest = 0;
    int index = (lo + hi) / 2;
    for (int i = lo; i <= hi; ++i) {
        const double deviation
            = length(points[static_cast<std::size_t>(i)] - cubic->point(double(i - lo) / double(hi - lo)));
        if (deviation > largest) {
            largest = deviation;
            index = i;
        }
    }
    if (tolerance >= largest)
        return true;
    // Ranges at depths 0 to 2 may split, which allows at most seven splits and eight cubics.
    if (depth > 2)
        return false;
    // Keeps both halves non-empty; they share the split sample.
    const int split = std::clamp(index, lo + 1, hi - 1);
    splits.push_back(split);
    // Both halves run before the results are combined, so the right half's splits are recorded
    // even when the left half fails.
    const bool left = splitCubic(points, lo, split, depth + 1, splits, tolerance);
    const bool right = splitCubic(points, split, hi, depth + 1, splits, tolerance);
    return left && right;
}

} // namespace OrvaneCore::RibbonFit
