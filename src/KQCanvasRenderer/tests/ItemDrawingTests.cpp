/*
 * Checks how the renderer turns a tree of layers, groups, clips and leaf items into pixels:
 * hiding, culling, opacity, blending, masks, pass plans and drawing chosen items alone. Each test
 * builds a fixture, adds items under a parent id and renders. Pixels sampled from a bitmap show
 * the result, while a recording context shows what pixels can't, such as the number of
 * transparency layers and the order of fills. BlendItem supplies the one leaf whose blend mode a
 * test can choose.
 */
#include "KQCanvasCore/Interaction/GuideItem.h"
#include "KQCanvasRenderer/tests/RendererTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace RendererTestSupport;

// Draws its rectangle with the given blend mode.
class BlendItem : public LayoutItem, public RenderDescribable {
public:
    // Holds its own copies of the rectangle, mode and colour, so it draws without going back to
    // the item that made it.
    class Description final : public RenderDescription {
    public:
        Description(Rect rect, platform::BlendMode mode, Color colour)
            : m_rect(rect)
            , m_mode(mode)
            , m_colour(colour)
        {
        }
        void draw(platform::GraphicsContext& in) const override
        {
            // The save and restore keep the blend mode from reaching whatever is drawn next in the
            // same context.
            in.saveState();
            in.setBlendMode(m_mode);
            in.setFillColor(m_colour);
            in.fillRect(m_rect);
            in.restoreState();
        }
        Rect bounds() const override { return m_rect; }
        // Leaves this description as it is and returns a new one with the rectangle moved. The
        // transform must have an affine form, because the result of affine() is dereferenced
        // directly.
        RenderDescriptionRef applying(const CanvasTransform& transform) const override
        {
            return std::make_shared<Description>(m_rect.applying(*transform.affine()), m_mode, m_colour);
        }

    private:
        Rect m_rect;
        platform::BlendMode m_mode;
        Color m_colour;
    };

    // The parent id decides which layer or group the item is drawn in; its own id is random, so
    // several can share one engine.
    BlendItem(const Rect& frame, const UUID& parent, platform::BlendMode mode, Color colour = black)
        : LayoutItem(UUID::random(), frame, parent)
        , mode(mode)
        , colour(colour)
    {
    }
    RenderDescriptionRef renderDescription(const BaseLayoutEngine&) const override
    {
        // The rectangle is in the item's own coordinates; the renderer's placement transform puts
        // it at the frame. Mode and colour are read at each call, so a later change shows in the
        // next description.
        return std::make_shared<Description>(localBounds(), mode, colour);
    }
    platform::BlendMode mode;
    Color colour;
};

TEST(ItemDrawing, HiddenSubtreesAndCulledLeavesAreNotDrawn)
{
    RenderFixture f;
    auto group = std::make_shared<GroupItem>(f.layer());
    f.engine->add({group});
    auto inside = f.addShape(rect(10, 10, 20, 20), red, group->id());
    // Hidden only after the child was added, so the flag has to be honoured when rendering and for
    // the whole subtree.
    group->setHidden(true);
    auto far = f.addShape(rect(80, 80, 10, 10), green);
    ViewBitmap bitmap(100, 100);
    auto pass = bitmap.pass();
    // Reaches to 50 in both directions: the hidden child lies inside it and the far shape,
    // starting at 80, outside. Each is therefore left out for one reason only.
    pass.dirtyRect = rect(0, 0, 50, 50);
    f.renderer.render(pass);
    EXPECT_EQ(inside->draws, 0);
    EXPECT_EQ(far->draws, 0);
    EXPECT_TRUE(near(bitmap.at(20, 20), whitePixel));

    group->setHidden(false);
    // The same pass again; the child appears with nothing changed but its group's flag.
    f.renderer.render(pass);
    EXPECT_TRUE(near(bitmap.at(20, 20), redPixel));
}

TEST(ItemDrawing, GroupOpacityCompositesTheSubtreeOnce)
{
    for (double opacity : {0.5, 1.0}) {
        SCOPED_TRACE(opacity);
        RenderFixture f;
        auto group = std::make_shared<GroupItem>(f.layer(), opacity);
        f.engine->add({group});
        f.addShape(rect(10, 10, 40, 40), red, group->id());
        f.addShape(rect(30, 30, 40, 40), green, group->id());
        ViewBitmap bitmap(100, 100);
        f.renderer.render(bitmap.pass());
        if (opacity < 1) {
            // The overlap shows green at half strength over white, no red through it.
            EXPECT_TRUE(near(bitmap.at(40, 40), {127, 255, 127, 255}, 2));
            // Only the red square lies here: half red over white gives 255, 127, 127.
            EXPECT_TRUE(near(bitmap.at(15, 15), {255, 127, 127, 255}, 2));
        } else {
            EXPECT_TRUE(near(bitmap.at(40, 40), greenPixel));
        }
        // Rendered again into a recording, since pixels can't tell whether a fully opaque group
        // was given a needless layer. The two depths must be back at zero, or a save or layer was
        // left open.
        platform::RecordingGraphicsContext recording({100, 100});
        f.renderer.render(
            CanvasRenderPass::make(recording, rect(0, 0, 100, 100), rect(0, 0, 100, 100), {}, 1));
        EXPECT_EQ(count(recording.operations(), "beginTransparencyLayer"), opacity < 1 ? 1 : 0);
        EXPECT_EQ(recording.stateDepth(), 0u);
        EXPECT_EQ(recording.layerDepth(), 0u);
    }
}

TEST(ItemDrawing, LayerOpacityIsClampedAndIsolatesOnlyWhenNeeded)
{
    // Opacity is clamped to 0 to 1. At 1.5 it counts as 1 and needs no transparency layer unless
    // isolation asks for one; at -0.2 it counts as 0, which still opens a layer but leaves the
    // background white.
    const struct {
        double opacity;
        bool isolates;
        long layers;
        platform::PixelRGBA8 pixel;
    } cases[] {
        {1.5, false, 0, redPixel},
        {1.5, true, 1, redPixel},
        {-0.2, false, 1, whitePixel},
        {0.5, false, 1, {255, 127, 127, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opacity);
        RenderFixture f;
        f.engine->defaultLayer()->setOpacity(c.opacity);
        f.engine->defaultLayer()->setIsolatesCompositing(c.isolates);
        f.addShape(rect(10, 10, 40, 40), red);
        ViewBitmap bitmap(100, 100);
        f.renderer.render(bitmap.pass());
        EXPECT_TRUE(near(bitmap.at(20, 20), c.pixel, 2));
        platform::RecordingGraphicsContext recording({100, 100});
        f.renderer.render(
            CanvasRenderPass::make(recording, rect(0, 0, 100, 100), rect(0, 0, 100, 100), {}, 1));
        // The bounds are part of the text searched for, so a layer of another size would not be
        // counted.
        EXPECT_EQ(count(recording.operations(), "beginTransparencyLayer 0 0 100 100"), c.layers);
    }
}

TEST(ItemDrawing, ClearBlendingErasesOnlyInsideAnIsolatedLayer)
{
    for (bool isolates : {true, false}) {
        SCOPED_TRACE(isolates);
        RenderFixture f;
        f.engine->defaultLayer()->setIsolatesCompositing(isolates);
        f.addShape(rect(10, 10, 60, 60), red);
        auto eraser
            = std::make_shared<BlendItem>(rect(30, 30, 20, 20), f.layer(), platform::BlendMode::clear);
        // Puts the eraser above the square: clearing affects only what has been painted before it.
        eraser->setZIndex(5);
        f.engine->add({eraser});
        ViewBitmap bitmap(100, 100);
        f.renderer.render(bitmap.pass());
        EXPECT_TRUE(near(bitmap.at(20, 20), redPixel));
        // Isolated, the hole shows the background; otherwise the background goes too.
        EXPECT_TRUE(near(bitmap.at(40, 40), isolates ? whitePixel : clearPixel));
    }
}

TEST(ItemDrawing, DifferenceBlendingInvertsWhatLiesBelow)
{
    RenderFixture f;
    f.addShape(rect(0, 0, 50, 100), black);
    auto inverter = std::make_shared<BlendItem>(
        rect(25, 25, 50, 50), f.layer(), platform::BlendMode::difference, white);
    inverter->setZIndex(5);
    f.engine->add({inverter});
    ViewBitmap bitmap(100, 100);
    f.renderer.render(bitmap.pass());
    // White drawn in difference mode turns black to white and white to black.
    EXPECT_TRUE(near(bitmap.at(30, 30), whitePixel));
    // Here the inverter lies over the white background, not over a shape, so its layer must blend
    // with what is already in the context. On an empty layer of its own it would have come out
    // white.
    EXPECT_TRUE(near(bitmap.at(60, 30), blackPixel));
    // Outside the inverter, which starts at 25, the black shape is untouched.
    EXPECT_TRUE(near(bitmap.at(10, 10), blackPixel));
}

TEST(ItemDrawing, DashedStrokesFollowTheirPattern)
{
    RenderFixture f;
    // The frame has no height, which must not get the item culled: its stroke still reaches two
    // points to each side.
    auto line = f.addShape(rect(0, 50, 100, 0), std::nullopt);
    // The outline is in the item's own coordinates, so its y of 0 lands on row 50 of the canvas.
    line->outline = Path({Subpath {{CubicSegment::line({0, 0}, {100, 0})}, false}}, FillRule::nonZero);
    line->stroke = blue;
    line->lineWidth = 4;
    // Ten on, ten off from x = 0: 5 and 25 fall on dashes and 15 in a gap. Row 55 is beyond the
    // stroke, which covers 48 to 52.
    line->dash = std::vector<double> {10, 10};
    ViewBitmap bitmap(100, 100);
    f.renderer.render(bitmap.pass());
    EXPECT_TRUE(near(bitmap.at(5, 50), bluePixel));
    EXPECT_TRUE(near(bitmap.at(15, 50), whitePixel));
    EXPECT_TRUE(near(bitmap.at(25, 50), bluePixel));
    EXPECT_TRUE(near(bitmap.at(5, 55), whitePixel));
}

TEST(ItemDrawing, ItemsWithoutADescriptionAreGreyBoxes)
{
    RenderFixture f;
    auto plain = std::make_shared<LayoutItem>(UUID::random(), rect(10, 10, 40, 40), f.layer());
    f.engine->add({plain});
    ViewBitmap bitmap(100, 100);
    f.renderer.render(bitmap.pass());
    EXPECT_TRUE(near(bitmap.at(30, 30), {170, 170, 170, 255}, 2));
}

// A guide's frame is a band eight points thick so that it is easy to hit; only its line is drawn.
TEST(ItemDrawing, GuidesAreDrawnAsTheirLineAndNotAsTheirHitBand)
{
    RenderFixture f;
    f.engine->add({std::make_shared<GuideItem>(
        GuideItem::Orientation::horizontal, 50, rect(0, 0, 100, 100), f.layer())});
    ViewBitmap bitmap(100, 100);
    f.renderer.render(bitmap.pass());
    // Both rows are inside the band of 46 to 54 but away from the line at 50, so a filled frame
    // would show here.
    for (int y : {47, 53})
        EXPECT_TRUE(near(bitmap.at(30, y), whitePixel)) << "row " << y;
    // Blue minus red is zero for white and for any grey, so it measures the line's colour alone.
    // The larger of rows 49 and 50 is taken because a line at y = 50 lies on the border between
    // them.
    const auto blueness = [&](int y) { return int(bitmap.at(30, y).blue) - int(bitmap.at(30, y).red); };
    EXPECT_GT(std::max(blueness(49), blueness(50)), 100);
}

TEST(ItemDrawing, ClipMasksShowContentOnlyInsideTheMask)
{
    RenderFixture f;
    Clip clip = addClip(*f.engine, f.layer());
    f.addShape(rect(0, 0, 100, 100), red, clip.content->id());
    ViewBitmap empty(100, 100);
    f.renderer.render(empty.pass());
    // No mask: the content is fully masked.
    EXPECT_TRUE(near(empty.at(50, 50), whitePixel));

    // Green on purpose: the content must show in its own red, so the mask lends its shape and not
    // its colour.
    f.addShape(rect(20, 20, 40, 40), green, clip.mask->id());
    ViewBitmap bitmap(100, 100);
    f.renderer.render(bitmap.pass());
    EXPECT_TRUE(near(bitmap.at(30, 30), redPixel));
    EXPECT_TRUE(near(bitmap.at(10, 10), whitePixel));
    EXPECT_TRUE(near(bitmap.at(70, 70), whitePixel));

    // While the mask is edited the content shows unclipped under the mask's outline.
    ShapeStyle style(std::nullopt, blue, 2, platform::LineCap::butt, platform::LineJoin::miter, 10,
        std::nullopt, 0, StrokeAlignment::inside, FillRule::evenOdd);
    clip.container->setRenderMode(ClipRenderMode::editingMask(style));
    ViewBitmap editing(100, 100);
    f.renderer.render(editing.pass());
    EXPECT_TRUE(near(editing.at(10, 10), redPixel));
    // Centred on the mask's edge whatever the style's alignment says.
    EXPECT_TRUE(near(editing.at(19, 40), bluePixel));
    // A width of 2 centred on the edge at x = 20 covers pixels 19 and 20. Aligned inside, as the
    // style asks, it would start at 20 and leave 19 red.
    EXPECT_TRUE(near(editing.at(20, 40), bluePixel));
}

TEST(ItemDrawing, PassPlansDrawPartsBetweenTheOtherLeaves)
{
    RenderFixture f;
    auto group = std::make_shared<GroupItem>(f.layer());
    group->plan = std::vector<SubtreeRenderPass> {SubtreeRenderPass::othersBelow(),
        SubtreeRenderPass::part(RenderPart("halo")), SubtreeRenderPass::othersAbove()};
    f.engine->add({group});
    auto a = f.addShape(rect(0, 0, 10, 10), red, group->id());
    auto b = std::make_shared<PartShapeItem>(rect(20, 0, 10, 10), group->id(), green, 1);
    f.engine->add({b});
    auto c = f.addShape(rect(40, 0, 10, 10), black, group->id());
    c->setZIndex(2);

    // Renders the tree as it stands at the call and returns the fill colours in drawing order, so
    // it can be called again after each change to the plan.
    const auto fills = [&] {
        platform::RecordingGraphicsContext recording({100, 100});
        f.renderer.render(
            CanvasRenderPass::make(recording, rect(0, 0, 100, 100), rect(0, 0, 100, 100), {}, 1));
        std::vector<std::string> colours;
        for (const auto& operation : recording.operations()) {
            if (operation.rfind("setFillColor ", 0) == 0)
                colours.push_back(operation.substr(13));
        }
        // The background comes first.
        colours.erase(colours.begin());
        return colours;
    };
    // The item that draws the part splits the other leaves: a lies below it and c above. Its own
    // green is missing, because in a plan it appears through its part and not as one of the
    // others.
    EXPECT_EQ(fills(), std::vector<std::string>({colourText(red), colourText(blue), colourText(black)}));

    // Without a part renderer every leaf is below and nothing above.
    group->plan = std::vector<SubtreeRenderPass> {SubtreeRenderPass::othersAbove(),
        SubtreeRenderPass::part(RenderPart("halo")), SubtreeRenderPass::othersBelow()};
    // The plan now asks for the leaves above first. Red and black still come once each and in z
    // order, because all of them belong to the pass below.
    f.engine->remove({b});
    EXPECT_EQ(fills(), std::vector<std::string>({colourText(red), colourText(black)}));

    // A plan of none draws the group as an ordinary one.
    group->plan.reset();
    EXPECT_EQ(fills(), std::vector<std::string>({colourText(red), colourText(black)}));
}

// The masks span x from 10 to 60 and from 40 to 90, so only 40 to 60 may show the red content.
// Pixel 20 is inside the outer mask alone and pixel 70 inside the inner one alone; either would
// turn red if one mask were skipped.
TEST(ItemDrawing, LeavesInNestedClipsOfAPassPlanAreClippedByEveryMask)
{
    RenderFixture f;
    auto group = std::make_shared<GroupItem>(f.layer());
    group->plan = std::vector<SubtreeRenderPass> {SubtreeRenderPass::othersBelow()};
    f.engine->add({group});
    Clip outer = addClip(*f.engine, group->id());
    f.addShape(rect(10, 10, 50, 80), green, outer.mask->id());
    Clip inner = addClip(*f.engine, outer.content->id());
    f.addShape(rect(40, 10, 50, 80), green, inner.mask->id());
    f.addShape(rect(0, 0, 100, 100), red, inner.content->id());
    ViewBitmap bitmap(100, 100);
    f.renderer.render(bitmap.pass());
    EXPECT_TRUE(near(bitmap.at(50, 50), redPixel));
    EXPECT_TRUE(near(bitmap.at(20, 50), whitePixel));
    EXPECT_TRUE(near(bitmap.at(70, 50), whitePixel));
}

TEST(ItemDrawing, DrawItemsWithoutChromeCullsByTheirBoundsAndKeepsTheContextState)
{
    RenderFixture f;
    auto a = f.addShape(rect(10, 10, 20, 20), red);
    // A handle, a selection and a visible grid are all set up so that a full render would have
    // chrome to draw; without them its absence would prove nothing.
    a->handleList = {std::make_shared<TestHandle>(Point {0, 0}, HandleStyle::square)};
    f.engine->selection().select({a}, false);
    f.engine->snapping().setGrid(GridSnap(5, {0, 0}, GridSnap::OverridePolicy::hardQuantize));
    f.engine->setGridVisible(true);
    platform::RecordingGraphicsContext recording({100, 100});
    f.renderer.drawItems({a}, recording, *f.engine);
    const auto& operations = recording.operations();
    // Exactly the item's own description, drawn through its placement: no background, grid,
    // outline or handle, and the context's transform left as it was.
    platform::RecordingGraphicsContext direct({100, 100});
    // Builds the expected operations by hand, in the order the renderer must use: save, place,
    // draw, restore.
    direct.saveState();
    direct.concatenate(f.engine->renderTransform(*a));
    a->renderDescription(*f.engine)->draw(direct);
    direct.restoreState();
    EXPECT_EQ(operations, direct.operations());
    EXPECT_EQ(recording.currentTransform(), platform::AffineTransform::identity());
    EXPECT_EQ(count(operations, "setStrokeColor"), 0);

    // Cleared so that the check sees the second call alone: an empty list records nothing, not
    // even a save and restore.
    recording.clearOperations();
    f.renderer.drawItems({}, recording, *f.engine);
    EXPECT_TRUE(recording.operations().empty());
}

// Puts the effects tested one by one above into a single picture, where a state or layer leaking
// from one into the next would change the golden image.
TEST(ItemDrawing, GoldenCompositingScene)
{
    RenderFixture f;
    // A half-opaque group of two overlapping squares.
    auto group = std::make_shared<GroupItem>(f.layer(), 0.5);
    f.engine->add({group});
    f.addShape(rect(10, 10, 40, 40), red, group->id());
    f.addShape(rect(30, 30, 40, 40), green, group->id());
    // A clipped square under a round mask.
    Clip clip = addClip(*f.engine, f.layer());
    clip.container->setZIndex(5);
    f.addShape(rect(90, 10, 60, 60), blue, clip.content->id());
    auto mask = f.addShape(rect(100, 20, 40, 40), green, clip.mask->id());
    // Replaces the shape's outline with an ellipse in its own coordinates; the frame still places
    // it at 100, 20.
    mask->outline = Path(platform::GraphicsPath::ellipse(rect(0, 0, 40, 40)), FillRule::nonZero);
    // A dashed stroke.
    auto line = f.addShape(rect(10, 90, 140, 0), std::nullopt);
    line->outline = Path({Subpath {{CubicSegment::line({0, 0}, {140, 0})}, false}}, FillRule::nonZero);
    line->stroke = black;
    line->lineWidth = 3;
    line->dash = std::vector<double> {12, 6};
    // A hole cleared in an isolated layer.
    auto isolated = std::make_shared<CanvasLayer>(
        UUID::random(), "knockout", true, false, AffineCoordinateSpace::identity());
    // Confines the clearing to this layer, so the hole shows the background with a blue rim: 15
    // points at the sides, 5 above and below.
    isolated->setIsolatesCompositing(true);
    f.engine->addLayer(isolated);
    f.addShape(rect(10, 105, 60, 30), blue, isolated->id());
    auto eraser
        = std::make_shared<BlendItem>(rect(25, 110, 30, 20), isolated->id(), platform::BlendMode::clear);
    eraser->setZIndex(9);
    f.engine->add({eraser});
    // A hidden group whose child would cover everything.
    auto hidden = std::make_shared<GroupItem>(f.layer());
    // The highest z-index in its layer, so the group would blacken everything drawn there if its
    // hidden flag were missed.
    hidden->setZIndex(10);
    hidden->setHidden(true);
    f.engine->add({hidden});
    f.addShape(rect(0, 0, 160, 140), black, hidden->id());

    ViewBitmap bitmap(160, 140);
    f.renderer.render(bitmap.pass());
    EXPECT_TRUE(matchesGolden(bitmap.image(), "compositing-scene"));
}

} // namespace
