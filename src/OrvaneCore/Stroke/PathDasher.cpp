#include "OrvaneCore/Stroke/PathDasher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace OrvaneCore {

using KQCanvasCore::FillRule;

std::string tooManyDashesWarning()
{
    return fmt::format(
        "The dash pattern is too fine for its path: only the first {} dashes of a subpath are drawn.",
        PathDasher::maximumDashesPerSubpath);
}

namespace {

void warnOnce(std::vector<std::string>* warnings)
{
    if (!warnings)
        return;
    std::string text = tooManyDashesWarning();
    if (std::find(warnings->begin(), warnings->end(), text) == warnings->end())
        warnings->push_back(std::move(text));
}

// The direction a segment runs in at the parameter, from the nearest control point that differs
// where the curve starts or ends at rest; none where every point of the segment coincides.
std::optional<platform::Point> directionAt(const CubicSegment& segment, double t)
{
    const auto usable = [](platform::Point d) { return platform::hypot(d.x, d.y) > 1e-12; };
    const double u = 1 - t;
    const platform::Point derivative = 3 * u * u * (segment.control1 - segment.start)
        + 6 * u * t * (segment.control2 - segment.control1) + 3 * t * t * (segment.end - segment.control2);
    if (usable(derivative))
        return derivative;
    const std::array<platform::Point, 3> fromStart {
        segment.control1 - segment.start, segment.control2 - segment.start, segment.end - segment.start};
    const std::array<platform::Point, 3> intoEnd {
        segment.end - segment.control2, segment.end - segment.control1, segment.end - segment.start};
    for (const platform::Point d : t < 0.5 ? fromStart : intoEnd) {
        if (usable(d))
            return d;
    }
    return std::nullopt;
}

// A dash of no length at the given arc length, as a straight sliver along the path's direction
// there, capOnlyDashShare of the length long: ahead of the point, or up to it at the end.
std::optional<CubicSegment> capOnlySliver(const std::vector<CubicSegment>& segments,
    const std::vector<PathDasher::ArcTable>& tables, const std::vector<double>& starts, double at,
    double total)
{
    const bool atEnd = at >= total - 1e-9;
    for (std::size_t j = 0; j < segments.size(); ++j) {
        const std::size_t k = atEnd ? segments.size() - 1 - j : j;
        const PathDasher::ArcTable& table = tables[k];
        if (!(table.length > 1e-9) || (!atEnd && at > starts[k] + table.length))
            continue;
        const double t = atEnd ? 1 : table.parameter(at - starts[k]);
        const auto direction = directionAt(segments[k], t);
        if (!direction)
            continue;
        const platform::Point step = *direction / platform::hypot(direction->x, direction->y)
            * (PathDasher::capOnlyDashShare * total);
        const platform::Point point = atEnd ? segments[k].end : segments[k].point(t);
        const platform::Point from = atEnd ? point - step : point;
        const platform::Point to = atEnd ? point : point + step;
        return CubicSegment {from, from, to, to};
    }
    return std::nullopt;
}

} // namespace

PathDasher::NormalizedDash PathDasher::normalizedDashLengths(std::span<const double> lengths)
{
    NormalizedDash result;
    result.pattern.assign(lengths.begin(), lengths.end());
    for (double& length : result.pattern) {
        if (!(length >= 0) || !std::isfinite(length))
            length = 0;
    }
    if (result.pattern.size() % 2 == 1) {
        std::vector<double> copy = result.pattern;
        result.pattern.insert(result.pattern.end(), copy.begin(), copy.end());
    }
    for (double length : result.pattern)
        result.total += length;
    return result;
}

PathDasher::ArcTable::ArcTable(const CubicSegment& segment, int samples)
{
    const int n = std::max(samples, 1);
    std::vector<platform::Point> points = segment.flattened(n);
    ts.reserve(points.size());
    cum.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        ts.push_back(
            points.size() > 1 ? static_cast<double>(i) / static_cast<double>(points.size() - 1) : 0.0);
        cum.push_back(i == 0 ? 0.0 : cum.back() + platform::distance(points[i - 1], points[i]));
    }
    length = cum.empty() ? 0 : cum.back();
}

double PathDasher::ArcTable::parameter(double atLength) const
{
    const double s = std::clamp(atLength, 0.0, length);
    for (std::size_t i = 0; i + 1 < cum.size(); ++i) {
        if (s <= cum[i + 1]) {
            const double span = cum[i + 1] - cum[i];
            const double fraction = span > 0 ? (s - cum[i]) / span : 0;
            return ts[i] + fraction * (ts[i + 1] - ts[i]);
        }
    }
    return 1;
}

std::optional<std::vector<std::optional<PathDasher::SubpathLayout>>> PathDasher::dashLayouts(
    const std::vector<Subpath>& subpaths, std::span<const double> lengths, bool dropsLeadingPartialDash,
    double phase, std::vector<std::string>* warnings, std::span<const double> shortestDashLengths) const
{
    const NormalizedDash normalized = normalizedDashLengths(lengths);
    const std::vector<double>& pattern = normalized.pattern;
    NormalizedDash shortest = normalizedDashLengths(shortestDashLengths);
    if (shortest.pattern.size() != pattern.size())
        shortest = normalized;
    const double total = normalized.total;
    if (!(total > 1e-9) || !std::isfinite(total))
        return std::nullopt;
    // A phase that is not a number would keep the open-subpath walk from ever ending.
    const double e = std::isfinite(phase) ? std::fmod(phase, total) : 0;
    const double s0 = e >= 0 ? -e : -e - total;

    std::vector<std::optional<SubpathLayout>> layouts;
    layouts.reserve(subpaths.size());
    for (const Subpath& subpath : subpaths) {
        const double g = subpath.approximateLength(arcSamples);
        if (!(g > 1e-9) || !std::isfinite(g)) {
            layouts.push_back(std::nullopt);
            continue;
        }
        // Every subpath, closed or open, starts the pattern at its own start, shifted by the phase,
        // and runs it on to its end, as SVG and PDF renderers dash: fitting whole repetitions to a
        // closed subpath's perimeter would stretch every period and move the dashes away from
        // where the exported file and any other renderer draw them.
        SubpathLayout layout;
        const bool drops = dropsLeadingPartialDash && !subpath.isClosed;
        double o = s0;
        const double limit = 0.999999999 * g;
        // A dash that starts where the subpath ends is drawn as its caps alone, as SVG and PDF
        // renderers draw it; on a closed subpath whose start lies in a dash it joins that dash
        // across the close.
        const double reach = 1.000000001 * g;
        bool capped = false;
        while (o < reach && !capped) {
            for (std::size_t k = 0; k + 1 < pattern.size(); k += 2) {
                const double step = pattern[k] + pattern[k + 1];
                if (o < reach && o + step > 1e-9 * g && !(drops && o < -1e-9 * g)) {
                    if (layout.pairs.size() >= maximumDashesPerSubpath) {
                        capped = true;
                        break;
                    }
                    layout.pairs.push_back({o / g, (o + step) / g, static_cast<int>(k)});
                }
                o += step;
            }
        }
        if (capped)
            warnOnce(warnings);
        if (subpath.isClosed && layout.pairs.size() >= 2) {
            // A dash that is drawn across the point where a closed subpath closes is one dash
            // turning the corner there, not two dashes ending side by side.
            const DashPair& first = layout.pairs.front();
            const DashPair& last = layout.pairs.back();
            // Each period is split into dash and gap by the weight's own share of it.
            auto dashEnd = [&](const DashPair& pair) {
                const auto k = static_cast<std::size_t>(pair.index);
                const double period = shortest.pattern[k] + shortest.pattern[k + 1];
                const double share = period > 1e-9 ? shortest.pattern[k] / period : 0;
                return (pair.start + (pair.end - pair.start) * share) * g;
            };
            const double firstDashEnd = dashEnd(first);
            const double lastDashEnd = dashEnd(last);
            layout.joinsAtClose = first.start <= 1e-9 && firstDashEnd > 1e-9 * g && lastDashEnd >= limit;
        }
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

std::vector<Path> PathDasher::dashSubpath(const std::vector<CubicSegment>& segments, bool isClosed,
    const SubpathLayout& layout, std::span<const double> pattern) const
{
    const std::vector<CubicSegment>& working = segments;
    std::vector<ArcTable> tables;
    std::vector<double> starts;
    tables.reserve(working.size());
    double total = 0;
    for (const CubicSegment& segment : working) {
        tables.emplace_back(segment, arcSamples);
        starts.push_back(total);
        total += tables.back().length;
    }
    std::vector<Path> dashes;
    if (!(total > 1e-9))
        return dashes;

    bool startsAtClose = false;
    bool endsAtClose = false;
    for (const DashPair& pair : layout.pairs) {
        const auto k = static_cast<std::size_t>(pair.index);
        if (k + 1 >= pattern.size())
            continue;
        const double on = pattern[k];
        const double off = pattern[k + 1];
        const double ratio = on + off > 1e-9 ? on / (on + off) : 0;
        const double dashEnd = pair.start + (pair.end - pair.start) * ratio;
        const double a = std::max(pair.start, 0.0) * total;
        const double b = std::min(dashEnd, 1.0) * total;
        if (b - a <= 1e-9) {
            // A dash of no length that starts on the subpath (one of no length in the pattern, or
            // one the subpath's end cuts off) still draws its caps, so it keeps a sliver of the
            // path for the stroker to cap along. One that ends where the subpath starts lies before
            // it.
            if (!keepsDashesOfNoLength || !(pair.start * total >= -1e-9) || !(a <= total + 1e-9))
                continue;
            if (auto sliver = capOnlySliver(working, tables, starts, std::min(a, total), total)) {
                if (dashes.empty())
                    startsAtClose = a <= 1e-9;
                endsAtClose = a >= total - 1e-9;
                dashes.push_back(Path {{Subpath {{*sliver}, false}}, FillRule::nonZero});
            }
            continue;
        }
        Subpath dash {{}, false};
        for (std::size_t j = 0; j < working.size(); ++j) {
            const ArcTable& table = tables[j];
            const double s = starts[j];
            const double t = s + table.length;
            if (!(table.length > 1e-9) || !(t > a + 1e-9) || !(s < b - 1e-9))
                continue;
            const double d = s < a ? table.parameter(a - s) : 0;
            const double endParameter = t > b ? table.parameter(b - s) : 1;
            CubicSegment piece = working[j];
            if (d > 1e-9)
                piece = piece.split(d).second;
            if (endParameter < 0.999999999)
                piece = piece.split((endParameter - d) / (1 - d)).first;
            if (piece.isLinear()) {
                piece.control1 = piece.start;
                piece.control2 = piece.end;
            }
            dash.segments.push_back(piece);
        }
        if (dash.segments.empty())
            continue;
        if (dashes.empty())
            startsAtClose = a <= 1e-9;
        endsAtClose = b >= total - 1e-9;
        dashes.push_back(Path {{std::move(dash)}, FillRule::nonZero});
    }
    if (isClosed && layout.joinsAtClose && dashes.size() >= 2 && startsAtClose && endsAtClose) {
        std::vector<CubicSegment>& joined = dashes.back().subpaths.front().segments;
        const std::vector<CubicSegment>& leading = dashes.front().subpaths.front().segments;
        joined.insert(joined.end(), leading.begin(), leading.end());
        dashes.erase(dashes.begin());
    }
    return dashes;
}

std::vector<Path> PathDasher::applyDash(const Path& path, std::span<const double> lengths, double phase,
    const std::optional<DashReference>& reference, std::vector<std::string>* warnings) const
{
    const NormalizedDash normalized = normalizedDashLengths(lengths);
    // A reference is only usable when its periods index the same pattern entries as the lengths.
    const bool useReference = reference.has_value()
        && normalizedDashLengths(reference->lengths).pattern.size() == normalized.pattern.size();
    const std::vector<Subpath>& source = useReference ? reference->centreline.subpaths : path.subpaths;
    const std::span<const double> sourceLengths
        = useReference ? std::span<const double>(reference->lengths) : lengths;
    const bool drops = useReference && reference->dropsLeadingPartialDash;

    const std::span<const double> shortest
        = useReference ? std::span<const double>(reference->shortestDashLengths) : std::span<const double> {};
    auto layouts = dashLayouts(source, sourceLengths, drops, phase, warnings, shortest);
    if (!layouts)
        return {path};
    std::vector<Path> result;
    for (std::size_t k = 0; k < path.subpaths.size(); ++k) {
        const Subpath& subpath = path.subpaths[k];
        if (subpath.segments.empty())
            continue;
        if (k < layouts->size() && (*layouts)[k]) {
            std::vector<Path> dashes
                = dashSubpath(subpath.segments, subpath.isClosed, *(*layouts)[k], normalized.pattern);
            result.insert(
                result.end(), std::make_move_iterator(dashes.begin()), std::make_move_iterator(dashes.end()));
        } else {
            result.push_back(Path {{subpath}, FillRule::nonZero});
        }
    }
    return result;
}

} // namespace OrvaneCore
