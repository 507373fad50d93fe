/*
 * Checks how compiled layers become drawable entries, how a point is tested against them and which
 * pixels they leave. Most tests build boxes with layer() or step(), turn them into entries, then
 * ask contains() or draw onto a Canvas and read single pixels. The canvas starts out red, so a
 * pixel tells whether artwork, the background colour, cleared space or nothing was put there. Hit
 * testing and drawing are checked side by side because they can differ for the same entry.
 */
#include "KQCanvasCore/Render/StrokeRendering.h"
#include "OrvaneAppKit/CanvasItems/CompiledContentDescription.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using OrvaneCore::CompiledLayer;
using OrvaneCore::CompiledSFLayer;
using OrvaneCore::CompositeLayer;
using OrvaneCore::CompositeStep;
using OrvaneCore::Paint;
using OrvaneCore::PresentationContext;
using platform::GraphicsPath;
using platform::Rect;

// Each weight gets the same box, so results do not depend on the weight being shown.
CompiledLayer layer(const Rect& box, Paint paint = Paint::defaultPaint())
{
    CompiledLayer result;
    for (OrvaneCore::Weight weight : OrvaneCore::allWeights)
        result.pathsByWeight.emplace(weight, GraphicsPath::rect(box));
    result.paint = paint;
    return result;
}

// The action decides whether the box adds to its composite or cuts a hole in what the earlier
// steps drew.
CompositeStep step(const Rect& box, CompositeStep::FillAction action)
{
    CompositeStep result;
    for (OrvaneCore::Weight weight : OrvaneCore::allWeights)
        result.pathsByWeight.emplace(weight, GraphicsPath::rect(box));
    result.action = action;
    return result;
}

// The same factor for whatever model ID is asked about, so nothing is dimmed.
double one(const std::optional<KQFile::ModelID>&)
{
    return 1;
}

// The mapping leaves coordinates unchanged, so tests can probe with the numbers of their own
// boxes.
std::vector<CompiledContentDescription::Entry> entriesOf(
    const std::vector<CompiledSFLayer>& layers, std::optional<Paint> unitPaint = std::nullopt)
{
    return CompiledContentDescription::entries(
        layers, unitPaint, PresentationContext {}, CompiledContentDescription::mapping({}), one);
}

// A 20 by 20 bitmap painted red, then the description drawn over it; pixels read in canvas
// coordinates (y up).
struct Canvas {
    std::unique_ptr<platform::CairoGraphicsContext> context
        = platform::CairoGraphicsContext::createImage(20, 20);

    Canvas()
    {
        context->setFillColor(platform::Color::sRGB(1, 0, 0));
        context->addPath(GraphicsPath::rect(Rect::make(0, 0, 20, 20)));
        context->fillPath();
    }
    // Image rows count from the top, so canvas y 0 is row 19 and y 19 is row 0. Each call takes a
    // new image and so sees what has been drawn up to then.
    platform::PixelRGBA8 at(int x, int y) { return context->makeImage()->pixel(x, 19 - y); }
};

TEST(CompiledContentDescription, EmptyContentAndNoneUnitPaintGiveNothing)
{
    EXPECT_TRUE(entriesOf({}).empty());
    // A unit paint of none overrides the layer's own visible paint, and no entry is made at all.
    EXPECT_TRUE(entriesOf({layer(Rect::make(0, 0, 10, 10))}, Paint::noneEverywhere()).empty());
    const CompiledContentDescription empty(
        {}, platform::Color::white(), false, std::nullopt, Rect::make(0, 0, 4, 4));
    EXPECT_FALSE(CompiledContentDescription::contains(empty.entries(), {1, 1}));
    // Scaling the 4 by 4 frame would give 8 by 8 at (5, 5); with no entries the result is an empty
    // rectangle instead.
    EXPECT_EQ(empty.applying(KQCanvasCore::AffineCanvasTransform({2, 0, 0, 2, 5, 5}))->bounds(),
        Rect::make(0, 0, 0, 0));
}

TEST(CompiledContentDescription, LaterEntriesDecideHits)
{
    const auto entries = entriesOf({layer(Rect::make(0, 0, 10, 10)),
        layer(Rect::make(2, 2, 6, 6), Paint::eraseEverywhere()), layer(Rect::make(4, 4, 2, 2))});
    ASSERT_EQ(entries.size(), 3u);
    // The last entry covering a point decides. (1, 1) lies in the first box only, (3, 3) also in
    // the eraser, (5, 5) in the small box on top of both, and (15, 15) in none.
    EXPECT_TRUE(CompiledContentDescription::contains(entries, {1, 1}));
    EXPECT_FALSE(CompiledContentDescription::contains(entries, {3, 3}));
    EXPECT_TRUE(CompiledContentDescription::contains(entries, {5, 5}));
    EXPECT_FALSE(CompiledContentDescription::contains(entries, {15, 15}));
}

TEST(CompiledContentDescription, UnitWithoutColourDrawsButIsNeverHit)
{
    // The unit has no colour of its own. It draws in the background colour given to the
    // description, white here, but does not count as artwork under the pointer.
    const std::vector<CompiledContentDescription::Entry> entries {CompiledContentDescription::Unit {
        {{GraphicsPath::rect(Rect::make(0, 0, 10, 10)), false}}, std::nullopt, 1}};
    EXPECT_FALSE(CompiledContentDescription::contains(entries, {5, 5}));
    const CompiledContentDescription description(
        entries, platform::Color::sRGB(1, 1, 1), false, std::nullopt, Rect::make(0, 0, 20, 20));
    Canvas canvas;
    description.draw(*canvas.context);
    EXPECT_EQ(canvas.at(5, 5), (platform::PixelRGBA8 {255, 255, 255, 255}));
}

TEST(CompiledContentDescription, ErasingPaintsTheBackgroundOrClears)
{
    const std::vector<CompiledSFLayer> layers {
        layer(Rect::make(0, 0, 16, 16)), layer(Rect::make(4, 4, 8, 8), Paint::eraseEverywhere())};
    // The erased area takes its colour from the description's background argument, so that is
    // passed to match a dark canvas.
    PresentationContext dark;
    dark.canvasColourScheme = OrvaneCore::CanvasColorScheme::dark;
    const auto painted = CompiledContentDescription::entries(
        layers, std::nullopt, dark, CompiledContentDescription::mapping({}), one);
    Canvas first;
    CompiledContentDescription(
        painted, platform::Color::sRGB(0.13, 0.13, 0.14), false, std::nullopt, Rect::make(0, 0, 20, 20))
        .draw(*first.context);
    // 0.13 * 255 = 33.15 gives 33, and 0.14 * 255 = 35.7 gives 35, so the channel is cut off and
    // not rounded.
    EXPECT_EQ(first.at(8, 8), (platform::PixelRGBA8 {33, 33, 35, 255}));
    EXPECT_EQ(first.at(2, 2), (platform::PixelRGBA8 {0, 0, 0, 255}));
    // Outside both boxes the canvas keeps its red, so erasing paints only within the eraser's own
    // shape.
    EXPECT_EQ(first.at(18, 18), (platform::PixelRGBA8 {255, 0, 0, 255}));

    Canvas second;
    CompiledContentDescription(
        painted, platform::Color::sRGB(0.13, 0.13, 0.14), true, std::nullopt, Rect::make(0, 0, 20, 20))
        .draw(*second.context);
    // With the clearing flag set the same entries leave a transparent hole, and the red beneath is
    // gone as well.
    EXPECT_EQ(second.at(8, 8).alpha, 0);
}

TEST(CompiledContentDescription, UnitPaintThatErasesDrawsInTheBackground)
{
    PresentationContext custom;
    custom.canvasColourScheme = OrvaneCore::CanvasColorScheme::custom;
    // The background's alpha of 0.2 is dropped: the expected colour is the same blue at full
    // opacity, since a translucent fill would let artwork below show through.
    custom.canvasCustomBackground = {0, 0, 1, 0.2};
    const auto entries = CompiledContentDescription::entries({layer(Rect::make(0, 0, 10, 10))},
        Paint::eraseEverywhere(), custom, CompiledContentDescription::mapping({}), one);
    ASSERT_EQ(entries.size(), 1u);
    const auto& simple = std::get<CompiledContentDescription::Simple>(entries[0]);
    ASSERT_TRUE(simple.colour);
    EXPECT_EQ(*simple.colour, platform::Color::sRGB(0, 0, 1, 1));
    // The entry is an ordinary fill in the background colour, so the clearing flag has no erase to
    // act on here.
    EXPECT_FALSE(simple.erases);
}

TEST(CompiledContentDescription, CompositeStepsEraseOnlyInsideTheirUnit)
{
    CompositeLayer composite;
    composite.paint = Paint::defaultPaint();
    composite.steps = {step(Rect::make(0, 0, 16, 16), CompositeStep::FillAction::draw),
        step(Rect::make(4, 4, 8, 8), CompositeStep::FillAction::erase)};
    // The composite stays one entry, which keeps its hole from reaching entries below it.
    const auto entries = entriesOf({composite});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(CompiledContentDescription::contains(entries, {2, 2}));
    // The hole is no hit, although the first step covers the same point.
    EXPECT_FALSE(CompiledContentDescription::contains(entries, {8, 8}));

    Canvas canvas;
    CompiledContentDescription(
        entries, platform::Color::white(), false, std::nullopt, Rect::make(0, 0, 20, 20))
        .draw(*canvas.context);
    // The hole shows what lay beneath the unit, not the background.
    EXPECT_EQ(canvas.at(8, 8), (platform::PixelRGBA8 {255, 0, 0, 255}));
    EXPECT_EQ(canvas.at(2, 2), (platform::PixelRGBA8 {0, 0, 0, 255}));
}

TEST(CompiledContentDescription, DimmedEntriesDrawInTheirOwnLayer)
{
    const std::vector<CompiledContentDescription::Entry> entries {
        CompiledContentDescription::Simple {
            GraphicsPath::rect(Rect::make(0, 0, 10, 10)), platform::Color::black(), false, 0.3},
        CompiledContentDescription::Simple {
            GraphicsPath::rect(Rect::make(10, 10, 5, 5)), platform::Color::black(), false, 0}};
    // A dimmed entry can still be hit, but one at opacity 0 cannot, and it leaves no mark on the
    // canvas either.
    EXPECT_TRUE(CompiledContentDescription::contains(entries, {5, 5}));
    EXPECT_FALSE(CompiledContentDescription::contains(entries, {12, 12}));

    Canvas canvas;
    CompiledContentDescription(
        entries, platform::Color::white(), false, std::nullopt, Rect::make(0, 0, 20, 20))
        .draw(*canvas.context);
    const platform::PixelRGBA8 dimmed = canvas.at(5, 5);
    // Black at 0.3 over pure red leaves 0.7 of the red, 178.5, hence the small tolerance.
    EXPECT_NEAR(dimmed.red, 0.7 * 255, 2);
    EXPECT_EQ(canvas.at(12, 12), (platform::PixelRGBA8 {255, 0, 0, 255}));
}

TEST(CompiledContentDescription, GridIsRedrawnOnlyOverPaintedErasesWhenDrawingOutlines)
{
    // The erasing entry covers the whole canvas, so blue found anywhere must come from the grid
    // drawn over it.
    const std::vector<CompiledContentDescription::Entry> entries {CompiledContentDescription::Simple {
        GraphicsPath::rect(Rect::make(0, 0, 20, 20)), std::nullopt, true, 1}};
    GridOverErase grid {
        KQCanvasCore::GridSnap(4, {0, 0}, KQCanvasCore::GridSnap::OverridePolicy::hardQuantize),
        KQCanvasRenderer::CanvasGridStyle {}, 1};
    grid.style.minorColor = platform::Color::sRGB(0, 0, 1, 1);
    // Without a major colour the minor blue is the only grid colour to count.
    grid.style.majorColor.reset();
    grid.style.lineWidth = 2;
    // Each run draws on a fresh canvas, so the counts do not mix. The limits leave out the white
    // background, whose red is 255, and the red canvas, which has no blue.
    auto drawn = [&](bool clearing) {
        Canvas canvas;
        CompiledContentDescription(
            entries, platform::Color::white(), clearing, grid, Rect::make(0, 0, 20, 20))
            .draw(*canvas.context);
        int blue = 0;
        for (int x = 0; x < 20; ++x) {
            for (int y = 0; y < 20; ++y)
                blue += canvas.at(x, y).blue > 200 && canvas.at(x, y).red < 100 ? 1 : 0;
        }
        return blue;
    };
    EXPECT_GT(drawn(false), 0);
    // When erasing clears instead of painting, no grid is put back.
    EXPECT_EQ(drawn(true), 0);
    // The binding lasts as long as this variable, so it must be named and come after the two
    // counts above, which rely on the default stroke rendering.
    const KQCanvasCore::StrokeRenderingBinding vector(KQCanvasCore::StrokeRendering::strokeCommands);
    EXPECT_EQ(drawn(false), 0);
}

} // namespace
