// The size pane's rows for objects with an aspect of their own: the selected texts' horizontal and
// vertical scale at the presented weight in percent, whether the row shows and whether the scale
// differs by weight; whether the one selected item can be brought back to its natural aspect
// ratio; and the smoothing of selected freehand ink.
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Inspection/AspectRatioReset.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionFolding.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/Inspection/TextScaleKeys.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Geometry/RetainedInkGeometry.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using OrvaneCore::TextGeometry;
using OrvaneCore::Weight;

// The selected shape models whose stored geometry is text.
std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> textScaleShapes(const OrvaneViewModel& viewModel)
{
    return SelectionTargets::selectedShapeModelsOfKind(viewModel, OrvaneCore::ShapeGeometry::Kind::text);
}

// Gives the horizontal scale first and the vertical second, as fractions where 1 is 100 percent. A
// shape whose geometry at that weight is not text counts as unscaled, so a caller that must tell
// the two cases apart has to test the geometry itself.
std::pair<double, double> textScalesAt(const OrvaneCore::ShapeModel& shape, Weight weight)
{
    const auto geometry = shape.geometry(weight);
    if (const auto* text = geometry.as<TextGeometry>())
        return {text->scaleX, text->scaleY};
    return {1, 1};
}

SelectionFacet textScaleFacet(bool vertical)
{
    return {[vertical](OrvaneViewModel& viewModel) -> InspectorValue {
                const auto weight = SelectionTargets::presentedWeight(viewModel);
                std::vector<double> percents;
                for (const auto& shape : textScaleShapes(viewModel)) {
                    const auto [x, y] = textScalesAt(*shape, weight);
                    // A stored vertical scale of 1.25 is listed as 125. The folding then turns the
                    // texts' percentages into the one value of the row.
                    percents.push_back((vertical ? y : x) * 100);
                }
                return SelectionFolding::aggregatedNumber(percents);
            },
        [vertical](OrvaneViewModel& viewModel, const InspectorValue& value) {
            // Unreadable or non-finite text changes nothing; the forced refresh restores the field.
            auto percent = finiteNumber(value);
            const auto shapes = textScaleShapes(viewModel);
            if (!percent || shapes.empty())
                return;
            // The percentage becomes a fraction with a floor of 0.01: 150 gives 1.5, while 0 or
            // -20 gives 0.01, so a typed zero or negative number can neither collapse nor mirror
            // the text.
            const double factor = std::max(*percent / 100, 0.01);
            const auto weight = SelectionTargets::presentedWeight(viewModel);
            SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                for (const auto& shape : shapes) {
                    // The other axis is read from the shape itself, so texts that differ in it
                    // keep their own values: a horizontal 150 takes a text at (1, 2) to (1.5, 2).
                    const auto [x, y] = textScalesAt(*shape, weight);
                    OrvaneCore::setTextScaleGoverned(
                        *shape, vertical ? x : factor, vertical ? factor : y, weight);
                }
            });
        },
        std::nullopt};
}

// Shapes whose geometry does not yield ink add no value, so the list can be shorter than the
// selection. The enabled row below relies on that when it compares the two counts.
std::vector<double> inkSmoothings(const OrvaneViewModel& viewModel)
{
    std::vector<double> values;
    for (const auto& shape : SelectionTargets::selectedShapeModelsOfKind(
             viewModel, OrvaneCore::ShapeGeometry::Kind::retainedInk)) {
        const auto geometry = shape->geometry();
        if (const auto* ink = geometry.template as<OrvaneCore::RetainedInkGeometry>())
            values.push_back(ink->smoothing);
    }
    return values;
}

} // namespace

const SelectionFacetTable& textScaleFacets()
{
    static const SelectionFacetTable table {
        {TextScaleKeys::textScaleVisible,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 const auto items = SelectionTargets::sharedSelectedItems(viewModel);
                 // all_of is true for an empty range, so the empty selection is ruled out first.
                 // One null item or one item of another type hides the row.
                 return !items->empty() && std::all_of(items->begin(), items->end(), [](const auto& item) {
                     return item && isExactly<OrvaneTextItem>(*item);
                 });
             },
                {}, std::nullopt}},
        {TextScaleKeys::textScaleX, textScaleFacet(false)},
        {TextScaleKeys::textScaleY, textScaleFacet(true)},
        {TextScaleKeys::textScaleVariationState,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // The result is 1 with nothing selected and 0 when the selected shapes are not
                 // linked. For linked shapes it is 2 if the scales agree, or 1 if a text's scale
                 // differs at one of the tested weights.
                 if (SelectionTargets::sharedSelectedShapeModels(viewModel)->empty())
                     return std::int64_t {1};
                 const bool allLinked = SelectionTargets::selectedShapesLinked(viewModel);
                 // Only texts have a scale; the selection's kinds are read once per refresh.
                 for (const auto& shape : textScaleShapes(viewModel)) {
                     // Without text at the regular weight there is no scale to compare with;
                     // textScalesAt would answer {1, 1} and the other weights would be judged
                     // against that.
                     if (!shape->geometry(Weight::regular).template as<TextGeometry>())
                         continue;
                     const auto regular = textScalesAt(*shape, Weight::regular);
                     for (Weight weight : {Weight::ultralight, Weight::regular, Weight::black}) {
                         const auto geometry = shape->geometry(weight);
                         const auto* text = geometry.template as<TextGeometry>();
                         // The comparison is exact, and the first mismatch decides for the whole
                         // selection: a horizontal scale of 1.2 at regular and 1.3 at black ends
                         // here. A weight without text geometry counts as a difference too.
                         if (!text || text->scaleX != regular.first || text->scaleY != regular.second)
                             return std::int64_t {allLinked ? 1 : 0};
                     }
                 }
                 return std::int64_t {allLinked ? 2 : 0};
             },
                {}, std::nullopt}},
        {TextScaleKeys::resetAspectRatioVisible,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 return AspectRatioReset::target(viewModel).has_value();
             },
                {}, std::nullopt}},
        {TextScaleKeys::resetAspectRatioEnabled,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 return AspectRatioReset::canReset(viewModel);
             },
                {}, std::nullopt}},
        {TextScaleKeys::inkSmoothingEnabled,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 const auto shapes = SelectionTargets::sharedSelectedShapeModels(viewModel);
                 // Three selected shapes of which two hold ink give 2 against 3, so a mixed
                 // selection turns the row off.
                 return !shapes->empty() && inkSmoothings(viewModel).size() == shapes->size();
             },
                {}, std::nullopt}},
        {TextScaleKeys::inkSmoothing,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 return SelectionFolding::aggregatedNumber(inkSmoothings(viewModel));
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto amount = finiteNumber(value);
                    auto engine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(viewModel.engine());
                    const auto shapes = SelectionTargets::selectedShapeModels(viewModel);
                    // Unreadable text, an engine of another type or an empty selection changes
                    // nothing. The engine has to be tested here because the next statement moves
                    // it away.
                    if (!amount || !engine || shapes.empty())
                        return;
                    CommitDiscipline(viewModel.controller(), std::move(engine), viewModel.modelDidChange())
                        .setInkSmoothing(*amount, shapes, LiveEditPhase::discrete);
                    // The key carries no undo name, so the step is named here, after the smoothing
                    // has been set.
                    nameUndoStep(*viewModel.controller(), "Smoothness");
                },
                std::nullopt}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
