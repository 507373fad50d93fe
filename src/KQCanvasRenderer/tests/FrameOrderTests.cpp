/*
 * Checks which passes a render makes, in what order, and which of them fall away when a switch,
 * the engine or a layer's visibility changes. A busy scene is set up on a layout engine, rendered
 * into a context that records its operations as text, and the passes are told apart by searching
 * that text for the colour each one uses. Colours shared by two passes would therefore make a
 * search ambiguous. The later tests render smaller scenes into a bitmap and judge pixels or
 * per-item draw counts instead.
 */
#include "KQCanvasRenderer/tests/RendererTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace RendererTestSupport;

// Gives one fill colour and leaves both optional arguments empty, so feedback shows up in a
// recording as a setFillColor that the tests can search for.
RenderDescriptionRef square(const Rect& r, const Color& colour)
{
    return std::make_shared<PathDescription>(PathDescription::withColours(platform::GraphicsPath::rect(r),
        colour, std::nullopt, 0, platform::LineCap::butt, platform::LineJoin::miter, 10, std::nullopt, 0,
        StrokeAlignment::center, false, FillRule::nonZero));
}

class FeedbackMouse final : public MouseEventContext {
public:
    void mouseDown(Point, EventModifiers, int, BaseLayoutEngine&) override { }
    void mouseDragged(Point, EventModifiers, BaseLayoutEngine&) override { }
    void mouseUp(Point, EventModifiers, BaseLayoutEngine&) override { }
    RenderDescriptionRef toolFeedback(const BaseLayoutEngine&) const override
    {
        return square(rect(0, 0, 5, 5), colour);
    }
    // Static so that the tests can build the expected text without reaching the context the engine
    // holds. It must differ from the hover feedback's colour, because both squares have the same
    // geometry and only the colour separates them.
    inline static const Color colour = Color::sRGB(0.1, 0.2, 0.3);
};

class FeedbackHover final : public HoverEventContext {
public:
    void mouseMoved(Point, EventModifiers, BaseLayoutEngine&) override { }
    RenderDescriptionRef toolFeedback(const BaseLayoutEngine&) const override
    {
        return square(rect(0, 0, 5, 5), colour);
    }
    inline static const Color colour = Color::sRGB(0.3, 0.2, 0.1);
};

// Hands out the feedback contexts whatever the point, item or modifiers, so the scene needs no
// real tool. Key events get no context.
class FeedbackFactory final : public EventContextFactory {
public:
    std::unique_ptr<MouseEventContext> createMouseContext(
        Point, const LayoutItemRef&, EventModifiers, int, BaseLayoutEngine&) override
    {
        return std::make_unique<FeedbackMouse>();
    }
    std::unique_ptr<KeyEventContext> createKeyContext(
        std::uint16_t, EventModifiers, BaseLayoutEngine&) override
    {
        return nullptr;
    }
    std::unique_ptr<HoverEventContext> createHoverContext(BaseLayoutEngine&) override
    {
        return std::make_unique<FeedbackHover>();
    }
};

// Everything a frame can show at once, each pass in a colour of its own.
struct BusyCanvas : RenderFixture {
    const Color background = Color::sRGB(0.9, 0.9, 0.8);
    const Color gridColour = Color::sRGB(0.5, 0.6, 0.7);
    const Color itemColour = Color::sRGB(0.2, 0.7, 0.2);
    const Color tint = Color::sRGB(0.7, 0.1, 0.7);
    const Color measureColour = Color::sRGB(0.8, 0.4, 0.0);
    const Color handleFill = Color::sRGB(0.95, 0.95, 1.0);
    std::shared_ptr<ShapeItem> selected;

    BusyCanvas()
    {
        renderer.backgroundColor = background;
        renderer.gridStyle.minorColor = gridColour;
        // With no major colour set, the minor colour is the one to look for when the grid is
        // searched.
        renderer.gridStyle.majorColor.reset();
        renderer.measurementStyle.lineColor = measureColour;
        renderer.handleFillColor = handleFill;
        engine->snapping().setGrid(GridSnap(10, {0, 0}, GridSnap::OverridePolicy::hardQuantize));
        engine->setGridVisible(true);
        engine->setEventContextFactory(std::make_shared<FeedbackFactory>());

        // This shape sits on a tinted layer of its own and has no fill, so the tint in a recording
        // points to the persistent outline and not to the item's drawing. The layer is added to
        // the engine before the shape that names its id.
        auto outlined = std::make_shared<CanvasLayer>(
            UUID::random(), "outlined", true, false, AffineCoordinateSpace::identity());
        outlined->setTintColor(tint);
        engine->addLayer(outlined);
        auto persistent = addShape(rect(150, 150, 10, 10), std::nullopt, outlined->id());
        persistent->geometryPath = persistent->outline;
        persistent->outlineAlpha = 1;

        auto group = std::make_shared<GroupItem>(layer());
        engine->add({group});
        selected = addShape(rect(20, 20, 30, 30), itemColour, group->id());
        selected->handleList = {std::make_shared<TestHandle>(Point {20, 20}, HandleStyle::square)};
        auto other = addShape(rect(100, 20, 30, 30), std::nullopt, group->id());
        auto text = std::make_shared<FakeText>(rect(20, 80, 100, 20), group->id());
        engine->add({text});
        // Runs once both shapes and the text are in the group; bounds taken earlier could not take
        // them in.
        group->updateLocalBounds(*engine);
        engine->scopes().enterEditingScope(group);
        engine->selection().select({selected}, false);
        // The modifier is set before the move that carries it. The press at (190, 190) lies
        // outside every item, and no mouseUp follows, so the mouse context is still current when
        // the frame is recorded. The move to (110, 30) lands inside the second shape, which spans
        // 100 to 130 across and 20 to 50 down, while the first stays selected: that gives the
        // measurement its two ends.
        engine->setMeasurementHoverModifier(EventModifiers::option);
        engine->mouseDown({190, 190}, {}, 1);
        engine->mouseMoved({110, 30}, EventModifiers::option);
        engine->setHoverHighlightedItemID(other->id());
        engine->textEditing().beginTextEditing(text);
        engine->setSelectionRect(rect(5, 5, 10, 10));
    }

    // Renders one whole 200 by 200 frame into a fresh recording, so successive calls don't mix
    // their operations. The zero translation at scale 1 is why entering canvas space reads as
    // "concatenate 1 0 0 1 0 0". Both depths must be back at zero: every saved state and opened
    // layer has been closed.
    std::vector<std::string> record(bool drawsSelection = true)
    {
        renderer.drawsSelection = drawsSelection;
        platform::RecordingGraphicsContext recording({200, 200});
        renderer.render(CanvasRenderPass::make(recording, rect(0, 0, 200, 200), rect(0, 0, 200, 200),
            platform::AffineTransform::translation(0, 0), 1));
        EXPECT_EQ(recording.stateDepth(), 0u);
        EXPECT_EQ(recording.layerDepth(), 0u);
        return recording.operations();
    }
};

TEST(FrameOrder, PassesRunInTheirFixedOrder)
{
    BusyCanvas canvas;
    // Establishes that the engine really holds these states; otherwise a pass missing below could
    // be the scene's doing and not the renderer's.
    ASSERT_TRUE(canvas.engine->measurementOverlay());
    ASSERT_TRUE(canvas.engine->currentMouseContext());
    ASSERT_TRUE(canvas.engine->currentHoverContext());
    ASSERT_TRUE(canvas.engine->hoverHighlightedItemID());
    const auto ops = canvas.record();
    const std::string selection = colourText(canvas.renderer.selectionColor);
    const std::vector<std::pair<std::string, std::string>> steps {
        {"background", "setFillColor " + colourText(canvas.background)},
        {"grid", "setStrokeColor " + colourText(canvas.gridColour)},
        {"into canvas points", "concatenate 1 0 0 1 0 0"},
        {"items", "setFillColor " + colourText(canvas.itemColour)},
        {"persistent outlines", "setStrokeColor " + colourText(canvas.tint)},
        {"outer scope frame", "setStrokeColor " + colourText(canvas.renderer.ancestorScopeColor)},
        {"current scope frame", "setStrokeColor " + colourText(canvas.renderer.editingScopeColor)},
        {"hover and selection outlines", "setStrokeColor " + selection},
        {"caret", "setBlendMode difference"},
        {"mouse feedback", "setFillColor " + colourText(FeedbackMouse::colour)},
        {"hover feedback", "setFillColor " + colourText(FeedbackHover::colour)},
        {"handles", "setFillColor " + colourText(canvas.handleFill)},
        {"measurement", "setStrokeColor " + colourText(canvas.measureColour)},
        {"marquee", "setFillColor " + colourText(canvas.renderer.selectionColor.withAlpha(0.1))},
    };
    // Each search starts just after the previous match, so a pass found at index 7 makes the next
    // one start at 8, and an operation that occurs only earlier counts as missing. The assertion
    // has to stop the test, since going on from -1 would restart the search at 0.
    long at = 0;
    for (const auto& [name, prefix] : steps) {
        const long found = indexOf(ops, prefix, at);
        ASSERT_NE(found, -1) << name << " missing or out of order";
        at = found + 1;
    }
    // The canvas-space passes end before the view-space chrome begins.
    const long concatenations = count(ops, "concatenate 1 0 0 1 0 0");
    EXPECT_EQ(concatenations, 2);
}

// Here -1 means absent. These searches start from the beginning, so they check presence and not
// order. Measurement is kept as well.
TEST(FrameOrder, WithoutSelectionChromeTheScopeTextFeedbackAndMarqueeRemain)
{
    BusyCanvas canvas;
    const auto ops = canvas.record(false);
    EXPECT_EQ(indexOf(ops, "setStrokeColor " + colourText(canvas.tint)), -1);
    EXPECT_EQ(indexOf(ops, "setFillColor " + colourText(canvas.handleFill)), -1);
    EXPECT_EQ(indexOf(ops, "setLineDash"), -1);
    EXPECT_NE(indexOf(ops, "setStrokeColor " + colourText(canvas.renderer.editingScopeColor)), -1);
    EXPECT_NE(indexOf(ops, "setBlendMode difference"), -1);
    EXPECT_NE(indexOf(ops, "setFillColor " + colourText(FeedbackMouse::colour)), -1);
    EXPECT_NE(indexOf(ops, "setFillColor " + colourText(canvas.renderer.selectionColor.withAlpha(0.1))), -1);
    EXPECT_NE(indexOf(ops, "setStrokeColor " + colourText(canvas.measureColour)), -1);
}

// The grid needs both the renderer's switch and the engine's visibility, so each is turned off in
// turn while the other is on. The order test covers the case with both on.
TEST(FrameOrder, GridAndMeasurementNeedTheirSwitchesAndTheirData)
{
    BusyCanvas canvas;
    canvas.renderer.drawsGrid = false;
    canvas.renderer.drawsMeasurementOverlay = false;
    auto ops = canvas.record();
    EXPECT_EQ(indexOf(ops, "setStrokeColor " + colourText(canvas.gridColour)), -1);
    EXPECT_EQ(indexOf(ops, "setStrokeColor " + colourText(canvas.measureColour)), -1);
    canvas.renderer.drawsGrid = true;
    canvas.engine->setGridVisible(false);
    ops = canvas.record();
    EXPECT_EQ(indexOf(ops, "setStrokeColor " + colourText(canvas.gridColour)), -1);
}

// Without an engine not even the background is drawn. One pass and one recording serve all three
// renders.
TEST(FrameOrder, ARendererWithoutAnEngineLeavesTheContextUntouched)
{
    ImmediateModeRenderer renderer;
    platform::RecordingGraphicsContext recording({100, 100});
    const auto pass = CanvasRenderPass::make(recording, rect(0, 0, 100, 100), rect(0, 0, 100, 100), {}, 1);
    renderer.render(pass);
    EXPECT_TRUE(recording.operations().empty());
    {
        // The only strong reference lives in this block, so the engine is destroyed at the closing
        // brace while the renderer lives on.
        auto engine = std::make_shared<BaseLayoutEngine>();
        renderer.setEngine(engine);
        renderer.render(pass);
        EXPECT_FALSE(recording.operations().empty());
    }
    // The renderer held the engine weakly.
    recording.clearOperations();
    EXPECT_FALSE(renderer.engine());
    // The recording was emptied after the previous render, so any operation found now would come
    // from this call.
    renderer.render(pass);
    EXPECT_TRUE(recording.operations().empty());
}

TEST(FrameOrder, SelectedItemsOfAHiddenLayerKeepTheirChrome)
{
    RenderFixture f;
    auto shape = f.addShape(rect(10, 10, 20, 20), red);
    shape->handleList = {std::make_shared<TestHandle>(Point {10, 10}, HandleStyle::square)};
    f.engine->selection().select({shape}, false);
    f.engine->defaultLayer()->setVisible(false);
    ViewBitmap bitmap(60, 60);
    f.renderer.render(bitmap.pass());
    EXPECT_EQ(shape->draws, 0);
    // The middle of the shape stays white, which shows that its red fill was not drawn.
    EXPECT_TRUE(near(bitmap.at(20, 20), whitePixel));
    // The box outline two points outside the frame is still there.
    EXPECT_LT(bitmap.at(20, 8).red, 128);
}

// The bitmap is green before the render, so a renderer that wiped the context or painted an opaque
// background would change the centre pixel.
TEST(FrameOrder, AClearBackgroundLeavesWhatIsUnderneath)
{
    RenderFixture f;
    f.renderer.backgroundColor = Color::clear();
    ViewBitmap bitmap(20, 20);
    bitmap.context->setFillColor(green);
    bitmap.context->fillRect(rect(0, 0, 20, 20));
    f.renderer.render(bitmap.pass());
    EXPECT_TRUE(near(bitmap.at(10, 10), greenPixel));
}

// Item i spans 20i to 20i + 10 and the dirty rect spans 45 to 65. Item 2 (40 to 50) and item 3 (60
// to 70) each overlap it by 5 points; items 1 (20 to 30) and 4 (80 to 90) miss it. The draw
// counters show that the others are skipped altogether, which clipped pixels alone could not.
TEST(FrameOrder, DirtyFramesRedrawOnlyWhatTheyMeet)
{
    RenderFixture f;
    std::vector<std::shared_ptr<ShapeItem>> items;
    for (int i = 0; i < 10; ++i)
        items.push_back(f.addShape(rect(20.0 * i, 0, 10, 10), red));
    ViewBitmap bitmap(200, 20);
    auto pass = bitmap.pass();
    pass.dirtyRect = rect(45, 0, 20, 20);
    f.renderer.render(pass);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(items[static_cast<std::size_t>(i)]->draws, i == 2 || i == 3 ? 1 : 0) << i;
}

} // namespace
