/*
 * Checks how choosing rows in the layers palette becomes a canvas selection, an editing scope and
 * an active layer. Each test adds models through the document's controller, hands rows to the
 * palette selection, then reads the outcome back from the view model's engine and from the
 * selection itself. Rows for models are wrapped directly, while rows for clip slots and subpaths
 * come from the palette tree.
 */
#include "OrvaneAppKit/Palette/PaletteSelection.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

// Members are initialised in the order written, and later ones read earlier ones: the controller
// is populated before the document opens, the layer comes from the opened view model, and the
// selection takes both the view model and the tree. Moving one above what it reads would use an
// object that is not constructed yet.
struct SelectionSample {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    std::shared_ptr<LayerModel> layer = viewModel->activeLayer();
    LayersPaletteTree tree {*viewModel};
    PaletteSelection selection {*viewModel, tree};
    OrvaneCore::OrvaneModelController& controller = *document.controller;

    // The ellipse is set before the caller's setup runs, so setup can replace it, as the subpath
    // test does. No parent is set here; setup has to give the shape its layer or group.
    template<class Setup> std::shared_ptr<ShapeModel> shape(Setup&& setup)
    {
        return controller.shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
            made.setGeometry(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 10, 10)));
            setup(made);
        });
    }
    // Makes a second layer in the alternate that is active now, so that a test can see the active
    // layer change away from the sample's own.
    std::shared_ptr<LayerModel> otherLayer()
    {
        return controller.layers()->newObject(std::nullopt, [&](LayerModel& made) {
            made.setAlternateID(viewModel->activeAlternate()->id());
            made.setZOrder(9);
        });
    }
};

PaletteNode node(const std::shared_ptr<KQFile::CollectableModelObject>& object)
{
    return PaletteNode(object);
}

// Two subpaths of two nodes each, from (0, 0) to (10, 1) and from (0, 0) to (10, 2). The
// identifiers are random on each call, so a test has to keep the returned path to look its
// subpaths up later.
KQCanvasPaths::PathGeometry twoSubpaths()
{
    KQCanvasPaths::PathGeometry path;
    for (int index = 0; index < 2; ++index) {
        KQCanvasPaths::PathSubpath subpath;
        subpath.id = platform::UUID::random();
        for (const platform::Point point :
            {platform::Point {0, 0}, platform::Point {10, double(index + 1)}}) {
            KQCanvasPaths::PathNode each;
            each.id = platform::UUID::random();
            each.point = point;
            subpath.nodes.push_back(each);
        }
        path.subpaths.push_back(subpath);
    }
    return path;
}

// The chain is layer, clip mask, group, shape, and the layer is not the one active at the start.
// Selecting the innermost row must therefore open the scopes on the way and switch layers as well.
TEST(PaletteSelectionTest, ARowInsideAClipAndAGroupEntersTheirScopesAndActivatesItsLayer)
{
    SelectionSample sample;
    const auto layer = sample.otherLayer();
    const auto clip = sample.controller.clipMasks()->newObject(
        std::nullopt, [&](ClipMaskModel& made) { made.setParentLayerID(layer->id()); });
    const auto group = sample.controller.groups()->newObject(std::nullopt, [&](GroupModel& made) {
        // The group names a clip mask and a role instead of a parent layer, so the layer can be
        // reached only by way of the mask.
        made.setClipMaskID(clip->id());
        made.setClipRole(1);
    });
    const auto shape = sample.shape([&](ShapeModel& made) { made.setParentGroupID(group->id()); });
    sample.selection.selectPaletteNode(node(shape));
    const auto& engine = sample.viewModel->engine();
    EXPECT_EQ(engine->selection().selectedItems(),
        KQCanvasCore::LayoutItems {sample.viewModel->items().item(*shape)});
    // The innermost scope is the parent of the selected shape, not the shape.
    EXPECT_EQ(engine->scopes().currentEditingScope(), sample.viewModel->items().item(group->id()));
    EXPECT_EQ(sample.viewModel->activeLayer(), layer);

    // The rows on the way: the group, the slot, the clip mask and the layer, not the shape.
    const auto ids = sample.selection.selectedPaletteIDs();
    EXPECT_TRUE(ids.contains(group->id()));
    EXPECT_TRUE(ids.contains(clip->id()));
    EXPECT_TRUE(ids.contains(layer->id()));
    EXPECT_FALSE(ids.contains(shape->id()));
    EXPECT_EQ(sample.selection.editingScopeModel(), node(group));

    // A slot row selects its clip mask; a layer row leaves the scopes.
    sample.selection.selectPaletteNode(
        PaletteNode(sample.tree.clipSlotPaletteNode(clip, KQCanvasCore::ClipRole::mask)));
    EXPECT_EQ(engine->selection().selectedItems(),
        KQCanvasCore::LayoutItems {sample.viewModel->items().item(clip->id())});
    // Recording starts after the earlier selections, so the names collected belong to the layer
    // row alone. One post or several will do, as the count is used only as true or false.
    Testing::PostedNames posted(sample.viewModel.get());
    sample.selection.selectPaletteNode(node(sample.layer));
    EXPECT_FALSE(engine->scopes().currentEditingScope());
    EXPECT_EQ(sample.viewModel->activeLayer(), sample.layer);
    EXPECT_TRUE(
        std::count(posted.names.begin(), posted.names.end(), Testing::PostedNames::canvasSelectionDidChange));
}

// Both rows belong to one path, which must become the single host of node editing with both of its
// subpaths selected in it.
TEST(PaletteSelectionTest, SubpathRowsPutTheirPathIntoNodeEditingOnce)
{
    SelectionSample sample;
    const auto path = twoSubpaths();
    const auto shape = sample.shape([&](ShapeModel& made) {
        made.setGeometry(ShapeGeometry::path(path));
        made.setParentLayerID(sample.layer->id());
    });
    const auto rows = sample.tree.paletteChildren(node(shape));
    // The count has to hold before the two rows are used as the path's two subpaths.
    ASSERT_EQ(rows.size(), 2u);
    sample.selection.selectPaletteNodes(rows);
    const auto& engine = sample.viewModel->engine();
    const auto item = sample.viewModel->items().item(*shape);
    EXPECT_EQ(
        std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine->selection().activeElementHost()), item);
    // An element is identified by its item together with the subpath. The identifiers come from
    // the local path, so this also relies on the shape keeping them when the geometry is set.
    EXPECT_TRUE(engine->selection().isSelected(
        KQCanvasCore::SelectionID::makeElement(item->id(), path.subpaths[0].id)));
    EXPECT_TRUE(engine->selection().isSelected(
        KQCanvasCore::SelectionID::makeElement(item->id(), path.subpaths[1].id)));
    EXPECT_EQ(sample.selection.selectedSubpathNodes(*item).size(), 2u);
    EXPECT_TRUE(sample.selection.selectedPaletteIDs().contains(shape->id())) << "the path being edited";
}

// One shape lies two levels below the layer, inside the group, and the other one level below it.
// The layer's own row is higher still, yet the shape directly in the layer is what ends up
// selected.
TEST(PaletteSelectionTest, SeveralRowsSelectOnlyTheShallowestOnes)
{
    SelectionSample sample;
    const auto group = sample.controller.groups()->newObject(
        std::nullopt, [&](GroupModel& made) { made.setParentLayerID(sample.layer->id()); });
    const auto inGroup = sample.shape([&](ShapeModel& made) { made.setParentGroupID(group->id()); });
    const auto inLayer = sample.shape([&](ShapeModel& made) { made.setParentLayerID(sample.layer->id()); });
    sample.selection.selectPaletteNodes({node(inGroup), node(inLayer), node(sample.layer)});
    EXPECT_EQ(sample.viewModel->engine()->selection().selectedItems(),
        KQCanvasCore::LayoutItems {sample.viewModel->items().item(*inLayer)});
}

} // namespace
} // namespace OrvaneAppKit
