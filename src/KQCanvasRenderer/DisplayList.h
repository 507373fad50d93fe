// A context that keeps every drawing call of one frame so that the frame can be played back,
// unchanged, into other contexts: the canvas draws its frame once and rasterises it in
// horizontal bands on several threads. It answers the queries drawing code asks (transform, path
// emptiness, clip box) as a bitmap of its size would, and notes where each fill and stroke can
// reach so that playback into a band skips the work that cannot touch it.
#pragma once

#include "KQCanvasRenderer/FillSpriteCache.h"
#include "KQCanvasRenderer/HullBoxCache.h"
#include "KQCanvasRenderer/StorageRecycler.h"
#include "platform/graphics/GraphicsContext.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace KQCanvasRenderer {

class DisplayList final : public platform::GraphicsContext {
public:
    // A frame of the given size in device pixels; the transform starts as the identity of the
    // bitmap's default space (y up, origin at the bottom-left).
    DisplayList(int pixelWidth, int pixelHeight);

    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    std::size_t operationCount() const { return m_operations.size(); }
    const HullBoxCache& hullBoxes() const { return m_hullBoxes; }
    // Whether recording makes the pictures of small fills (see FillSpriteCache::setMakesPictures):
    // not for a frame whose pixels another thread draws.
    void setMakesFillPictures(bool makes) { m_sprites.setMakesPictures(makes); }
    // Forgets the operations and starts afresh, keeping the storage and the pictures of the
    // small fills the frame just ended drew, for the next frame to reuse. With
    // setDestroysLargeFramesElsewhere, a frame of many operations is destroyed on the task pool,
    // and its storage comes back for a later frame.
    void reset();
    // For frames that follow a large one and are small themselves, a drag's: the large frame's
    // memory is then not there yet for the next frames to reuse, which costs a large next frame
    // more in fresh pages than destroying the list here would.
    void setDestroysLargeFramesElsewhere(bool elsewhere) { m_destroysLargeFramesElsewhere = elsewhere; }
    // Keeps, at the next reset, the boxes of the paths that this frame did not add (see
    // HullBoxCache::endFrame): for a frame that leaves them to a picture for a while, as a drag's
    // does with the shapes it moves, so that the drop does not scan the outline of every one again.
    void keepHullBoxesLeftOut() { m_keepsHullBoxesLeftOut = true; }
    // How many operations reset destroyed on the calling thread, over the list's life.
    std::size_t operationsDestroyedInReset() const { return m_operationsDestroyedInReset; }

    // Plays the frame into target, whose default space is the frame's moved by offset (a band
    // whose bottom lies offset pixels above the frame's bottom has offset (0, -that)), clipped to
    // window (frame default space); fills and strokes that cannot reach the window are left out,
    // with the paths they consume. The target's
    // state is saved around the frame, and layers and saves the frame left open are closed.
    void replay(platform::GraphicsContext& target, const platform::AffineTransform& offset,
        const platform::Rect& window) const;

    // A digest of what replay into a target of the same default space, moved by offset and
    // clipped to window, draws there (the offset and the window included): two frames with
    // equal digests draw the same pixels in the window, over what a frame that covers it leaves.
    // Images other than the pictures of fills count as new in every frame.
    std::uint64_t digest(const platform::AffineTransform& offset, const platform::Rect& window) const;

    void saveState() override;
    void restoreState() override;
    platform::AffineTransform currentTransform() const override { return m_state.transform; }
    void concatenate(const platform::AffineTransform& transform) override;
    void beginPath() override;
    void addPath(const platform::GraphicsPath& path) override;
    bool isPathEmpty() const override { return m_pathIsEmpty; }
    void fillPath(platform::FillRule rule = platform::FillRule::nonZero) override;
    void strokePath() override;
    void clip(platform::FillRule rule = platform::FillRule::nonZero) override;
    using GraphicsContext::clip;
    platform::Rect clipBoundingBox() const override;
    void setFillColor(const platform::Color& color) override;
    void setStrokeColor(const platform::Color& color) override;
    void setLineWidth(double width) override;
    void setLineCap(platform::LineCap cap) override;
    void setLineJoin(platform::LineJoin join) override;
    void setMiterLimit(double limit) override;
    void setLineDash(double phase, std::span<const double> lengths) override;
    void setAlpha(double alpha) override;
    void setBlendMode(platform::BlendMode mode) override;
    void beginTransparencyLayer(std::optional<platform::Rect> bounds = std::nullopt) override;
    void endTransparencyLayer() override;
    void drawLinearGradient(const platform::Gradient& gradient, platform::Point start, platform::Point end,
        platform::GradientExtension extension) override;
    void drawRadialGradient(const platform::Gradient& gradient, platform::Point startCenter,
        double startRadius, platform::Point endCenter, double endRadius,
        platform::GradientExtension extension) override;
    void drawImage(const platform::Image& image, const platform::Rect& rect) override;

private:
    // Where drawing can land, in frame default space: a box kept as its extremes, for a quick
    // test against a band; the empty reach meets nothing.
    struct Reach {
        double minX = std::numeric_limits<double>::infinity();
        double minY = std::numeric_limits<double>::infinity();
        double maxX = -std::numeric_limits<double>::infinity();
        double maxY = -std::numeric_limits<double>::infinity();

        static Reach of(const platform::Rect& rect);
        static Reach everywhere();
        void add(const Reach& other);
        bool meets(const Reach& other) const
        {
            return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
        }
    };

    struct Save {
        // Set when the matching restore closes a block that leaves the path as it found it:
        // playback may then jump past the restore when nothing inside can reach the window.
        std::optional<Reach> reach;
        std::size_t restoreIndex = 0;
    };
    struct Restore { };
    struct Concatenate {
        platform::AffineTransform transform;
    };
    struct BeginPath { };
    struct AddPath {
        platform::GraphicsPath path;
        // Where the fill or stroke that consumes the path can draw (frame default space); none
        // when a clip consumes it or nothing does, so that it is always played.
        std::optional<Reach> reach;
        // The transform it was added through: a fill of it may be drawn as a picture.
        platform::AffineTransform transform;
    };
    struct FillPath {
        platform::FillRule rule;
        Reach reach;
    };
    struct StrokePath {
        Reach reach;
    };
    struct Clip {
        platform::FillRule rule;
    };
    struct FillColor {
        platform::Color color;
    };
    struct StrokeColor {
        platform::Color color;
    };
    struct LineWidth {
        double width;
    };
    struct LineCapSetting {
        platform::LineCap cap;
    };
    struct LineJoinSetting {
        platform::LineJoin join;
    };
    struct MiterLimit {
        double limit;
    };
    struct LineDash {
        double phase;
        std::vector<double> lengths;
    };
    struct Alpha {
        double alpha;
    };
    struct Blend {
        platform::BlendMode mode;
    };
    struct BeginLayer {
        std::optional<platform::Rect> bounds;
    };
    struct EndLayer { };
    struct LinearGradient {
        platform::Gradient gradient;
        platform::Point start, end;
        platform::GradientExtension extension;
        // Gradients fill the clip, images their rectangle.
        Reach reach;
    };
    struct RadialGradient {
        platform::Gradient gradient;
        platform::Point startCenter;
        double startRadius;
        platform::Point endCenter;
        double endRadius;
        platform::GradientExtension extension;
        Reach reach;
    };
    struct DrawImage {
        platform::Image image;
        platform::Rect rect;
        Reach reach;
    };
    // A fill drawn as its picture, placed in frame default space; it consumes the path as the
    // fill would.
    struct DrawSprite {
        platform::Image image;
        platform::Rect box;
        Reach reach;
        std::uint64_t content = 0;
    };
    using Operation = std::variant<Save, Restore, Concatenate, BeginPath, AddPath, FillPath, StrokePath, Clip,
        FillColor, StrokeColor, LineWidth, LineCapSetting, LineJoinSetting, MiterLimit, LineDash, Alpha,
        Blend, BeginLayer, EndLayer, LinearGradient, RadialGradient, DrawImage, DrawSprite>;

    // What the queries and the reach of strokes depend on, saved and restored as a bitmap
    // context saves its own.
    struct State {
        platform::AffineTransform transform;
        // Frame default space, rounded out to whole pixels as a bitmap's clip extents are.
        platform::Rect clipBox;
        double lineWidth = 1;
        double miterLimit = 10;
        platform::LineJoin lineJoin = platform::LineJoin::miter;
        // What a fill would be drawn with; a fill becomes a picture only in plain drawing.
        std::optional<platform::Color> fillColor;
        double alpha = 1;
        platform::BlendMode blendMode = platform::BlendMode::normal;
        bool beginsLayer = false;
    };

    // A save or a layer still open while recording, with what its contents can reach.
    struct Block {
        std::size_t operationIndex = 0;
        Reach reach;
        bool pathWasEmpty = true;
    };

    bool canDraw() const;
    // The picture to draw in place of filling the current path, when the fill is one whose
    // picture gives its pixels; the path's addition is then emptied.
    std::optional<FillSpriteCache::Sprite> spriteForFill(platform::FillRule rule, const platform::Rect& box);
    // Hands the reach of the path just consumed to the additions that built it.
    void consumePath(std::optional<Reach> reach);
    // Widens what the open block can reach.
    void reachInBlock(const Reach& reach);

    int m_pixelWidth;
    int m_pixelHeight;
    std::vector<Operation> m_operations;
    // Every operation either owns what it holds or shares it through paths, images and gradients,
    // whose shared data are immutable and counted atomically: any thread may destroy them.
    StorageRecycler<Operation> m_retiredOperations;
    std::size_t m_operationsDestroyedInReset = 0;
    bool m_destroysLargeFramesElsewhere = false;
    State m_state;
    std::vector<State> m_stack;
    // One block for each entry of the stack.
    std::vector<Block> m_blocks;
    // The current path: its box in frame default space and the operations that added it.
    platform::Rect m_pathBox = platform::Rect::null();
    bool m_pathIsEmpty = true;
    std::vector<std::size_t> m_pathAdditions;
    FillSpriteCache m_sprites;
    // The boxes of the paths added, which bound the reach of what fills and strokes them.
    HullBoxCache m_hullBoxes;
    bool m_keepsHullBoxesLeftOut = false;
    // Different for every frame any list records, so that images drawn by a frame make its
    // digests its own.
    std::uint64_t m_frameNumber = 0;
};

} // namespace KQCanvasRenderer
