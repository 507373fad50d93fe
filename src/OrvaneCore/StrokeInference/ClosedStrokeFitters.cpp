/*
 * Recovers closed strokes from regions bounded by two contours, taking subpath 0 as the outer side
 * and subpath 1 as the inner. circleAnnulus handles a ring between two circles. polygonalAnnulus
 * pairs the straight edges of both contours once and then measures those same pairs at each
 * master, so the resulting nodes correspond. From the pairing it can offer two candidates: a
 * polygon whose vertices are the crossings of the side midlines, and a variant whose larger
 * corners follow the outline through fitted cubics. The second variant carries its corner flags
 * and split positions from master to master in a TracedCornerState.
 */
#include "OrvaneCore/StrokeInference/ClosedStrokeFitters.h"

#include "OrvaneCore/StrokeInference/FitterRules.h"
#include "OrvaneCore/StrokeInference/RibbonFit.h"
#include "OrvaneCore/StrokeInference/StrokeDebug.h"
#include "OrvaneCore/StrokeInference/StrokeGeometry.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <numbers>

namespace OrvaneCore::ClosedStrokeFitters {

using namespace StrokeGeometry;
using namespace FitterRules;

namespace {

bool isFullCircle(const AnalysedSubpath& subpath)
{
    return subpath.isClosed && subpath.edges.size() == 1 && subpath.edges.front().isArc()
        && std::abs(std::abs(subpath.edges.front().sweep) - 2 * std::numbers::pi) <= 0.06;
}

} // namespace

// The stroke's centreline lies midway between the two fitted circles. Radii of 10 and 8 give a
// circle of radius 9 with width 2. Failure at one master rejects the whole candidate.
std::optional<RegionCandidate> circleAnnulus(const StrokeRegion& region)
{
    if (region.analysed.size() != 2 || !isFullCircle(region.analysed[0]) || !isFullCircle(region.analysed[1]))
        return std::nullopt;
    MasterTriple<RecoveredForm> forms;
    MasterTriple<double> widths;
    for (int master : {0, 1, 2}) {
        const auto outer = fitCircle(region.edgeSamples(region.analysed[0].edges.front(), 0, master));
        const auto inner = fitCircle(region.edgeSamples(region.analysed[1].edges.front(), 1, master));
        if (!outer || !inner || length(outer->centre - inner->centre) > 1)
            return std::nullopt;
        const double w = outer->radius - inner->radius;
        // This also rejects contours given in the wrong order, as the width would then be
        // negative.
        if (w <= 0.4)
            return std::nullopt;
        forms[master]
            = RecoveredForm::circle((outer->centre + inner->centre) / 2, (outer->radius + inner->radius) / 2);
        widths[master] = w;
    }
    if (!passesWidthRamp(widths))
        return std::nullopt;
    return RegionCandidate {{RecoveredStroke {forms, widths, "Circle"}}, {}, "circle annulus", 1.0};
}

// Gives each outer straight edge the inner edge that runs beside it, greedily in outer order.
// Pairs therefore follow the outer contour, and the corner code relies on neighbouring pairs being
// neighbouring sides.
std::optional<Pairing> pairStraightEdges(
    const std::vector<StrokeEdge>& outer, const std::vector<StrokeEdge>& inner)
{
    Pairing pairing;
    for (std::size_t i = 0; i < outer.size(); ++i) {
        if (outer[i].isLine())
            pairing.outerStraight.push_back(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i].isLine())
            pairing.innerStraight.push_back(static_cast<int>(i));
    }
    // Equal counts, with each inner edge used at most once, mean that a successful pairing leaves
    // no straight edge over.
    if (pairing.outerStraight.size() < 3 || pairing.outerStraight.size() != pairing.innerStraight.size())
        return std::nullopt;
    std::vector<bool> taken(pairing.innerStraight.size(), false);
    for (int o : pairing.outerStraight) {
        const Point t = outer[std::size_t(o)].start;
        const Point u = outer[std::size_t(o)].end;
        const Point d = (u - t) / std::max(length(u - t), 1e-9);
        std::optional<std::size_t> best;
        double bestScore = 0;
        for (std::size_t j = 0; j < pairing.innerStraight.size(); ++j) {
            if (taken[j])
                continue;
            const auto& edge = inner[std::size_t(pairing.innerStraight[j])];
            const Point a = edge.start;
            const Point b = edge.end;
            // The contours are expected to run in opposite directions, so partners must point
            // against each other; more than 5 degrees off exactly opposite is refused.
            if (dot(d, (b - a) / std::max(length(b - a), 1e-9)) > -0.9961946980917455)
                continue;
            // Both edges are projected onto the outer direction. An outer span of 0 to 10 and an
            // inner one of 2 to 8 overlap by 6, which is all of the shorter edge and gives a ratio
            // of 1.
            const double o0 = std::min(dot(t, d), dot(u, d));
            const double o1 = std::max(dot(t, d), dot(u, d));
            const double i0 = std::min(dot(a, d), dot(b, d));
            const double i1 = std::max(dot(a, d), dot(b, d));
            const double overlap = std::min(o1, i1) - std::max(o0, i0);
            const double shorter = std::max(1e-6, std::min(o1 - o0, i1 - i0));
            if (!(overlap > 0) || overlap / shorter < 0.25)
                continue;
            const double offset = distanceToLine((a + b) / 2, t, u);
            if (!(offset > 0.4 && offset < 20))
                continue;
            // Favours long overlap and short distance: full overlap at offset 2 scores 0.5, but at
            // offset 4 only 0.25. This keeps an edge from pairing with the far side of the shape.
            const double score = (overlap / shorter) / std::max(0.1, offset);
            if (!best || score > bestScore) {
                best = j;
                bestScore = score;
            }
        }
        // A single outer edge without a partner makes the whole pairing fail.
        if (!best)
            return std::nullopt;
        taken[*best] = true;
        pairing.pairs.emplace_back(o, pairing.innerStraight[*best]);
    }
    return pairing;
}

// Corner k lies between side k and side k + 1, with the last corner wrapping to side 0. The inner
// arguments are swapped because the inner contour travels the other way.
std::pair<std::vector<int>, std::vector<int>> cornerEdges(
    const std::vector<AnalysedSubpath>& analysed, const Pairing& pairing, int corner)
{
    const std::size_t count = pairing.pairs.size();
    const auto& here = pairing.pairs[std::size_t(corner) % count];
    const auto& next = pairing.pairs[(std::size_t(corner) + 1) % count];
    return {edgesBetween(here.first, next.first, static_cast<int>(analysed[0].edges.size())),
        edgesBetween(next.second, here.second, static_cast<int>(analysed[1].edges.size()))};
}

// Lengths come from the analysed samples, so which run is longer does not change with the master.
double edgesLength(const std::vector<int>& edges, int subpath, const std::vector<AnalysedSubpath>& analysed)
{
    double total = 0;
    for (int index : edges)
        total += polylineLength(analysed[std::size_t(subpath)].edges[std::size_t(index)].samples);
    return total;
}

// Builds the centreline round one corner by shifting the longer of its two runs half a width
// towards the other contour. On a tie the outer run is used. Fewer than four points give no
// result.
std::optional<std::vector<Point>> traceCorner(
    const StrokeRegion& region, const Pairing& pairing, int corner, double width, int master)
{
    const auto [outerRun, innerRun] = cornerEdges(region.analysed, pairing, corner);
    const double outerLength = edgesLength(outerRun, 0, region.analysed);
    const double innerLength = edgesLength(innerRun, 1, region.analysed);
    const bool tracesOuter = outerLength >= innerLength;
    const auto& run = tracesOuter ? outerRun : innerRun;
    const int row = tracesOuter ? 0 : 1;
    // Taken from the analysed contour for each master; it only decides which side to shift to, not
    // how far.
    const auto& reference = region.analysed[tracesOuter ? 1 : 0].samples;
    if (run.empty() || reference.empty())
        return std::nullopt;
    std::vector<Point> points;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const auto samples
            = region.edgeSamples(region.analysed[std::size_t(row)].edges[std::size_t(run[i])], row, master);
        if (samples.empty())
            continue;
        // Later edges skip their first sample, which repeats the end of the edge before.
        points.insert(points.end(), samples.begin() + (i == 0 ? 0 : 1), samples.end());
    }
    if (points.size() < 4)
        return std::nullopt;
    std::vector<Point> centre;
    const std::size_t last = points.size() - 1;
    for (std::size_t j = 0; j < points.size(); ++j) {
        // The tangent spans the points on both sides of j, or one side at the ends. The test also
        // keeps the unsigned index from wrapping at j = 0.
        const std::size_t from = j < 2 ? 0 : j - 1;
        const Point tangent = unit(points[std::min(j + 1, last)] - points[from]);
        Point normal {-tangent.y, tangent.x};
        // The normal is turned to face the nearest reference point, so the shift goes into the
        // stroke whichever contour is traced.
        if (dot(RibbonFit::nearestPoint(reference, points[j]) - points[j], normal) < 0)
            normal = -normal;
        centre.push_back(points[j] + normal * (width / 2));
    }
    // The inner run goes backwards, so it is reversed to join up with sides that follow the outer
    // direction.
    if (!tracesOuter)
        std::reverse(centre.begin(), centre.end());
    return centre;
}

// Reduces each pair of edges to a midline and intersects neighbouring midlines. Node h is the
// corner after side h, matching the corner index traceCorner expects.
std::optional<PolygonNodes> polygonNodes(const StrokeRegion& region, const Pairing& pairing, int master)
{
    if (pairing.pairs.empty())
        return std::nullopt;
    std::vector<Midline> sides;
    for (const auto& [o, i] : pairing.pairs) {
        const auto [s, e] = masterEndpoints(region, region.analysed[0].edges[std::size_t(o)], 0, master);
        const auto [si, ei] = masterEndpoints(region, region.analysed[1].edges[std::size_t(i)], 1, master);
        const Point v = e - s;
        const Point d = v / std::max(length(v), 1e-9);
        const Point mid = (si + ei) / 2;
        // The inner edge's midpoint is dropped onto the outer line. For an outer side along y = 0
        // and an inner midpoint (5, 2), the foot is (5, 0), the anchor (5, 1) and the gap 2.
        const Point foot = s + d * dot(mid - s, d);
        const double gap = length(v) <= 1e-9 ? length(mid - s) : std::abs(cross(mid - s, v)) / length(v);
        sides.push_back(Midline {(mid + foot) / 2, d, gap});
    }
    std::vector<double> gaps;
    for (const auto& side : sides)
        gaps.push_back(side.gap);
    std::sort(gaps.begin(), gaps.end());
    // The median keeps one odd side from setting the width. With an even count it is the upper
    // middle value: 1.9, 2.0, 2.1, 2.2 give 2.1.
    const double width = gaps[gaps.size() / 2];
    double mean = 0;
    for (double g : gaps)
        mean += g;
    mean /= static_cast<double>(gaps.size());
    double variance = 0;
    for (double g : gaps)
        variance += (g - mean) * (g - mean);
    const double deviation = std::sqrt(variance / static_cast<double>(gaps.size()));
    // A stroke has one width, so gaps that spread by more than 12 percent of their mean are
    // refused. The negated form also refuses NaN.
    if (!(width > 0.5) || !(deviation / mean <= 0.12))
        return std::nullopt;

    PolygonNodes result;
    result.width = width;
    for (std::size_t h = 0; h < sides.size(); ++h) {
        const Midline& a = sides[h];
        const Midline& b = sides[(h + 1) % sides.size()];
        const double turnCross = cross(a.direction, b.direction);
        // Sides within 6 degrees of parallel cross far away or nowhere, and the division below
        // would be unstable.
        if (std::abs(turnCross) <= 0.10452846326765346)
            return std::nullopt;
        // With a at (0, 0) heading (1, 0) and b at (5, 3) heading (0, 1), the crosses are 5 and 1,
        // so the vertex is (5, 0).
        const Point vertex = a.anchor + a.direction * (cross(b.anchor - a.anchor, b.direction) / turnCross);
        const double turn = std::acos(std::clamp(dot(a.direction, b.direction), -1.0, 1.0));
        double radius = 0;
        const double c = std::cos(turn / 2);
        if (turn > 0.25 && c < 0.999) {
            if (const auto traced = traceCorner(region, pairing, static_cast<int>(h), width, master);
                traced && traced->size() >= 2) {
                double nearest = std::numeric_limits<double>::infinity();
                for (const Point p : *traced)
                    nearest = std::min(nearest, length(p - vertex));
                // An arc of radius r rounding this corner passes r * (1 - c) / c from the vertex,
                // and this solves for r. For a right-angle turn c is about 0.707, so a nearest
                // distance of 1 gives a radius of about 2.41. Radii are capped at 60, and those
                // under 0.35 count as a sharp corner.
                radius = std::min(60.0, nearest * c / (1 - c));
                if (radius < 0.35)
                    radius = 0;
            }
        }
        result.nodes.push_back(RNode {vertex, std::nullopt, std::nullopt, radius});
    }
    return result;
}

// Accepts four nodes whose sorted x and y values fall into two close pairs each and whose radii
// differ by at most 0.5. The sides and radius are averages: x values 0, 0.2, 10 and 10.2 give a
// rectangle from 0.1 to 10.1.
std::optional<std::pair<platform::Rect, double>> roundedRect(const std::vector<RNode>& nodes)
{
    if (nodes.size() != 4)
        return std::nullopt;
    std::vector<double> xs, ys, radii;
    for (const auto& node : nodes) {
        xs.push_back(node.point.x);
        ys.push_back(node.point.y);
        radii.push_back(node.cornerRadius);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    if (!(xs[1] - xs[0] < 0.3 && xs[3] - xs[2] < 0.3 && ys[1] - ys[0] < 0.3 && ys[3] - ys[2] < 0.3))
        return std::nullopt;
    const auto [smallest, largest] = std::minmax_element(radii.begin(), radii.end());
    if (!(*largest - *smallest <= 0.5))
        return std::nullopt;
    const Point from {(xs[0] + xs[1]) / 2, (ys[0] + ys[1]) / 2};
    const Point to {(xs[2] + xs[3]) / 2, (ys[2] + ys[3]) / 2};
    const double radius = (radii[0] + radii[1] + radii[2] + radii[3]) / 4;
    return std::pair {platform::Rect::make(from.x, from.y, to.x - from.x, to.y - from.y), radius};
}

std::optional<RegionCandidate> polygonStroke(const StrokeRegion& region, const Pairing& pairing)
{
    MasterTriple<std::optional<PolygonNodes>> nodes;
    for (int master : {0, 1, 2}) {
        nodes[master] = polygonNodes(region, pairing, master);
        if (!nodes[master])
            return std::nullopt;
    }
    if (nodes.ul->nodes.size() != nodes.rg->nodes.size() || nodes.bk->nodes.size() != nodes.rg->nodes.size())
        return std::nullopt;
    const MasterTriple<double> widths {nodes.ul->width, nodes.rg->width, nodes.bk->width};
    if (!passesWidthRamp(widths))
        return std::nullopt;
    if (StrokeDebug::enabled()) {
        std::string text = "closed-stroke nodes(rg):";
        for (const auto& node : nodes.rg->nodes)
            text += fmt::format(" ({:.2f},{:.2f} r{:.2f})", node.point.x, node.point.y, node.cornerRadius);
        StrokeDebug::line(text);
    }
    MasterTriple<std::optional<std::pair<platform::Rect, double>>> rects;
    for (int master : {0, 1, 2})
        rects[master] = roundedRect(nodes[master]->nodes);
    // The rectangle form is used only if all three masters qualify; otherwise all three become
    // paths, so one stroke does not mix kinds of form.
    if (rects.ul && rects.rg && rects.bk) {
        MasterTriple<RecoveredForm> forms;
        for (int master : {0, 1, 2})
            forms[master] = RecoveredForm::roundedRect(rects[master]->first, rects[master]->second);
        return RegionCandidate {
            {RecoveredStroke {forms, widths, "Rounded rect"}}, {}, "rounded-rect annulus", 1.6};
    }
    MasterTriple<RecoveredForm> forms;
    for (int master : {0, 1, 2})
        forms[master] = RecoveredForm::pathForm(nodes[master]->nodes, true, StrokeCap::round);
    return RegionCandidate {{RecoveredStroke {forms, widths, "Stroked path"}}, {},
        fmt::format("closed stroke, {} nodes", nodes.rg->nodes.size()), 1.6};
}

// Appends a cubic as nodes with handles. If the last node lies within 0.3 of the cubic's start and
// has no outgoing handle, it is reused at its own position; otherwise the start becomes a new
// node. The joining may thus differ between masters, and the node counts with it.
void appendCubic(std::vector<RNode>& nodes, const KQCanvasCore::CubicSegment& cubic)
{
    if (!nodes.empty() && length(nodes.back().point - cubic.start) <= 0.3 && !nodes.back().controlOut)
        nodes.back().controlOut = cubic.control1;
    else
        nodes.push_back(RNode {cubic.start, std::nullopt, cubic.control1, 0});
    nodes.push_back(RNode {cubic.end, cubic.control2, std::nullopt, 0});
}

// Lays out the nodes at one master, replacing flagged corners by fitted cubics. It also writes to
// the state: a corner that cannot be traced loses its flag, and computeSplits stores fresh split
// positions for the other masters to reuse.
std::optional<PolygonNodes> tracedNodes(const StrokeRegion& region, const Pairing& pairing, int master,
    TracedCornerState& state, bool computeSplits)
{
    const auto polygon = polygonNodes(region, pairing, master);
    if (!polygon)
        return std::nullopt;
    const std::size_t corners = polygon->nodes.size();
    state.traced.resize(corners, false);
    state.splits.resize(corners);
    PolygonNodes result;
    result.width = polygon->width;
    for (std::size_t k = 0; k < corners; ++k) {
        if (state.traced[k]) {
            auto points = traceCorner(region, pairing, static_cast<int>(k), polygon->width, master);
            bool reverses = false;
            if (points) {
                for (std::size_t j = 1; j + 1 < points->size(); ++j) {
                    // Two successive steps more than 90 degrees apart mean the shifted line folds
                    // back on itself, as happens when the shift exceeds the radius of a bend.
                    if (dot((*points)[j] - (*points)[j - 1], (*points)[j + 1] - (*points)[j]) < -1e-9)
                        reverses = true;
                }
            }
            if (!points || reverses) {
                // The flag stays cleared for later calls, so the corner becomes a plain polygon
                // node at the other masters too.
                state.traced[k] = false;
            } else {
                const int last = static_cast<int>(points->size()) - 1;
                if (computeSplits) {
                    state.splits[k].clear();
                    RibbonFit::splitCubic(*points, 0, last, 2, state.splits[k], 0.15);
                    std::sort(state.splits[k].begin(), state.splits[k].end());
                }
                std::vector<int> bounds {0};
                // Splits were chosen on one master's points, so those outside this master's range
                // are dropped. With last = 20 and splits 7 and 13 the bounds are 0, 7, 13, 20,
                // giving three cubics that share their end points.
                for (int split : state.splits[k]) {
                    if (split > 0 && split < last)
                        bounds.push_back(split);
                }
                bounds.push_back(last);
                for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
                    const auto cubic = RibbonFit::fitCubic(*points, bounds[i], bounds[i + 1]);
                    if (!cubic)
                        return std::nullopt;
                    appendCubic(result.nodes, *cubic);
                }
                continue;
            }
        }
        result.nodes.push_back(polygon->nodes[k]);
    }
    if (result.nodes.size() <= 2)
        return std::nullopt;
    return result;
}

// Flags corners on the regular master, settles the flags over all masters, and only then builds
// the nodes.
std::optional<RegionCandidate> tracedCornersStroke(const StrokeRegion& region, const Pairing& pairing)
{
    const auto polygon = polygonNodes(region, pairing, 1);
    if (!polygon)
        return std::nullopt;
    TracedCornerState state;
    const std::size_t corners = polygon->nodes.size();
    state.traced.assign(corners, false);
    state.splits.assign(corners, {});
    bool anyFlag = false;
    for (std::size_t k = 0; k < corners; ++k) {
        const auto [outerRun, innerRun] = cornerEdges(region.analysed, pairing, static_cast<int>(k));
        const double longest
            = std::max(edgesLength(outerRun, 0, region.analysed), edgesLength(innerRun, 1, region.analysed));
        // Only a corner that is large for the stroke is traced: at width 2, a radius of at least
        // 0.8 or a run of at least 3.2.
        if (polygon->nodes[k].cornerRadius >= 0.4 * polygon->width || longest >= 1.6 * polygon->width) {
            state.traced[k] = true;
            anyFlag = true;
        }
    }
    if (!anyFlag)
        return std::nullopt;
    // These three calls are made for their effect on the state, and their nodes are discarded. The
    // regular master goes first because it computes the splits the others use. A flag cleared at
    // the last master must also hold for the first, hence the second round below.
    tracedNodes(region, pairing, 1, state, true);
    tracedNodes(region, pairing, 0, state, false);
    tracedNodes(region, pairing, 2, state, false);
    // With no flag left, the nodes would merely repeat the plain polygon.
    if (std::none_of(state.traced.begin(), state.traced.end(), [](bool flag) { return flag; }))
        return std::nullopt;
    MasterTriple<std::optional<PolygonNodes>> nodes;
    for (int master : {1, 0, 2}) {
        nodes[master] = tracedNodes(region, pairing, master, state, false);
        if (!nodes[master])
            return std::nullopt;
    }
    // The forms must match node for node across masters, and a dropped split or a joined node at
    // one of them can break that.
    if (nodes.ul->nodes.size() != nodes.rg->nodes.size()
        || nodes.bk->nodes.size() != nodes.rg->nodes.size()) {
        StrokeDebug::line(fmt::format("explicit bail: node counts {}/{}/{}", nodes.ul->nodes.size(),
            nodes.rg->nodes.size(), nodes.bk->nodes.size()));
        return std::nullopt;
    }
    const MasterTriple<double> widths {nodes.ul->width, nodes.rg->width, nodes.bk->width};
    if (!passesWidthRamp(widths)) {
        StrokeDebug::line("explicit bail: ramp");
        return std::nullopt;
    }
    MasterTriple<RecoveredForm> forms;
    for (int master : {0, 1, 2})
        forms[master] = RecoveredForm::pathForm(nodes[master]->nodes, true, StrokeCap::round);
    return RegionCandidate {{RecoveredStroke {forms, widths, "Stroked path"}}, {},
        fmt::format("closed stroke, traced corners, {} nodes", nodes.rg->nodes.size()), 1.0};
}

// Returns up to two candidates with the plain polygon first, so a selection that takes the first
// one to pass prefers it over the traced variant.
std::vector<RegionCandidate> polygonalAnnulus(const StrokeRegion& region)
{
    if (region.analysed.size() != 2)
        return {};
    const auto pairing = pairStraightEdges(region.analysed[0].edges, region.analysed[1].edges);
    if (!pairing)
        return {};
    std::vector<RegionCandidate> result;
    if (auto polygon = polygonStroke(region, *pairing))
        result.push_back(std::move(*polygon));
    if (auto traced = tracedCornersStroke(region, *pairing))
        result.push_back(std::move(*traced));
    return result;
}

} // namespace OrvaneCore::ClosedStrokeFitters
