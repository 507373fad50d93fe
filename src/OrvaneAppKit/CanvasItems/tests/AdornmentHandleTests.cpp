/*
 * Opens a badge adornment through a full view model, then checks the handles its canvas item
 * offers and what dragging a corner does to the document. The fixture builds the model objects
 * first, makes the view model over them, and looks up the item that belongs to the adornment.
 * Drags are sent to the engine as mouse events, so resizing, write-back and undo are exercised
 * together. Results are read both from the adornment's placement and from the item's frame.
 */
#include "KQCanvasCore/Layout/BoundingBoxHandle.h"
#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::ResizeHandle;
using OrvaneCore::AdornmentModel;
using OrvaneCore::InstancePlacement;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

// A badge whose definition is one filled 10 by 10 square, open in the editor's own engine.
class AdornmentHandleTest : public ::testing::Test {
protected:
    // Must run before anything else in a test, since the item and the view model are null until
    // then. The flag decides whether an edit reaches the other weights.
    void open(bool linked)
    {
        layer = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "badge").layer;
        adornment = document.controller->adornments()->newObject(std::nullopt, [&](AdornmentModel& model) {
            model.setParentLayerID(layer->id());
            model.setLinkedAcrossWeights(linked);
            InstancePlacement placement;
            placement.offsetX = 100;
            placement.offsetY = 50;
            model.setPlacement(Weighted<InstancePlacement>(placement));
        });
        // The shape hangs off a group whose parent is the adornment, so adornment, group and shape
        // are created in that order for the parent IDs to exist.
        const auto definition = document.controller->groups()->newObject(std::nullopt,
            [&](OrvaneCore::GroupModel& group) { group.setParentAdornmentID(adornment->id()); });
        document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            shape.setParentGroupID(definition->id());
            shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)));
            shape.setFill(OrvaneCore::Paint::defaultPaint());
            shape.setHasStroke(false);
        });
        OrvaneViewModel::Services services;
        services.engine = std::make_shared<OrvaneLayoutEngine>();
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
        item = viewModel->items().adornmentInstanceItemsByID()[adornment->id()];
    }

    void drag(platform::Point from, platform::Point to)
    {
        auto& engine = *viewModel->engine();
        // The group is open around the whole gesture, so a single undo takes back whatever the
        // mouse events record.
        document.undo->beginUndoGrouping();
        engine.mouseDown(from, {}, 1);
        // The halfway event makes the drag arrive in two steps: from (110, 60) to (120, 65) it
        // passes through (115, 62.5).
        engine.mouseDragged({(from.x + to.x) / 2, (from.y + to.y) / 2}, {});
        engine.mouseDragged(to, {});
        engine.mouseUp(to, {});
        document.undo->endUndoGrouping();
    }

    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<AdornmentModel> adornment;
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::shared_ptr<AdornmentInstanceItem> item;
};

TEST_F(AdornmentHandleTest, ShowsABoxHandleAtEachCornerOfItsFrameAndNothingElse)
{
    open(true);
    ASSERT_TRUE(item);
    const auto& engine = *viewModel->engine();
    const Rect frame = item->frame();
    EXPECT_EQ(frame, Rect::make(100, 50, 10, 10));
    std::vector<ResizeHandle> positions;
    for (const auto& handle : item->handles(engine)) {
        const auto* box = dynamic_cast<const KQCanvasCore::BoundingBoxHandle*>(handle.get());
        ASSERT_TRUE(box);
        positions.push_back(box->resizePosition);
    }
    // Whole vectors are compared, so the order of the corners matters as well as their number.
    EXPECT_EQ(positions,
        (std::vector {ResizeHandle::topLeft, ResizeHandle::topRight, ResizeHandle::bottomLeft,
            ResizeHandle::bottomRight}));
    EXPECT_TRUE(item->handleConnectors(engine).empty());
    EXPECT_TRUE(item->handleCircles(engine).empty());
    EXPECT_TRUE(item->selectionHighlightPaths(engine).empty());
}

class AdornmentCornerDragTest : public AdornmentHandleTest, public ::testing::WithParamInterface<bool> { };

TEST_P(AdornmentCornerDragTest, ResizesThePresentedWeightOrEveryLinkedWeightAsOneStep)
{
    const bool linked = GetParam();
    open(linked);
    ASSERT_TRUE(item);
    viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {item}, false);
    const Rect frame = item->frame();
    // The frame runs from (100, 50) to (110, 60), so this proposes 20 by 15, which is a factor of
    // 2 across and 1.5 down. Scaling is uniform and takes the 2, and the top-left corner stays
    // put, which leaves the offsets at 100 and 50.
    drag({frame.maxX(), frame.maxY()}, {frame.maxX() + 10, frame.maxY() + 5});

    EXPECT_EQ(document.undo->undoActionName(), "Resize");
    const auto placement = adornment->placement();
    EXPECT_NEAR(placement[Weight::regular].scale, 2, 1e-9) << "the larger factor wins";
    EXPECT_NEAR(placement[Weight::regular].offsetX, 100, 1e-9) << "about the opposite corner";
    EXPECT_NEAR(placement[Weight::regular].offsetY, 50, 1e-9);
    for (const Weight other : {Weight::ultralight, Weight::black})
        EXPECT_NEAR(placement[other].scale, linked ? 2 : 1, 1e-9);
    EXPECT_EQ(placement.isVariable(), !linked);
    EXPECT_EQ(item->frame(), Rect::make(100, 50, 20, 20)) << "re-baked from the new placement";

    // One undo must bring the scale back to 1 in both runs; in the unlinked run it must also leave
    // the weights equal again, so the placement stops being variable.
    document.undo->undo();
    EXPECT_EQ(adornment->placement()[Weight::regular].scale, 1);
    EXPECT_FALSE(adornment->placement().isVariable());
}

INSTANTIATE_TEST_SUITE_P(LinkedAcrossWeights, AdornmentCornerDragTest, ::testing::Bool());

} // namespace
} // namespace OrvaneAppKit
