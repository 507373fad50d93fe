/*
 * Exercises DrawingAttributeSeed directly on an engine and a controller, without a view model.
 * Style flows two ways: from selected shapes into the shared attributes model, and from that model
 * into items still being drawn. The tests call each adopting or applying method by hand after
 * setting up the selection, so a result can be tied to one call. placed() makes items backed by
 * stored models, beingDrawn() makes provisional items whose model is not stored.
 */
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "OrvaneAppKit/ViewModel/DrawingAttributeSeed.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using platform::Rect;

Paint paintOf(OrvaneCore::MonoAssignment monochrome)
{
    Paint paint;
    paint.monochrome = monochrome;
    return paint;
}

// Varies nothing but the width, so comparing whole strokes amounts to comparing widths.
StrokeStyle strokeOfWidth(double width)
{
    StrokeStyle stroke = ShapeModel::defaultStroke();
    stroke.setWidth(OrvaneCore::Weighted<double>(width));
    return stroke;
}

class DrawingAttributeSeedTest : public Testing::EditorTest {
protected:
    // Gives the attributes a known start, solid fill and width 1, which the tests compare against
    // when nothing should have been adopted. The members are already initialized when this body
    // runs.
    DrawingAttributeSeedTest()
    {
        attributes->setFill(paintOf(OrvaneCore::MonoAssignment::solid));
        attributes->setStroke(strokeOfWidth(1));
    }

    // Stores the model through the controller before wrapping it in an item, so edits to it are
    // published as collection changes. The copy in models keeps a reference for the length of the
    // test.
    std::shared_ptr<ShapeItem> placed(ShapeGeometry geometry, Paint fill, StrokeStyle stroke)
    {
        auto model = controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(geometry);
            shape.setFill(fill);
            shape.setStroke(stroke);
        });
        models.push_back(model);
        auto item = std::make_shared<ShapeItem>(model, layerID(), OrvaneCore::Weight::regular);
        engine->add({item});
        return item;
    }

    // A shape still being drawn: its item outlives the model it was made from.
    std::shared_ptr<ShapeItem> beingDrawn(ShapeGeometry geometry)
    {
        // This model never enters the controller's collection and its last local reference ends
        // with the function.
        auto model = std::make_shared<ShapeModel>(KQFile::ModelID::random(ShapeModel::modelType()));
        model->setGeometry(geometry);
        auto item = std::make_shared<ShapeItem>(model, layerID(), OrvaneCore::Weight::regular);
        item->setProvisional(true);
        engine->add({item});
        return item;
    }

    std::shared_ptr<ShapeModel> attributes
        = std::make_shared<ShapeModel>(KQFile::ModelID::random(ShapeModel::modelType()));
    // Must stay declared after attributes: members are initialized in declaration order, and the
    // seed is built from that pointer.
    DrawingAttributeSeed seed {attributes, engine};
    std::vector<std::shared_ptr<ShapeModel>> models;
};

TEST_F(DrawingAttributeSeedTest, LinesGiveTheirStrokeButNotTheirFill)
{
    auto line = placed(
        ShapeGeometry::line({0, 0}, {10, 10}), paintOf(OrvaneCore::MonoAssignment::erase), strokeOfWidth(7));
    engine->selection().select({line}, false);
    seed.adoptDrawingAttributesFromSelection();
    EXPECT_EQ(attributes->fill(), paintOf(OrvaneCore::MonoAssignment::solid));
    EXPECT_EQ(attributes->stroke(), strokeOfWidth(7));

    // The opposite direction: the attributes now hold width 7 and the solid fill. The drawn line
    // receives the stroke but no provisional fill, while the box receives the fill as well.
    auto drawnLine = beingDrawn(ShapeGeometry::line({0, 0}, {5, 5}));
    seed.seedDrawingStyle(*drawnLine);
    EXPECT_FALSE(drawnLine->provisionalFill());
    EXPECT_EQ(drawnLine->provisionalStroke(), strokeOfWidth(7));
    auto drawnBox = beingDrawn(ShapeGeometry::rectangle(Rect::make(0, 0, 5, 5)));
    seed.seedDrawingStyle(*drawnBox);
    EXPECT_EQ(drawnBox->provisionalFill(), paintOf(OrvaneCore::MonoAssignment::solid));
}

TEST_F(DrawingAttributeSeedTest, TheLastSelectedShapeSetsTheStyle)
{
    auto first
        = placed(ShapeGeometry::rectangle(Rect::make(0, 0, 5, 5)), Paint::defaultPaint(), strokeOfWidth(2));
    auto second
        = placed(ShapeGeometry::ellipse(Rect::make(0, 0, 5, 5)), Paint::defaultPaint(), strokeOfWidth(3));
    auto third = placed(ShapeGeometry::rectangle(Rect::make(0, 0, 5, 5)),
        paintOf(OrvaneCore::MonoAssignment::erase), strokeOfWidth(4));
    // third was added to the engine last, but second ends the selection list, so width 3 is
    // expected and not 4.
    engine->selection().select({first, third, second}, false);
    seed.adoptDrawingAttributesFromSelection();
    EXPECT_EQ(attributes->stroke(), strokeOfWidth(3));
    // Adopting from an empty selection is a no-op, not a reset to defaults.
    engine->selection().deselectAll();
    seed.adoptDrawingAttributesFromSelection();
    EXPECT_EQ(attributes->stroke(), strokeOfWidth(3));
}

TEST_F(DrawingAttributeSeedTest, OnlyStyleChangesOfSelectedShapesAreAdopted)
{
    auto selected
        = placed(ShapeGeometry::rectangle(Rect::make(0, 0, 5, 5)), Paint::defaultPaint(), strokeOfWidth(2));
    auto other
        = placed(ShapeGeometry::rectangle(Rect::make(0, 0, 5, 5)), Paint::defaultPaint(), strokeOfWidth(2));
    engine->selection().select({selected}, false);
    std::vector<KQFile::ModelCollectionChange<ShapeModel>> batches;
    // Collects the published changes so the test can pass them to the seed itself, one batch at a
    // time.
    auto token = controller->shapes()->changePublisher().subscribe(
        [&](const auto& change) { batches.push_back(change); });

    // Neither batch qualifies: the first restyles an unselected shape, the second changes just the
    // name of the selected one. The width must remain 1, so the rename may not pull in the
    // selected shape's width 2 either.
    controller->performChangeGroup([&] { other->model()->setStroke(strokeOfWidth(9)); });
    controller->performChangeGroup([&] { selected->model()->setName("renamed"); });
    for (const auto& batch : batches)
        seed.adoptDrawingAttributes(batch);
    EXPECT_EQ(attributes->stroke(), strokeOfWidth(1));

    // Drops the earlier batches so that batches[0] is the restyle. One change group is expected to
    // publish one batch.
    batches.clear();
    controller->performChangeGroup([&] { selected->model()->setStroke(strokeOfWidth(6)); });
    ASSERT_EQ(batches.size(), 1u);
    seed.adoptDrawingAttributes(batches[0]);
    EXPECT_EQ(attributes->stroke(), strokeOfWidth(6));
}

TEST_F(DrawingAttributeSeedTest, ShapesBeingDrawnFollowTheAttributes)
{
    auto drawn = beingDrawn(ShapeGeometry::rectangle(Rect::make(0, 0, 5, 5)));
    auto committed
        = placed(ShapeGeometry::rectangle(Rect::make(0, 0, 5, 5)), Paint::defaultPaint(), strokeOfWidth(2));
    // Marked provisional like drawn, but its model is stored. The flag alone must not make an item
    // follow the attributes, so its provisional fill stays unset.
    committed->setProvisional(true);
    attributes->setFill(paintOf(OrvaneCore::MonoAssignment::erase));
    seed.applyDrawingAttributesToProvisionalItems();
    EXPECT_EQ(drawn->provisionalFill(), paintOf(OrvaneCore::MonoAssignment::erase));
    EXPECT_FALSE(committed->provisionalFill());
}

} // namespace
