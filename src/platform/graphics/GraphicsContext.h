// The drawing interface: a graphics-state stack, a current path that is
// mapped by the transform current when it is added, fills, clips and strokes under either
// rule, alpha, blend modes, transparency layers, gradients and images. Backends: Cairo (bitmap
// and PDF) and a recorder for tests.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BlendMode.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/FillRule.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/LineCap.h"
#include "platform/graphics/LineJoin.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <span>

namespace platform {

class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;
    GraphicsContext() = default;
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // Saves transform, clip, colours, line settings, dash, alpha and blend mode (not the path).
    // A restore without a matching save is ignored.
    virtual void saveState() = 0;
    virtual void restoreState() = 0;

    // The user-to-default-space transform; the identity when a context is made.
    virtual AffineTransform currentTransform() const = 0;
    // transform is applied first, then the current transform.
    virtual void concatenate(const AffineTransform& transform) = 0;
    void translate(double tx, double ty) { concatenate(AffineTransform::translation(tx, ty)); }
    void scale(double sx, double sy) { concatenate(AffineTransform::scale(sx, sy)); }
    void rotate(double angle) { concatenate(AffineTransform::rotation(angle)); }

    // The current path. Filling, stroking and clipping consume it.
    virtual void beginPath() = 0;
    virtual void addPath(const GraphicsPath& path) = 0;
    virtual bool isPathEmpty() const = 0;
    void addRect(const Rect& rect) { addPath(GraphicsPath::rect(rect)); }
    void addEllipse(const Rect& rect) { addPath(GraphicsPath::ellipse(rect)); }

    virtual void fillPath(FillRule rule = FillRule::nonZero) = 0;
    virtual void strokePath() = 0;
    // Intersects the clip with the current path.
    virtual void clip(FillRule rule = FillRule::nonZero) = 0;
    // Box of the clip in user space.
    virtual Rect clipBoundingBox() const = 0;

    void fill(const GraphicsPath& path, FillRule rule = FillRule::nonZero);
    void stroke(const GraphicsPath& path);
    void clip(const GraphicsPath& path, FillRule rule = FillRule::nonZero);
    void fillRect(const Rect& rect);
    void strokeRect(const Rect& rect);
    void clipToRect(const Rect& rect);
    void fillEllipse(const Rect& rect);
    void strokeEllipse(const Rect& rect);

    virtual void setFillColor(const Color& color) = 0;
    virtual void setStrokeColor(const Color& color) = 0;
    // A negative or non-finite width counts as 0.
    virtual void setLineWidth(double width) = 0;
    virtual void setLineCap(LineCap cap) = 0;
    virtual void setLineJoin(LineJoin join) = 0;
    // Ratio of miter length to line width beyond which miters become bevels.
    virtual void setMiterLimit(double limit) = 0;
    // Dash and gap lengths in user units, an odd pattern repeated; empty means solid. Patterns
    // that cannot be drawn (all zero, negative or non-finite lengths) draw solid.
    virtual void setLineDash(double phase, std::span<const double> lengths) = 0;
    // Multiplies everything drawn; clamped to 0…1.
    virtual void setAlpha(double alpha) = 0;
    virtual void setBlendMode(BlendMode mode) = 0;

    // Draws into a fresh transparent layer until the matching end, which composites the layer
    // once with the alpha, blend mode and clip current at the begin. Inside, alpha is 1 and the
    // blend mode normal; begin saves the state and end restores it. With bounds (user space)
    // the layer is clipped to them.
    virtual void beginTransparencyLayer(std::optional<Rect> bounds = std::nullopt) = 0;
    virtual void endTransparencyLayer() = 0;

    // Fill the clip with the gradient between the points; extension says which sides go on with
    // the end colours.
    virtual void drawLinearGradient(
        const Gradient& gradient, Point start, Point end, GradientExtension extension)
        = 0;
    // The two-circle radial gradient: circles interpolated from (startCenter, startRadius) to
    // (endCenter, endRadius), later circles on top.
    virtual void drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius,
        Point endCenter, double endRadius, GradientExtension extension)
        = 0;
    // The image scaled into rect with its top row at the rect's maximum y, as on the platform.
    virtual void drawImage(const Image& image, const Rect& rect) = 0;
};

} // namespace platform
