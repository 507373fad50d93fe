/*
 * Drives the handles at the two ends of a line shape through their mouse contexts and watches the
 * item and the engine's finished-edit signal. A test grabs an end, sends mouse down, drag and up
 * or cancel, then reads the line's ends and the recorded edits. The line starts as (0, 0) to (10,
 * 0), which the expected positions rely on. Contexts are called directly, without passing through
 * the engine's own mouse handling.
 */
#include "OrvaneAppKit/CanvasItems/LineEndpointHandle.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/NotificationCenter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::EventModifiers;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;

class LineEndpointTest : public ::testing::Test {
protected:
    LineEndpointTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
        auto shape = controller->shapes()->newObject(std::nullopt, [](OrvaneCore::ShapeModel& model) {
            model.setGeometry(ShapeGeometry::line({0, 0}, {10, 0}));
        });
        item = std::make_shared<ShapeItem>(shape, engine->defaultLayer()->id(), Weight::regular);
        engine->add({item});
        // Keeps both a count and the edits themselves, so tests can tell a missing signal from one
        // with the wrong items or name.
        finished = engine->didFinishEdit().connect([this](const KQCanvasCore::FinishedEdit& edit) {
            ++finishedCount;
            edits.push_back(edit);
        });
    }
    ~LineEndpointTest() override { platform::MainQueue::install(previousQueue); }

    // Finds the handle by its ID, not by its place in the list. Returns null when no handle has
    // that ID, which is why a test can assert on the result.
    std::unique_ptr<KQCanvasCore::MouseEventContext> grab(LineEndpointHandle::End end)
    {
        for (const auto& handle : item->handles(*engine)) {
            // The ID is held in a local so that the pointer taken from it stays valid while it is
            // compared.
            const auto handleID = handle->id();
            if (const auto* id = handleID.as<LineEndpointHandle::End>(); id && *id == end)
                return item->dragContext(*handle, *engine);
        }
        return nullptr;
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
    std::shared_ptr<ShapeItem> item;
    platform::Cancellable finished;
    int finishedCount = 0;
    std::vector<KQCanvasCore::FinishedEdit> edits;
};

TEST_F(LineEndpointTest, ALineOffersOneCircleHandleAtEachEnd)
{
    const auto handles = item->handles(*engine);
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_EQ(handles[0]->position(), (platform::Point {0, 0}));
    EXPECT_EQ(handles[1]->position(), (platform::Point {10, 0}));
    EXPECT_EQ(handles[0]->style(), KQCanvasCore::HandleStyle::circle);
    EXPECT_FALSE(handles[0]->id() == handles[1]->id());
}

TEST_F(LineEndpointTest, DraggingMovesOneEndAndFinishesOnlyAfterADrag)
{
    auto context = grab(LineEndpointHandle::End::end);
    ASSERT_TRUE(context);
    context->mouseDown({10, 0}, {}, 1, *engine);
    // A press and release without movement must not signal an edit, or a plain click would count
    // as a change.
    context->mouseUp({10, 0}, {}, *engine);
    EXPECT_EQ(finishedCount, 0) << "no drag, nothing to finish";

    context = grab(LineEndpointHandle::End::end);
    context->mouseDown({10, 0}, {}, 1, *engine);
    context->mouseDragged({20, 7}, {}, *engine);
    EXPECT_EQ(item->lineEnd(), (platform::Point {20, 7}));
    EXPECT_EQ(item->lineStart(), (platform::Point {0, 0}));
    // The frame follows the new end at once, before mouse up: from (0, 0) to (20, 7) it is 20 by
    // 7.
    EXPECT_EQ(item->frame(), platform::Rect::make(0, 0, 20, 7));
    context->mouseUp({20, 7}, {}, *engine);
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(LineEndpointTest, AnEndpointDragIsAnEditNamedEditLine)
{
    auto context = grab(LineEndpointHandle::End::start);
    context->mouseDown({0, 0}, {}, 1, *engine);
    context->mouseDragged({-4, 3}, {}, *engine);
    context->mouseUp({-4, 3}, {}, *engine);
    // Comparing the whole vector also proves that exactly one edit was signalled for the gesture.
    EXPECT_EQ(edits, (std::vector<KQCanvasCore::FinishedEdit> {{{item}, "Edit Line"}}));
}

TEST_F(LineEndpointTest, ShiftKeepsFortyFiveDegreeStepsAndCancelPutsTheEndBack)
{
    auto context = grab(LineEndpointHandle::End::end);
    context->mouseDown({10, 0}, {}, 1, *engine);
    // The pointer is at about 42 degrees from the fixed start, so the end has to be turned onto a
    // multiple of 45.
    context->mouseDragged({10, 9}, EventModifiers::shift, *engine);
    const auto end = item->lineEnd();
    const double angle = std::atan2(end.y, end.x);
    // The remainder is the signed distance to the nearest multiple of 45 degrees, so the check
    // accepts any step. Taking the angle from the end alone works because the line starts at the
    // origin.
    EXPECT_NEAR(std::remainder(angle, std::numbers::pi / 4), 0, 1e-9);
    // Cancelling after a drag restores the end from before the press and signals no finished edit.
    context->cancel(*engine);
    EXPECT_EQ(item->lineEnd(), (platform::Point {10, 0}));
    EXPECT_EQ(finishedCount, 0);
}

} // namespace
} // namespace OrvaneAppKit
