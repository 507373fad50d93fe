/*
 * Checks what becomes of a finished freehand stroke: which shape it turns into, which layer or
 * group receives it, and how selection and tool change. Each test opens a view model on a fresh
 * document and passes the same fixed stroke straight to FreehandInkShapes, with no pointer input
 * involved.
 */
#include "OrvaneAppKit/Sync/FreehandInkShapes.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

KQCanvasCore::RetainedInk stroke()
{
    KQCanvasCore::RetainedInk ink;
    // Five samples run from (0, 0) to (16, 8) in steps of (4, 2). The values are fixed, so two
    // calls give equal ink and a test can compare against a second one.
    for (int index = 0; index < 5; ++index)
        ink.samples.push_back({platform::Point {index * 4.0, index * 2.0}, 0.5, {}, 0, index * 0.01});
    return ink;
}

TEST(FreehandInkShapesTest, AFinishedStrokeIsASelectedPencilShapeOnTheActiveLayer)
{
    Testing::TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    auto viewModel = document.open();
    // Starting from the pencil makes the switch to the select tool at the end visible.
    viewModel->tools().setCurrentTool(ToolKind::pencil);
    const auto shape = FreehandInkShapes(*viewModel).freehandInkDidFinish(stroke());
    EXPECT_EQ(shape->name(), "Pencil");
    EXPECT_EQ(shape->parentLayerID(), viewModel->activeLayer()->id());
    EXPECT_EQ(shape->fill(), viewModel->drawingAttributes()->fill());
    EXPECT_EQ(shape->stroke(), viewModel->drawingAttributes()->stroke());
    const auto geometry = shape->geometry();
    const auto* ink = geometry.as<OrvaneCore::RetainedInkGeometry>();
    ASSERT_TRUE(ink);
    EXPECT_EQ(ink->ink, stroke());
    EXPECT_EQ(ink->smoothing, 0.4);
    EXPECT_EQ(viewModel->engine()->selection().selectedItems(),
        KQCanvasCore::LayoutItems {viewModel->items().item(*shape)});
    EXPECT_EQ(viewModel->tools().currentTool(), ToolKind::select);
}

TEST(FreehandInkShapesTest, AStrokeInsideAnEnteredGroupJoinsTheGroup)
{
    Testing::TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    auto viewModel = document.open();
    const auto group = document.controller->groups()->newObject(std::nullopt,
        [&](OrvaneCore::GroupModel& group) { group.setParentLayerID(viewModel->activeLayer()->id()); });
    // The scope is entered through the group's canvas item, not its model, so that item must exist
    // first.
    const auto groupItem = viewModel->items().groupItemsByID()[group->id()];
    ASSERT_TRUE(groupItem);
    viewModel->engine()->scopes().enterEditingScope(groupItem);
    const auto shape = FreehandInkShapes(*viewModel).freehandInkDidFinish(stroke());
    EXPECT_EQ(shape->parentGroupID(), group->id());
    EXPECT_EQ(viewModel->items().item(*shape)->parentContainerID(), groupItem->id());
}

TEST(FreehandInkShapesTest, AnEmptyDocumentGetsALayerForTheStroke)
{
    Testing::TestDocument document;
    // The sample is not populated here, so the layer has to be made along with the shape.
    auto viewModel = document.open();
    const auto shape = FreehandInkShapes(*viewModel).freehandInkDidFinish(stroke());
    ASSERT_TRUE(shape->parentLayer());
    EXPECT_EQ(shape->parentLayer()->name(), "Layer 1");
}

} // namespace
} // namespace OrvaneAppKit
