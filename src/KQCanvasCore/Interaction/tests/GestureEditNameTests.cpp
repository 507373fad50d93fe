// Each gesture hands the engine one finished edit named after what it did; the committer sees the
// same items the delegate and the notification see.
#include "InteractionTestSupport.h"

#include "KQCanvasCore/Interaction/GuideDragContext.h"
#include "KQCanvasCore/Interaction/GuideItem.h"
#include "KQCanvasCore/Interaction/NudgeKeyContext.h"
#include "KQCanvasCore/Interaction/ResizeContext.h"
#include "KQCanvasCore/Interaction/RotateContext.h"
#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Interaction/SelectionResizeContext.h"
#include "KQCanvasCore/Interaction/SelectionRotateContext.h"
#include "KQCanvasCore/Interaction/ShearContext.h"
#include "KQCanvasCore/Interaction/TransformAgain.h"
#include "KQCanvasCore/Interaction/VertexCornerRadiusContext.h"

#include <functional>
#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace InteractionTestSupport;

// Starts every case with one 100 by 100 item. The engine belongs to the base class and is
// therefore ready when the item is added.
struct NamingFixture : Fixture {
    std::shared_ptr<TestItem> item = addItem(engine, rect(0, 0, 100, 100));

    // Sends a complete gesture without modifiers; the release is needed because the edit is
    // checked after it.
    void drag(MouseEventContext& context, Point from, Point to)
    {
        context.mouseDown(from, none, 1, engine);
        context.mouseDragged(to, none, engine);
        context.mouseUp(to, none, engine);
    }
};

TEST(GestureEditNames, EachGestureNamesItsEdit)
{
    struct Case {
        const char* gesture;
        // Performs the gesture and returns the items its edit should list. The context lives only
        // inside the call, while the fixture and its recorder remain for the checks.
        std::function<LayoutItems(NamingFixture&)> perform;
        // An empty value means the edit is expected to arrive without a name, which differs from
        // an empty string.
        std::optional<std::string> name;
    } cases[] {
        {"select and move",
            [](NamingFixture& f) {
                SelectAndMoveContext context(LayoutItemRef {f.item});
                // A fixed clock keeps the result independent of how fast the test runs.
                context.setClock([] { return 0.0; });
                f.drag(context, {50, 50}, {80, 90});
                return LayoutItems {f.item};
            },
            "Move"},
        {"nudge",
            [](NamingFixture& f) {
                // The nudge context is given no item, so the selection has to name what it moves.
                f.engine.selection().select(LayoutItems {f.item}, false);
                NudgeKeyContext context(1, 10);
                context.keyDown(NudgeKeyContext::rightArrowKeyCode, none, false, f.engine);
                context.keyUp(NudgeKeyContext::rightArrowKeyCode, none, f.engine);
                return LayoutItems {f.item};
            },
            "Move"},
        {"resize",
            [](NamingFixture& f) {
                ResizeContext context(f.item, ResizeHandle::right);
                f.drag(context, {100, 50}, {140, 50});
                return LayoutItems {f.item};
            },
            "Resize"},
        {"selection resize",
            [](NamingFixture& f) {
                f.engine.selection().select(LayoutItems {f.item}, false);
                // The frame passed in matches the item: centre {50, 50} and size 100 by 100, with
                // the bottom right handle at {100, 100} where the drag begins.
                SelectionResizeContext context(
                    ResizeHandle::bottomRight, {{50, 50}, {100, 100}, 0}, std::nullopt);
                f.drag(context, {100, 100}, {150, 200});
                return LayoutItems {f.item};
            },
            "Resize"},
        {"rotate",
            [](NamingFixture& f) {
                RotateContext context(f.item, ResizeHandle::topRight);
                // Around the centre {50, 50} the pointer goes from directly right to directly
                // below, a quarter turn.
                f.drag(context, {150, 50}, {50, 150});
                return LayoutItems {f.item};
            },
            "Rotate"},
        {"selection rotate",
            [](NamingFixture& f) {
                f.engine.selection().select(LayoutItems {f.item}, false);
                SelectionRotateContext context({50, 50});
                f.drag(context, {150, 50}, {50, 150});
                return LayoutItems {f.item};
            },
            "Rotate"},
        {"shear",
            [](NamingFixture& f) {
                ShearContext context(f.item, ResizeHandle::top);
                // The pointer slides 20 units along the top edge, which slants the item without
                // changing its height.
                f.drag(context, {50, 0}, {70, 0});
                return LayoutItems {f.item};
            },
            "Skew"},
        {"corner radius",
            [](NamingFixture& f) {
                // The fixture's own item has no roundable corners, so this case adds one that does
                // and expects it alone in the edit. The drag of 4 stays under the corner's cap of
                // 6.
                auto rounded = std::make_shared<RoundedItem>(f.layerID());
                f.engine.add({rounded});
                VertexCornerRadiusContext context(rounded, CornerID::index(0));
                f.drag(context, {0, 0}, {0, 4});
                return LayoutItems {rounded};
            },
            "Round Corners"},
        {"guide drag",
            [](NamingFixture& f) {
                auto guide = std::make_shared<GuideItem>(
                    GuideItem::Orientation::vertical, 100, rect(0, 0, 800, 600), f.layerID());
                f.engine.add({guide});
                GuideDragContext context(guide);
                // The move has to cross the guide's axis, from x 100 to 130, to count as an edit.
                f.drag(context, {100, 40}, {130, 40});
                return LayoutItems {guide};
            },
            "Move Guide"},
        // A repeat leaves the name to the command that runs it.
        {"transform again",
            [](NamingFixture& f) {
                f.engine.selection().select(LayoutItems {f.item}, false);
                // Stands in for an earlier gesture, since a repeat needs a recorded transform and
                // a selection to apply it to.
                f.engine.setLastRecordedTransform(RecordedTransform::translate({3, 0}, false));
                EXPECT_TRUE(TransformAgain::perform(f.engine, nullptr));
                return LayoutItems {f.item};
            },
            std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        // A new fixture per case keeps selections, recorded transforms and edits from reaching the
        // next one.
        NamingFixture f;
        const LayoutItems items = c.perform(f);
        // Stops here if the count is wrong, because the next line reads the first entry. Two edits
        // from one gesture would also fail.
        ASSERT_EQ(f.recorder->edits.size(), 1u);
        EXPECT_EQ(f.recorder->edits[0], (FinishedEdit {items, c.name}));
    }
}

} // namespace
} // namespace KQCanvasCore
