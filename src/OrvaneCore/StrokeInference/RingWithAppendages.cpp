/*
 * Recognises a region made of a round hole and an outer contour that follows the same circle
 * except where straight stubs with rounded ends stick out. The outer edges are split into arcs
 * concentric with the hole and the runs between them, and each run must read as one stub.
 * Classification uses the analysed edges once, then the ring and stubs are measured again at each
 * of the three masters. The result is either one complete candidate, ring first and stubs after
 * it, or nothing: a single failed fit, at any master, rejects the whole region.
 */
#include "OrvaneCore/StrokeInference/ClosedStrokeFitters.h"
#include "OrvaneCore/StrokeInference/FitterRules.h"
#include "OrvaneCore/StrokeInference/StrokeGeometry.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace OrvaneCore::ClosedStrokeFitters {

using namespace StrokeGeometry;
using namespace FitterRules;

std::optional<Appendage> appendage(const StrokeRegion& region, const std::vector<int>& run, int master,
    Point ringCentre, double outerRadius, double innerRadius)
{
    const auto& edges = region.analysed[0].edges;
    if (run.size() <= 2 || !edges[std::size_t(run.front())].isLine()
        || !edges[std::size_t(run.back())].isLine())
        return std::nullopt;
    // The two sides must be the only straight edges. Everything between them is fitted as one
    // round cap, so a flat or cornered end is refused here.
    for (std::size_t i = 1; i + 1 < run.size(); ++i) {
        if (edges[std::size_t(run[i])].isLine())
            return std::nullopt;
    }
    const auto [v, w] = masterEndpoints(region, edges[std::size_t(run.front())], 0, master);
    const auto [f, g] = masterEndpoints(region, edges[std::size_t(run.back())], 0, master);
    // The floor avoids a division by zero. A side of no length gives a zero direction, whose dot
    // product of 0 then fails the test below.
    const Point d1 = (w - v) / std::max(length(w - v), 1e-9);
    const Point d2 = (g - f) / std::max(length(g - f), 1e-9);
    // The limit is the cosine of 170 degrees: the contour goes out along one side and back along
    // the other, so the sides must be opposite to within 10 degrees.
    if (dot(d1, d2) > -0.984807753012208)
        return std::nullopt;
    const std::vector<int> capEdges(run.begin() + 1, run.end() - 1);
    const auto cap = fitCircle(runSamples(region, capEdges, 0, master));
    if (!cap)
        return std::nullopt;
    // The width is measured twice, as the distance between the sides and as the cap's diameter,
    // and the mean is kept. The two may differ by a fifth of that mean: 4 and 4.8 pass (0.8
    // against 0.88), 4 and 5 do not (1 against 0.9). The negated test also refuses NaN.
    const double n = distanceToLine((f + g) / 2, v, w);
    const double o = 2 * cap->radius;
    const double t = (n + o) / 2;
    if (!(std::abs(n - o) <= 0.2 * t))
        return std::nullopt;
    const Point axis = unit((d1 - d2) / 2);
    // Distance from the ring's centre at which the stub's line starts. With radii 8 and 10, a stub
    // 1 wide starts at 9.5, half its width inside the outer edge; one 4 wide would need 10 to stay
    // half its width clear of the hole. It never starts beyond the outer edge.
    const double s = std::min(outerRadius, std::max(outerRadius - t / 2, innerRadius + t / 2));
    const Point r = cap->centre - ringCentre;
    const double b = 2 * dot(r, axis);
    // Solves |r + axis * lambda| = s for lambda. A negative discriminant means the stub's axis
    // misses that circle, so the stub does not point at the ring.
    const double disc = b * b - 4 * (dot(r, r) - s * s);
    if (disc < 0)
        return std::nullopt;
    const double lambda1 = (-b - std::sqrt(disc)) / 2;
    const double lambda2 = (-b + std::sqrt(disc)) / 2;
    // The axis crosses the circle twice, and the crossing nearer the cap is wanted. With r = (0,
    // 20), axis (0, 1) and s = 9 the roots are -29 and -11; -11 starts the line at (0, 9), on the
    // cap's side of the ring.
    const double lambda = std::abs(lambda2) < std::abs(lambda1) ? lambda2 : lambda1;
    return Appendage {RecoveredForm::line(cap->centre + axis * lambda, cap->centre), t};
}

std::vector<RegionCandidate> ringWithAppendages(const StrokeRegion& region)
{
    if (region.analysed.size() != 2)
        return {};
    const auto& hole = region.analysed[1];
    // The hole must be a single arc that makes a full turn to within 0.06 rad, in either
    // direction.
    if (!hole.isClosed || hole.edges.size() != 1 || !hole.edges.front().isArc()
        || std::abs(std::abs(hole.edges.front().sweep) - 2 * std::numbers::pi) > 0.06)
        return {};
    const Point holeCentre = hole.edges.front().centre;
    const auto& edges = region.analysed[0].edges;
    std::vector<double> radii;
    std::vector<int> concentric;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const auto& edge = edges[i];
        // The centres may differ by 3% of the edge's radius but by at least 1.2, so the percentage
        // takes over above a radius of 40.
        if (edge.isArc() && length(edge.centre - holeCentre) <= std::max(0.03 * edge.radius, 1.2)) {
            concentric.push_back(static_cast<int>(i));
            radii.push_back(edge.radius);
        }
    }
    if (concentric.empty())
        return {};
    std::sort(radii.begin(), radii.end());
    if (radii.back() - radii.front() > 0.5)
        return {};
    const double median = radii[radii.size() / 2];
    std::vector<bool> isRing(edges.size(), false);
    std::vector<int> ringEdges;
    double totalSweep = 0;
    for (int index : concentric) {
        if (std::abs(edges[std::size_t(index)].radius - median) <= 0.5) {
            isRing[std::size_t(index)] = true;
            ringEdges.push_back(index);
            totalSweep += std::abs(edges[std::size_t(index)].sweep);
        }
    }
    // The ring arcs must cover at least 198 degrees (1.1 pi) together, so that the stubs interrupt
    // a circle rather than make up the outline.
    if (ringEdges.empty() || totalSweep < 3.455751918948773)
        return {};
    // Walk once round from just after the first ring edge back onto it; each run of other edges
    // closed by a ring edge is one stub.
    std::vector<std::vector<int>> runs;
    std::vector<int> current;
    const int count = static_cast<int>(edges.size());
    for (int step = 1; step <= count; ++step) {
        // The modulo lets a run cross the end of the edge list. With six edges and a ring edge
        // only at 2, the walk visits 3, 4, 5, 0, 1 and ends on 2, which closes the run.
        const int index = (ringEdges.front() + step) % count;
        if (isRing[std::size_t(index)]) {
            if (!current.empty())
                runs.push_back(std::move(current));
            // A moved-from vector has no specified content, so it is cleared before it collects
            // the next run.
            current.clear();
        } else {
            current.push_back(index);
        }
    }
    if (runs.empty() || runs.size() > 3)
        return {};

    struct Element {
        MasterTriple<RecoveredForm> form;
        MasterTriple<double> width;
        std::string label;
    };
    // Element 0 is the ring and element i + 1 belongs to run i. The master loop relies on this to
    // put each stub's three measurements together.
    std::vector<Element> elements(runs.size() + 1);
    elements[0].label = "Circle";
    for (std::size_t i = 1; i < elements.size(); ++i)
        elements[i].label = "Line";
    for (int master : {0, 1, 2}) {
        const auto inner = fitCircle(region.edgeSamples(hole.edges.front(), 1, master));
        const auto outer = fitCircle(runSamples(region, ringEdges, 0, master));
        if (!inner || !outer)
            return {};
        const double w = outer->radius - inner->radius;
        if (!(w > 0.4))
            return {};
        const Point centre = (inner->centre + outer->centre) / 2;
        // The stroke runs midway through the wall: radii 8 and 10 give a circle of radius 9 with
        // width 2.
        elements[0].form[master] = RecoveredForm::circle(centre, (inner->radius + outer->radius) / 2);
        elements[0].width[master] = w;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto stub = appendage(region, runs[i], master, centre, outer->radius, inner->radius);
            if (!stub)
                return {};
            elements[i + 1].form[master] = stub->form;
            elements[i + 1].width[master] = stub->width;
        }
    }
    RegionCandidate candidate;
    for (auto& element : elements) {
        if (!passesWidthRamp(element.width))
            return {};
        candidate.strokes.push_back(RecoveredStroke {element.form, element.width, element.label});
    }
    candidate.note = fmt::format("ring + {} appendage(s)", runs.size());
    return {std::move(candidate)};
}

} // namespace OrvaneCore::ClosedStrokeFitters
