/*
 * Checks what the renderer draws around selected items: the selection box, its resize handles and
 * the items' own handles. Each test selects shapes in a fresh fixture, renders a frame and then
 * inspects either the recorded operations, for exact coordinates, colours and widths, or a bitmap,
 * for pixels and golden images. The chrome keeps its size on screen, so an expected length in view
 * points is the screen length divided by the zoom. The zoom has to reach both the engine and the
 * render pass, which is why the two are set together.
 */
#include "KQCanvasRenderer/tests/RendererTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace RendererTestSupport;

// Stands in for an event context factory to answer showsSelectionHandles with a fixed value. Its
// create methods return null, which suits these tests because they render and send no events.
class HandleSwitch final : public EventContextFactory {
public:
    explicit HandleSwitch(bool shows)
        : m_shows(shows)
    {
    }
    std::unique_ptr<MouseEventContext> createMouseContext(
        Point, const LayoutItemRef&, EventModifiers, int, BaseLayoutEngine&) override
    {
        return nullptr;
    }
    std::unique_ptr<KeyEventContext> createKeyContext(
        std::uint16_t, EventModifiers, BaseLayoutEngine&) override
    {
        return nullptr;
    }
    std::unique_ptr<HoverEventContext> createHoverContext(BaseLayoutEngine&) override { return nullptr; }
    bool showsSelectionHandles() const override { return m_shows; }

private:
    bool m_shows;
};

// Records into a new context at each call, so operations of earlier frames never mix in. The area
// stays 200 by 200 view points at every zoom.
std::vector<std::string> recordFrame(RenderFixture& f, double zoom = 1)
{
    platform::RecordingGraphicsContext recording({200, 200});
    f.engine->setViewScale(zoom);
    f.renderer.render(
        CanvasRenderPass::make(recording, rect(0, 0, 200, 200), rect(0, 0, 200, 200), {}, zoom));
    // A depth of 0 shows that every saved state was restored by the end of the frame.
    EXPECT_EQ(recording.stateDepth(), 0u);
    return recording.operations();
}

// The items together span (10, 10) to (70, 50), so the top-left handle is centred on (10, 10) and
// reaches 1 point each way at zoom 4. The dash of 4 screen points becomes 1.
TEST(SelectionChrome, TheSelectionBoxKeepsItsScreenSize)
{
    RenderFixture f;
    auto a = f.addShape(rect(10, 10, 20, 20), green);
    auto b = f.addShape(rect(50, 30, 20, 20), green);
    f.engine->selection().select({a, b}, false);
    auto operations = recordFrame(f, 4);
    EXPECT_NE(indexOf(operations, "setLineDash 0 [1 1]"), -1);
    // The top-left resize handle: 8 screen points are 2 view points at zoom 4.
    EXPECT_NE(indexOf(operations, "addPath M 9 9 L 11 9 L 11 11 L 9 11 Z"), -1);
    // The background, the two items and the eight handles.
    EXPECT_EQ(count(operations, "fillPath"), 1 + 2 + 8);

    // With handles switched off the dashed box must stay while the fills drop from 11 to 3.
    f.engine->setEventContextFactory(std::make_shared<HandleSwitch>(false));
    operations = recordFrame(f, 4);
    EXPECT_NE(indexOf(operations, "setLineDash 0 [1 1]"), -1);
    EXPECT_EQ(count(operations, "fillPath"), 1 + 2);

    // Takes the switch away again, so that it does not hide the handles in the golden image.
    f.engine->setEventContextFactory(nullptr);
    // Shows 80 by 53.3 view points. The bottom-right handle, centred on (70, 50) and reaching 4 /
    // 1.5 = 2.7 further, just fits.
    ViewBitmap bitmap(120, 80, 1.5);
    f.engine->setViewScale(1.5);
    f.renderer.render(bitmap.pass());
    EXPECT_TRUE(matchesGolden(bitmap.image(), "selection-box"));
}

TEST(SelectionChrome, TheBoxTakesTheFirstSelectedItemsLayerTint)
{
    RenderFixture f;
    auto tinted = std::make_shared<CanvasLayer>(
        UUID::random(), "tinted", true, false, AffineCoordinateSpace::identity());
    tinted->setTintColor(red);
    f.engine->addLayer(tinted);
    auto plain = f.addShape(rect(10, 10, 20, 20), green);
    auto inTinted = f.addShape(rect(50, 10, 20, 20), green, tinted->id());
    // Finds the box by its dash, then walks back to the nearest stroke colour set before it. The
    // walk follows the order of the recording and does not replay saves and restores. If there is
    // no dash or no colour, the index ends below 0 and the result is an empty string, so nothing
    // is read out of range.
    const auto boxColour = [&](const LayoutItems& selection) {
        f.engine->selection().select(selection, false);
        const auto operations = recordFrame(f);
        const long dash = indexOf(operations, "setLineDash 0 [4 4]");
        long colour = dash;
        while (colour >= 0 && operations[static_cast<std::size_t>(colour)].rfind("setStrokeColor ", 0) != 0)
            --colour;
        return colour < 0 ? std::string() : operations[static_cast<std::size_t>(colour)].substr(15);
    };
    // The same two items in both orders, so a difference in colour can come from the order alone.
    EXPECT_EQ(boxColour({inTinted, plain}), colourText(red));
    EXPECT_EQ(boxColour({plain, inTinted}), colourText(f.renderer.selectionColor));
}

TEST(SelectionChrome, HandleVisibilityFollowsSelectionAndScope)
{
    RenderFixture f;
    auto group = std::make_shared<GroupItem>(f.layer());
    f.engine->add({group});
    auto shape = f.addShape(rect(10, 10, 20, 20), green, group->id());
    // Runs after the shape is added, because the group's bounds come from its contents.
    group->updateLocalBounds(*f.engine);
    shape->handleList = {
        std::make_shared<TestHandle>(Point {10, 10}, HandleStyle::square, HandleVisibility::whenInScope),
        std::make_shared<TestHandle>(Point {30, 30}, HandleStyle::square, HandleVisibility::whenSelected)};
    f.engine->selection().select({shape}, false);
    auto operations = recordFrame(f);
    // Handles are 8 wide at zoom 1, so the one at (10, 10) would span 6 to 14 and the one at (30,
    // 30) spans 26 to 34. Outside the group's scope just the second is expected.
    EXPECT_EQ(indexOf(operations, "addPath M 6 6 L 14 6 L 14 14 L 6 14 Z"), -1);
    EXPECT_NE(indexOf(operations, "addPath M 26 26 L 34 26 L 34 34 L 26 34 Z"), -1);
    f.engine->scopes().enterEditingScope(group);
    // Selected again after the scope is entered, so the check does not depend on what entering
    // does to the selection.
    f.engine->selection().select({shape}, false);
    operations = recordFrame(f);
    EXPECT_NE(indexOf(operations, "addPath M 6 6 L 14 6 L 14 14 L 6 14 Z"), -1);
}

TEST(SelectionChrome, RingsAreWideAndUnfilledAndSelectedHandlesTakeTheChromeColour)
{
    RenderFixture f;
    auto shape = f.addShape(rect(10, 10, 20, 20), std::nullopt);
    f.engine->selection().select({shape}, false);
    shape->boxOutline = false;
    shape->handleList = {std::make_shared<TestHandle>(Point {0, 0}, HandleStyle::ring)};
    auto operations = recordFrame(f);
    // The one fill is the background: the shape has no fill, its box is off, and a ring must add
    // none.
    EXPECT_EQ(count(operations, "fillPath"), 1);
    EXPECT_NE(indexOf(operations, "setLineWidth 2"), -1);

    shape->handleList = {
        std::make_shared<TestHandle>(Point {10, 10}, HandleStyle::diamond, HandleVisibility::always, true)};
    operations = recordFrame(f);
    // Searches from the diamond's path onwards, since the background's fillPath comes earlier in
    // the recording.
    const long fill
        = indexOf(operations, "fillPath", indexOf(operations, "addPath M 10 6 L 14 10 L 10 14 L 6 10 Z"));
    ASSERT_GT(fill, 0);
    // Pins the exact sequence: the first use of the selection colour as a fill must lie three
    // operations before the diamond's fill. Recording one more operation between them breaks this
    // check.
    EXPECT_EQ(indexOf(operations, "setFillColor " + colourText(f.renderer.selectionColor)), fill - 3);
}

TEST(SelectionChrome, RingsKeepTheirScreenSizeWhenZoomedIn)
{
    for (double zoom : {1.0, 2.0, 4.0}) {
        SCOPED_TRACE(zoom);
        RenderFixture f;
        auto shape = f.addShape(rect(10, 10, 20, 20), std::nullopt);
        f.engine->selection().select({shape}, false);
        shape->boxOutline = false;
        shape->handleList = {std::make_shared<TestHandle>(Point {10, 10}, HandleStyle::ring)};
        ViewBitmap bitmap(static_cast<int>(40 * zoom), static_cast<int>(40 * zoom), zoom);
        f.engine->setViewScale(zoom);
        f.renderer.render(bitmap.pass());
        // A ring of diameter 4 screen points, 2 wide, centred on the handle: the pixel on its
        // line is coloured, the centre of the handle is not.
        const int centre = static_cast<int>(10 * zoom);
        // The ring's line runs from 1 to 3 pixels from the centre, so the next pixel but none
        // further in is on it. If the ring grew with the zoom, it would start 4 pixels out at zoom
        // 4 and miss this one.
        EXPECT_LT(bitmap.at(centre + 1, centre).red, 128);
        // Beyond the outer edge at 3 pixels. A ring that grew with the zoom would cover this pixel
        // at zoom 2, where it would run from 2 to 6, and at zoom 4.
        EXPECT_TRUE(near(bitmap.at(centre + 5, centre), whitePixel));
    }
}

// Black is used nowhere else in the frame, so counting strokes set to it counts casings. A hollow
// square must get one and a plain square none, although the casing colour is set for both.
TEST(SelectionChrome, HollowHandlesGetTheCasingWhereverItIsSet)
{
    RenderFixture f;
    auto shape = f.addShape(rect(10, 10, 20, 20), std::nullopt);
    f.engine->selection().select({shape}, false);
    shape->boxOutline = false;
    f.renderer.editingChromeCasingColor = black;
    for (auto [style, casings] :
        {std::pair {HandleStyle::hollowSquare, 1L}, std::pair {HandleStyle::square, 0L}}) {
        shape->handleList = {std::make_shared<TestHandle>(Point {0, 0}, style)};
        EXPECT_EQ(count(recordFrame(f), "setStrokeColor " + colourText(black)), casings);
    }
}

TEST(SelectionChrome, RotationSemicirclesFaceAwayFromTheItem)
{
    RenderFixture f;
    auto shape = f.addShape(rect(20, 40, 40, 20), std::nullopt);
    f.engine->selection().select({shape}, false);
    shape->boxOutline = false;
    shape->handleList = {std::make_shared<TestHandle>(
        Point {70, 50}, HandleStyle::rotationSemicircle, HandleVisibility::always, true)};
    // At zoom 2 the handle's centre is pixel (140, 100) and the item's right edge is pixel 120.
    // The samples at 143 and 136 thus lie on either side of the handle and clear of the item.
    ViewBitmap bitmap(200, 120, 2);
    f.engine->setViewScale(2);
    f.renderer.render(bitmap.pass());
    // The handle sits right of the item's centre (40, 50): its round side points right, its
    // straight side faces the item.
    const auto filled = bitmap.at(143, 100);
    const auto open = bitmap.at(136, 100);
    EXPECT_LT(filled.red, 100);
    EXPECT_TRUE(near(open, whitePixel));
}

TEST(SelectionChrome, GoldenHandleStyles)
{
    // The order is part of the golden images: each style's index sets its place, so inserting one
    // moves all that follow.
    const HandleStyle styles[] {HandleStyle::square, HandleStyle::squareFilled, HandleStyle::circle,
        HandleStyle::circleFilled, HandleStyle::diamond, HandleStyle::diamondFilled, HandleStyle::ring,
        HandleStyle::rotationSemicircle, HandleStyle::hollowCircle, HandleStyle::hollowSquare};
    for (double zoom : {1.0, 4.0}) {
        RenderFixture f;
        auto shape = f.addShape(rect(5, 5, 10 * 12, 20), std::nullopt);
        shape->boxOutline = false;
        for (std::size_t i = 0; i < std::size(styles); ++i) {
            // Handles stand 12 points apart, from x 10 to x 118, alternating between y 15 and y 5.
            // At 8 points wide or less they do not touch at zoom 1.
            const Point at {10.0 + 12.0 * static_cast<double>(i), i % 2 ? 5.0 : 15.0};
            // Index 4, the diamond, is the one selected handle, so the image also shows a handle
            // in its selected state.
            shape->handleList.push_back(
                std::make_shared<TestHandle>(at, styles[i], HandleVisibility::always, i == 4));
        }
        shape->connectors = {{{10, 15}, {118, 15}}};
        shape->circles = {{{60, 10}, 8}};
        shape->highlights = {Path(platform::GraphicsPath::rect(rect(0, 0, 120, 20)), FillRule::nonZero)};
        f.renderer.editingChromeCasingColor = Color::sRGB(1, 0.5, 0);
        f.engine->selection().select({shape}, false);
        // Always 140 by 40 view points, so zoom 1 gives 140 by 40 pixels and zoom 4 gives 560 by
        // 160. Each zoom has its own golden, named handle-styles-1 and handle-styles-4.
        ViewBitmap bitmap(static_cast<int>(140 * zoom), static_cast<int>(40 * zoom), zoom);
        f.engine->setViewScale(zoom);
        f.renderer.render(bitmap.pass());
        EXPECT_TRUE(matchesGolden(bitmap.image(), "handle-styles-" + std::to_string(static_cast<int>(zoom))));
    }
}

} // namespace
