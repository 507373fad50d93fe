/*
 * Gives the path commands their shared view of the selection and their shared ways of reporting an
 * edit. Selected items are narrowed to exact shape items with live models, so that callers can use
 * both without checking again. The remaining functions read a shape's geometry and matrix at one
 * weight, create a piece beside a source shape, and pass change notices, warnings and undo names
 * on to the view model or its controller. Nothing is stored here between calls.
 */
#include "OrvaneAppKit/PathCommands/PathCommandSupport.h"

#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <typeinfo>

namespace OrvaneAppKit::PathCommandSupport {

std::shared_ptr<ShapeItem> exactShapeItem(const KQCanvasCore::LayoutItemRef& item)
{
    if (!item || !isExactly<ShapeItem>(*item))
        return nullptr;
    // The static cast is sound because the exact class was checked just above.
    return std::static_pointer_cast<ShapeItem>(item);
}

std::vector<SelectedShape> selectedShapes(const OrvaneViewModel& viewModel)
{
    std::vector<SelectedShape> shapes;
    for (const auto& each : viewModel.engine()->selection().selectedItems()) {
        auto item = exactShapeItem(each);
        if (!item)
            continue;
        // The model is fetched before the item is moved into the result; the pair then holds
        // shared ownership of both.
        if (auto model = item->model())
            shapes.push_back({std::move(item), std::move(model)});
    }
    return shapes;
}

std::shared_ptr<ShapeItem> elementHostShape(const OrvaneViewModel& viewModel)
{
    const auto host = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(
        viewModel.engine()->selection().activeElementHost());
    // A null host, or one that is not a layout item, arrives here as null and is turned away by
    // exactShapeItem.
    auto item = exactShapeItem(host);
    return item && item->model() ? item : nullptr;
}

OrvaneCore::Weight presentedWeight(const OrvaneViewModel& viewModel)
{
    return viewModel.presentation().presentation().weight;
}

// Null for a geometry of another kind. Callers keep the geometry in a named local while they use
// the pointer.
const KQCanvasPaths::PathGeometry* pathOf(const OrvaneCore::ShapeGeometry& geometry)
{
    return geometry.as<KQCanvasPaths::PathGeometry>();
}

platform::AffineTransform ownMatrix(const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight)
{
    const OrvaneCore::ObjectTransform transform = shape.transform(weight);
    const platform::Rect bounds = shape.geometry(weight).bounds(shape.cornerStyle());
    // The fallback centre when the transform names none: bounds from x 10 with width 40 give 10 +
    // 20 = 30.
    const platform::Point middle {bounds.minX() + bounds.width() / 2, bounds.minY() + bounds.height() / 2};
    return ModelCanvasTransforms::ownMatrix(transform, transform.center.value_or(middle));
}

void postModelDidChange(const OrvaneViewModel& viewModel)
{
    viewModel.modelDidChange().send();
}

void raiseWarnings(const OrvaneViewModel& viewModel, const std::vector<OrvaneWarning>& warnings)
{
    if (warnings.empty())
        return;
    viewModel.warningsRaised().send(warnings);
}

void nameUndoStep(const OrvaneViewModel& viewModel, std::string_view name)
{
    // The qualifier is needed: ordinary lookup of the bare name would stop at this function, which
    // takes a view model.
    OrvaneAppKit::nameUndoStep(*viewModel.controller(), name);
}

std::shared_ptr<OrvaneCore::ShapeModel> newPieceOf(
    const OrvaneViewModel& viewModel, const OrvaneCore::ShapeModel& source)
{
    auto& controller = *viewModel.controller();
    return controller.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setParentLayerID(source.parentLayerID());
        shape.setParentGroupID(source.parentGroupID());
        shape.setClipMaskID(source.clipMaskID());
        shape.setClipRole(source.clipRole());
        shape.setName(source.name());
        shape.setCornersLinked(source.cornersLinked());
        shape.setFill(source.fill());
        shape.setStroke(source.stroke());
        shape.setHasFill(source.hasFill());
        shape.setHasStroke(source.hasStroke());
        // The piece does not take the source's place in the stacking order; it asks for the next
        // top position.
        shape.setZOrder(controller.nextTopZOrder());
    });
}

} // namespace OrvaneAppKit::PathCommandSupport
