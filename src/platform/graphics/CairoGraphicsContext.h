// The Cairo backend of GraphicsContext: bitmaps (premultiplied ARGB32) and one-page PDF
// documents written to memory. Both have the platform's default space: y up, (0, 0) at the
// bottom-left, one unit a pixel or a point.
#pragma once

#include "platform/foundation/Data.h"
#include "platform/graphics/GraphicsContext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace platform {

class CairoGraphicsContext final : public GraphicsContext {
public:
    // A transparent bitmap; none for sizes that are not positive or too large.
    static std::unique_ptr<CairoGraphicsContext> createImage(int width, int height);
    // One PDF page with the media box (0, 0, size); none for sizes that are not positive.
    static std::unique_ptr<CairoGraphicsContext> createPDF(Size pageSize);
    ~CairoGraphicsContext() override;

    // Bitmap contexts: a copy of the pixels as an image; none for PDF contexts.
    std::optional<Image> makeImage();
    // Bitmap contexts: the finished drawing as an image that keeps the context's own pixels,
    // for the usual draw-once bitmap, which then costs neither a second buffer nor a copy.
    // The context ends here. None for PDF contexts.
    static std::optional<Image> takeImage(std::unique_ptr<CairoGraphicsContext> context);
    // Bitmap contexts: the live pixels (rows top first), for wrapping without a copy; empty
    // for PDF contexts. Valid while the context lives.
    std::span<std::uint8_t> pixelData();
    int pixelWidth() const;
    int pixelHeight() const;
    std::size_t stride() const;

    // PDF contexts: ends the page and the document and returns the bytes; drawing afterwards
    // does nothing. None for bitmap contexts, on a second call or when writing failed.
    std::optional<Data> finishPDF();

    void saveState() override;
    void restoreState() override;
    AffineTransform currentTransform() const override;
    void concatenate(const AffineTransform& transform) override;
    void beginPath() override;
    void addPath(const GraphicsPath& path) override;
    bool isPathEmpty() const override;
    void fillPath(FillRule rule = FillRule::nonZero) override;
    void strokePath() override;
    void clip(FillRule rule = FillRule::nonZero) override;
    using GraphicsContext::clip;
    Rect clipBoundingBox() const override;
    void setFillColor(const Color& color) override;
    void setStrokeColor(const Color& color) override;
    void setLineWidth(double width) override;
    void setLineCap(LineCap cap) override;
    void setLineJoin(LineJoin join) override;
    void setMiterLimit(double limit) override;
    void setLineDash(double phase, std::span<const double> lengths) override;
    void setAlpha(double alpha) override;
    void setBlendMode(BlendMode mode) override;
    void beginTransparencyLayer(std::optional<Rect> bounds = std::nullopt) override;
    void endTransparencyLayer() override;
    void drawLinearGradient(
        const Gradient& gradient, Point start, Point end, GradientExtension extension) override;
    void drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius, Point endCenter,
        double endRadius, GradientExtension extension) override;
    void drawImage(const Image& image, const Rect& rect) override;

    struct Backend;

private:
    explicit CairoGraphicsContext(std::unique_ptr<Backend> backend);

    std::unique_ptr<Backend> m_backend;
};

} // namespace platform
