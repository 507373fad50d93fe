/*
 * Checks the rotation anchor's marker and the drag context that moves it. The fixture places one
 * marker at (50, 40) and counts how often the context reports a finished drag. The drawing tests
 * read the marker's render description through parts(), and the drag tests send presses, drags and
 * releases straight to a context. A snap session may be open during a drag but must be gone after
 * a release or a cancel.
 */
#include "KQCanvasCore/Render/GroupDescription.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "OrvaneAppKit/CanvasItems/RotationAnchorItem.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::EventModifiers;
using platform::Point;
using platform::Rect;

class RotationAnchorItemTest : public Testing::EditorTest {
protected:
    // The marker is made and added to the engine while the members are initialised, which works
    // because the base class has already built the engine. It must stay above the context, which
    // is constructed from it.
    std::shared_ptr<RotationAnchorItem> item = [this] {
        auto made = std::make_shared<RotationAnchorItem>(platform::UUID::random(), layerID());
        made->setCentre({50, 40});
        engine->add({made});
        return made;
    }();
    int commits = 0;
    RotationAnchorDragContext context {item, [this](RotationAnchorItem&) { ++commits; }};

    // Returns an empty list when the description is not a group, and a null entry for a child that
    // is not a path. The zoom test checks the count and both pointers for that reason.
    std::vector<std::shared_ptr<const KQCanvasCore::PathDescription>> parts() const
    {
        const auto group = std::dynamic_pointer_cast<const KQCanvasCore::GroupDescription>(
            item->renderDescription(*engine));
        std::vector<std::shared_ptr<const KQCanvasCore::PathDescription>> paths;
        if (group) {
            for (const auto& child : group->children())
                paths.push_back(std::dynamic_pointer_cast<const KQCanvasCore::PathDescription>(child));
        }
        return paths;
    }
};

TEST_F(RotationAnchorItemTest, TheMarkerKeepsItsScreenSizeAtEveryZoom)
{
    // The frame is 28 units square around the centre: 50 - 14 = 36 and 40 - 14 = 26.
    EXPECT_EQ(item->frame(), Rect::make(36, 26, 28, 28));
    EXPECT_EQ(item->zIndex(), 1000001);
    for (const double zoom : {1.0, 2.0, 0.5}) {
        engine->setViewScale(zoom);
        const auto paths = parts();
        ASSERT_EQ(paths.size(), 2u);
        ASSERT_TRUE(paths[0] && paths[1]);
        // The ticks reach 13 screen points from the centre, beyond the circle of 8.
        const Rect box = paths[1]->path().pathBoundingBox();
        // Twice 13 points is 26 on screen. In canvas units that makes 26 at zoom 1, 13 at zoom 2
        // and 52 at zoom 0.5.
        EXPECT_NEAR(box.width(), 26 / zoom, 1e-9) << zoom;
        // The paths are in the item's own coordinates, where the centre is half of 28 whatever the
        // zoom.
        EXPECT_NEAR(box.midX(), 14, 1e-9);
        EXPECT_NEAR(paths[1]->lineWidth(), 1.5 / zoom, 1e-12);
        // The first part strokes the same path more widely, so (3.5 - 1.5) / 2 = 1 screen point of
        // it shows on either side of the second part.
        EXPECT_NEAR(paths[0]->lineWidth(), 3.5 / zoom, 1e-12);
        EXPECT_EQ(paths[0]->path(), paths[1]->path());
        EXPECT_EQ(paths[0]->lineCap(), platform::LineCap::round);
        EXPECT_EQ(paths[1]->lineCap(), platform::LineCap::butt);
        EXPECT_FALSE(paths[1]->fill());
    }
}

TEST_F(RotationAnchorItemTest, TheHaloTakesTheCanvasBackground)
{
    auto presentation = engine->presentation();
    EXPECT_EQ(parts()[0]->stroke()->solidColour(), platform::Color::sRGB(1, 1, 1));
    presentation.canvasColourScheme = OrvaneCore::CanvasColorScheme::dark;
    // The presentation was fetched as a copy, so the dark scheme has no effect on the engine until
    // it is set again.
    engine->setPresentation(presentation);
    EXPECT_EQ(parts()[0]->stroke()->solidColour(), platform::Color::sRGB(0.13, 0.13, 0.14));
}

TEST_F(RotationAnchorItemTest, ADragSnapsUnlessControlIsHeldAndCommitsWhenItMoved)
{
    engine->snapping().setGrid(
        KQCanvasCore::GridSnap(10, {0, 0}, KQCanvasCore::GridSnap::OverridePolicy::hardQuantize));
    engine->snapping().setSnapsToGrid(true);
    // The press is 2 right of and 1 below the centre, and the drag keeps that distance: the
    // pointer at (65, 63) means a centre at (63, 62) before snapping.
    context.mouseDown({52, 41}, {}, 1, *engine);
    context.mouseDragged({65, 63}, {}, *engine);
    EXPECT_EQ(item->centre(), (Point {60, 60})) << "(63, 62) snapped to the grid";
    // The pointer has not moved, only the modifier has changed. Getting (63, 62) shows that the
    // place is worked out afresh from the press and not from the snapped centre.
    context.mouseDragged({65, 63}, EventModifiers::control, *engine);
    EXPECT_EQ(item->centre(), (Point {63, 62}));
    context.mouseUp({65, 63}, {}, *engine);
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(engine->snapping().snapSession());
}

// A press and release on the same spot is no move, so nothing is committed. Cancelling a real drag
// restores the centre from before the press and does not commit either.
TEST_F(RotationAnchorItemTest, AClickCommitsNothingAndCancelPutsTheMarkerBack)
{
    context.mouseDown({50, 40}, {}, 1, *engine);
    context.mouseUp({50, 40}, {}, *engine);
    EXPECT_EQ(commits, 0);

    RotationAnchorDragContext drag {item, [this](RotationAnchorItem&) { ++commits; }};
    drag.mouseDown({50, 40}, {}, 1, *engine);
    // Control keeps the grid and other snapping out of it, so the marker has really left its place
    // before the cancel.
    drag.mouseDragged({71.5, 12.25}, EventModifiers::control, *engine);
    drag.cancel(*engine);
    EXPECT_EQ(item->centre(), (Point {50, 40}));
    EXPECT_EQ(commits, 0);
    EXPECT_FALSE(engine->snapping().snapSession());
}

} // namespace
} // namespace OrvaneAppKit
