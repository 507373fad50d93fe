/*
 * The view model is held weakly and locked inside the callbacks that need it. Once it is gone, a
 * new path is still returned but without style or editing delegate, a joined path is not removed,
 * and finishing still selects the shape but leaves the tool alone. Hosts that are not a ShapeItem
 * are ignored.
 */
#include "OrvaneAppKit/Interaction/OrvanePenToolDelegate.h"

#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/ViewModel/DrawingAttributeSeed.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

std::shared_ptr<KQCanvasPaths::EditablePathHost> OrvanePenToolDelegate::penCreatePathItem(
    platform::Point startingAt, KQCanvasCore::BaseLayoutEngine& engine)
{
    auto item = std::make_shared<ShapeItem>(
        ShapeItem::PenPathStart {startingAt}, engine.scopes().currentContainerID());
    if (const auto viewModel = m_viewModel.lock()) {
        DrawingAttributeSeed(viewModel->drawingAttributes(), nullptr).seedDrawingStyle(*item);
        item->setEditingDelegate(viewModel);
    }
    return item;
}

void OrvanePenToolDelegate::penWillEditExistingPath(
    KQCanvasPaths::EditablePathHost& host, KQCanvasCore::BaseLayoutEngine&)
{
    // The weight on screen is the one the pen extends.
    if (auto* shape = dynamic_cast<ShapeItem*>(&host))
        shape->reloadPathGeometry();
}

void OrvanePenToolDelegate::penDidAbsorbJoinedPath(
    KQCanvasPaths::EditablePathHost& host, KQCanvasCore::BaseLayoutEngine&)
{
    const auto viewModel = m_viewModel.lock();
    auto* shape = dynamic_cast<ShapeItem*>(&host);
    // The shared pointer made here keeps the shape alive until the removal call returns.
    if (viewModel && shape)
        viewModel->removeShapeItemAndModel(shape->shared_from_this());
}

void OrvanePenToolDelegate::penDidFinishEditingExistingPath(
    KQCanvasPaths::EditablePathHost& host, KQCanvasCore::BaseLayoutEngine& engine)
{
    auto* shape = dynamic_cast<ShapeItem*>(&host);
    if (!shape)
        return;
    engine.selection().select(KQCanvasCore::LayoutItems {shape->shared_from_this()}, false);
    const auto viewModel = m_viewModel.lock();
    // While a tool change is already under way the tool is left alone, so a path that finishes
    // during the change does not switch to select in the middle of it.
    if (viewModel && !viewModel->tools().isChangingTool())
        viewModel->tools().setCurrentTool(ToolKind::select);
}

} // namespace OrvaneAppKit
