/*
 * Builds the shapes that take the place of a filled shape once some of its regions have been
 * recognised as strokes. Subpaths that stay filled are gathered into one remainder shape, and each
 * recovered stroke becomes a stroked shape painted with the old fill. Both kinds are configured at
 * regular weight first and then receive ultralight and black overrides where those differ from it.
 * The replaced shape is only read here; taking it out of the model is left to the caller.
 */
#include "OrvaneCore/StrokeInference/StrokeReplacement.h"

#include "OrvaneCore/Geometry/ShapeGeometryMatching.h"

#include <algorithm>

namespace OrvaneCore::StrokeReplacement {

namespace {

std::optional<KQFile::ModelID> parentLayerIDOf(const ShapeModel& shape)
{
    if (auto layer = shape.parentLayer())
        return layer->id();
    return std::nullopt;
}

// With no overrides the shape is left untouched, link flag included. Otherwise redundant overrides
// are cleared first, the flag is off while single weights are written, and it is on again at the
// end.
void applyOverrides(ShapeModel& shape, const std::vector<std::pair<Weight, ShapeGeometry>>& overrides)
{
    if (overrides.empty())
        return;
    dropOverridesMatchingBase(shape);
    shape.setLinkGeometryAcrossWeightsFlag(false);
    for (const auto& [weight, geometry] : overrides)
        shape.setGeometry(geometry, weight);
    shape.setLinkGeometryAcrossWeightsFlag(true);
}

} // namespace

void dropOverridesMatchingBase(ShapeModel& shape)
{
    PerWeightShapeValues values = shape.weightValues();
    const ShapeGeometry base = shape.geometry();
    const ObjectTransform transform = shape.baseTransform();
    for (Weight weight : {Weight::ultralight, Weight::black}) {
        // Geometry and transform must both agree: an override that has the base outline but its
        // own transform still changes the drawing and is kept.
        const auto& value = values.value(weight);
        if (value && value->geometry == base && value->transform == transform)
            values.set(std::nullopt, weight);
    }
    // The edits went into a local copy, so the model is written only when something was in fact
    // cleared.
    if (!(values == shape.weightValues()))
        shape.setWeightValues(values);
}

// Shared by the remainder and the stroke shapes, so all replacements of one shape carry the same
// settings and tags as it did.
void copyUnitSettings(const ShapeModel& from, ShapeModel& to)
{
    to.setKnockout(from.knockout());
    to.setCanPulse(from.canPulse());
    to.setCanRotate(from.canRotate());
    to.setValueDrivenShadingStep(from.isValueDrivenShadingStep());
    to.setTags(from.tags());
}

// Sets everything but the geometry, which the caller adds afterwards. A shape named "leaf" leaves
// a remainder named "leaf fill".
void configureFillRemainder(ShapeModel& shape, const ShapeModel& replaced, const Paint& fill)
{
    shape.setName(replaced.name() + " fill");
    shape.setParentLayerID(parentLayerIDOf(replaced));
    shape.setFill(fill);
    shape.setStroke(ShapeModel::defaultStroke());
    copyUnitSettings(replaced, shape);
}

void configureStrokeShape(ShapeModel& shape, const RecoveredStroke& stroke, const ShapeModel& replaced,
    const ShapeGeometry& regular, const Paint& fill)
{
    shape.setName(stroke.label);
    shape.setParentLayerID(parentLayerIDOf(replaced));
    shape.setGeometry(regular);
    // The old fill moves to the stroke paint below; the shape must not fill its interior as well,
    // or an open or ring-like centreline would show as a solid area.
    shape.setFill(Paint::noneEverywhere());
    // Each weight keeps its own recovered width, raised to the minimum stroke width where it falls
    // below it.
    const Weighted<double> width = Weighted<double>(true, stroke.width.ul, stroke.width.rg, stroke.width.bk)
                                       .clamped(ClosedRange::atLeast(StrokeStyle::minimumWidth));
    // The regular master's form alone decides the cap for all weights; a form that is not a path
    // gets the round one.
    const auto* pathForm = stroke.form.rg.asPathForm();
    const StrokeCap cap = pathForm ? pathForm->cap : StrokeCap::round;
    shape.setStroke(StrokeStyle(
        fill, width, cap, StrokeJoin::round, 10, std::nullopt, StrokeAlignment::center, std::nullopt, true));
    copyUnitSettings(replaced, shape);
}

std::optional<ShapeGeometry> keptFillGeometry(
    const ShapeModel& shape, Weight weight, const std::vector<int>& indices)
{
    const ShapeGeometry geometry = shape.geometry(weight);
    const auto* path = geometry.as<PathGeometry>();
    if (!path)
        return std::nullopt;
    PathGeometry kept;
    // Subpaths are copied in the order of the indices, so the caller sorts them beforehand.
    for (int index : indices) {
        if (index >= 0 && static_cast<std::size_t>(index) < path->subpaths.size())
            kept.subpaths.push_back(path->subpaths[std::size_t(index)]);
    }
    return ShapeGeometry::path(std::move(kept));
}

std::vector<std::shared_ptr<ShapeModel>> replacementShapes(const std::shared_ptr<ShapeModel>& shape,
    const std::vector<StrokeRegion>& regions, const std::vector<AcceptedRegion>& accepted,
    OrvaneModelController& controller)
{
    std::vector<std::shared_ptr<ShapeModel>> result;
    const Paint fill = shape->fill();
    std::vector<int> keptIndices;
    for (const auto& region : regions) {
        // Regions are recognised by their subpath indices alone; every subpath of a region that
        // was not accepted stays filled.
        const bool isAccepted = std::any_of(accepted.begin(), accepted.end(),
            [&](const AcceptedRegion& a) { return a.region.subpathIndices == region.subpathIndices; });
        if (!isAccepted)
            keptIndices.insert(keptIndices.end(), region.subpathIndices.begin(), region.subpathIndices.end());
    }
    for (const auto& a : accepted) {
        // Kept subpaths are given as positions within the region and have to be turned into
        // positions in the shape. With region indices {2, 5}, position 1 means subpath 5. A
        // position outside the region makes at() throw.
        for (int position : a.candidate.keptFillSubpaths)
            keptIndices.push_back(a.region.subpathIndices.at(std::size_t(position)));
    }
    const auto& shapes = controller.shapes();
    if (!keptIndices.empty()) {
        // Indices were collected region by region; sorting brings back the subpath order of the
        // replaced shape.
        std::sort(keptIndices.begin(), keptIndices.end());
        auto remainder = shapes->newObject(
            std::nullopt, [&](ShapeModel& created) { configureFillRemainder(created, *shape, fill); });
        if (const auto regular = keptFillGeometry(*shape, Weight::regular, keptIndices)) {
            remainder->setGeometry(*regular);
            std::vector<std::pair<Weight, ShapeGeometry>> overrides;
            for (Weight weight : {Weight::ultralight, Weight::black}) {
                const auto geometry = keptFillGeometry(*shape, weight, keptIndices);
                // Outlines that match the regular one within 0.01 get no override, so the weight
                // simply follows the base.
                if (geometry && !matches(*geometry, *regular, 0.01))
                    overrides.emplace_back(weight, *geometry);
            }
            applyOverrides(*remainder, overrides);
        }
        result.push_back(std::move(remainder));
    }
    for (const auto& a : accepted) {
        for (const auto& stroke : a.candidate.strokes) {
            // One set of random identifiers serves all three weights, so that a node has the same
            // identity in each of them. The count comes from the regular form; for a form that is
            // not a path the list stays empty.
            std::vector<platform::UUID> nodeIDs;
            if (const auto* form = stroke.form.rg.asPathForm()) {
                for (std::size_t i = 0; i < form->nodes.size(); ++i)
                    nodeIDs.push_back(platform::UUID::random());
            }
            const ShapeGeometry regular = stroke.form.rg.geometry(nodeIDs);
            const ShapeGeometry ultralight = stroke.form.ul.geometry(nodeIDs);
            const ShapeGeometry black = stroke.form.bk.geometry(nodeIDs);
            // GCC 12 takes the empty identifier's string for read uninitialised once inlined here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
            auto created = shapes->newObject(std::nullopt,
                [&](ShapeModel& made) { configureStrokeShape(made, stroke, *shape, regular, fill); });
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
            std::vector<std::pair<Weight, ShapeGeometry>> overrides;
            if (!matches(ultralight, regular, 0.01))
                overrides.emplace_back(Weight::ultralight, ultralight);
            if (!matches(black, regular, 0.01))
                overrides.emplace_back(Weight::black, black);
            applyOverrides(*created, overrides);
            result.push_back(std::move(created));
        }
    }
    return result;
}

} // namespace OrvaneCore::StrokeReplacement
