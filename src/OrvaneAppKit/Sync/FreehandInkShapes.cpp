/*
 * Stores finished ink as a new shape inside one change group, then selects its canvas item and
 * returns to the select tool. The parent is chosen from the editing scope before the change group
 * opens.
 */
#include "OrvaneAppKit/Sync/FreehandInkShapes.h"

#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneCore/Geometry/RetainedInkGeometry.h"

#include <typeinfo>

namespace OrvaneAppKit {

std::shared_ptr<OrvaneCore::ShapeModel> FreehandInkShapes::freehandInkDidFinish(
    const KQCanvasCore::RetainedInk& ink)
{
    auto& engine = *m_viewModel.engine();
    auto& controller = *m_viewModel.controller();
    std::shared_ptr<OrvaneCore::GroupModel> group;
    // The exact type check is what makes the static cast valid. Any other scope leaves the group
    // empty, and the shape goes to the active layer.
    if (const auto scope = engine.scopes().currentEditingScope(); scope && isExactly<OrvaneGroupItem>(*scope))
        group = static_cast<const OrvaneGroupItem&>(*scope).model();
    const auto& attributes = *m_viewModel.drawingAttributes();
    auto changeGroup = controller.openChangeGroup();
    const auto shape = controller.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        if (group)
            shape.setParentGroupID(group->id());
        else
            shape.setParentLayerID(ActiveLayer(m_viewModel).ensureActiveLayer()->id());
        shape.setZOrder(controller.nextTopZOrder());
        shape.setGeometry(OrvaneCore::ShapeGeometry::retainedInk(
            OrvaneCore::RetainedInkGeometry {ink, OrvaneCore::RetainedInkGeometry::defaultSmoothing}));
        shape.setName("Pencil");
        shape.setFill(attributes.fill());
        shape.setStroke(attributes.stroke());
    });
    // The group is closed before the item is looked up. If there is no item, the selection is
    // skipped but the tool still changes.
    changeGroup.close();
    if (const auto item = m_viewModel.items().shapeItemsByID()[shape->id()])
        engine.selection().select(KQCanvasCore::LayoutItems {item}, false);
    m_viewModel.tools().setCurrentTool(ToolKind::select);
    return shape;
}

} // namespace OrvaneAppKit
