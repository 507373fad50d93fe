/*
 * Runs the upgrade in two passes over the layers. The first collects every shape with its
 * outlines, asks the fitters for candidates per region, verifies them and has replacement shapes
 * made, while the originals stay in the model. The second puts the replacements in their
 * originals' places in the z-order, deletes the originals, and finally wraps groups of translucent
 * strokes. The list of replacements links the passes and keeps both old and new shapes alive
 * through them. The report is filled in the first pass, except for its unit wraps.
 */
#include "OrvaneCore/StrokeInference/SFStrokeInferenceUpgrade.h"

#include "OrvaneCore/StrokeInference/CandidateVerification.h"
#include "OrvaneCore/StrokeInference/ClosedStrokeFitters.h"
#include "OrvaneCore/StrokeInference/OpenStrokeFitters.h"
#include "OrvaneCore/StrokeInference/ShapeEntry.h"
#include "OrvaneCore/StrokeInference/StrokeDebug.h"
#include "OrvaneCore/StrokeInference/StrokeGeometry.h"
#include "OrvaneCore/StrokeInference/StrokeReplacement.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <numbers>
#include <set>

namespace OrvaneCore {

using KQCanvasCore::Subpath;

// Counts regions of reported shapes only; a shape without an outline or without regions never
// enters the report.
std::int64_t SFStrokeInferenceUpgrade::Report::regionCount() const
{
    std::int64_t count = 0;
    for (const auto& shape : shapes)
        count += std::int64_t(shape.regions.size());
    return count;
}

std::int64_t SFStrokeInferenceUpgrade::Report::convertedRegionCount() const
{
    std::int64_t count = 0;
    for (const auto& shape : shapes) {
        for (const auto& region : shape.regions)
            count += region.converted ? 1 : 0;
    }
    return count;
}

// A region may yield several strokes, so this can exceed the converted region count: converted
// regions with 1, 1 and 2 summaries give 4.
std::int64_t SFStrokeInferenceUpgrade::Report::strokeCount() const
{
    std::int64_t count = 0;
    for (const auto& shape : shapes) {
        for (const auto& region : shape.regions) {
            if (region.converted)
                count += std::int64_t(region.strokeSummaries.size());
        }
    }
    return count;
}

std::string SFStrokeInferenceUpgrade::regionDescription(const StrokeRegion& region)
{
    std::string text = "region [";
    for (std::size_t i = 0; i < region.subpathIndices.size(); ++i)
        text += (i ? ", " : "") + std::to_string(region.subpathIndices[i]);
    text += "]:";
    for (std::size_t i = 0; i < region.analysed.size(); ++i) {
        // The number after "sub" is the contour's position within the region, not its subpath
        // index, which the leading list gives.
        text += (i ? "  " : " ") + fmt::format("sub{}[", i);
        const auto& edges = region.analysed[i].edges;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            const auto& edge = edges[k];
            if (k)
                text += ' ';
            // The cast drops the fraction, so a length of 12.9 is printed as 12.
            const auto length = static_cast<std::int64_t>(StrokeGeometry::polylineLength(edge.samples));
            switch (edge.kind) {
            case StrokeEdge::Kind::line:
                text += fmt::format("L({})", length);
                break;
            case StrokeEdge::Kind::free:
                text += fmt::format("F({})", length);
                break;
            case StrokeEdge::Kind::arc:
                // Degrees are cut toward zero as well: a sweep of 6.28 rad is 359.8 degrees and
                // prints as 359.
                text += fmt::format("A(r{:.1f},{}°)", edge.radius,
                    static_cast<std::int64_t>(edge.sweep * 180 / std::numbers::pi));
                break;
            }
        }
        text += "]";
    }
    return text;
}

// The contour count picks the family of fitters, and within a family a later fitter runs only when
// the earlier ones found nothing. Regions with three or more contours get no candidate and stay
// filled.
std::vector<RegionCandidate> SFStrokeInferenceUpgrade::candidates(const StrokeRegion& region)
{
    if (StrokeDebug::enabled())
        StrokeDebug::line(regionDescription(region));
    std::vector<RegionCandidate> result;
    if (region.subpathIndices.size() == 1) {
        if (auto capsule = OpenStrokeFitters::capsule(region)) {
            result.push_back(std::move(*capsule));
        } else {
            result = OpenStrokeFitters::arcRibbon(region);
            if (result.empty()) {
                if (auto ribbon = OpenStrokeFitters::ribbon(region))
                    result.push_back(std::move(*ribbon));
            }
        }
        // The junction is tried even when another fitter matched, and goes last, so verification
        // has a further choice if the earlier proposals fail.
        if (auto junction = OpenStrokeFitters::junction(region))
            result.push_back(std::move(*junction));
    } else if (region.subpathIndices.size() == 2) {
        if (auto annulus = ClosedStrokeFitters::circleAnnulus(region)) {
            result.push_back(std::move(*annulus));
        } else {
            result = ClosedStrokeFitters::polygonalAnnulus(region);
            if (result.empty())
                result = ClosedStrokeFitters::ringWithAppendages(region);
        }
    }
    return result;
}

namespace {

// The sort must be stable: shapes or layers with equal z-order keep their incoming order, which is
// what lets the caller settle ties beforehand.
template<typename Object>
std::vector<std::shared_ptr<Object>> sortedByZOrder(std::vector<std::shared_ptr<Object>> objects)
{
    std::stable_sort(objects.begin(), objects.end(),
        [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return objects;
}

// A shape that paints no fill is not an outline of anything: an earlier run's stroked shapes,
// or a stroke-only drawing, must not be read as filled outlines.
bool paintsFill(const ShapeModel& shape)
{
    return shape.hasFill() && !shape.fill().isNoneEverywhere();
}

// All three masters must be paths. One that is not makes the result empty, and the shape is then
// never cut into regions.
std::optional<MasterTriple<std::vector<Subpath>>> masterSubpaths(const ShapeModel& shape)
{
    MasterTriple<std::vector<Subpath>> masters;
    // The order matches master indices 0, 1 and 2, which the upgrade passes on as ul, rg and bk.
    const std::array<Weight, 3> weights {Weight::ultralight, Weight::regular, Weight::black};
    for (int master : {0, 1, 2}) {
        const ShapeGeometry geometry = shape.geometry(weights[std::size_t(master)]);
        const auto* path = geometry.as<PathGeometry>();
        if (!path)
            return std::nullopt;
        for (const auto& subpath : path->subpaths)
            masters[master].push_back(Subpath {subpath.cubicSegments(), subpath.isClosed});
    }
    return masters;
}

} // namespace

// Uses the default limits declared in Options.
SFStrokeInferenceUpgrade::Report SFStrokeInferenceUpgrade::upgrade(OrvaneModelController& controller)
{
    return upgrade(controller, Options {});
}

SFStrokeInferenceUpgrade::Report SFStrokeInferenceUpgrade::upgrade(
    OrvaneModelController& controller, const Options& options)
{
    Report report;

    // Layers by z-order; the identifier text breaks ties so that the walk is reproducible.
    auto layers = controller.layers()->all();
    // Sorted by identifier first; the stable z-order sort that follows leaves this order in place
    // among equal layers.
    std::sort(layers.begin(), layers.end(),
        [](const auto& a, const auto& b) { return a->id().stringValue() < b->id().stringValue(); });
    layers = sortedByZOrder(std::move(layers));

    std::vector<ShapeEntry> entries;
    for (const auto& layer : layers) {
        const auto alternate = layer->alternate();
        for (const auto& shape : sortedByZOrder(layer->inverse<ShapeModel>("parentLayer"))) {
            // Every shape gets an entry, also one without a usable outline, because verification
            // receives the whole list together with this shape's index in it.
            ShapeEntry entry {shape, std::nullopt, alternate};
            if (paintsFill(*shape))
                entry.masters = masterSubpaths(*shape);
            entries.push_back(std::move(entry));
        }
    }

    std::vector<std::pair<std::shared_ptr<ShapeModel>, std::vector<std::shared_ptr<ShapeModel>>>>
        replacements;
    // Raw pointers are enough here, since the replacements list owns the shapes for the rest of
    // the call.
    std::set<const ShapeModel*> newShapes;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const ShapeEntry& entry = entries[e];
        if (!entry.masters)
            continue;
        // A shape with no regions is skipped before an outcome exists for it, so it is absent from
        // the report.
        const auto regions = StrokeRegion::regions(entry.masters->ul, entry.masters->rg, entry.masters->bk);
        if (!regions || regions->empty())
            continue;
        ShapeOutcome outcome {entry.shape->name(), {}};
        std::vector<StrokeReplacement::AcceptedRegion> accepted;
        for (std::size_t r = 0; r < regions->size(); ++r) {
            const StrokeRegion& region = (*regions)[r];
            const auto proposed = candidates(region);
            if (proposed.empty()) {
                outcome.regions.push_back(RegionOutcome {false, "fill (no structural match)", {}, 0, 0});
                continue;
            }
            // The covers are worked out once per region and shared by all its candidates.
            const auto covers = CandidateVerification::coverPaths(int(r), entries, e, *regions);
            const auto selection = CandidateVerification::selectCandidate(
                proposed, region, covers, options.maxMeanBoundaryError, options.maxUncoveredBlobArea);
            if (!selection) {
                // The note names the preferred proposal only, although every one of them was
                // handed to verification.
                outcome.regions.push_back(RegionOutcome {
                    false, "fill (failed verification: " + proposed.front().note + ")", {}, 0, 0});
                continue;
            }
            // The selection's index counts within the proposed list, so that list must not change
            // between the two calls.
            const RegionCandidate& chosen = proposed[std::size_t(selection->index)];
            RegionOutcome converted {
                true, chosen.note, {}, selection->worst.meanBoundaryError, selection->worst.forgivenArea};
            for (const auto& stroke : chosen.strokes)
                converted.strokeSummaries.push_back(stroke.summary());
            outcome.regions.push_back(std::move(converted));
            accepted.push_back({region, chosen});
        }
        report.shapes.push_back(std::move(outcome));
        if (!accepted.empty()) {
            // One accepted region is enough to replace the whole shape. The full region list goes
            // along with the accepted ones, so the call also sees the regions that found no
            // stroke.
            auto made = StrokeReplacement::replacementShapes(entry.shape, *regions, accepted, controller);
            for (const auto& shape : made)
                newShapes.insert(shape.get());
            replacements.emplace_back(entry.shape, std::move(made));
        }
    }
    // Leaves before the second pass, so a run that converts nothing renumbers and deletes nothing.
    if (replacements.empty())
        return report;

    // Finds a shape by address. The returned pointer leads into the replacements list, which must
    // therefore not grow from here on.
    auto replacementsOf = [&](const ShapeModel& shape) -> const std::vector<std::shared_ptr<ShapeModel>>* {
        for (const auto& [replaced, made] : replacements) {
            if (replaced.get() == &shape)
                return &made;
        }
        return nullptr;
    };
    StrokeReplacement::WrapOwnerMap wrapOwners;
    StrokeReplacement::WrapFillMap wrapFills;
    for (const auto& layer : layers) {
        std::vector<std::shared_ptr<ShapeModel>> current;
        for (const auto& shape : sortedByZOrder(layer->inverse<ShapeModel>("parentLayer"))) {
            // The layer may already list the shapes made in the first pass. They are left out here
            // because they are inserted below at their original's position; keeping them would
            // place them twice.
            if (!newShapes.contains(shape.get()))
                current.push_back(shape);
        }
        // A layer in which nothing was replaced keeps its z-orders exactly as they are, gaps
        // included.
        if (std::none_of(
                current.begin(), current.end(), [&](const auto& shape) { return replacementsOf(*shape); }))
            continue;
        std::vector<std::shared_ptr<ShapeModel>> order;
        std::vector<std::shared_ptr<ShapeModel>> deletions;
        for (const auto& shape : current) {
            const auto* made = replacementsOf(*shape);
            if (!made) {
                order.push_back(shape);
                continue;
            }
            deletions.push_back(shape);
            // The new shapes take the place of the old one: A, B, C with B replaced by B1 and B2
            // becomes A, B1, B2, C, numbered 0 to 3.
            order.insert(order.end(), made->begin(), made->end());
            const Paint fill = shape->fill();
            // A single stroke cannot overlap a sibling, so only two or more are considered for
            // compositing as a unit. Fill and name are noted now, while the original is still in
            // the model.
            if (made->size() >= 2 && StrokeReplacement::needsUnitWrap(*made, fill)) {
                for (const auto& replacement : *made)
                    wrapOwners[replacement.get()] = shape;
                wrapFills[shape.get()] = {fill, shape->name()};
            }
        }
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Writes only numbers that differ, because each setter call is change-tracked.
            if (order[i]->zOrder() != std::int64_t(i))
                order[i]->setZOrder(std::int64_t(i));
        }
        for (const auto& shape : deletions)
            controller.shapes()->deleteObject(shape);
    }
    // Runs after all layers are renumbered and cleared of originals. The owner map still holds the
    // deleted shapes, so their entries stay usable.
    report.unitWraps
        = StrokeReplacement::wrapTranslucentReplacements(layers, wrapOwners, wrapFills, controller);
    return report;
}

} // namespace OrvaneCore
