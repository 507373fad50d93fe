// Fits one offset side of a piece of centreline with a single cubic whose ends sit on the offset
// stations and whose end tangents follow the centreline, and measures the fit's distance error.
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace OrvaneCore {

using namespace StrokeMath;
using KQCanvasCore::CubicSegment;

bool StrokerRecords::isStraight(const CubicSegment& segment)
{
    const Point d = segment.end - segment.start;
    const double squared = dot(d, d);
    if (!(squared > 1e-18))
        return false;
    const double chord = std::sqrt(squared);
    for (Point c : {segment.control1, segment.control2}) {
        const Point offset = c - segment.start;
        if (!(std::abs(cross(d, offset)) <= 1e-9 * chord))
            return false;
        const double projection = dot(offset, d) / squared;
        if (projection < -1e-9 || projection > 1 + 1e-9)
            return false;
    }
    return true;
}

namespace {

// The evaluations the fits repeat thousands of times, kept in this file so that they inline; each
// is the same arithmetic as the public functions, which forward to them.
Point derivativeAt(const CubicSegment& s, double t)
{
    const double u = 1 - t;
    return 3 * u * u * (s.control1 - s.start) + 6 * u * t * (s.control2 - s.control1)
        + 3 * t * t * (s.end - s.control2);
}

Point secondDerivativeAt(const CubicSegment& s, double t)
{
    return 6 * (1 - t) * (s.control2 - 2 * s.control1 + s.start)
        + 6 * t * (s.end - 2 * s.control2 + s.control1);
}

// The unit tangent at t, given the first derivative there.
std::optional<Point> unitTangentWith(const CubicSegment& segment, double t, Point first)
{
    if (const double l = length(first); l > 1e-9)
        return first / l;
    if (t > 0 && t < 1)
        return std::nullopt;
    const Point second = secondDerivativeAt(segment, t);
    if (const double l = length(second); l > 1e-9)
        return t <= 0 ? second / l : -second / l;
    const Point difference
        = segment.point(std::min(t + 0.001, 1.0)) - segment.point(std::max(t - 0.001, 0.0));
    if (const double l = length(difference); l > 1e-12)
        return difference / l;
    return std::nullopt;
}

// The control point differences derivativeAt and secondDerivativeAt weigh, worked out once for the
// many evaluations of one segment; the sums they enter are those of the two functions.
struct DerivativeTerms {
    Point first0, first1, first2;
    Point second0, second1;

    explicit DerivativeTerms(const CubicSegment& s)
        : first0(s.control1 - s.start)
        , first1(s.control2 - s.control1)
        , first2(s.end - s.control2)
        , second0(s.control2 - 2 * s.control1 + s.start)
        , second1(s.end - 2 * s.control2 + s.control1)
    {
    }

    Point first(double t) const
    {
        const double u = 1 - t;
        return 3 * u * u * first0 + 6 * u * t * first1 + 3 * t * t * first2;
    }
    Point second(double t) const { return 6 * (1 - t) * second0 + 6 * t * second1; }
};

using Sample = FixedSampleStroker::CentrelineSample;

Sample sampleWith(const CubicSegment& segment, const DerivativeTerms& terms, double t)
{
    Sample sample {t, segment.point(t), terms.first(t), terms.second(t)};
    sample.speed = length(sample.first);
    if (sample.speed > 1e-9)
        sample.curvature = cross(sample.first, sample.second) / (sample.speed * sample.speed * sample.speed);
    return sample;
}

Sample sampleAt(const CubicSegment& segment, double t)
{
    return sampleWith(segment, DerivativeTerms(segment), t);
}

// Whether the offset at this distance moves on where the centreline does: the centreline moves
// and the offset stays short of its centre of curvature.
bool isRegular(const Sample& sample, double offset)
{
    return sample.speed > 1e-9 && 1 - sample.curvature * offset > 1e-6;
}

bool isRegular(const CubicSegment& segment, double t, double offset)
{
    return isRegular(sampleAt(segment, t), offset);
}

// The distance error of `point` from the offset, the nearest centreline point searched by Newton
// steps from the sample's parameter.
double offsetErrorFrom(
    const CubicSegment& segment, const DerivativeTerms& terms, Point point, double offset, const Sample& from)
{
    double t = from.t;
    Point onCurve = from.point;
    Point first = from.first;
    Point second = from.second;
    // Whether the three evaluations above are those at t.
    bool current = true;
    for (int step = 0; step < 8; ++step) {
        if (!current) {
            onCurve = segment.point(t);
            first = terms.first(t);
            second = terms.second(t);
            current = true;
        }
        const Point difference = onCurve - point;
        const double f = dot(difference, first);
        const double fPrime = dot(first, first) + dot(difference, second);
        if (!(std::abs(fPrime) > 1e-12))
            break;
        const double next = std::clamp(t - f / fPrime, 0.0, 1.0);
        const bool settled = std::abs(next - t) < 1e-12;
        current = sameBits(next, t);
        t = next;
        if (settled)
            break;
    }
    if (!current) {
        onCurve = segment.point(t);
        first = terms.first(t);
    }
    // The error is only ever compared with a tolerance, so inside the segment its tangent is
    // normalised with a plain square root rather than the slower overflow-safe length.
    if (t > 1e-9 && t < 0.999999999) {
        if (const double l = std::sqrt(dot(first, first)); l > 1e-9)
            return std::abs(cross(first / l, point - onCurve) - offset);
        return length(point - onCurve);
    }
    const std::optional<Point> tangent = unitTangentWith(segment, t, first);
    const Point target = tangent ? onCurve + offset * normalOf(*tangent) : onCurve;
    return length(point - target);
}

// What the fits weigh at each sample parameter of a piece, the same for every piece, worked out once
// with the very expressions CubicSegment::point, derivativeAt and the least squares use, so that
// reading them gives the same bits.
struct SampleWeights {
    double u = 0;
    // The least squares' Bernstein weights.
    std::array<double, 4> fit {};
    // CubicSegment::point's and derivativeAt's.
    std::array<double, 4> point {};
    std::array<double, 3> slope {};
};

constexpr std::array<SampleWeights, FixedSampleStroker::fitSampleCount> sampleWeights = [] {
    constexpr int count = FixedSampleStroker::fitSampleCount;
    std::array<SampleWeights, count> weights {};
    for (int i = 0; i < count; ++i) {
        SampleWeights& w = weights[static_cast<std::size_t>(i)];
        const double u = (i + 0.5) / count;
        const double v = 1 - u;
        w.u = u;
        w.fit = {v * v * v, 3 * u * v * v, 3 * u * u * v, u * u * u};
        const double t = u;
        const double s = 1 - t;
        w.point = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
        w.slope = {3 * s * s, 6 * s * t, 3 * t * t};
    }
    return weights;
}();

Point pointWith(const CubicSegment& s, const SampleWeights& w)
{
    auto bernstein = [&](double p0, double p1, double p2, double p3) {
        return w.point[0] * p0 + w.point[1] * p1 + w.point[2] * p2 + w.point[3] * p3;
    };
    return {bernstein(s.start.x, s.control1.x, s.control2.x, s.end.x),
        bernstein(s.start.y, s.control1.y, s.control2.y, s.end.y)};
}

Point derivativeWith(const CubicSegment& s, const SampleWeights& w)
{
    return w.slope[0] * (s.control1 - s.start) + w.slope[1] * (s.control2 - s.control1)
        + w.slope[2] * (s.end - s.control2);
}

// Fit sample i of the piece from `from` to `to`.
Sample fitSample(const CubicSegment& segment, const DerivativeTerms& terms, double from, double to, int i)
{
    constexpr int count = FixedSampleStroker::fitSampleCount;
    return sampleWith(segment, terms, from + (i + 0.5) / count * (to - from));
}

// The centreline of the piece from `from` to `to` as its fits read it.
FixedSampleStroker::PieceSamples pieceSamples(const CubicSegment& segment, double from, double to)
{
    constexpr int count = FixedSampleStroker::fitSampleCount;
    const DerivativeTerms terms(segment);
    FixedSampleStroker::PieceSamples samples;
    for (int i = 0; i < count; ++i)
        samples[i] = fitSample(segment, terms, from, to, i);
    samples[count] = sampleWith(segment, terms, from);
    samples[count + 1] = sampleWith(segment, terms, to);
    return samples;
}

} // namespace

Point FixedSampleStroker::cubicDerivative(const CubicSegment& s, double t)
{
    return derivativeAt(s, t);
}

Point FixedSampleStroker::cubicSecondDerivative(const CubicSegment& s, double t)
{
    return secondDerivativeAt(s, t);
}

std::optional<Point> FixedSampleStroker::unitTangent(const CubicSegment& segment, double t)
{
    return unitTangentWith(segment, t, derivativeAt(segment, t));
}

FixedSampleStroker::CentrelineSample FixedSampleStroker::centrelineSample(
    const CubicSegment& segment, double t)
{
    return sampleAt(segment, t);
}

std::optional<Point> FixedSampleStroker::regularOffsetPoint(
    const CubicSegment& segment, double t, double offset)
{
    return regularOffsetPoint(sampleAt(segment, t), offset);
}

std::optional<Point> FixedSampleStroker::regularOffsetPoint(const CentrelineSample& sample, double offset)
{
    if (!isRegular(sample, offset))
        return std::nullopt;
    return sample.point + offset * normalOf(sample.first) / sample.speed;
}

double FixedSampleStroker::offsetError(
    const CubicSegment& segment, Point point, double offset, double startingAt)
{
    return offsetErrorFrom(segment, DerivativeTerms(segment), point, offset, sampleAt(segment, startingAt));
}

namespace {

// Whether the piece's ends let its offset be fitted: where the offset turns back at an end, it must
// move on just inside the piece.
bool endsRegular(const CubicSegment& segment, const FixedSampleStroker::PieceSamples& samples, double offset)
{
    constexpr int sampleCount = FixedSampleStroker::fitSampleCount;
    const double from = samples[sampleCount].t;
    const double to = samples[sampleCount + 1].t;
    const double epsilon = 1e-4 * (to - from);
    if (!isRegular(samples[sampleCount], offset) && !isRegular(segment, from + epsilon, offset))
        return false;
    return isRegular(samples[sampleCount + 1], offset) || isRegular(segment, to - epsilon, offset);
}

// The fit of pieceFit from the piece's centreline samples; measuring its error stops once the
// error passes `stopAbove`, the error given then being only as large as measured so far. Without
// `measure` the error is left at zero; the fit is made and checked alike.
std::optional<FixedSampleStroker::PieceFit> boundedPieceFit(const CubicSegment& segment,
    const FixedSampleStroker::PieceSamples& samples, double offset,
    const FixedSampleStroker::Station& startStation, const FixedSampleStroker::Station& endStation,
    double stopAbove, bool measure = true)
{
    using Stroker = FixedSampleStroker;
    constexpr int sampleCount = Stroker::fitSampleCount;
    const Point a = startStation.point + offset * startStation.normal;
    const Point b = endStation.point + offset * endStation.normal;
    const Point ts = tangentOf(startStation.normal);
    const Point te = tangentOf(endStation.normal);

    std::array<Point, sampleCount> targets {};
    for (int i = 0; i < sampleCount; ++i) {
        const Sample& sample = samples[i];
        if (!isRegular(sample, offset))
            return std::nullopt;
        targets[i] = sample.point + offset * normalOf(sample.first) / sample.speed;
    }
    if (!endsRegular(segment, samples, offset))
        return std::nullopt;

    double c11 = 0, c22 = 0, c12 = 0, x1 = 0, x2 = 0;
    for (int i = 0; i < sampleCount; ++i) {
        const auto [b0, b1, b2, b3] = sampleWeights[static_cast<std::size_t>(i)].fit;
        const Point base = (b0 + b1) * a + (b2 + b3) * b;
        const Point a1 = b1 * ts;
        const Point a2 = -b2 * te;
        const Point residual = targets[i] - base;
        c11 += dot(a1, a1);
        c22 += dot(a2, a2);
        c12 += dot(a1, a2);
        x1 += dot(a1, residual);
        x2 += dot(a2, residual);
    }
    const double det = c11 * c22 - c12 * c12;
    const double product = c11 * c22;
    const bool solvable = product > 1e-300 ? std::abs(det) > 1e-12 * product : std::abs(det) > 1e-312;
    double alpha = 0;
    double beta = 0;
    if (solvable) {
        alpha = (x1 * c22 - x2 * c12) / det;
        beta = (c11 * x2 - c12 * x1) / det;
    } else {
        alpha = length(b - a) / 3;
        beta = alpha;
    }
    if (!std::isfinite(alpha) || !std::isfinite(beta))
        return std::nullopt;
    // A handle shorter than the floor points backwards; the floor is at most -1e-9, so only a handle
    // below that needs the chord's length.
    if (alpha < -1e-9 || beta < -1e-9) {
        const double floor = -1e-9 * std::max(1.0, length(b - a));
        if (alpha < floor || beta < floor)
            return std::nullopt;
    }
    alpha = std::max(alpha, 0.0);
    beta = std::max(beta, 0.0);

    const CubicSegment fitted {a, a + alpha * ts, b - beta * te, b};
    if (!measure) {
        // The fit still has to run the centreline's way at every sample.
        for (int i = 0; i < sampleCount; ++i) {
            const Sample& sample = samples[i];
            const Point tangent = sample.first / sample.speed;
            if (!(dot(derivativeWith(fitted, sampleWeights[static_cast<std::size_t>(i)]), tangent) > 0))
                return std::nullopt;
        }
        return Stroker::PieceFit {{fitted.control1, fitted.control2}, 0};
    }
    const DerivativeTerms terms(segment);
    double error = 0;
    for (int i = 0; i < sampleCount; ++i) {
        // Every sample is regular, so the centreline's tangent there is its unit first derivative.
        const Sample& sample = samples[i];
        const Point tangent = sample.first / sample.speed;
        const SampleWeights& weights = sampleWeights[static_cast<std::size_t>(i)];
        if (!(dot(derivativeWith(fitted, weights), tangent) > 0))
            return std::nullopt;
        error = std::max(error, offsetErrorFrom(segment, terms, pointWith(fitted, weights), offset, sample));
        if (error > stopAbove)
            break;
    }
    return Stroker::PieceFit {{fitted.control1, fitted.control2}, error};
}

} // namespace

std::optional<FixedSampleStroker::PieceFit> FixedSampleStroker::pieceFit(const CubicSegment& segment,
    double from, double to, double offset, const Station& startStation, const Station& endStation)
{
    return boundedPieceFit(segment, pieceSamples(segment, from, to), offset, startStation, endStation,
        std::numeric_limits<double>::infinity());
}

FixedSampleStroker::SegmentSamples::SegmentSamples(const CubicSegment& segment, int pieces)
    : segment_(segment)
    , pieces_(pieces)
{
    if (pieces >= 1)
        byPiece_.resize(static_cast<std::size_t>(pieces));
}

const std::optional<std::vector<FixedSampleStroker::Station>>& FixedSampleStroker::SegmentSamples::stations()
{
    if (stationsKnown_ || pieces_ < 1)
        return stations_;
    stationsKnown_ = true;
    std::vector<Station> stations;
    stations.reserve(static_cast<std::size_t>(pieces_) + 1);
    for (int i = 0; i <= pieces_; ++i) {
        const double t = static_cast<double>(i) / pieces_;
        const std::optional<Point> tangent = unitTangent(segment_, t);
        if (!tangent)
            return stations_;
        stations.push_back({segment_.point(t), normalOf(*tangent)});
    }
    stations_ = std::move(stations);
    return stations_;
}

const FixedSampleStroker::PieceSamples& FixedSampleStroker::SegmentSamples::piece(int index)
{
    std::optional<PieceSamples>& samples = byPiece_[static_cast<std::size_t>(index)];
    if (!samples) {
        const double t0Scale = 1.0 / pieces_;
        samples = pieceSamples(segment_, index * t0Scale, (index + 1) * t0Scale);
    }
    return *samples;
}

std::optional<FixedSampleStroker::FittedStations> FixedSampleStroker::fittedStations(
    const CubicSegment& segment, int pieces, double halfWidth, const std::set<OffsetSide>& keptSides,
    const CurveFitPlan::MemberFits* planned, bool measureErrors)
{
    if (pieces < 1)
        return std::nullopt;
    // Fits of another count are no use here.
    auto fitsAll = [&](const std::optional<std::vector<PieceFit>>& fits) {
        return !fits || fits->size() == static_cast<std::size_t>(pieces);
    };
    if (planned
        && !(planned->stations.size() == static_cast<std::size_t>(pieces) + 1 && fitsAll(planned->left)
            && fitsAll(planned->right)))
        planned = nullptr;
    std::optional<SegmentSamples> samples;
    FittedStations result;
    if (planned) {
        result.stations = planned->stations;
    } else {
        samples.emplace(segment, pieces);
        if (!samples->stations())
            return std::nullopt;
        result.stations = *samples->stations();
    }
    // The fits of every piece on one side; none when a piece has no fit.
    auto sideFits = [&](OffsetSide side) -> std::optional<std::vector<PieceFit>> {
        if (planned) {
            if (const auto& known = side == OffsetSide::left ? planned->left : planned->right)
                return *known;
        }
        // Planning's stations came with the samples it worked out; the fit reads those and works
        // out only pieces it did not reach, as SegmentSamples would.
        const auto* known = planned && planned->pieceSamples
                && planned->pieceSamples->size() == static_cast<std::size_t>(pieces)
            ? planned->pieceSamples.get()
            : nullptr;
        if (!known) {
            if (!samples)
                samples.emplace(segment, pieces);
            if (!samples->stations())
                return std::nullopt;
        }
        std::optional<PieceSamples> unknown;
        auto piece = [&](int i) -> const PieceSamples& {
            if (!known)
                return samples->piece(i);
            if (const auto& samplesOfPiece = (*known)[static_cast<std::size_t>(i)])
                return *samplesOfPiece;
            const double t0Scale = 1.0 / pieces;
            unknown = pieceSamples(segment, i * t0Scale, (i + 1) * t0Scale);
            return *unknown;
        };
        const double offset = side == OffsetSide::left ? halfWidth : -halfWidth;
        std::vector<PieceFit> fits;
        fits.reserve(static_cast<std::size_t>(pieces));
        for (int i = 0; i < pieces; ++i) {
            auto fit = boundedPieceFit(segment, piece(i), offset, result.stations[i], result.stations[i + 1],
                std::numeric_limits<double>::infinity(), measureErrors);
            if (!fit)
                return std::nullopt;
            fits.push_back(*fit);
        }
        return fits;
    };
    // Kept sides first: one that cannot be fitted ends the fit before the other is tried.
    std::optional<std::vector<PieceFit>> left;
    std::optional<std::vector<PieceFit>> right;
    for (OffsetSide side : keptSides) {
        auto& fits = side == OffsetSide::left ? left : right;
        fits = sideFits(side);
        if (!fits)
            return std::nullopt;
    }
    if (!keptSides.contains(OffsetSide::left))
        left = sideFits(OffsetSide::left);
    if (!keptSides.contains(OffsetSide::right))
        right = sideFits(OffsetSide::right);
    if (left)
        result.left = std::move(*left);
    if (right)
        result.right = std::move(*right);
    return result;
}

bool FixedSampleStroker::piecesFitWithin(const CubicSegment& segment, int pieces, double halfWidth,
    const std::set<OffsetSide>& sides, double tolerance)
{
    SegmentSamples samples(segment, pieces);
    return piecesFitWithin(samples, halfWidth, sides, tolerance);
}

bool FixedSampleStroker::piecesFitWithin(SegmentSamples& samples, double halfWidth,
    const std::set<OffsetSide>& sides, double tolerance, FittedStations* fitted)
{
    const std::optional<std::vector<Station>>& stations = samples.stations();
    if (!stations)
        return false;
    if (fitted) {
        fitted->left.clear();
        fitted->right.clear();
    }
    for (int i = 0; i < samples.pieces(); ++i) {
        for (OffsetSide side : sides) {
            const double offset = side == OffsetSide::left ? halfWidth : -halfWidth;
            // A fit that passes the tolerance anywhere fails, wherever else it passes it. One within
            // it was measured at every sample, so it is the full fit.
            const auto fit = boundedPieceFit(
                samples.segment(), samples.piece(i), offset, (*stations)[i], (*stations)[i + 1], tolerance);
            if (!fit || !(fit->error <= tolerance))
                return false;
            if (fitted)
                (side == OffsetSide::left ? fitted->left : fitted->right).push_back(*fit);
        }
    }
    if (fitted)
        fitted->stations = *stations;
    return true;
}

bool FixedSampleStroker::offsetsRegular(
    SegmentSamples& samples, double halfWidth, const std::set<OffsetSide>& sides, double* turning)
{
    const int pieces = samples.pieces();
    if (pieces < 1)
        return false;
    const auto regularAtEvery = [&](const CentrelineSample& sample) {
        return std::ranges::all_of(sides, [&](OffsetSide side) {
            return isRegular(sample, side == OffsetSide::left ? halfWidth : -halfWidth);
        });
    };
    // Counts near one another mostly turn back about the same place, so the piece there goes first,
    // and the one fit sample of it nearest that place before the piece is sampled in full; which
    // sample tells does not change the answer.
    int first = 0;
    if (turning && *turning >= 0 && *turning <= 1) {
        first = std::min(static_cast<int>(*turning * pieces), pieces - 1);
        if (!samples.knownPieces()[static_cast<std::size_t>(first)]) {
            const double scale = 1.0 / pieces;
            const int nearest = std::clamp(
                static_cast<int>((*turning * pieces - first) * fitSampleCount), 0, fitSampleCount - 1);
            const CentrelineSample sample = fitSample(samples.segment(), DerivativeTerms(samples.segment()),
                first * scale, (first + 1) * scale, nearest);
            if (!regularAtEvery(sample)) {
                *turning = sample.t;
                return false;
            }
        }
    }
    if (!samples.stations())
        return false;
    for (int k = 0; k < pieces; ++k) {
        const int i = (first + k) % pieces;
        const PieceSamples& piece = samples.piece(i);
        for (OffsetSide side : sides) {
            const double offset = side == OffsetSide::left ? halfWidth : -halfWidth;
            const auto irregular = std::find_if(piece.begin(), piece.begin() + fitSampleCount,
                [&](const CentrelineSample& sample) { return !isRegular(sample, offset); });
            if (irregular != piece.begin() + fitSampleCount) {
                if (turning)
                    *turning = irregular->t;
                return false;
            }
            if (!endsRegular(samples.segment(), piece, offset)) {
                if (turning)
                    *turning = piece[fitSampleCount].t;
                return false;
            }
        }
    }
    return true;
}

} // namespace OrvaneCore
