// Items, contexts and image checks for the renderer tests: shape items drawn from a path
// description (with optional outlines and handles), groups with an opacity or a pass plan, clips,
// view-point bitmaps (y down, as the canvas view draws), recorded-operation lookups and golden
// images compared with a tolerance.
#pragma once

#include "support/RasterChecks.h"

#include "KQCanvasCore/Layout/BaseClippingContainerItem.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/GeometryHighlighting.h"
#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "KQCanvasCore/Layout/tests/LayoutTestSupport.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/RecordingGraphicsContext.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RendererTestSupport {

using namespace KQCanvasCore;
using namespace KQCanvasRenderer;
using LayoutTestSupport::rect;
using platform::Color;
using platform::Point;
using platform::Rect;
using platform::UUID;

// Pure sRGB colours with exact 8-bit counterparts in the pixel constants below, so a test can draw
// with one and read back the other.
inline const Color red = Color::sRGB(1, 0, 0);
inline const Color green = Color::sRGB(0, 1, 0);
inline const Color blue = Color::sRGB(0, 0, 1);
inline const Color black = Color::sRGB(0, 0, 0);
inline const Color white = Color::sRGB(1, 1, 1);

// A filled (and optionally stroked) rectangle or path, in its own coordinates.
class ShapeItem : public LayoutItem,
                  public RenderDescribable,
                  public PathRepresentable,
                  public PersistentGeometryOutlining,
                  public HandleProvider {
public:
    // The outline is built once, as a rectangle of the frame's size at the origin. A frame of (10,
    // 10, 20, 20) gives the outline (0, 0, 20, 20), and moving or resizing the frame later leaves
    // that path as it is.
    ShapeItem(const Rect& frame, const UUID& parent, std::optional<Color> fill, std::int64_t z = 0)
        : LayoutItem(UUID::random(), frame, parent)
        , fill(std::move(fill))
        , outline(platform::GraphicsPath::rect(rect(0, 0, frame.width(), frame.height())), FillRule::nonZero)
    {
        setZIndex(z);
    }

    // Builds a new description from the current fields at every call, so a test can change the
    // colours, dash or outline between two frames without replacing the item.
    RenderDescriptionRef renderDescription(const BaseLayoutEngine&) const override
    {
        ++draws;
        return std::make_shared<PathDescription>(PathDescription::withColours(outline.graphicsPath(), fill,
            stroke, lineWidth, platform::LineCap::butt, platform::LineJoin::miter, 10, dash, 0,
            StrokeAlignment::center, false, FillRule::nonZero));
    }
    PathConversion pathConversion() const override { return PathConversion::free; }
    Path path() const override { return outline; }
    // Reports geometryPath and not outline, so a shape has no selection geometry until a test sets
    // one. Path users get the outline through path() either way.
    std::optional<Path> selectionGeometryPath(const BaseLayoutEngine&) const override { return geometryPath; }
    std::optional<double> persistentOutlineAlpha(const BaseLayoutEngine&) const override
    {
        return outlineAlpha;
    }
    std::vector<HandleRef> handles(const BaseLayoutEngine&) const override { return handleList; }
    std::vector<HandleConnector> handleConnectors(const BaseLayoutEngine&) const override
    {
        return connectors;
    }
    std::vector<HandleCircle> handleCircles(const BaseLayoutEngine&) const override { return circles; }
    std::vector<Path> selectionHighlightPaths(const BaseLayoutEngine&) const override { return highlights; }
    bool drawsSelectionOutline() const override { return boxOutline; }

    std::optional<Color> fill;
    std::optional<Color> stroke;
    double lineWidth = 1;
    std::optional<std::vector<double>> dash;
    Path outline;
    // Setting this adds a geometry outline beside the box: the overlay tests expect two strokes
    // for a selected leaf with both. Resetting it makes the hover highlight fall back to the box.
    std::optional<Path> geometryPath;
    // The overlay tests expect no persistent outline for null or 0, and a value above 1 such as
    // 2.5 to be drawn with alpha 1.
    std::optional<double> outlineAlpha;
    std::vector<HandleRef> handleList;
    std::vector<HandleConnector> connectors;
    std::vector<HandleCircle> circles;
    std::vector<Path> highlights;
    // Tests turn this off to keep the box's strokes out of the recording or bitmap when they look
    // at handles alone.
    bool boxOutline = true;
    // Counts the calls of the one-argument renderDescription. It is mutable because that method is
    // const.
    mutable int draws = 0;
};

// A handle whose state is fixed at construction. To change one, a test puts a new handle in the
// shape's handleList, which is read again at the next render.
class TestHandle final : public Handle {
public:
    TestHandle(Point position, HandleStyle style, HandleVisibility visibility = HandleVisibility::always,
        bool selected = false)
        : m_position(position)
        , m_style(style)
        , m_visibility(visibility)
        , m_selected(selected)
    {
    }
    // All test handles share this ID, so two of them cannot be told apart by it.
    HandleID id() const override { return HandleID(0); }
    // Drawn as a canvas position, not as an offset from the item: on a shape framed at (10, 10), a
    // square handle at (10, 10) is expected around (10, 10), from 6 to 14 at zoom 1.
    Point position() const override { return m_position; }
    HandleStyle style() const override { return m_style; }
    HandleVisibility visibility() const override { return m_visibility; }
    bool isSelected() const override { return m_selected; }

private:
    Point m_position;
    HandleStyle m_style;
    HandleVisibility m_visibility;
    bool m_selected;
};

// A group with an opacity and, when given, a pass plan.
class GroupItem : public BaseContainerItem, public PassCompositingContainer {
public:
    // Starts without a frame or children. Tests add the group to the engine, add shapes under its
    // ID, and then call updateLocalBounds so that its bounds take in those shapes.
    explicit GroupItem(const UUID& parent, double opacity = 1)
        : BaseContainerItem(UUID::random(), parent)
        , opacity(opacity)
    {
    }
    double groupOpacity() const override { return opacity; }
    // Null unless a test sets a plan, which leaves the group without passes of its own.
    std::optional<std::vector<SubtreeRenderPass>> subtreeRenderPlan(const BaseLayoutEngine&) const override
    {
        return plan;
    }

    double opacity;
    std::optional<std::vector<SubtreeRenderPass>> plan;
};

// A shape that also draws named parts: "halo" as a wider square in the part colour.
class PartShapeItem : public ShapeItem, public PartRenderable {
public:
    using ShapeItem::ShapeItem;
    bool participatesInRenderParts(const BaseLayoutEngine&) const override { return true; }
    // Declaring this overload would hide the one-argument version inherited from ShapeItem, so the
    // using declaration below brings that one back. This version does not add to draws.
    RenderDescriptionRef renderDescription(const BaseLayoutEngine&, const RenderPart& part) const override
    {
        // Null means that the shape has nothing to draw for that part, though it says it takes
        // part in every one.
        if (part.name != "halo")
            return nullptr;
        // The negative inset grows the bounds by 2 on each side, so a 20 by 20 shape gets a 24 by
        // 24 halo reaching past its own fill.
        const Rect own = localBounds();
        return std::make_shared<PathDescription>(
            PathDescription::withColours(platform::GraphicsPath::rect(own.insetBy(-2, -2)), partColour,
                std::nullopt, 0, platform::LineCap::butt, platform::LineJoin::miter, 10, std::nullopt, 0,
                StrokeAlignment::center, false, FillRule::nonZero));
    }
    using ShapeItem::renderDescription;
    Color partColour = blue;
};

// The container and its two slots. Shapes to be clipped go under the content slot's ID, and shapes
// that form the clip under the mask slot's ID.
struct Clip {
    std::shared_ptr<BaseClippingContainerItem> container;
    std::shared_ptr<ClipSlotItem> mask;
    std::shared_ptr<ClipSlotItem> content;
};

// Adds an empty clip under the parent and returns its three items. The slot IDs are made first
// because the links run both ways: the container's constructor needs the IDs of its slots, and
// each slot needs the container's ID as its parent.
inline Clip addClip(BaseLayoutEngine& engine, const UUID& parent)
{
    Clip clip;
    const UUID maskID = UUID::random();
    const UUID contentID = UUID::random();
    clip.container = std::make_shared<BaseClippingContainerItem>(UUID::random(), parent, maskID, contentID);
    clip.mask = std::make_shared<ClipSlotItem>(maskID, clip.container->id());
    clip.content = std::make_shared<ClipSlotItem>(contentID, clip.container->id());
    clip.content->setZIndex(1);
    // All three go in with one call, so the engine is never left by this helper with a container
    // whose slots are still to come.
    engine.add({clip.container, clip.mask, clip.content});
    return clip;
}

// A bitmap of screen pixels whose user space is view points with y growing downwards, magnified
// by the zoom as the scroll view magnifies the canvas view.
struct ViewBitmap {
    // Sole owner of the context, which makes a ViewBitmap movable but not copyable.
    std::unique_ptr<platform::CairoGraphicsContext> context;
    // Width and height are in screen pixels, not view points: 120 by 80 at zoom 1.5 shows 80 view
    // points across.
    int width;
    int height;
    double zoom;

    ViewBitmap(int width, int height, double zoom = 1)
        : context(platform::CairoGraphicsContext::createImage(width, height))
        , width(width)
        , height(height)
        , zoom(zoom)
    {
        // The three calls act on a point in reverse order: zoom, flip, then shift. With height 100
        // and zoom 2, view y 10 becomes 20, then -20, then 80 from the bottom, which is row 20
        // from the top. Shifting after the flip would move the drawing out of the bitmap.
        context->translate(0, height);
        context->scale(1, -1);
        context->scale(zoom, zoom);
    }
    // Calls makeImage every time, and at() goes through here for each pixel it reads. A loop over
    // many pixels should take the image once and read from that.
    platform::Image image() const { return *context->makeImage(); }
    // The screen pixel whose square has its top-left corner at (x, y).
    platform::PixelRGBA8 at(int x, int y) const { return image().pixel(x, y); }
    // Gives the zoom to the pass alone. Tests that zoom also call setViewScale on the engine with
    // the same value before they render.
    CanvasRenderPass pass(platform::AffineTransform canvasToView = {}) const
    {
        // Pixels divided by zoom give the visible area in view points. The same rectangle is
        // passed twice, so the whole bitmap is drawn.
        const Rect bounds = rect(0, 0, width / zoom, height / zoom);
        return CanvasRenderPass::make(*context, bounds, bounds, canvasToView, zoom);
    }
};

inline ::testing::AssertionResult near(
    platform::PixelRGBA8 actual, platform::PixelRGBA8 expected, int tolerance = 3)
{
    return OrvaneTestSupport::pixelNear(actual, expected, tolerance);
}

constexpr platform::PixelRGBA8 redPixel {255, 0, 0, 255};
constexpr platform::PixelRGBA8 greenPixel {0, 255, 0, 255};
constexpr platform::PixelRGBA8 bluePixel {0, 0, 255, 255};
constexpr platform::PixelRGBA8 whitePixel {255, 255, 255, 255};
constexpr platform::PixelRGBA8 blackPixel {0, 0, 0, 255};
// Differs from blackPixel in alpha alone, so a comparison between the two rests on that channel.
constexpr platform::PixelRGBA8 clearPixel {0, 0, 0, 0};

// The text a recording context writes for a colour, for finding where it was set.
inline std::string colourText(const Color& colour)
{
    // Records one fill colour in a throwaway context and strips the operation's name. What remains
    // can also be compared with the text after setStrokeColor, as the tests do.
    platform::RecordingGraphicsContext probe;
    probe.setFillColor(colour);
    return probe.operations().front().substr(std::string("setFillColor ").size());
}

// Index of the first operation at or after `from` that starts with the text; -1 when none.
inline long indexOf(const std::vector<std::string>& operations, const std::string& prefix, long from = 0)
{
    // A negative start counts as 0. When one search supplies the start of another, a miss in the
    // first therefore makes the second search from the beginning, and the miss itself goes
    // unreported.
    for (long i = std::max(from, 0L); i < static_cast<long>(operations.size()); ++i) {
        // Tests position 0 alone, so this is a starts-with check: "setLineWidth 2" also matches
        // "setLineWidth 2.5".
        if (operations[static_cast<std::size_t>(i)].rfind(prefix, 0) == 0)
            return i;
    }
    return -1;
}

// Matches by prefix like indexOf. The signed result lets tests subtract the counts of two
// recordings without wrapping below zero.
inline long count(const std::vector<std::string>& operations, const std::string& prefix)
{
    long n = 0;
    for (const auto& operation : operations)
        n += operation.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// Compares the image with tests/golden/<name>.png (see OrvaneTestSupport::matchesGoldenFile).
inline ::testing::AssertionResult matchesGolden(
    const platform::Image& image, const std::string& name, int tolerance = 24, double allowedShare = 0.003)
{
    return OrvaneTestSupport::matchesGoldenFile(
        image, std::string(ORVANE_MODULE_TEST_DIR) + "/golden/" + name + ".png", tolerance, allowedShare);
}

// Ten characters of ten units each on one line 20 units high.
class FakeText : public ShapeItem, public TextEditable {
public:
    // Has no fill, so the box itself adds no colour. The length is fixed at ten whatever the
    // frame, and a frame 100 wide and 20 high fits the caret and selection rectangles below.
    FakeText(const Rect& frame, const UUID& parent)
        : ShapeItem(frame, parent, std::nullopt)
    {
    }
    std::size_t length() const override { return 10; }
    platform::TextRange selectedRange() const override { return selection; }
    void setSelectedRange(platform::TextRange range) override { selection = range; }
    std::optional<platform::TextRange> markedRange() const override { return std::nullopt; }
    bool acceptsNewlines() const override { return false; }
    std::optional<std::string> attributedSubstring(platform::TextRange) const override
    {
        return std::nullopt;
    }
    // The editing calls from here to moveCaret do nothing, so text and selection stay put. Tests
    // move the caret by assigning selection.
    void insertText(const std::string&, std::optional<platform::TextRange>) override { }
    void setMarkedText(const std::string&, platform::TextRange, std::optional<platform::TextRange>) override
    {
    }
    void unmarkText() override { }
    void deleteBackward() override { }
    void deleteForward() override { }
    void deleteWordBackward() override { }
    void deleteWordForward() override { }
    void deleteToBeginningOfLine() override { }
    void deleteToEndOfLine() override { }
    void moveCaret(TextMovement, bool) override { }
    // In the text's own coordinates: offset 7 gives x from 70 to 72. The offset is not limited to
    // the text's length.
    Rect caretRect(std::size_t offset) const override
    {
        return rect(10.0 * static_cast<double>(offset), 0, 2, 20);
    }
    // A bare caret has no rectangles. The selection {6, 2} gives one, starting at x 60 and 20
    // wide.
    std::vector<Rect> selectionRects() const override
    {
        if (selection.length == 0)
            return {};
        return {rect(10.0 * static_cast<double>(selection.location), 0,
            10.0 * static_cast<double>(selection.length), 20)};
    }
    // Every point maps to the start of the text, so this item cannot be used to test where a click
    // lands.
    std::size_t characterOffset(Point) const override { return 0; }
    platform::TextRange wordRange(std::size_t offset) const override { return {offset, 0}; }
    platform::TextRange paragraphRange(std::size_t) const override { return {0, 10}; }

    // Location and length, in that order; a length of 0 means a caret at the location.
    platform::TextRange selection {0, 0};
};

// An engine with a renderer drawing it.
struct RenderFixture {
    // Declared before the renderer, so it is built first and the fixture lets go of it last.
    std::shared_ptr<BaseLayoutEngine> engine = std::make_shared<BaseLayoutEngine>();
    ImmediateModeRenderer renderer;

    RenderFixture() { renderer.setEngine(engine); }
    UUID layer() const { return engine->defaultLayer()->id(); }
    // The z index is asked of the engine before the shape is added and replaces the constructor's
    // 0. The shape is returned so that the test can go on changing it.
    std::shared_ptr<ShapeItem> addShape(const Rect& frame, std::optional<Color> fill, const UUID& parent)
    {
        auto item = std::make_shared<ShapeItem>(frame, parent, std::move(fill));
        item->setZIndex(engine->nextZIndex(parent));
        engine->add({item});
        return item;
    }
    // A separate overload because a default argument could not call layer(), which needs the
    // object.
    std::shared_ptr<ShapeItem> addShape(const Rect& frame, std::optional<Color> fill)
    {
        return addShape(frame, std::move(fill), layer());
    }
};

} // namespace RendererTestSupport
