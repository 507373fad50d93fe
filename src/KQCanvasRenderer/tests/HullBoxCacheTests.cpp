#include "KQCanvasRenderer/DisplayList.h"
#include "KQCanvasRenderer/HullBoxCache.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

using KQCanvasRenderer::DisplayList;
using KQCanvasRenderer::HullBoxCache;
using platform::GraphicsPath;
using platform::Point;
using platform::Rect;

// A closed zigzag of that many corners between y = 10 and y = 20, from x = 0 step 2; one corner
// may be left not finite.
GraphicsPath zigzag(int corners, bool withNaN = false)
{
    platform::GraphicsPathBuilder builder;
    builder.moveTo({0, 10});
    for (int i = 1; i < corners; ++i)
        builder.lineTo({2.0 * i, i % 2 ? 20.0 : 10.0});
    if (withNaN)
        builder.lineTo({std::nan(""), 15});
    builder.close();
    return builder.build();
}

TEST(HullBoxCache, AnswersWhatScanningThePathAnswers)
{
    platform::GraphicsPathBuilder curved;
    curved.moveTo({0, 0});
    for (int i = 0; i < 30; ++i)
        curved.curveTo({i + 0.25, -7}, {i + 0.75, 9}, {i + 1.0, 0});
    struct Case {
        const char* name;
        GraphicsPath path;
        std::optional<Rect> box;
    };
    const Case cases[] {
        {"empty", GraphicsPath(), Rect::null()},
        {"small", GraphicsPath::rect(Rect::make(3, 4, 5, 6)), Rect::make(3, 4, 5, 6)},
        {"large", zigzag(40), Rect::make(0, 10, 78, 10)},
        {"control points count", curved.build(), Rect::make(0, -7, 30, 16)},
        {"a point not finite", zigzag(40, true), std::nullopt},
    };
    HullBoxCache cache;
    for (int frame = 0; frame < 2; ++frame) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const auto box = cache.box(c.path);
            ASSERT_EQ(box.has_value(), c.box.has_value());
            if (box) {
                EXPECT_EQ(box->isNull(), c.box->isNull());
                if (!box->isNull()) {
                    EXPECT_EQ(*box, *c.box);
                }
            }
        }
        cache.endFrame();
    }
}

TEST(HullBoxCache, ScansAKeptPathOnceWhileFramesInARowAddIt)
{
    const GraphicsPath path = zigzag(40);
    HullBoxCache cache;
    cache.box(path);
    cache.box(GraphicsPath(path));
    cache.box(GraphicsPath::rect(Rect::make(0, 0, 4, 4)));
    EXPECT_EQ(cache.scannedCount(), 1u) << "a copy shares the storage; a small path is not kept";
    EXPECT_EQ(cache.size(), 1u);
    cache.endFrame();
    cache.box(path);
    cache.endFrame();
    EXPECT_EQ(cache.scannedCount(), 1u) << "the next frame reuses the box";

    // An equal path of its own storage is another path.
    cache.box(zigzag(40));
    EXPECT_EQ(cache.scannedCount(), 2u);
    cache.endFrame();
    // A frame that did not add the path forgets it.
    cache.endFrame();
    EXPECT_EQ(cache.size(), 0u);
    cache.box(path);
    EXPECT_EQ(cache.scannedCount(), 3u);
}

// The canvas records every frame afresh into one list; a shape's outline (a stroke's band above
// all) kept between frames must not be scanned again for its reach.
TEST(HullBoxCache, ADisplayListRecordingAFrameAgainScansNoOutlineItKept)
{
    const GraphicsPath outline = zigzag(200);
    DisplayList list(100, 100);
    for (int frame = 0; frame < 3; ++frame) {
        list.reset();
        list.setFillColor(platform::Color::sRGB(0, 0, 0));
        list.addPath(outline);
        list.fillPath();
        list.addPath(outline);
        list.strokePath();
    }
    EXPECT_EQ(list.hullBoxes().scannedCount(), 1u);
}

// A drag's frames lay a picture of the moved shapes over the rest and add none of their outlines;
// the drop adds them all again, and finds their boxes still kept however long the drag was.
TEST(HullBoxCache, FramesThatLeaveOutlinesToAPictureKeepTheirBoxesForTheDrop)
{
    const GraphicsPath moved = zigzag(200);
    const GraphicsPath still = zigzag(100);
    const auto frame = [&](DisplayList& list, bool addsMoved) {
        list.reset();
        if (addsMoved) {
            list.addPath(moved);
            list.strokePath();
        } else {
            list.keepHullBoxesLeftOut();
        }
        list.addPath(still);
        list.strokePath();
    };
    DisplayList list(100, 100);
    frame(list, true);
    for (int step = 0; step < 40; ++step)
        frame(list, false);
    frame(list, true);
    EXPECT_EQ(list.hullBoxes().scannedCount(), 2u) << "the drop scanned an outline again";

    // Once every path is back, a frame without one forgets it as before.
    frame(list, true);
    frame(list, true);
    list.reset();
    list.reset();
    EXPECT_EQ(list.hullBoxes().size(), 0u);
}

} // namespace
