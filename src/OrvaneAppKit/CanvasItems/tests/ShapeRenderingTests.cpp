/*
 * Checks what a ShapeItem draws, where it can be hit, and that outlines it keeps between calls
 * stay correct. The fixture's addItem makes a model shape and its item on a PreviewEngine; tests
 * then inspect the tree from renderDescription, or paint it through draw and compare pixels and
 * golden images. Hit tests go through contains, whose band is measured in screen points and so
 * depends on the engine's view scale. The later tests move, resize and edit items between calls,
 * because outlines are reused from one call to the next.
 */
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Render/GroupDescription.h"
#include "KQCanvasCore/Render/OpacityDescription.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/tests/GoldenImage.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/GraphicsPath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

// An engine whose variable-rendering preview shows every shape at one opacity.
class PreviewEngine final : public PresentingEngine {
public:
    // At 1 renderDescription hands back the path description itself, which the casts in other
    // tests rely on; below 1 an OpacityDescription comes into play. It can be changed in the
    // middle of a test, and the next renderDescription uses the new value.
    double alpha = 1;
    double variablePreviewAlpha(const KQFile::ModelID&, const OrvaneCore::PresentationContext&) const override
    {
        return alpha;
    }
};

StrokeStyle strokeOf(Paint paint, double width, OrvaneCore::StrokeCap cap = OrvaneCore::StrokeCap::round,
    OrvaneCore::StrokeJoin join = OrvaneCore::StrokeJoin::round,
    KQCanvasCore::StrokeAlignment alignment = KQCanvasCore::StrokeAlignment::center)
{
    // The limit of 10 shows up in the outset test: a miter join on a stroke of width 4 may reach 4
    // / 2 * 10 = 20.
    return StrokeStyle(std::move(paint), Weighted<double>(width), cap, join, 10, std::nullopt, alignment,
        std::nullopt, true);
}

// Shares one controller, layer and engine among the items of a test, so a change to the view
// scale, preview opacity or presentation affects the items already added too.
class ShapeRenderingTest : public ::testing::Test {
protected:
    ShapeRenderingTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
        // Done in the body because the controller is declared after the queues and exists only
        // once the members have been initialised.
        layer = controller->layers()->newObject();
    }
    // Puts the former queue back before the members are destroyed, so nothing outside this test
    // keeps seeing the manual queue.
    ~ShapeRenderingTest() override { platform::MainQueue::install(previousQueue); }

    std::shared_ptr<ShapeItem> addItem(const ShapeGeometry& geometry, std::optional<Paint> fill,
        std::optional<StrokeStyle> stroke, const std::function<void(ShapeModel&)>& setup = {})
    {
        auto shape = controller->shapes()->newObject(std::nullopt, [&](ShapeModel& model) {
            model.setParentLayerID(layer->id());
            model.setGeometry(geometry);
            model.setFill(fill.value_or(Paint::noneEverywhere()));
            // A missing stroke is stored as a stroke without paint, so the model always has stroke
            // values to resolve even when none is visible.
            model.setStroke(stroke.value_or(strokeOf(Paint::noneEverywhere(), 0.5)));
            // Runs last, so a test can add to or override anything set above, such as the
            // knockout.
            if (setup)
                setup(model);
        });
        auto item = std::make_shared<ShapeItem>(shape, engine->defaultLayer()->id(), Weight::regular);
        engine->add({item});
        return item;
    }

    // Every item drawn at its frame's origin on white.
    platform::Image draw(int width, int height, const std::vector<std::shared_ptr<ShapeItem>>& items,
        const std::function<void(platform::GraphicsContext&)>& below = {})
    {
        return Testing::drawImage(width, height, [&](platform::GraphicsContext& context) {
            // White comes first so that unpainted pixels have a known value; the stroke-only and
            // half-faded checks depend on it.
            context.setFillColor(platform::Color::sRGB(1, 1, 1));
            context.fillRect(Rect::make(0, 0, width, height));
            // Painted over the white and under the items, which gives a knockout something to
            // erase.
            if (below)
                below(context);
            for (const auto& item : items) {
                context.saveState();
                // Descriptions are drawn in coordinates that start at the frame's origin, so the
                // context is moved there first. Saving and restoring around it keeps one item's
                // shift from adding to the next.
                context.translate(item->frame().origin.x, item->frame().origin.y);
                item->renderDescription(*engine)->draw(context);
                context.restoreState();
            }
        });
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<PreviewEngine> engine = std::make_shared<PreviewEngine>();
};

TEST_F(ShapeRenderingTest, DrawsFillsStrokesAndDashes)
{
    auto dashed = strokeOf(Paint::defaultPaint(), 3, OrvaneCore::StrokeCap::butt);
    dashed.setDash(OrvaneCore::DashPattern({OrvaneCore::DashSegment(6, Weighted<double>(0.5))}, 0));
    const std::vector items {
        addItem(ShapeGeometry::rectangle(Rect::make(5, 5, 30, 30)), Paint::defaultPaint(), std::nullopt),
        addItem(ShapeGeometry::ellipse(Rect::make(45, 5, 30, 30)), std::nullopt,
            strokeOf(Paint::defaultPaint(), 4)),
        addItem(
            ShapeGeometry::roundedRectangle(Rect::make(85, 5, 30, 30), OrvaneCore::CornerRadii::uniform(8)),
            std::nullopt, dashed),
        addItem(ShapeGeometry::line({125, 35}, {155, 5}), Paint::defaultPaint(),
            strokeOf(Paint::defaultPaint(), 2)),
    };
    const auto image = draw(160, 40, items);
    EXPECT_TRUE(Testing::matchesGolden(image, "shape-fills-strokes-dashes"));
    // The pixel is the centre of the square spanning 5 to 35. The one below is the centre of the
    // ellipse spanning 45 to 75, which has a stroke and no fill and so stays white.
    EXPECT_EQ(image.pixel(20, 20), (platform::PixelRGBA8 {0, 0, 0, 255})) << "filled";
    EXPECT_EQ(image.pixel(60, 20), (platform::PixelRGBA8 {255, 255, 255, 255})) << "stroke only";
    // The line was given a fill paint on purpose; the resolved appearance drops it.
    EXPECT_FALSE(items[3]->resolvedAppearance(*engine).fillColour) << "a line never fills";
}

TEST_F(ShapeRenderingTest, KnockoutErasesWithItsMoatAndTheGridShowsThrough)
{
    // The grid is set and shown before the description is built, since that is where gridOverErase
    // is filled in.
    engine->snapping().setGrid(
        KQCanvasCore::GridSnap(5, {0, 0}, KQCanvasCore::GridSnap::OverridePolicy::hardQuantize));
    engine->setGridVisible(true);
    const auto item
        = addItem(ShapeGeometry::ellipse(Rect::make(15, 10, 30, 30)), Paint::defaultPaint(), std::nullopt,
            [](ShapeModel& model) { model.setKnockout(OrvaneCore::Knockout(true, Weighted<double>(4.0))); });
    const auto description
        = std::dynamic_pointer_cast<const KnockoutPathDescription>(item->renderDescription(*engine));
    ASSERT_TRUE(description);
    EXPECT_TRUE(description->clearsFill);
    EXPECT_EQ(description->knockoutWidth, 4);
    ASSERT_TRUE(description->gridOverErase);

    // A red ground tells the results apart: its green is only about 25 of 255, so a bright green
    // value in the moat means the red was erased down to the canvas background.
    const auto image = draw(60, 50, {item}, [](platform::GraphicsContext& context) {
        context.setFillColor(platform::Color::sRGB(0.8, 0.1, 0.1));
        context.fillRect(Rect::make(0, 0, 60, 50));
    });
    EXPECT_TRUE(Testing::matchesGolden(image, "shape-knockout-moat", 16));
    EXPECT_EQ(image.pixel(30, 25).red, 0) << "the shape paints over what it erased";
    // The ellipse starts at y = 10 and its moat is 4 wide, so y = 7 lies inside the moat, 3 units
    // above the shape.
    EXPECT_GT(image.pixel(30, 7).green, 200) << "the moat shows the canvas background";
}

TEST_F(ShapeRenderingTest, VariablePreviewDrawsAtItsOpacityAndAKnockoutStillErasesFully)
{
    engine->alpha = 0.3;
    const auto plain
        = addItem(ShapeGeometry::rectangle(Rect::make(5, 5, 20, 20)), Paint::defaultPaint(), std::nullopt);
    const auto opacity = std::dynamic_pointer_cast<const KQCanvasCore::OpacityDescription>(
        plain->renderDescription(*engine));
    ASSERT_TRUE(opacity);
    EXPECT_DOUBLE_EQ(opacity->opacity(), 0.3);
    const auto image = draw(30, 30, {plain});
    EXPECT_TRUE(Testing::matchesGolden(image, "shape-variable-preview"));
    // Black at opacity 0.3 over white leaves 255 * 0.7 = 178.5, hence 178 with a small tolerance.
    EXPECT_NEAR(image.pixel(15, 15).red, 178, 3);

    const auto knocked
        = addItem(ShapeGeometry::rectangle(Rect::make(5, 5, 20, 20)), Paint::defaultPaint(), std::nullopt,
            [](ShapeModel& model) { model.setKnockout(OrvaneCore::Knockout(true, Weighted<double>(2.0))); });
    const auto group = std::dynamic_pointer_cast<const KQCanvasCore::GroupDescription>(
        knocked->renderDescription(*engine));
    ASSERT_TRUE(group);
    // The eraser must come first, or it would wipe out the shape just painted. It also stays
    // outside the opacity wrapper, because a faded eraser would leave part of what lies below.
    ASSERT_EQ(group->children().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<const KnockoutPathDescription>(group->children()[0]))
        << "the eraser is not faded";
    EXPECT_TRUE(std::dynamic_pointer_cast<const KQCanvasCore::OpacityDescription>(group->children()[1]));

    // Zero opacity still yields a description with opacity 0, not a null pointer, so callers can
    // draw the result without a special case.
    engine->alpha = 0;
    const auto hidden = std::dynamic_pointer_cast<const KQCanvasCore::OpacityDescription>(
        plain->renderDescription(*engine));
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->opacity(), 0);
}

TEST_F(ShapeRenderingTest, SharedTranslucentPaintDrawsFillAndStrokeInOneLayer)
{
    // The presentation is copied, changed and set back, so the engine sees the new colour only
    // through setPresentation.
    auto presentation = engine->presentation();
    presentation.monochromeColour = {0, 0, 0, 0.5};
    engine->setPresentation(presentation);
    const auto item = addItem(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)), Paint::defaultPaint(),
        strokeOf(Paint::defaultPaint(), 2));
    // The stroke's inner half overlaps the fill. Painted one after the other at 0.5 they would
    // cover 1 - 0.5 * 0.5 = 0.75 there and show a darker band, so equal translucent paints are
    // merged into one layer.
    ASSERT_TRUE(item->resolvedAppearance(*engine).fillAndStrokeMerge);
    const auto layerOnly
        = std::dynamic_pointer_cast<const KQCanvasCore::OpacityDescription>(item->renderDescription(*engine));
    ASSERT_TRUE(layerOnly);
    EXPECT_DOUBLE_EQ(layerOnly->opacity(), 0.5);
    const auto inner = std::dynamic_pointer_cast<const KnockoutPathDescription>(layerOnly->content());
    ASSERT_TRUE(inner);
    // The transparency now belongs to the layer, so both colours inside must be opaque; keeping
    // 0.5 here as well would fade the shape twice.
    EXPECT_EQ(inner->fillColour->alpha(), 1);
    EXPECT_EQ(inner->strokeColour->alpha(), 1);

    // The preview opacity wraps the merged layer instead of replacing it, and the two multiply:
    // 0.5 * 0.5 = 0.25.
    engine->alpha = 0.5;
    const auto outer
        = std::dynamic_pointer_cast<const KQCanvasCore::OpacityDescription>(item->renderDescription(*engine));
    ASSERT_TRUE(outer);
    const auto nested = std::dynamic_pointer_cast<const KQCanvasCore::OpacityDescription>(outer->content());
    ASSERT_TRUE(nested);
    EXPECT_DOUBLE_EQ(outer->opacity() * nested->opacity(), 0.25);
}

TEST_F(ShapeRenderingTest, AppearanceWithoutStrokeAndRenderOutsets)
{
    const auto bare = addItem(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)), std::nullopt, std::nullopt);
    const auto appearance = bare->resolvedAppearance(*engine);
    // With no visible stroke the cap, join and miter limit still resolve to usable values; the
    // missing stroke colour is what says that nothing is stroked.
    EXPECT_EQ(appearance.lineCap, platform::LineCap::round);
    EXPECT_EQ(appearance.lineJoin, platform::LineJoin::round);
    EXPECT_EQ(appearance.miterLimit, 10);
    EXPECT_FALSE(appearance.strokeColour);
    // A shape with neither fill nor stroke counts as solid for hits, unlike a stroked shape
    // without fill, which is missed in its middle. Without this it could not be picked by a click
    // inside it.
    EXPECT_TRUE(bare->contains({5, 5}, *engine)) << "a shape with nothing visible is hit inside its outline";
    EXPECT_FALSE(bare->contains({30, 30}, *engine));

    struct Case {
        OrvaneCore::StrokeCap cap;
        OrvaneCore::StrokeJoin join;
        KQCanvasCore::StrokeAlignment alignment;
        double outset;
    };
    using Cap = OrvaneCore::StrokeCap;
    using Join = OrvaneCore::StrokeJoin;
    using Alignment = KQCanvasCore::StrokeAlignment;
    // The width is 4 throughout. Centred strokes start from half of it: a square cap reaches the
    // diagonal, 2 * sqrt(2), and a miter join 2 * 10 = 20. An inside stroke needs no room, and an
    // outside one its full width of 4. The cap counts even though a rectangle has no open ends.
    for (const Case& testCase : {Case {Cap::square, Join::round, Alignment::center, 2 * std::sqrt(2.0)},
             Case {Cap::butt, Join::miter, Alignment::center, 20},
             Case {Cap::round, Join::round, Alignment::inside, 0},
             Case {Cap::round, Join::round, Alignment::outside, 4}}) {
        const auto item = addItem(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)), std::nullopt,
            strokeOf(Paint::defaultPaint(), 4, testCase.cap, testCase.join, testCase.alignment));
        EXPECT_DOUBLE_EQ(item->renderOutset(*engine), testCase.outset);
    }
}

TEST_F(ShapeRenderingTest, StrokeHitTestingKeepsEightScreenPointsAtAnyZoom)
{
    const auto ring = addItem(
        ShapeGeometry::ellipse(Rect::make(0, 0, 100, 100)), std::nullopt, strokeOf(Paint::defaultPaint(), 2));
    engine->setViewScale(1);
    // The point is 7 units left of the outline, within the band of 8 at scale 1. At scale 4 the
    // band shrinks to 8 / 4 = 2 units, so 7 misses and 1.5 still hits.
    EXPECT_TRUE(ring->contains({-7, 50}, *engine));
    EXPECT_FALSE(ring->contains({50, 50}, *engine)) << "an unfilled ring is not hit in its middle";
    engine->setViewScale(4);
    EXPECT_FALSE(ring->contains({-7, 50}, *engine));
    EXPECT_TRUE(ring->contains({-1.5, 50}, *engine));
}

// The reach a shape tells the hit test holds every point it is hit at, for strokes inside, on and
// outside the outline, wider and narrower than the tolerance, at two zooms, and follows a new
// stroke; lines tell none, as their hit reaches past their frames.
TEST_F(ShapeRenderingTest, TheHitReachHoldsEveryPointAShapeIsHitAt)
{
    using Alignment = KQCanvasCore::StrokeAlignment;
    // Square caps and miter joins are the styles that enlarge the render outset, so these strokes
    // are demanding ones for the reach.
    const auto stroked = [&](const ShapeGeometry& geometry, double width, Alignment alignment) {
        return addItem(geometry, std::nullopt,
            strokeOf(Paint::defaultPaint(), width, OrvaneCore::StrokeCap::square,
                OrvaneCore::StrokeJoin::miter, alignment));
    };
    const std::vector items {
        stroked(ShapeGeometry::rectangle(Rect::make(0, 0, 40, 30)), 30, Alignment::inside),
        stroked(ShapeGeometry::ellipse(Rect::make(0, 0, 40, 30)), 6, Alignment::outside),
        stroked(
            ShapeGeometry::roundedRectangle(Rect::make(0, 0, 40, 30), OrvaneCore::CornerRadii::uniform(8)),
            24, Alignment::center),
        addItem(ShapeGeometry::ellipse(Rect::make(0, 0, 40, 30)), Paint::defaultPaint(), std::nullopt),
    };
    for (const double viewScale : {1.0, 4.0}) {
        engine->setViewScale(viewScale);
        for (const auto& item : items) {
            const auto reach = item->hitReach(*engine);
            ASSERT_TRUE(reach);
            // A negative inset enlarges the frame by the reach on all sides. The frame is
            // standardized first, so that a negative width or height would not turn the growth
            // around.
            const Rect reached = item->frame().standardized().insetBy(-*reach, -*reach);
            int hits = 0;
            // The scan covers 40 units beyond the 40 by 30 frame on each side, well past the
            // reaches involved, so a hit outside the reach would be found. Steps of 0.5 are exact
            // in binary, so the loop ends at its bounds without drift.
            for (double y = -40; y <= 70; y += 0.5)
                for (double x = -40; x <= 80; x += 0.5)
                    if (item->contains({x, y}, *engine)) {
                        ++hits;
                        EXPECT_TRUE(reached.contains(platform::Point {x, y})) << x << ", " << y << " at " << viewScale;
                    }
            // Without at least one hit the check inside the loops would never have run and the
            // test would pass while proving nothing.
            EXPECT_GT(hits, 0);
        }
    }
    engine->setViewScale(1);
    const auto widened = items.front();
    // Half of the width of 30 is 15, more than the 8 of the band at scale 1. That the stroke is
    // drawn inside does not lower the reach.
    EXPECT_DOUBLE_EQ(*widened->hitReach(*engine), 15);
    // The stroke is changed on the model alone, with no call to the item's update, and the reach
    // must follow at once: 50 / 2 = 25.
    widened->model()->setStroke(strokeOf(Paint::defaultPaint(), 50));
    EXPECT_DOUBLE_EQ(*widened->hitReach(*engine), 25);
    EXPECT_FALSE(
        addItem(ShapeGeometry::line({0, 0}, {30, 30}), std::nullopt, strokeOf(Paint::defaultPaint(), 2))
            ->hitReach(*engine));
}

// The outline a shape draws with is kept while the shape only moves; every edit after a move must
// still show: the kept outline is then the one the edited geometry gives at its place.
TEST_F(ShapeRenderingTest, OutlineKeptThroughMovesFollowsEveryEdit)
{
    // The outline worked out afresh: the geometry placed on the canvas, moved to the frame's origin.
    const auto fresh = [](const ShapeItem& item) {
        // Subtracting the frame's origin brings the canvas geometry into the same local
        // coordinates as localCGPath, so the two can be compared point by point.
        const platform::Point origin = item.frame().origin;
        return item.resolvedGeometry()
            .graphicsPath(item.cornerStyle())
            .transformed(platform::AffineTransform::translation(-origin.x, -origin.y));
    };
    // The selection outline worked out afresh on the canvas, in the form a canvas path holds it.
    const auto onCanvas = [](const ShapeItem& item) {
        return KQCanvasCore::Path(
            item.resolvedGeometry().graphicsPath(item.cornerStyle()), KQCanvasCore::FillRule::nonZero)
            .graphicsPath();
    };
    // Allows a difference of 1e-9 per coordinate, because moving geometry to the canvas and back
    // rounds differently from an outline kept in local coordinates. The number, type and order of
    // elements must match exactly.
    const auto near = [](const platform::GraphicsPath& a, const platform::GraphicsPath& b) {
        if (a.elementCount() != b.elementCount())
            return false;
        for (std::size_t i = 0; i < a.elementCount(); ++i) {
            const platform::PathElement& x = a.elements()[i];
            const platform::PathElement& y = b.elements()[i];
            if (x.type != y.type)
                return false;
            for (std::size_t k = 0; k < x.points.size(); ++k) {
                if (std::abs(x.points[k].x - y.points[k].x) > 1e-9
                    || std::abs(x.points[k].y - y.points[k].y) > 1e-9)
                    return false;
            }
        }
        return true;
    };
    const auto stroke = strokeOf(Paint::defaultPaint(), 2);
    // The ellipse is converted to a free path, so the cases using it go through path geometry and
    // not through the ellipse shape.
    const ShapeGeometry oval = ShapeGeometry::path(OrvaneCore::pathGeometryFromKQPath(KQCanvasCore::Path(
        platform::GraphicsPath::ellipse(Rect::make(10, 10, 30, 20)), KQCanvasCore::FillRule::nonZero)));
    // Items are made by a function and not stored, so a case starts with a new item that no
    // earlier case has moved or edited.
    struct Case {
        const char* edit;
        std::function<std::shared_ptr<ShapeItem>()> make;
        std::function<void(ShapeItem&)> apply;
    };
    const std::vector<Case> cases {
        {"resized", [&] { return addItem(oval, Paint::defaultPaint(), stroke); },
            [](ShapeItem& item) {
                // The origin is kept, so the size is all that changes, from 30 by 20 to 50 by 25.
                // An outline tied to position alone would miss this.
                item.setFrame(Rect::make(item.frame().origin.x, item.frame().origin.y, 50, 25));
            }},
        {"geometry replaced", [&] { return addItem(oval, Paint::defaultPaint(), stroke); },
            [](ShapeItem& item) {
                // Placed at the current origin with a new shape and size, so the frame's position
                // gives no hint that the outline is out of date.
                item.setBaseGeometry(
                    ShapeGeometry::ellipse(Rect::make(item.frame().origin.x, item.frame().origin.y, 12, 40)));
            }},
        {"corners rounded",
            [&] {
                return addItem(
                    ShapeGeometry::rectangle(Rect::make(10, 10, 30, 30)), Paint::defaultPaint(), stroke);
            },
            [](ShapeItem& item) { item.setCornerRadii(OrvaneCore::CornerRadii::uniform(6)); }},
        {"line ends moved",
            [&] {
                return addItem(ShapeGeometry::line({10, 10}, {40, 30}), std::nullopt, stroke);
            },
            [](ShapeItem& item) {
                const platform::Point start = item.lineStart();
                // The start stays where the moves left it and the span changes from (30, 20) to
                // (5, 30), so the line's local outline differs as well as its frame.
                item.setLineEndpoints(start, {start.x + 5, start.y + 30});
            }},
        {"model reloaded", [&] { return addItem(oval, Paint::defaultPaint(), stroke); },
            [this](ShapeItem& item) {
                const auto model = item.model();
                ASSERT_TRUE(model);
                // Changing the model is followed by update, which hands the new geometry to the
                // item. This is the path an outside change takes, as opposed to the item's own
                // setters.
                model->setGeometry(ShapeGeometry::rectangle(Rect::make(70, 60, 8, 8)));
                item.update(*model, Weight::regular);
            }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.edit);
        const auto item = testCase.make();
        // Reading the outline here also makes the item build it before the moves, so the steps
        // below meet an outline that already exists.
        const platform::GraphicsPath before = item->localCGPath();
        ASSERT_FALSE(before.isEmpty());
        item->applyMove({7.3, -2.9});
        item->applyMove({0.1, 0.7});
        // Compared for exact equality, not with near: an outline rebuilt from the moved geometry
        // could differ in its last digits, while the kept one is identical.
        EXPECT_EQ(item->localCGPath(), before) << "a move keeps the very same outline";
        // The selection outline is in canvas coordinates, so unlike the local one it has to shift
        // with the moves, here by (7.4, -2.2) in total.
        const auto placed = item->selectionGeometryPath(*engine);
        ASSERT_TRUE(placed);
        EXPECT_TRUE(near(placed->graphicsPath(), onCanvas(*item)))
            << "the selection outline follows the move";

        testCase.apply(*item);
        // A move right after the edit checks that the shortcut for moves does not bring back the
        // outline from before the edit.
        item->applyMove({-3.1, 4.4});
        // Rules out an edit that had no effect; otherwise the comparison with the fresh outline
        // could pass with nothing changed.
        EXPECT_FALSE(near(item->localCGPath(), before)) << "the edit shows";
        EXPECT_TRUE(near(item->localCGPath(), fresh(*item)));
        const auto edited = item->selectionGeometryPath(*engine);
        ASSERT_TRUE(edited);
        EXPECT_TRUE(near(edited->graphicsPath(), onCanvas(*item)));
        const platform::GraphicsPath expected = fresh(*item);
        // The drawn description is checked apart from localCGPath, so both ways to the outline are
        // known to follow the edit.
        const auto description = std::dynamic_pointer_cast<const KQCanvasCore::PathDescription>(
            item->renderDescription(*engine));
        ASSERT_TRUE(description);
        EXPECT_TRUE(near(description->path(), expected)) << "what is drawn is the edited outline";
    }
}

// The hit test keeps the outline it built for the frame's size and the geometry's revision: a hit
// must follow every move, resize and geometry change instead of finding the outline it saw first.
TEST_F(ShapeRenderingTest, StrokeHitTestingFollowsMovesResizesAndNewGeometry)
{
    const auto ring = addItem(
        ShapeGeometry::ellipse(Rect::make(0, 0, 100, 100)), std::nullopt, strokeOf(Paint::defaultPaint(), 2));
    engine->setViewScale(1);
    struct Probe {
        platform::Point point;
        bool hit;
    };
    // Takes several probes on the same ring in a row, so later ones run against whatever outline
    // the earlier ones caused to be kept.
    const auto expectHits = [&](const char* step, std::initializer_list<Probe> probes) {
        for (const Probe& probe : probes)
            EXPECT_EQ(ring->contains(probe.point, *engine), probe.hit)
                << step << ": (" << probe.point.x << ", " << probe.point.y << ")";
    };
    expectHits("as made", {{{0, 50}, true}, {{100, 50}, true}, {{50, 50}, false}, {{250, 50}, false}});

    // The old edges at 0 and 100 must now miss and the new ones at 200 and 300 hit. Testing just
    // the new places would not reveal an outline left behind.
    ring->applyMove({200, 0});
    expectHits("moved",
        {{{200, 50}, true}, {{300, 50}, true}, {{0, 50}, false}, {{100, 50}, false}, {{250, 50}, false}});

    // The frame now spans 200 to 240. The old right edge at 300 misses, and the new centre at 220
    // is 20 units from either side, beyond the band of 8.
    ring->setFrame(Rect::make(200, 0, 40, 100));
    expectHits("narrowed", {{{200, 50}, true}, {{240, 50}, true}, {{300, 50}, false}, {{220, 50}, false}});

    // The new geometry brings its own position, so the item leaves x = 200 and sits at the origin.
    // The probe at (2, 2) tells a rectangle from an ellipse: it is 2 units from the square's
    // edges, but about 39.6 - 30 = 9.6 from a circle in the same box, which would miss.
    ring->setBaseGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 60, 60)));
    expectHits("a new geometry",
        {{{0, 30}, true}, {{60, 30}, true}, {{2, 2}, true}, {{30, 30}, false}, {{200, 50}, false}});
}

// A hover after a drop tests every item on the canvas: a point beyond a shape's box by more than
// its stroke or the eight-point band reaches misses before the shape's appearance is resolved,
// and a wide stroke still reaches as far as it is drawn.
TEST_F(ShapeRenderingTest, APointBeyondAShapesReachMissesWithoutResolvingItsAppearance)
{
    engine->setViewScale(1);
    const auto wide = addItem(ShapeGeometry::rectangle(Rect::make(0, 0, 100, 100)), std::nullopt,
        strokeOf(Paint::defaultPaint(), 30));
    // Half of the stroke is 15 units, so 12 outside hits although it is beyond the band of 8, and
    // 17 misses. A quick rejection that used the band alone would lose the first point.
    EXPECT_TRUE(wide->contains({-12, 50}, *engine)) << "inside the wide stroke's outer half";
    EXPECT_FALSE(wide->contains({-17, 50}, *engine));
    EXPECT_FALSE(wide->contains({50, 50}, *engine)) << "an unfilled box is not hit in its middle";

    std::vector<std::shared_ptr<ShapeItem>> row;
    for (int index = 0; index < 40; ++index) {
        // Boxes are 100 wide and start 150 apart. The probe at x = 250 is inside the first, which
        // spans 200 to 300, and the next begins at 350, 100 units away and far beyond its reach.
        row.push_back(addItem(ShapeGeometry::rectangle(Rect::make(200 + index * 150, 0, 100, 100)),
            Paint::defaultPaint(), strokeOf(Paint::defaultPaint(), 2)));
    }
    // The counter belongs to the class and includes work done for earlier items, so the difference
    // across the loop is what is tested.
    const std::size_t before = ShapeItem::engineAppearancesResolved();
    std::vector<bool> hits;
    for (const auto& item : row)
        hits.push_back(item->contains({250, 50}, *engine));
    // Of 40 items, at most the one under the point may resolve its appearance. Moving that work
    // ahead of the reach check would leave the hits unchanged and show up here as a count near 40.
    EXPECT_LE(ShapeItem::engineAppearancesResolved() - before, 1U);
    EXPECT_TRUE(hits.front());
    // Together with the check on the front item, this shows that the quick rejection dropped no
    // real hit and let no false one through.
    EXPECT_EQ(std::count(hits.begin(), hits.end(), true), 1);
}

} // namespace
} // namespace OrvaneAppKit
