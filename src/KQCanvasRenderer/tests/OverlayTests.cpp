#include "KQCanvasRenderer/DisplayList.h"
#include "KQCanvasRenderer/tests/RendererTestSupport.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace RendererTestSupport;

std::vector<std::string> recordFrame(RenderFixture& f, double zoom = 1)
{
    platform::RecordingGraphicsContext recording({200, 200});
    f.engine->setViewScale(zoom);
    f.renderer.render(
        CanvasRenderPass::make(recording, rect(0, 0, 200, 200), rect(0, 0, 200, 200), {}, zoom));
    EXPECT_EQ(recording.stateDepth(), 0u);
    EXPECT_EQ(recording.layerDepth(), 0u);
    return recording.operations();
}

std::vector<std::string> strokeColours(const std::vector<std::string>& operations)
{
    std::vector<std::string> colours;
    for (const auto& operation : operations) {
        if (operation.rfind("setStrokeColor ", 0) == 0)
            colours.push_back(operation.substr(15));
    }
    return colours;
}

TEST(CanvasOverlays, NestedScopesDrawGreyFramesUnderTheCurrentOne)
{
    RenderFixture f;
    auto outer = std::make_shared<GroupItem>(f.layer());
    f.engine->add({outer});
    auto middle = std::make_shared<GroupItem>(outer->id());
    f.engine->add({middle});
    auto inner = std::make_shared<GroupItem>(middle->id());
    f.engine->add({inner});
    f.addShape(rect(40, 40, 20, 20), green, inner->id());
    f.addShape(rect(20, 20, 10, 10), green, middle->id());
    f.addShape(rect(10, 10, 10, 10), green, outer->id());
    for (const auto& group : {inner, middle, outer})
        group->updateLocalBounds(*f.engine);
    f.engine->scopes().enterEditingScope(outer);
    f.engine->scopes().enterEditingScope(middle);
    f.engine->scopes().enterEditingScope(inner);
    ASSERT_EQ(f.engine->scopes().entered().size(), 3u);

    const auto operations = recordFrame(f, 4);
    const std::string grey = colourText(f.renderer.ancestorScopeColor);
    EXPECT_EQ(strokeColours(operations),
        std::vector<std::string>({grey, grey, colourText(f.renderer.editingScopeColor)}));
    // Three frames, and the chrome pass's own setting.
    EXPECT_EQ(count(operations, "setLineWidth 0.25"), 4);
    // The innermost frame lies 12 screen points (3 canvas points at zoom 4) outside its group.
    EXPECT_NE(indexOf(operations, "addPath M 37 37 L 63 37 L 63 63 L 37 63 Z"), -1);

    ViewBitmap bitmap(100, 100, 2);
    f.engine->setViewScale(2);
    f.renderer.render(bitmap.pass());
    EXPECT_TRUE(matchesGolden(bitmap.image(), "editing-scope-frames"));
}

TEST(CanvasOverlays, HoverHighlightsOnlyUnselectedItemsPreferringTheirGeometry)
{
    RenderFixture f;
    auto shape = f.addShape(rect(10, 10, 20, 20), green);
    shape->geometryPath = Path(platform::GraphicsPath::ellipse(rect(0, 0, 20, 20)), FillRule::nonZero);
    f.engine->setHoverHighlightedItemID(shape->id());
    auto operations = recordFrame(f);
    EXPECT_EQ(count(operations, "strokePath"), 1);
    EXPECT_NE(indexOf(operations, "setLineJoin round"), -1);

    shape->geometryPath.reset();
    operations = recordFrame(f);
    EXPECT_EQ(count(operations, "strokePath"), 1);
    EXPECT_NE(indexOf(operations, "addPath M 8 8 L 32 8 L 32 32 L 8 32 Z"), -1);

    f.engine->selection().select({shape}, false);
    operations = recordFrame(f);
    // Now only its selection outline and handles: the hover adds nothing.
    EXPECT_EQ(count(operations, "setLineDash"), 0);
    EXPECT_EQ(count(operations, "addPath M 8 8 L 32 8 L 32 32 L 8 32 Z"), 1);
}

TEST(CanvasOverlays, SelectedContainersGetADashedBoxAndLeavesASolidOne)
{
    RenderFixture f;
    auto group = std::make_shared<GroupItem>(f.layer());
    f.engine->add({group});
    f.addShape(rect(10, 10, 20, 20), green, group->id());
    group->updateLocalBounds(*f.engine);
    f.engine->selection().select({group}, false);
    auto operations = recordFrame(f, 2);
    EXPECT_NE(indexOf(operations, "setLineDash 0 [2 2]"), -1);
    EXPECT_NE(indexOf(operations, "addPath M 9 9 L 31 9 L 31 31 L 9 31 Z"), -1);

    auto leaf = f.addShape(rect(50, 50, 10, 10), green);
    leaf->geometryPath = Path(platform::GraphicsPath::ellipse(rect(0, 0, 10, 10)), FillRule::nonZero);
    f.engine->selection().select({leaf}, false);
    operations = recordFrame(f, 2);
    EXPECT_EQ(indexOf(operations, "setLineDash"), -1);
    // Both its geometry and its box.
    EXPECT_EQ(count(operations, "strokePath"), 2);
}

TEST(CanvasOverlays, PersistentOutlinesNeedAPositiveAlpha)
{
    const struct {
        std::optional<double> alpha;
        long strokes;
    } cases[] {{std::nullopt, 0}, {0.0, 0}, {0.5, 1}, {2.5, 1}};
    for (const auto& c : cases) {
        RenderFixture f;
        auto shape = f.addShape(rect(10, 10, 20, 20), green);
        shape->geometryPath = shape->outline;
        shape->outlineAlpha = c.alpha;
        const auto operations = recordFrame(f);
        EXPECT_EQ(count(operations, "strokePath"), c.strokes);
        if (c.strokes) {
            EXPECT_NE(indexOf(operations, *c.alpha > 1 ? "setAlpha 1" : "setAlpha 0.5"), -1);
        }
    }
}

TEST(CanvasOverlays, CaretInvertsWhatIsBelowAndSelectionsAreTinted)
{
    RenderFixture f;
    f.addShape(rect(0, 0, 50, 100), black);
    auto text = std::make_shared<FakeText>(rect(0, 40, 100, 20), f.layer());
    text->setZIndex(5);
    f.engine->add({text});
    f.engine->textEditing().beginTextEditing(text);

    for (std::size_t offset : {2u, 7u}) {
        text->selection = {offset, 0};
        ViewBitmap bitmap(100, 100);
        f.renderer.render(bitmap.pass());
        const int x = static_cast<int>(offset) * 10;
        EXPECT_TRUE(near(bitmap.at(x, 50), offset < 5 ? whitePixel : blackPixel)) << offset;
    }

    text->selection = {6, 2};
    ViewBitmap selected(100, 100);
    f.renderer.render(selected.pass());
    const platform::PixelRGBA8 tinted = selected.at(65, 50);
    EXPECT_LT(tinted.red, 255);
    EXPECT_LT(tinted.red, tinted.blue);
    // No caret with a selection.
    EXPECT_TRUE(near(selected.at(61, 50), tinted));

    text->selection = {3, 0};
    f.renderer.setDrawsTextCaret(false);
    platform::RecordingGraphicsContext recording({100, 100});
    f.renderer.render(CanvasRenderPass::make(recording, rect(0, 0, 100, 100), rect(0, 0, 100, 100), {}, 1));
    EXPECT_EQ(indexOf(recording.operations(), "setBlendMode difference"), -1);
}

} // namespace

namespace {

// A closed zigzag around a 20 × 12 box at the origin, long enough for a frame to keep its box.
platform::GraphicsPath zigzagOutline()
{
    platform::GraphicsPathBuilder builder;
    builder.moveTo({0, 0});
    for (int i = 1; i <= 20; ++i)
        builder.lineTo({double(i), i % 2 ? 2.0 : 0.0});
    builder.lineTo({20, 12});
    builder.lineTo({0, 12});
    builder.close();
    return builder.build();
}

// Keeps its outline's elements at the origin and places them at its frame, as the canvas's shapes
// and ghosts do.
class KeptOutlineItem final : public ShapeItem {
public:
    KeptOutlineItem(const Rect& frame, const UUID& parent, platform::GraphicsPath kept)
        : ShapeItem(frame, parent, std::nullopt)
        , kept(std::move(kept))
    {
    }
    std::optional<PlacedOutline> placedSelectionOutline(const BaseLayoutEngine&) const override
    {
        return PlacedOutline {kept, platform::AffineTransform::translation(frame().minX(), frame().minY())};
    }
    platform::GraphicsPath kept;
};

} // namespace

// A kept outline is stroked through the context's transform, so that frames hand the same
// elements (whose box the display list then keeps) and it lands where a moved copy would;
// under a rotation it is moved point by point, the width staying the screen's.
TEST(CanvasOverlays, KeptOutlinesArePlacedByTheContextAndLandWhereAMovedCopyWould)
{
    const platform::GraphicsPath kept = zigzagOutline();
    for (const double rotation : {0.0, 30.0}) {
        SCOPED_TRACE(rotation);
        ViewBitmap placedShot(120, 90, 2);
        ViewBitmap copiedShot(120, 90, 2);
        {
            RenderFixture f;
            auto item = std::make_shared<KeptOutlineItem>(rect(10.25, 20.5, 20, 12), f.layer(), kept);
            item->outlineAlpha = 1;
            item->setRotation(rotation);
            f.engine->add({item});
            f.engine->setViewScale(2);
            f.renderer.render(placedShot.pass());
        }
        {
            RenderFixture f;
            auto item = f.addShape(rect(10.25, 20.5, 20, 12), std::nullopt);
            item->geometryPath = Path(
                kept.transformed(platform::AffineTransform::translation(10.25, 20.5)), FillRule::nonZero);
            item->outlineAlpha = 1;
            item->setRotation(rotation);
            f.engine->setViewScale(2);
            f.renderer.render(copiedShot.pass());
        }
        const platform::Image placed = placedShot.image();
        const platform::Image copied = copiedShot.image();
        int inked = 0;
        for (int y = 0; y < placed.height(); ++y) {
            for (int x = 0; x < placed.width(); ++x) {
                ASSERT_TRUE(near(placed.pixel(x, y), copied.pixel(x, y), 2)) << x << ", " << y;
                inked += placed.pixel(x, y).alpha > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 100);
    }

    // Moved between frames, the outline is the same elements, whose box is not worked out again.
    RenderFixture f;
    auto item = std::make_shared<KeptOutlineItem>(rect(10, 10, 20, 12), f.layer(), kept);
    item->outlineAlpha = 1;
    f.engine->add({item});
    DisplayList list(200, 200);
    for (const double x : {10.0, 14.5, 30.0}) {
        item->setFrame(rect(x, 10, 20, 12));
        list.reset();
        f.renderer.render(CanvasRenderPass::make(list, rect(0, 0, 200, 200), rect(0, 0, 200, 200), {}, 1));
    }
    EXPECT_EQ(list.hullBoxes().scannedCount(), 1u);
}

namespace {

// The settings each strokePath of a recording is drawn with, replaying the saves and restores.
struct StrokeState {
    std::string colour;
    std::string width;
    std::string join;
    std::string cap;
    std::string path;
    std::string moves;
    bool operator==(const StrokeState&) const = default;
};

std::vector<StrokeState> strokeStates(const std::vector<std::string>& operations)
{
    const auto after = [](const std::string& operation, const char* name) {
        return operation.substr(std::string(name).size() + 1);
    };
    std::vector<StrokeState> stack {{}};
    std::vector<StrokeState> strokes;
    for (const std::string& operation : operations) {
        StrokeState& state = stack.back();
        if (operation == "saveState")
            stack.push_back(state);
        else if (operation == "restoreState")
            stack.pop_back();
        else if (operation.rfind("setStrokeColor ", 0) == 0)
            state.colour = after(operation, "setStrokeColor");
        else if (operation.rfind("setLineWidth ", 0) == 0)
            state.width = after(operation, "setLineWidth");
        else if (operation.rfind("setLineJoin ", 0) == 0)
            state.join = after(operation, "setLineJoin");
        else if (operation.rfind("setLineCap ", 0) == 0)
            state.cap = after(operation, "setLineCap");
        else if (operation.rfind("concatenate ", 0) == 0)
            state.moves += after(operation, "concatenate") + ";";
        else if (operation.rfind("addPath ", 0) == 0)
            state.path = after(operation, "addPath");
        else if (operation == "strokePath")
            strokes.push_back(state);
    }
    return strokes;
}

} // namespace

// A drop draws the outline and the box of every selected shape: the width, and the colour while
// the layers' tints leave it, are set once for them all, and every outline and box is still
// stroked, in its order, with the settings it would have had alone.
TEST(CanvasOverlays, SelectedOutlinesShareTheirSettingsAndKeepTheirOwnColours)
{
    RenderFixture f;
    auto tinted = std::make_shared<CanvasLayer>(
        UUID::random(), "tinted", true, false, AffineCoordinateSpace::identity());
    tinted->setTintColor(red);
    f.engine->addLayer(tinted);
    constexpr int shapes = 40;
    LayoutItems selection;
    for (int i = 0; i < shapes; ++i) {
        // A run of plain shapes, then tinted and plain in turn.
        const bool inTinted = i >= shapes / 2 && i % 2 == 0;
        auto shape = inTinted ? f.addShape(rect(4 * i, 10, 3, 3), green, tinted->id())
                              : f.addShape(rect(4 * i, 10, 3, 3), green);
        shape->geometryPath = Path(platform::GraphicsPath::ellipse(rect(0, 0, 3, 3)), FillRule::nonZero);
        selection.push_back(shape);
    }
    f.engine->selection().select(selection, false);
    const auto selected = recordFrame(f, 2);
    // The same selection without outlines or boxes: what the rest of the chrome records.
    for (const LayoutItemRef& item : selection) {
        auto& shape = static_cast<ShapeItem&>(*item);
        shape.boxOutline = false;
        shape.geometryPath.reset();
    }
    const auto unoutlined = recordFrame(f, 2);

    // Each stroked alone, as a frame of one selected shape draws it.
    std::vector<StrokeState> expected;
    for (const LayoutItemRef& item : selection) {
        RenderFixture alone;
        auto shape = alone.addShape(item->frame(), green);
        shape->geometryPath = Path(platform::GraphicsPath::ellipse(rect(0, 0, 3, 3)), FillRule::nonZero);
        alone.engine->selection().select({shape}, false);
        std::vector<StrokeState> strokes = strokeStates(recordFrame(alone, 2));
        ASSERT_GE(strokes.size(), 2u) << "its outline and its box";
        strokes.resize(2);
        if (item->parentContainerID() == tinted->id()) {
            for (StrokeState& stroke : strokes)
                stroke.colour = colourText(red);
        }
        expected.insert(expected.end(), strokes.begin(), strokes.end());
    }
    std::vector<StrokeState> strokes = strokeStates(selected);
    ASSERT_GE(strokes.size(), expected.size());
    strokes.resize(expected.size());
    EXPECT_EQ(strokes, expected);
    EXPECT_EQ(expected[0].join, "round");
    EXPECT_NE(expected[0].colour, expected[2 * (shapes / 2)].colour);

    // Once for the plain run, then at each change of tint.
    EXPECT_EQ(count(selected, "setStrokeColor") - count(unoutlined, "setStrokeColor"), 1 + shapes / 2);
    EXPECT_EQ(count(selected, "setLineWidth") - count(unoutlined, "setLineWidth"), 1);
    // A save for the run and one for each outline's round joins and move.
    EXPECT_EQ(count(selected, "saveState") - count(unoutlined, "saveState"), 1 + shapes);
}
