/*
 * Checks PaletteMoves on a sample document: where moved rows land, which drops are refused, which
 * rows keep their z-order or canvas place, and what a group's colour override does to a shape's
 * stroke. Each test, and each case of the restacking table, starts from a new MoveSample, acts on
 * palette nodes and reads the result back through the tree or the models. Rows are listed front
 * first, so a higher z-order means an earlier position.
 */
#include "OrvaneAppKit/Palette/PaletteMoves.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::GroupModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

// The document is populated before the view model is opened, and the tree and `moves` are built on
// that view model in turn, so the members must stay in this order. `moves` works on the same tree
// that the tests read from.
struct MoveSample {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    std::shared_ptr<OrvaneCore::LayerModel> layer = viewModel->activeLayer();
    LayersPaletteTree tree {*viewModel};
    PaletteMoves moves {*viewModel, tree};
    OrvaneCore::OrvaneModelController& controller = *document.controller;

    std::shared_ptr<GroupModel> group(
        std::int64_t zOrder, std::optional<KQFile::ModelID> parent = std::nullopt)
    {
        // Only one kind of parent is set: the given group, or the active layer when there is none.
        return controller.groups()->newObject(std::nullopt, [&](GroupModel& made) {
            if (parent)
                made.setParentGroupID(parent);
            else
                made.setParentLayerID(layer->id());
            made.setZOrder(zOrder);
        });
    }
    std::shared_ptr<ShapeModel> shapeIn(const GroupModel& group, std::int64_t zOrder, platform::Rect frame)
    {
        return controller.shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
            made.setGeometry(ShapeGeometry::ellipse(frame));
            made.setParentGroupID(group.id());
            made.setZOrder(zOrder);
        });
    }
    std::vector<std::int64_t> zOrders(const std::vector<std::shared_ptr<ShapeModel>>& shapes) const
    {
        std::vector<std::int64_t> values;
        for (const auto& shape : shapes)
            values.push_back(shape->zOrder());
        return values;
    }
};

PaletteNode node(const std::shared_ptr<KQFile::CollectableModelObject>& object)
{
    return PaletteNode(object);
}

TEST(PaletteMovesTest, RestackingMovesOnlyTheMovedRow)
{
    // `order` holds indices into the starting rows X, A, S, Y, in the sequence expected after S
    // has moved; {0, 2, 1, 3} reads X, S, A, Y. An anchor from outside the group offers no
    // neighbour, so S goes to the very front or the very back.
    struct Case {
        const char* name;
        bool inFront;
        bool siblingAnchor;
        std::vector<int> order;
    };
    // Siblings front first: X, A, S, Y.
    const Case cases[] = {
        {"in front of A", true, true, {0, 2, 1, 3}},
        {"behind A", false, true, {0, 1, 2, 3}},
        {"in front of a stranger", true, false, {2, 0, 1, 3}},
        {"behind a stranger", false, false, {0, 1, 3, 2}},
    };
    for (const auto& each : cases) {
        // A new document for each case, because a move can change S's z-order and with it the
        // start of the next case.
        MoveSample sample;
        const auto holder = sample.group(0);
        const auto frame = platform::Rect::make(0, 0, 5, 5);
        // Gaps of ten leave room for S to take a value between two neighbours, such as 40 and 30,
        // without renumbering them.
        const std::vector shapes {sample.shapeIn(*holder, 40, frame), sample.shapeIn(*holder, 30, frame),
            sample.shapeIn(*holder, 20, frame), sample.shapeIn(*holder, 10, frame)};
        const auto stranger = sample.group(7);
        sample.moves.reorderPaletteNodes(
            {node(shapes[2])}, each.inFront, {each.siblingAnchor ? node(shapes[1]) : node(stranger)});
        std::vector<PaletteNode> expected;
        for (const int index : each.order)
            expected.push_back(node(shapes[static_cast<std::size_t>(index)]));
        EXPECT_EQ(sample.tree.paletteChildren(node(holder)), expected) << each.name;
        // The fault this guards: the rows that did not move keep their z-orders.
        EXPECT_EQ(shapes[0]->zOrder(), 40) << each.name;
        EXPECT_EQ(shapes[1]->zOrder(), 30) << each.name;
        EXPECT_EQ(shapes[3]->zOrder(), 10) << each.name;
    }

    MoveSample sample;
    const auto adornment = sample.controller.adornments()->newObject(
        std::nullopt, [&](OrvaneCore::AdornmentModel& made) { made.setParentLayerID(sample.layer->id()); });
    // An adornment lying directly in a layer yields no parent to reorder within.
    EXPECT_FALSE(sample.moves.reorderParent(node(adornment)));
}

TEST(PaletteMovesTest, DropsAreRefusedIntoThemselvesAndPlacedObjectsStayOutOfClipMasks)
{
    MoveSample sample;
    const auto outer = sample.group(0);
    const auto inner = sample.group(0, outer->id());
    const auto clip = sample.controller.clipMasks()->newObject(
        std::nullopt, [&](OrvaneCore::ClipMaskModel& made) { made.setParentLayerID(sample.layer->id()); });
    const auto adornment = sample.controller.adornments()->newObject(
        std::nullopt, [&](OrvaneCore::AdornmentModel& made) { made.setParentLayerID(sample.layer->id()); });
    // A group goes neither into itself nor into a group it contains, which would close a loop of
    // parents.
    EXPECT_FALSE(sample.moves.canMove(node(outer), node(inner)));
    EXPECT_FALSE(sample.moves.canMove(node(outer), node(outer)));
    EXPECT_TRUE(sample.moves.canMove(node(inner), node(sample.layer)));
    // The present parent is still a valid target, since such a drop can change the order.
    EXPECT_TRUE(sample.moves.canMove(node(inner), node(outer)));
    // Refused on the mask's row and on its content slot alike, while the group further down
    // accepts the same adornment.
    EXPECT_FALSE(sample.moves.canMove(node(adornment), node(clip)));
    EXPECT_FALSE(sample.moves.canMove(node(adornment),
        PaletteNode(sample.tree.clipSlotPaletteNode(clip, KQCanvasCore::ClipRole::content))));
    EXPECT_TRUE(sample.moves.canMove(node(adornment), node(outer)));
    EXPECT_FALSE(sample.moves.canMove(node(sample.layer), node(outer)));
}

TEST(PaletteMovesTest, MovingIntoAGroupLandsAtTheIndexAndKeepsTheCanvasPlace)
{
    MoveSample sample;
    const auto source = sample.group(5);
    const auto destination = sample.group(6);
    const auto p = sample.shapeIn(*destination, 20, platform::Rect::make(0, 0, 5, 5));
    const auto q = sample.shapeIn(*destination, 10, platform::Rect::make(0, 0, 5, 5));
    const auto first = sample.shapeIn(*source, 2, platform::Rect::make(10, 10, 5, 5));
    const auto second = sample.shapeIn(*source, 1, platform::Rect::make(20, 20, 5, 5));
    // Carries the frame's origin through the parent's transform, giving a place that can be
    // compared across groups. The item is looked up at each call, so the later call sees the shape
    // under its new parent.
    const auto canvasFrame = [&](const ShapeModel& shape) {
        const auto item = sample.viewModel->items().item(shape);
        return sample.viewModel->engine()->parentTransform(*item).apply(item->frame().origin);
    };
    const auto before = canvasFrame(*first);

    auto& undo = *sample.document.undo;
    // The test opens the grouping itself, so the whole move is one undo step whose name can be
    // read once it is closed.
    undo.beginUndoGrouping();
    sample.moves.moveNodes({node(first), node(second)}, node(destination), 1);
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "Reorder");
    // Index 1 is the gap behind p. The two arrivals keep their own order and fit between p at 20
    // and q at 10, so neither of those has to be rewritten.
    EXPECT_EQ(sample.tree.paletteChildren(node(destination)),
        (std::vector {node(p), node(first), node(second), node(q)}));
    EXPECT_EQ(first->parentGroup(), destination);
    EXPECT_EQ(p->zOrder(), 20);
    EXPECT_EQ(q->zOrder(), 10);
    EXPECT_EQ(canvasFrame(*first), before);

    // A row of the destination moved further down is a pure reorder.
    sample.moves.moveNodes({node(p)}, node(destination), 4);
    // The index counts the rows as they stood before p was taken out: with four rows, 4 is the
    // end. Since q stays at 10, p is the one that has to go below it.
    EXPECT_EQ(sample.tree.paletteChildren(node(destination)),
        (std::vector {node(first), node(second), node(q), node(p)}));
    EXPECT_EQ(q->zOrder(), 10);
}

TEST(PaletteMovesTest, OnlyShapesThatNewlyReceiveAColourOverrideAreSeeded)
{
    MoveSample sample;
    auto overriding = [&] {
        const auto group = sample.group(1);
        // The switch and the paints are both set, so a shape moved in here comes under an
        // override, unlike one moved into a bare group.
        group->setOverridesChildColours(true);
        group->setColourOverride(
            OrvaneCore::ColorOverride {OrvaneCore::Paint::defaultPaint(), OrvaneCore::Paint::defaultPaint()});
        return group;
    };
    const auto shape = sample.controller.shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
        made.setGeometry(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 5, 5)));
        made.setParentLayerID(sample.layer->id());
        auto stroke = made.stroke();
        // The paint is none while the stroke is switched on below, so the flag reveals whether
        // seeding ran: seeding from what the shape shows turns it off.
        stroke.paint = OrvaneCore::Paint::noneEverywhere();
        made.setStroke(stroke);
        made.setHasStroke(true);
    });
    // Each group is made just before the move into it: a move removes the groups it leaves empty,
    // and any others that are.
    const auto plain = sample.group(0);
    sample.moves.moveNodes({node(shape)}, node(plain), 0);
    EXPECT_TRUE(shape->hasStroke()) << "no override, nothing seeded";
    const auto first = overriding();
    sample.moves.moveNodes({node(shape)}, node(first), 0);
    EXPECT_FALSE(shape->hasStroke()) << "seeded from the paint it shows: no stroke";
    EXPECT_FALSE(sample.controller.groups()->objectWithID(plain->id())) << "left empty by the move";
    // Switched on again by hand, so that a second seeding would show as false. Going from one
    // overriding group to another has to leave the flag alone.
    shape->setHasStroke(true);
    const auto second = overriding();
    sample.moves.moveNodes({node(shape)}, node(second), 0);
    EXPECT_TRUE(shape->hasStroke()) << "already overridden before the move";
    EXPECT_EQ(shape->parentGroup(), second);
}

} // namespace
} // namespace OrvaneAppKit
