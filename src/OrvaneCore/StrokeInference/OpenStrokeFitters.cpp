/*
 * Recovers open strokes from a region with one contour. Each fitter first picks the sides and ends
 * from the shared edge analysis, then measures those same edges in the ultralight, regular and
 * black masters, so the three forms of a stroke describe the same parts of the outline. Sides give
 * the width, and circles fitted to round ends give the end points of the centre line. A candidate
 * is returned only when all three masters fit and the widths pass passesWidthRamp; otherwise the
 * fitter returns nothing, and some of the refusals leave a debug line.
 */
#include "OrvaneCore/StrokeInference/OpenStrokeFitters.h"

#include "OrvaneCore/StrokeInference/FitterRules.h"
#include "OrvaneCore/StrokeInference/RibbonFit.h"
#include "OrvaneCore/StrokeInference/StrokeDebug.h"
#include "OrvaneCore/StrokeInference/StrokeGeometry.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace OrvaneCore::OpenStrokeFitters {

using namespace StrokeGeometry;
using namespace FitterRules;
using StrokeDebug::plainNumber;

namespace {

bool isSingleClosedContour(const StrokeRegion& region)
{
    return region.subpathIndices.size() == 1 && region.analysed.size() == 1
        && region.analysed.front().isClosed;
}

std::string rampText(const MasterTriple<double>& w)
{
    return plainNumber(w.ul) + "/" + plainNumber(w.rg) + "/" + plainNumber(w.bk);
}

struct MasterLine {
    RecoveredForm form;
    double width = 0;
};

// Measures the capsule in one master: the two long sides i0 and i1 give the width, and a circle
// fitted to the pooled samples of each end run gives one end of the centre line. An end may
// therefore consist of several edges.
std::optional<MasterLine> capsuleMaster(const StrokeRegion& region, int master, int i0, int i1,
    const std::pair<std::vector<int>, std::vector<int>>& capEnds)
{
    const auto& edges = region.analysed.front().edges;
    const auto [h, m] = masterEndpoints(region, edges[std::size_t(i0)], 0, master);
    const auto [u, t] = masterEndpoints(region, edges[std::size_t(i1)], 0, master);
    // The contour goes along one side and comes back along the other, so the directions must be
    // opposite. The limit is the negative cosine of 4 degrees, which is how far the sides may be
    // from parallel.
    if (dot(unit(m - h), unit(t - u)) > -0.9975640502598242)
        return std::nullopt;
    const double w = distanceToLine((u + t) / 2, h, m);
    std::vector<Point> centres;
    for (const auto* end : {&capEnds.first, &capEnds.second}) {
        // The cap's diameter must match the distance between the sides within 22%: for a width of
        // 10 it may lie from 7.8 to 12.2.
        const auto circle = fitCircle(runSamples(region, *end, 0, master));
        if (!circle || !(std::abs(2 * circle->radius - w) <= 0.22 * w))
            return std::nullopt;
        centres.push_back(circle->centre);
    }
    // Cap centres closer than half the width are refused, since so short a line says little about
    // the stroke's direction.
    if (length(centres[0] - centres[1]) < 0.5 * w)
        return std::nullopt;
    return MasterLine {RecoveredForm::line(centres[0], centres[1]), w};
}

} // namespace

// With count 6, i = 1 and j = 4 the runs are 2, 3 and 5, 0; the second one wraps past the last
// edge.
std::optional<std::pair<std::vector<int>, std::vector<int>>> ends(int count, int i, int j)
{
    auto first = edgesBetween(i, j, count);
    auto second = edgesBetween(j, i, count);
    if (first.empty() || second.empty())
        return std::nullopt;
    return std::pair {std::move(first), std::move(second)};
}

// Edges that are not long are ignored, so small corner pieces do not change the result. A single
// long edge that is straight makes a butt end; a run with no long straight edge counts as round,
// even when all its edges are short. A long line together with any other long edge is unusable.
EndKind endKind(const std::vector<StrokeEdge>& edges, const std::vector<int>& end)
{
    int longEdges = 0;
    int longStraight = 0;
    for (int index : end) {
        const auto& edge = edges[std::size_t(index)];
        if (!isLongEdge(edge))
            continue;
        ++longEdges;
        if (edge.isLine())
            ++longStraight;
    }
    if (longEdges == 1 && longStraight == 1)
        return EndKind::butt;
    if (longStraight == 0)
        return EndKind::round;
    return EndKind::unusable;
}

std::optional<RegionCandidate> capsule(const StrokeRegion& region)
{
    if (!isSingleClosedContour(region))
        return std::nullopt;
    const auto& edges = region.analysed.front().edges;
    std::vector<int> straight;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (isLongStraightEdge(edges[i]))
            straight.push_back(static_cast<int>(i));
    }
    // Exactly two sides are required, so a plain rectangle with four long edges is refused here.
    if (straight.size() != 2)
        return std::nullopt;
    const auto capEnds = ends(static_cast<int>(edges.size()), straight[0], straight[1]);
    if (!capEnds)
        return std::nullopt;
    MasterTriple<std::optional<MasterLine>> fits;
    // All three masters are fitted before the check, so the debug line can show which of them
    // failed.
    for (int master : {0, 1, 2})
        fits[master] = capsuleMaster(region, master, straight[0], straight[1], *capEnds);
    if (!fits.ul || !fits.rg || !fits.bk) {
        StrokeDebug::line(fmt::format("capsule bail: per-master fit ul={} rg={} bk={}", fits.ul.has_value(),
            fits.rg.has_value(), fits.bk.has_value()));
        return std::nullopt;
    }
    const MasterTriple<double> width {fits.ul->width, fits.rg->width, fits.bk->width};
    if (!passesWidthRamp(width)) {
        StrokeDebug::line("capsule bail: ramp " + rampText(width));
        return std::nullopt;
    }
    RecoveredStroke stroke {{fits.ul->form, fits.rg->form, fits.bk->form}, width, "Line"};
    return RegionCandidate {{std::move(stroke)}, {}, "capsule", 1.0};
}

namespace {

// Finds the angle, seen from the band's centre, at which one end of the band lies in a master. A
// round end is placed at the centre of its fitted cap circle, because the cap itself reaches
// beyond the end of the centre line; a butt end is placed at the mean of its samples.
std::optional<double> endAngle(
    const StrokeRegion& region, const std::vector<int>& end, int master, Point centre, EndKind kind)
{
    const auto samples = runSamples(region, end, 0, master);
    if (samples.empty())
        return std::nullopt;
    Point point {0, 0};
    if (kind == EndKind::round) {
        const auto circle = fitCircle(samples);
        if (!circle)
            return std::nullopt;
        point = circle->centre;
    } else {
        for (const Point p : samples)
            point = point + p;
        point = point / static_cast<double>(samples.size());
    }
    return std::atan2(point.y - centre.y, point.x - centre.x);
}

} // namespace

// The two arcs with the largest sweep are taken as the band's sides, and the edges between them as
// its ends. Per master, the centre line runs midway between the two fitted circles and the width
// is the difference of their radii.
std::vector<RegionCandidate> arcRibbon(const StrokeRegion& region)
{
    if (region.subpathIndices.size() != 1 || region.analysed.size() != 1)
        return {};
    const auto& edges = region.analysed.front().edges;
    std::vector<int> arcs;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (edges[i].isArc())
            arcs.push_back(static_cast<int>(i));
    }
    // The stable sort keeps contour order between arcs of equal sweep, so the choice of sides is
    // repeatable.
    std::stable_sort(arcs.begin(), arcs.end(), [&](int a, int b) {
        return std::abs(edges[std::size_t(a)].sweep) > std::abs(edges[std::size_t(b)].sweep);
    });
    if (arcs.size() < 2)
        return {};
    const int u = arcs[0];
    const int v = arcs[1];
    const auto& eu = edges[std::size_t(u)];
    const auto& ev = edges[std::size_t(v)];
    // The sides must share a centre within 3% of the larger radius, but at least 1.2: radius 100
    // allows 3, radius 20 allows 1.2. Their sweeps must have opposite signs, as the contour goes
    // out along one side and back along the other.
    if (!(length(eu.centre - ev.centre) <= std::max(0.03 * std::max(eu.radius, ev.radius), 1.2))
        || !(std::abs(eu.radius - ev.radius) > 0.5) || !(eu.sweep * ev.sweep < 0)
        || !(std::abs(eu.sweep) > 0.5 && std::abs(ev.sweep) > 0.5))
        return {};
    // ends expects the lower index first, whichever arc has the larger sweep.
    const auto bandEnds = ends(static_cast<int>(edges.size()), std::min(u, v), std::max(u, v));
    if (!bandEnds)
        return {};
    const EndKind firstKind = endKind(edges, bandEnds->first);
    const EndKind secondKind = endKind(edges, bandEnds->second);
    // A path form holds one cap for both ends, so the two ends must be of the same kind.
    if (firstKind == EndKind::unusable || firstKind != secondKind)
        return {};
    const std::vector<double> extensions
        = firstKind == EndKind::butt ? std::vector<double> {0, 0.8, 1.6, 2.4, 3.2} : std::vector<double> {0};
    const StrokeCap cap = firstKind == EndKind::butt ? StrokeCap::butt : StrokeCap::round;
    const auto& outer = ev.radius > eu.radius ? ev : eu;
    const double s = outer.sweep >= 0 ? 1 : -1;
    const double reference = (std::abs(eu.sweep) + std::abs(ev.sweep)) / 2;
    constexpr double twoPi = 2 * std::numbers::pi;

    std::vector<RegionCandidate> result;
    for (const double e : extensions) {
        MasterTriple<std::optional<RecoveredForm>> forms;
        MasterTriple<double> widths;
        int segmentCount = 0;
        bool failed = false;
        // Regular goes first because it sets segmentCount. The other masters reuse that count,
        // which gives all three paths the same number of nodes.
        for (int master : {1, 0, 2}) {
            const auto cu = fitCircle(region.edgeSamples(eu, 0, master));
            const auto cv = fitCircle(region.edgeSamples(ev, 0, master));
            if (!cu || !cv) {
                failed = true;
                break;
            }
            const Point centre = (cu->centre + cv->centre) / 2;
            const double radius = (cu->radius + cv->radius) / 2;
            const double w = std::abs(cu->radius - cv->radius);
            if (w <= 0.4) {
                failed = true;
                break;
            }
            const auto a0 = endAngle(region, bandEnds->first, master, centre, firstKind);
            const auto a1 = endAngle(region, bandEnds->second, master, centre, firstKind);
            if (!a0 || !a1) {
                failed = true;
                break;
            }
            // Two end angles leave two possible arcs between them, so both are measured in the
            // outer arc's direction and the one nearer the sides' mean sweep is kept. With a0 = 3,
            // a1 = -3 and s = 1, d01 goes from -6 to about 0.28 and d10 stays 6; a mean sweep of 6
            // selects d10, starting at a1.
            double d01 = std::fmod(*a1 - *a0, twoPi);
            double d10 = std::fmod(*a0 - *a1, twoPi);
            if (d01 * s < 0)
                d01 += s * twoPi;
            if (d10 * s < 0)
                d10 += s * twoPi;
            double start = *a0;
            double delta = d01;
            if (!(std::abs(std::abs(d01) - reference) < std::abs(std::abs(d10) - reference))) {
                start = *a1;
                delta = d10;
            }
            // Converts the extension from a length along the centre line to an angle: 1.6 at
            // radius 40 is 0.04 rad. The start moves back by it and the sweep grows by twice as
            // much, so both ends are pushed out equally.
            const double epsilon = s * e / radius;
            start -= epsilon;
            const double sweep = delta + 2 * epsilon;
            // The divisor is slightly more than a quarter turn, so rounding noise on an exact
            // quarter turn does not add a segment. A sweep of 3 rad gives two segments.
            if (master == 1)
                segmentCount = std::max(1, int(std::ceil(std::abs(sweep) / 1.570953406427576)));
            const double step = sweep / segmentCount;
            // Handle length of the usual cubic approximation of an arc; a quarter turn at radius
            // 10 gives about 5.52. It is computed without sign, and sigma points the handles along
            // the direction of travel.
            const double k = 4.0 / 3.0 * std::tan(std::abs(step) / 4) * radius;
            const double sigma = step >= 0 ? 1 : -1;
            std::vector<RNode> nodes;
            for (int i = 0; i <= segmentCount; ++i) {
                const double theta = start + i * step;
                const Point point = centre + Point {std::cos(theta), std::sin(theta)} * radius;
                const Point tangent {-std::sin(theta), std::cos(theta)};
                RNode node {point, std::nullopt, std::nullopt, 0};
                // The path is open, so the first node gets no incoming handle and the last no
                // outgoing one.
                if (i > 0)
                    node.controlIn = point - tangent * (sigma * k);
                if (i < segmentCount)
                    node.controlOut = point + tangent * (sigma * k);
                nodes.push_back(node);
            }
            forms[master] = RecoveredForm::pathForm(std::move(nodes), false, cap);
            widths[master] = w;
        }
        // Must come before the forms are dereferenced, since a failed master leaves its form
        // empty. Only this extension is dropped; the others are still tried.
        if (failed || !passesWidthRamp(widths))
            continue;
        RecoveredStroke stroke {{*forms.ul, *forms.rg, *forms.bk}, widths, "Arc"};
        const std::string note = e == 0 ? std::string("arc ribbon") : "arc ribbon, ends +" + plainNumber(e);
        result.push_back(RegionCandidate {{std::move(stroke)}, {}, note, 1.0});
    }
    return result;
}

std::optional<RegionCandidate> ribbon(const StrokeRegion& region)
{
    if (!isSingleClosedContour(region))
        return std::nullopt;
    const auto& edges = region.analysed.front().edges;
    const int count = static_cast<int>(edges.size());
    // Two caps and a non-empty bank on either side of them need at least four edges.
    if (count <= 3)
        return std::nullopt;
    std::vector<int> caps;
    for (int i = 0; i < count; ++i) {
        if (isCapArc(edges[std::size_t(i)]))
            caps.push_back(i);
    }
    if (caps.size() != 2)
        return std::nullopt;
    const auto bankA = edgesBetween(caps[0], caps[1], count);
    const auto bankB = edgesBetween(caps[1], caps[0], count);
    if (bankA.empty() || bankB.empty())
        return std::nullopt;
    // The regular fit is an input to the other two, so it has to succeed before they are tried.
    const auto regular = RibbonFit::fit(region, bankA, bankB, caps[0], caps[1], 1, std::nullopt);
    if (!regular)
        return std::nullopt;
    const auto ultralight = RibbonFit::fit(region, bankA, bankB, caps[0], caps[1], 0, regular);
    if (!ultralight)
        return std::nullopt;
    const auto black = RibbonFit::fit(region, bankA, bankB, caps[0], caps[1], 2, regular);
    if (!black)
        return std::nullopt;
    const MasterTriple<double> width {ultralight->width, regular->width, black->width};
    if (!passesWidthRamp(width)) {
        StrokeDebug::line("ribbon bail: ramp " + rampText(width));
        return std::nullopt;
    }
    // Every master must have the same number of nodes, so that a node index refers to a node in
    // all three paths.
    if (ultralight->nodes.size() != regular->nodes.size() || black->nodes.size() != regular->nodes.size()) {
        StrokeDebug::line(fmt::format("ribbon bail: node counts {}/{}/{}", ultralight->nodes.size(),
            regular->nodes.size(), black->nodes.size()));
        return std::nullopt;
    }
    const std::size_t nodeCount = regular->nodes.size();
    RecoveredStroke stroke {{RecoveredForm::pathForm(ultralight->nodes, false, StrokeCap::round),
                                RecoveredForm::pathForm(regular->nodes, false, StrokeCap::round),
                                RecoveredForm::pathForm(black->nodes, false, StrokeCap::round)},
        width, "Stroked path"};
    return RegionCandidate {{std::move(stroke)}, {}, fmt::format("ribbon, {} nodes", nodeCount), 1.0};
}

namespace {

// The nearest long straight edges walking backwards and forwards from the cap.
std::optional<std::pair<int, int>> flankingLines(int cap, const std::vector<StrokeEdge>& edges)
{
    const int n = static_cast<int>(edges.size());
    std::optional<int> before, after;
    for (int step = 1; step <= n + 1 && !before; ++step) {
        // The remainder of a negative number is negative in C++, hence the second wrap: with n =
        // 5, cap 1 and step 3, -2 becomes 3.
        const int index = ((cap - step) % n + n) % n;
        if (isLongStraightEdge(edges[std::size_t(index)]))
            before = index;
    }
    for (int step = 1; step <= n + 1 && !after; ++step) {
        const int index = (cap + step) % n;
        if (isLongStraightEdge(edges[std::size_t(index)]))
            after = index;
    }
    if (!before || !after)
        return std::nullopt;
    return std::pair {*before, *after};
}

// Builds one axis per cap from its flanking sides, finds the point where the axes meet, and
// returns a line from each cap centre to that point. One arm that does not fit rejects the whole
// master.
std::optional<std::vector<MasterLine>> junctionArms(
    const StrokeRegion& region, int master, const std::vector<int>& caps)
{
    const auto& edges = region.analysed.front().edges;
    std::vector<Axis> axes;
    for (int cap : caps) {
        const auto flanks = flankingLines(cap, edges);
        if (!flanks)
            return std::nullopt;
        const auto circle = fitCircle(region.edgeSamples(edges[std::size_t(cap)], 0, master));
        if (!circle)
            return std::nullopt;
        const auto [s1, e1] = masterEndpoints(region, edges[std::size_t(flanks->first)], 0, master);
        const auto [s2, e2] = masterEndpoints(region, edges[std::size_t(flanks->second)], 0, master);
        // In contour order the first flank runs towards the cap and the second away from it, so
        // reversing the first makes both point from the cap to the junction. If both flanks are
        // the same edge, the two unit vectors cancel and the length test below rejects the arm.
        const Point a
            = ((s1 - e1) / std::max(length(s1 - e1), 1e-9) + (e2 - s2) / std::max(length(e2 - s2), 1e-9)) / 2;
        if (length(a) <= 0.3)
            return std::nullopt;
        // The width is the mean of the flank distance and the cap's diameter, which may differ by
        // up to 44% of that mean: 10 and 14 pass (4 against 5.28), 10 and 16 do not (6 against
        // 5.72).
        const double c = distanceToLine((s2 + e2) / 2, s1, e1);
        const double d = 2 * circle->radius;
        const double e = (c + d) / 2;
        if (!(std::abs(c - d) <= 0.44 * e))
            return std::nullopt;
        axes.push_back(Axis {circle->centre, a / length(a), e});
    }
    // The point with the least sum of squared perpendicular distances to the arm lines.
    double m11 = 0, m12 = 0, m22 = 0, r1 = 0, r2 = 0;
    // Each axis adds the equation normal · p = offset to a 2 by 2 least-squares system for the
    // junction point p.
    for (const auto& axis : axes) {
        const Point normal {-axis.direction.y, axis.direction.x};
        const double offset = dot(normal, axis.anchor);
        m11 += normal.x * normal.x;
        m12 += normal.x * normal.y;
        m22 += normal.y * normal.y;
        r1 += normal.x * offset;
        r2 += normal.y * offset;
    }
    // The determinant approaches zero when all arms are parallel, including two arms in one
    // straight line; they then have no single meeting point.
    const double det = m11 * m22 - m12 * m12;
    if (std::abs(det) <= 1e-6)
        return std::nullopt;
    const Point junctionPoint {(m22 * r1 - m12 * r2) / det, (m11 * r2 - m12 * r1) / det};
    std::vector<MasterLine> arms;
    for (const auto& axis : axes) {
        const Point offset = junctionPoint - axis.anchor;
        if (!(length(offset) >= 0.5 * axis.width))
            return std::nullopt;
        // Limits how far the shared point may lie off an arm's own axis: 4 for a width of 10, 1.5
        // for a width of 3. Two axes cross at the solved point, so this matters with three arms.
        if (!(std::abs(cross(axis.direction, offset)) <= std::max(0.4 * axis.width, 1.5)))
            return std::nullopt;
        arms.push_back(MasterLine {RecoveredForm::line(axis.anchor, junctionPoint), axis.width});
    }
    return arms;
}

} // namespace

std::optional<RegionCandidate> junction(const StrokeRegion& region)
{
    if (!isSingleClosedContour(region))
        return std::nullopt;
    const auto& edges = region.analysed.front().edges;
    std::vector<int> caps;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (isCapArc(edges[i]))
            caps.push_back(static_cast<int>(i));
    }
    if (caps.size() != 2 && caps.size() != 3)
        return std::nullopt;
    MasterTriple<std::optional<std::vector<MasterLine>>> arms;
    for (int master : {0, 1, 2}) {
        arms[master] = junctionArms(region, master, caps);
        if (!arms[master])
            return std::nullopt;
    }
    if (arms.ul->size() != arms.rg->size() || arms.bk->size() != arms.rg->size())
        return std::nullopt;
    RegionCandidate candidate;
    for (std::size_t i = 0; i < arms.rg->size(); ++i) {
        const MasterTriple<double> width {(*arms.ul)[i].width, (*arms.rg)[i].width, (*arms.bk)[i].width};
        // One arm with an unsuitable width ramp discards the candidate, including the arms already
        // added.
        if (!passesWidthRamp(width))
            return std::nullopt;
        candidate.strokes.push_back(
            RecoveredStroke {{(*arms.ul)[i].form, (*arms.rg)[i].form, (*arms.bk)[i].form}, width, "Line"});
    }
    candidate.note = fmt::format("{} lines meeting at a junction", arms.rg->size());
    return candidate;
}

} // namespace OrvaneCore::OpenStrokeFitters
