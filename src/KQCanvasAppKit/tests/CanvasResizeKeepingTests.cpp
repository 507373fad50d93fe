/*
 * Checks the calculation that picks a new magnification and origin when a viewport changes size. A
 * table of resizes is run through it and judged by properties, not exact results: the drawing is
 * still wholly shown, and the magnification has not risen. Exact equality is expected where
 * nothing has to change.
 */
#include "KQCanvasAppKit/CanvasResizeKeeping.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using KQCanvasAppKit::CanvasResizeKeeping;
using platform::Rect;
using platform::Size;

// The view points shown at that magnification and origin in a viewport of that size.
Rect shownRect(const CanvasResizeKeeping::View& view, Size clip)
{
    // The origin is in view points and the clip in screen points, so the clip alone is divided.
    // Magnification 2 at (100, 100) in an 800 × 600 clip shows x 100 to 500 and y 100 to 400.
    return Rect::make(view.clipOrigin.x, view.clipOrigin.y, clip.width / view.magnification,
        clip.height / view.magnification);
}

bool holds(const Rect& outer, const Rect& inner)
{
    // The small slack absorbs rounding from the divisions, so a drawing that fits exactly to the
    // edge still counts as held.
    return outer.minX() <= inner.minX() + 1e-9 && outer.minY() <= inner.minY() + 1e-9
        && outer.maxX() >= inner.maxX() - 1e-9 && outer.maxY() >= inner.maxY() - 1e-9;
}

TEST(CanvasResizeKeeping, WhatWasInViewOfTheDrawingStaysWholeInViewAndGrowingNeverZoomsIn)
{
    struct Case {
        const char* what;
        CanvasResizeKeeping::View before;
        Size oldClip;
        Size newClip;
        std::optional<Rect> drawing;
    };
    // In the first case the new clip shows 200 view points, x 100 to 300, and cuts a drawing that
    // ends at 350; being 150 wide, it can be saved by moving alone. In the second, 200 × 150 must
    // fit 500 × 300, so the magnification has to fall from 4 to 2 or less.
    const Case cases[] = {
        {"narrower, the drawing in the middle", {2, {100, 100}}, {800, 600}, {400, 600},
            Rect::make(200, 150, 150, 100)},
        {"shorter and narrower", {4, {0, 0}}, {1000, 800}, {500, 300}, Rect::make(20, 20, 200, 150)},
        {"narrower than the drawing fits", {4, {0, 0}}, {1000, 800}, {200, 800},
            Rect::make(10, 10, 200, 100)},
        {"a drawing at the right edge", {1, {0, 0}}, {800, 600}, {300, 600}, Rect::make(700, 100, 90, 90)},
        {"larger", {2, {100, 100}}, {400, 300}, {800, 600}, Rect::make(150, 120, 50, 50)},
        {"no drawing in view", {2, {100, 100}}, {800, 600}, {400, 300}, std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const auto after
            = CanvasResizeKeeping::afterResize(each.before, each.oldClip, each.newClip, each.drawing, 0.01);
        EXPECT_LE(after.magnification, each.before.magnification);
        if (each.drawing)
            EXPECT_TRUE(holds(shownRect(after, each.newClip), *each.drawing));
        else {
            // Nothing to keep: the view stays where it was.
            EXPECT_EQ(after, each.before);
        }
    }
    // Growing, or shrinking past nothing of the drawing, moves nothing.
    const CanvasResizeKeeping::View view {1.5, {10, 10}};
    // Growing keeps the top left corner and the zoom, so the added room just shows more.
    EXPECT_EQ(CanvasResizeKeeping::afterResize(view, {400, 300}, {1200, 900}, Rect::make(20, 20, 100, 100), 0.01),
        view);
    // The clip narrows, but 380 / 1.5 still shows up to about x 263, well past the drawing's right
    // edge at 120.
    EXPECT_EQ(CanvasResizeKeeping::afterResize(view, {400, 300}, {380, 300}, Rect::make(20, 20, 100, 100), 0.01),
        view);
}

TEST(CanvasResizeKeeping, AnEmptyViewportOnEitherSideChangesNothing)
{
    const CanvasResizeKeeping::View view {2, {30, 40}};
    EXPECT_EQ(
        CanvasResizeKeeping::afterResize(view, {0, 0}, {800, 600}, Rect::make(0, 0, 10, 10), 0.1), view);
    // One zero side is enough to count as empty; the height here is still 600.
    EXPECT_EQ(
        CanvasResizeKeeping::afterResize(view, {800, 600}, {0, 600}, Rect::make(0, 0, 10, 10), 0.1), view);
}

} // namespace
