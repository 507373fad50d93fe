/*
 * Checks the rows that the layers palette tree makes from a sample document: their order and
 * parents, the slot rows of clip masks, the subpath rows of path shapes, and the selection scopes
 * and states read from them. Each test builds its own PaletteSample, adds model objects through
 * the controller and asks the tree again, with no refresh call in between. Expected lists are
 * written front first, as the tree returns them.
 */
#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::ClipRole;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

// Members are initialised in declaration order, and that order matters: the document is populated
// before it is opened, and the active layer and the tree need the open view model.
struct PaletteSample {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    std::shared_ptr<LayerModel> layer = viewModel->activeLayer();
    LayersPaletteTree tree {*viewModel};
    OrvaneCore::OrvaneModelController& controller = *document.controller;

    std::shared_ptr<LayerModel> newLayer(std::int64_t zOrder)
    {
        // Tied to the active alternate, whose layers the root rows are expected to list.
        return controller.layers()->newObject(std::nullopt, [&](LayerModel& made) {
            made.setAlternateID(viewModel->activeAlternate()->id());
            made.setZOrder(zOrder);
        });
    }
    std::shared_ptr<GroupModel> group()
    {
        return controller.groups()->newObject(
            std::nullopt, [&](GroupModel& made) { made.setParentLayerID(layer->id()); });
    }
    template<class Setup> std::shared_ptr<ShapeModel> shape(Setup&& setup)
    {
        // The ellipse is set before `setup` runs, so a test can replace it with a path or keep it
        // as a shape without subpaths.
        return controller.shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
            made.setGeometry(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 10, 10)));
            setup(made);
        });
    }
};

// Taking the base pointer lets layers, groups, shapes and images all convert, giving values that
// can be compared with the tree's rows.
PaletteNode node(const std::shared_ptr<KQFile::CollectableModelObject>& object)
{
    return PaletteNode(object);
}

KQCanvasPaths::PathGeometry pathOf(int subpaths)
{
    KQCanvasPaths::PathGeometry path;
    for (int index = 0; index < subpaths; ++index) {
        KQCanvasPaths::PathSubpath subpath;
        subpath.id = platform::UUID::random();
        // The second point's height is the subpath's index, so three subpaths end at (10, 0), (10,
        // 1) and (10, 2) and differ in geometry as well as in identifiers.
        for (const platform::Point point : {platform::Point {0, 0}, platform::Point {10, double(index)}}) {
            KQCanvasPaths::PathNode each;
            each.id = platform::UUID::random();
            each.point = point;
            subpath.nodes.push_back(each);
        }
        path.subpaths.push_back(subpath);
    }
    return path;
}

TEST(LayersPaletteTreeTest, RowsListFrontFirstAndEqualPlacesKeepTheirKindOrder)
{
    PaletteSample sample;
    sample.layer->setZOrder(0);
    const auto top = sample.newLayer(2);
    const auto middle = sample.newLayer(1);
    // Passing no parent asks for the layers. Z-orders 2, 1 and 0 come out highest first, although
    // the layer at 0 existed before the others.
    EXPECT_EQ(sample.tree.paletteChildren(std::nullopt),
        (std::vector {node(top), node(middle), node(sample.layer)}));

    const auto group = sample.group();
    const auto image = sample.controller.images()->newObject(std::nullopt, [&](ImageModel& made) {
        made.setParentGroupID(group->id());
        made.setZOrder(3);
    });
    const auto adornment
        = sample.controller.adornments()->newObject(std::nullopt, [&](OrvaneCore::AdornmentModel& made) {
              made.setParentGroupID(group->id());
              made.setZOrder(3);
          });
    const auto front = sample.shape([&](ShapeModel& made) {
        made.setParentGroupID(group->id());
        made.setZOrder(9);
    });
    // Made last, yet expected ahead of the image and the adornment that share z-order 3, so
    // creation order cannot be what puts it there. The tie runs shape, image, adornment.
    const auto tied = sample.shape([&](ShapeModel& made) {
        made.setParentGroupID(group->id());
        made.setZOrder(3);
    });
    EXPECT_EQ(sample.tree.paletteChildren(node(group)),
        (std::vector {node(front), node(tied), node(image), node(adornment)}));
    EXPECT_EQ(sample.tree.paletteParent(node(tied)), node(group));
    EXPECT_EQ(sample.tree.paletteParent(node(group)), node(sample.layer));
    // A layer is the top of the chain, so it has no parent row.
    EXPECT_FALSE(sample.tree.paletteParent(node(sample.layer)));
}

TEST(LayersPaletteTreeTest, ClipMasksHaveTwoStableSlotRows)
{
    PaletteSample sample;
    const auto clip = sample.controller.clipMasks()->newObject(
        std::nullopt, [&](ClipMaskModel& made) { made.setParentLayerID(sample.layer->id()); });
    const auto rows = sample.tree.paletteChildren(node(clip));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0].slot() && rows[1].slot());
    EXPECT_EQ(rows[0].slot()->role(), ClipRole::mask);
    EXPECT_EQ(rows[1].slot()->role(), ClipRole::content);
    // The slot row's identifier pairs the clip mask's model type with the slot's identifier, not
    // with the mask's own, so a slot and its mask can be told apart.
    EXPECT_EQ(rows[0].slot()->id(), (KQFile::ModelID {ClipMaskModel::modelType(), clip->maskSlotID()}));
    EXPECT_TRUE(sample.tree.paletteChildren(rows[0]).empty());
    EXPECT_EQ(sample.tree.paletteChildren(node(clip)), rows) << "the same node objects again";

    // The rows fetched before this shape existed are used again below: the old content row must
    // list the new shape, and the shape's parent must equal that old row.
    const auto content = sample.shape([&](ShapeModel& made) {
        made.setClipMaskID(clip->id());
        made.setClipRole(2);
    });
    EXPECT_EQ(sample.tree.paletteChildren(rows[1]), std::vector {node(content)});
    EXPECT_EQ(sample.tree.paletteParent(node(content)), rows[1]);
    EXPECT_EQ(sample.tree.paletteParent(rows[1]), node(clip));
}

TEST(LayersPaletteTreeTest, PathShapesListTheirSubpathsLastFirstAndNoticeChanges)
{
    PaletteSample sample;
    const auto path = pathOf(3);
    const auto shape = sample.shape([&](ShapeModel& made) {
        made.setGeometry(ShapeGeometry::path(path));
        made.setParentLayerID(sample.layer->id());
    });
    using Change = KQFile::ModelCollectionChange<ShapeModel>;
    // Asked before the rows are listed, since listing is what gives the tree something to compare
    // with. The same kind of change is expected to answer true further down.
    EXPECT_FALSE(sample.tree.subpathNodesChanged(Change::changed(shape, "geometryJSON"))) << "never listed";

    const auto rows = sample.tree.paletteChildren(node(shape));
    ASSERT_EQ(rows.size(), 3u);
    // Ordinals count from 1 in path order while the rows run backwards, so row 0 is the subpath at
    // index 2 with ordinal 3.
    EXPECT_EQ(rows[0].subpath()->subpathID(), path.subpaths[2].id);
    EXPECT_EQ(rows[0].subpath()->ordinal(), 3);
    EXPECT_EQ(rows[2].subpath()->ordinal(), 1);
    EXPECT_EQ(sample.tree.paletteChildren(node(shape)), rows);
    EXPECT_EQ(sample.tree.paletteParent(rows[0]), node(shape));

    auto reordered = path;
    // The same three identifiers in another order are enough to count as a change.
    std::swap(reordered.subpaths[0], reordered.subpaths[1]);
    shape->setGeometry(ShapeGeometry::path(reordered));
    EXPECT_TRUE(sample.tree.subpathNodesChanged(Change::changed(shape, "geometryJSON")));
    // The rows have not been listed again since the swap, so the answer is still true when the
    // change arrives inside a group and names another property. An insertion alone, or an empty
    // group, gives false.
    EXPECT_TRUE(sample.tree.subpathNodesChanged(
        Change::group({Change::inserted(shape), Change::changed(shape, "name")})));
    EXPECT_FALSE(sample.tree.subpathNodesChanged(Change::inserted(shape)));
    EXPECT_FALSE(sample.tree.subpathNodesChanged(Change::group({})));

    // Left with the fixture's default ellipse; what matters here is that the geometry is not a
    // path.
    const auto rectangle = sample.shape([](ShapeModel&) {});
    EXPECT_TRUE(sample.tree.paletteChildren(node(rectangle)).empty());
}

TEST(LayersPaletteTreeTest, OrderWritesOnlyListedModelRowsAndScopesPairRows)
{
    PaletteSample sample;
    const auto a = sample.group();
    const auto b = sample.group();
    const auto untouched = sample.group();
    // Ordering three rows cannot produce 41, so a write to this group would show.
    untouched->setZOrder(41);
    const auto clip = sample.controller.clipMasks()->newObject(
        std::nullopt, [&](ClipMaskModel& made) { made.setParentLayerID(sample.layer->id()); });
    const auto slot = PaletteNode(sample.tree.clipSlotPaletteNode(clip, ClipRole::content));
    // Positions count down to the end: of three rows, a gets 2, the slot uses up 1 without a
    // z-order being checked for it, and b gets 0.
    LayersPaletteTree::applyPaletteOrder({node(a), slot, node(b)});
    EXPECT_EQ(a->zOrder(), 2);
    EXPECT_EQ(b->zOrder(), 0);
    EXPECT_EQ(untouched->zOrder(), 41);

    const auto otherLayer = sample.newLayer(5);
    const auto inLayer = sample.shape([&](ShapeModel& made) { made.setParentLayerID(sample.layer->id()); });
    const auto imageElsewhere = sample.controller.images()->newObject(
        std::nullopt, [&](ImageModel& made) { made.setParentLayerID(otherLayer->id()); });
    const auto inGroup = sample.shape([&](ShapeModel& made) { made.setParentGroupID(a->id()); });
    const auto inClip = sample.shape([&](ShapeModel& made) {
        made.setClipMaskID(clip->id());
        made.setClipRole(1);
    });
    // Lying in different layers does not separate a shape from an image, but a group and a clip
    // slot are scopes of their own. A layer shares no scope, not even with itself.
    EXPECT_TRUE(sample.tree.inSameSelectionScope(node(inLayer), node(imageElsewhere)));
    EXPECT_FALSE(sample.tree.inSameSelectionScope(node(inGroup), node(inClip)));
    EXPECT_FALSE(sample.tree.inSameSelectionScope(node(sample.layer), node(sample.layer)));
    EXPECT_EQ(sample.tree.paletteSelectionScope(node(inClip)),
        PaletteSelectionScope::container(*LayersPaletteTree::paletteNodeID(slot)));
    EXPECT_TRUE(sample.tree.isActiveLayer(node(sample.layer)));
    EXPECT_FALSE(sample.tree.isActiveLayer(node(otherLayer)));

    // A subpath row of a shape in a hidden layer counts as in a locked or hidden layer.
    const auto pathShape = sample.shape([&](ShapeModel& made) {
        made.setGeometry(ShapeGeometry::path(pathOf(1)));
        made.setParentLayerID(otherLayer->id());
    });
    const auto subpath = sample.tree.paletteChildren(node(pathShape)).front();
    // The same row is asked before and after its layer is hidden, so the answer has to follow the
    // layer's present state and not the state when the row was made.
    EXPECT_FALSE(LayersPaletteTree::isInLockedOrHiddenLayer(subpath));
    otherLayer->setVisible(false);
    EXPECT_TRUE(LayersPaletteTree::isInLockedOrHiddenLayer(subpath));
    EXPECT_FALSE(LayersPaletteTree::isInLockedOrHiddenLayer(std::nullopt));
}

} // namespace
} // namespace OrvaneAppKit
