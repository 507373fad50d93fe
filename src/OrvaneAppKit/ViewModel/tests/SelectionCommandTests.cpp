/*
 * Runs selection-driven commands against a real document: deleting path nodes, transforming and
 * reversing subpaths, rotating items, and asking for detach titles and shear mode. The fixture
 * fills in a sample symbol and keeps its front layer; each test adds its own shapes or adornment
 * there, then stores the view model that document.open() returns. Commands then go through that
 * view model, its engine or an item. Undo is judged by comparing the whole written document before
 * a command, after it and after its undo.
 */
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::SelectionID;
using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using platform::Rect;
using platform::UUID;
using Testing::TestDocument;

// The subpath and each node get a random id. Tests keep the returned value, because those ids are
// how they later select or transform exactly that part of the shape.
PathSubpath openSubpath(std::vector<platform::Point> points)
{
    PathSubpath subpath {UUID::random(), {}, false};
    for (const auto& point : points) {
        PathNode node;
        node.id = UUID::random();
        node.point = point;
        subpath.nodes.push_back(node);
    }
    return subpath;
}

// The whole document as written, to tell that an undo gives back exactly what was there.
std::string encoded(OrvaneCore::OrvaneModelController& controller)
{
    const auto package = controller.makeFileWrapper();
    // ASSERT macros need a function returning void, so the failure is recorded here and the early
    // return below prevents the null dereference.
    EXPECT_TRUE(package);
    if (!package)
        return {};
    const auto* data = package->child("data.json");
    EXPECT_TRUE(data && data->regularFileContents());
    if (!data || !data->regularFileContents())
        return {};
    // data is a raw pointer obtained from package, so the bytes are copied into a string before
    // package leaves scope.
    const auto& bytes = *data->regularFileContents();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class SelectionCommandTest : public ::testing::Test {
protected:
    SelectionCommandTest()
    {
        const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
        layer = variant->primaryAlternate()->orderedLayers().front();
    }

    // The shape hangs directly on the fixture's layer. The callback moves the geometry out of the
    // parameter, so it can use it only once.
    std::shared_ptr<ShapeModel> addShape(ShapeGeometry geometry)
    {
        return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& model) {
            model.setGeometry(std::move(geometry));
            model.setParentLayerID(layer->id());
        });
    }
    // An element id is paired with the id of its host item. viewModel must already be set, so call
    // this after document.open().
    void selectElements(const ShapeItem& item, const std::vector<UUID>& ids)
    {
        std::vector<SelectionID> selection;
        for (const auto& id : ids)
            selection.push_back(SelectionID::makeElement(item.id(), id));
        viewModel->engine()->selection().select(selection, false);
    }
    // Runs the command as one event's undo group and checks its name, then that undoing it
    // restores the document exactly.
    template<typename Command> void expectOneUndoStep(const char* name, Command&& command)
    {
        const std::string before = encoded(*document.controller);
        // The explicit group gathers whatever the command registers, so a single undo() has to
        // take all of it back.
        document.undo->beginUndoGrouping();
        command();
        document.undo->endUndoGrouping();
        EXPECT_EQ(document.undo->undoActionName(), name);
        // A command that did nothing would also match the old document after the undo, so the
        // change itself is checked first.
        EXPECT_NE(encoded(*document.controller), before) << name << " changed nothing";
        document.undo->undo();
        EXPECT_EQ(encoded(*document.controller), before) << name << " did not undo to the same model";
    }

    // Members are destroyed in reverse order, so the view model and the layer are released before
    // the document they came from.
    TestDocument document;
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<OrvaneViewModel> viewModel;
};

TEST_F(SelectionCommandTest, DeletingAPathNodeIsOneEditPathStep)
{
    const auto subpath = openSubpath({{0, 0}, {10, 0}, {20, 5}});
    const auto shape = addShape(ShapeGeometry::path(PathGeometry {{subpath}}));
    viewModel = document.open();
    const auto item = viewModel->items().item(*shape);
    auto& engine = *viewModel->engine();
    engine.selection().enterElementHost(item);
    // The geometry was built from a copy of subpath with the same ids, so nodes[1] still names the
    // middle node at (10, 0).
    selectElements(*item, {subpath.nodes[1].id});
    expectOneUndoStep("Edit Path", [&] { EXPECT_TRUE(engine.selection().deleteSelectedElements()); });
}

TEST_F(SelectionCommandTest, SubpathTransformsAndReversalAreOneStepEach)
{
    const auto a = openSubpath({{0, 0}, {10, 0}});
    const auto b = openSubpath({{0, 10}, {10, 10}, {20, 20}});
    const auto shape = addShape(ShapeGeometry::path(PathGeometry {{a, b}}));
    viewModel = document.open();
    const auto item = viewModel->items().item(*shape);
    auto& engine = *viewModel->engine();
    engine.selection().enterElementHost(item);

    // Begin, apply and end form one gesture on subpath a alone, and the three calls together must
    // leave one named step.
    expectOneUndoStep("Transform Subpath", [&] {
        item->beginElementTransform({a.id}, engine);
        item->applyElementTransform(platform::AffineTransform::translation(4, 2), engine);
        item->endElementTransform(true, engine);
    });

    // The state is compared with what it was just before, not with a fixed value, so earlier undo
    // history does not matter. An empty group must not count as something to undo.
    const bool couldUndo = document.undo->canUndo();
    const std::string before = encoded(*document.controller);
    document.undo->beginUndoGrouping();
    viewModel->transformSubpaths({a.id}, *item, platform::AffineTransform::identity());
    document.undo->endUndoGrouping();
    EXPECT_EQ(document.undo->canUndo(), couldUndo) << "the identity records nothing";
    EXPECT_EQ(encoded(*document.controller), before);

    // Only the first and last of b's three nodes are selected: part of a subpath is enough to make
    // it the target.
    selectElements(*item, {b.nodes[0].id, b.nodes[2].id});
    const auto target = viewModel->selectedSubpathTarget();
    ASSERT_TRUE(target) << "two nodes of one subpath";
    EXPECT_EQ(target->subpath, b.id);
    expectOneUndoStep("Reverse Path Direction", [&] { viewModel->reverseSelectedSubpath(); });

    selectElements(*item, {a.nodes[0].id, b.nodes[0].id});
    EXPECT_FALSE(viewModel->canReverseSelectedSubpath()) << "nodes of two subpaths";
}

TEST_F(SelectionCommandTest, RotationTurnsAnUnturnedItemAboutItsCentreAndIsRecorded)
{
    const auto shape = addShape(ShapeGeometry::rectangle(Rect::make(0, 0, 20, 10)));
    const auto turned = addShape(ShapeGeometry::rectangle(Rect::make(40, 0, 20, 10)));
    viewModel = document.open();
    const auto item = viewModel->items().item(*shape);
    const auto other = viewModel->items().item(*turned);
    other->setRotation(0.3);
    other->setRotationCenter({41, 1});
    viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {item, other}, false);
    viewModel->rotateSelection(0.5);
    // The centre of a 20 by 10 rectangle at the origin is (10, 5). The other item's rectangle has
    // its centre at (50, 5), yet it must stay at the (41, 1) set above.
    EXPECT_EQ(item->rotationCenter(), (platform::Point {10, 5}));
    EXPECT_DOUBLE_EQ(item->rotation(), 0.5);
    EXPECT_EQ(other->rotationCenter(), (platform::Point {41, 1})) << "a turned item keeps its centre";
    // 0.3 + 0.5 is not sure to be exactly 0.8 in binary, hence the comparison with tolerance.
    EXPECT_DOUBLE_EQ(other->rotation(), 0.8);
    const auto recorded = viewModel->engine()->lastRecordedTransform();
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->kind, KQCanvasCore::RecordedTransform::Kind::rotate);
    EXPECT_EQ(recorded->pivot, KQCanvasCore::TransformPivot::eachItemCenter());
}

TEST_F(SelectionCommandTest, DetachTitlesNameTheAdornmentKindAndShearNeedsAShearableSelection)
{
    const auto adornment
        = document.controller->adornments()->newObject(std::nullopt, [&](OrvaneCore::AdornmentModel& model) {
              model.setParentLayerID(layer->id());
              model.setKind(OrvaneCore::AdornmentKind::badgePlate);
          });
    viewModel = document.open();
    EXPECT_FALSE(viewModel->detachMenuTitle());
    viewModel->toggleShearMode();
    EXPECT_FALSE(viewModel->isShearMode()) << "nothing shearable is selected";

    const auto item = viewModel->items().adornmentInstanceItemsByID()[adornment->id()];
    ASSERT_TRUE(item);
    viewModel->engine()->selection().select(std::vector {SelectionID::item(item->id())}, false);
    EXPECT_EQ(viewModel->detachMenuTitle(), "Detach Badge");
    // The title follows the model's current kind without a new selection: badgePlate gives the
    // badge wording, and no kind falls back to the general one.
    adornment->setKind(std::nullopt);
    EXPECT_EQ(viewModel->detachMenuTitle(), "Detach Adornment");
    EXPECT_FALSE(viewModel->selectedShapeModel());
}

} // namespace
} // namespace OrvaneAppKit
