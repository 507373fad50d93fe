/*
 * Lays out one run of symbol and text and paints it from that same layout. The font's measures and
 * the symbol's metrics, taken with style(), meet in layOut(), whose Layout gives fittingSize() its
 * size and paint() its positions. The shorter paint() measures and rasterises on the spot, then
 * hands over to the longer one, which does the drawing; image() runs the shorter one into a
 * bitmap. Nothing is cached, so each call measures again from the current fields.
 */
#include "OrvaneAppKitWidgets/Previews/PreviewSymbolDrawing.h"

#include "OrvaneAppKit/PreviewPalette/SymbolColours.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

constexpr QChar hairSpace(0x200A);

QColor qColour(const OrvaneCore::RGBAColor& colour)
{
    // Channels are cut to 0...1 first, so a red of 1.2 paints as 1.0: QColor treats an alpha out
    // of range as an error and gives back an invalid colour.
    return QColor::fromRgbF(static_cast<float>(std::clamp(colour.red, 0.0, 1.0)),
        static_cast<float>(std::clamp(colour.green, 0.0, 1.0)),
        static_cast<float>(std::clamp(colour.blue, 0.0, 1.0)),
        static_cast<float>(std::clamp(colour.alpha, 0.0, 1.0)));
}

} // namespace

// The two lightest names cross over: Qt's Thin (100) is lighter than its ExtraLight (200), so
// ultraLight takes Thin and the order from light to heavy is kept.
QFont::Weight fontWeight(PreviewWeight weight)
{
    switch (weight) {
    case PreviewWeight::ultraLight:
        return QFont::Thin;
    case PreviewWeight::thin:
        return QFont::ExtraLight;
    case PreviewWeight::light:
        return QFont::Light;
    case PreviewWeight::regular:
        return QFont::Normal;
    case PreviewWeight::medium:
        return QFont::Medium;
    case PreviewWeight::semibold:
        return QFont::DemiBold;
    case PreviewWeight::bold:
        return QFont::Bold;
    case PreviewWeight::heavy:
        return QFont::ExtraBold;
    case PreviewWeight::black:
        return QFont::Black;
    }
    return QFont::Normal;
}

std::optional<std::string> PreviewSymbolDrawing::alongsideText() const
{
    if (!config.textAlongside)
        return std::nullopt;
    std::string text = config.alongsideText.value_or(std::string(PreviewConfig::defaultAlongsideText));
    if (text.empty())
        return std::nullopt;
    return text;
}

QFont PreviewSymbolDrawing::font() const
{
    QFont font;
    // Qt rejects a point size of zero or less, hence the floor of 1.
    font.setPointSizeF(std::max(1.0, fontSize));
    font.setWeight(fontWeight(config.weight));
    return font;
}

PreviewSymbolDrawing::TextMeasures PreviewSymbolDrawing::textMeasures() const
{
    const QFontMetricsF fonts(font());
    TextMeasures measures {fonts.ascent(), fonts.descent(), fonts.horizontalAdvance(hairSpace), std::nullopt};
    if (const auto text = alongsideText())
        measures.alongside = fonts.horizontalAdvance(QString::fromStdString(*text));
    return measures;
}

SymbolStyle PreviewSymbolDrawing::style() const
{
    return previewSymbolStyle(config, colours, fontSize, darkAppearance);
}

// Works with x from the pen's unpadded start and y down from the baseline, then shifts everything
// so that the run's top-left corner is zero. With two hair spaces of 3, an advance of 40, ink
// inside it and text 20 wide, penX is 6, textX 46 and the width 66.
PreviewSymbolDrawing::Layout PreviewSymbolDrawing::layOut(
    const TextMeasures& text, const std::optional<SymbolMetrics>& metrics) const
{
    Layout layout;
    // A symbol drawn on its own needs no pad.
    const int pad = text.alongside ? leadingHairSpaces : 0;
    layout.penX = pad * text.hairSpace;
    double top = -text.ascent;
    double bottom = text.descent;
    double left = 0;
    double right = layout.penX;
    if (metrics) {
        const auto& ink = metrics->inkBounds;
        right = layout.penX + metrics->advance;
        // Ink may reach past the advance or left of the start; the box grows to hold it. Without a
        // pad, ink starting at -2 makes left -2, and penX ends up as 2.
        if (!ink.isNull()) {
            left = std::min(left, layout.penX + ink.minX());
            right = std::max(right, layout.penX + ink.maxX());
            // The metrics are y up from the baseline.
            top = std::min(top, -ink.maxY());
            bottom = std::max(bottom, -ink.minY());
        }
        // Without text the font's ascent and descent are dropped and the height is the ink's own:
        // ink from -4 to 30 gives a baseline of 30 and a height of 34.
        if (!text.alongside) {
            top = ink.isNull() ? 0 : -ink.maxY();
            bottom = ink.isNull() ? 0 : -ink.minY();
        }
    }
    layout.textX = right;
    if (text.alongside)
        right = layout.textX + *text.alongside;
    layout.penX -= left;
    layout.textX -= left;
    layout.baseline = -top;
    layout.size = QSizeF(right - left, bottom - top);
    return layout;
}

QSizeF PreviewSymbolDrawing::fittingSize() const
{
    std::optional<SymbolMetrics> metrics;
    if (symbol && symbol->renderer)
        metrics = symbol->renderer->measure(style());
    return layOut(textMeasures(), metrics).size;
}

void PreviewSymbolDrawing::paint(QPainter& painter, const QRectF& area) const
{
    if (!symbol)
        return;
    // The raster is made at the device's pixel ratio, and the same ratio is passed on to bring it
    // back to points.
    const double pixels = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    std::optional<SymbolMetrics> metrics;
    std::optional<SymbolRenderer::Raster> raster;
    if (symbol->renderer) {
        metrics = symbol->renderer->measure(style());
        raster = symbol->renderer->image(style(), pixels);
    }
    paint(painter, area, layOut(textMeasures(), metrics), raster, pixels);
}

void PreviewSymbolDrawing::paint(QPainter& painter, const QRectF& area, const Layout& layout,
    const std::optional<SymbolRenderer::Raster>& raster, double rasterPixelRatio) const
{
    const QPointF corner(
        area.center().x() - layout.size.width() / 2, area.center().y() - layout.size.height() / 2);
    const double pixels = rasterPixelRatio > 0 ? rasterPixelRatio : 1.0;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (raster) {
        const auto& image = raster->image;
        // This QImage wraps the raster's bytes without copying them, so the raster has to outlive
        // the drawImage call.
        const QImage bits(image.premultipliedARGB32().data(), image.width(), image.height(),
            static_cast<qsizetype>(image.stride()), QImage::Format_ARGB32_Premultiplied);
        // The raster's origin is counted in pixels from its bottom-left corner.
        const QPointF pen(corner.x() + layout.penX, corner.y() + layout.baseline);
        // For a raster of 100 by 80 pixels with origin (4, 20) at ratio 2, the target starts 2
        // points left of the pen and 30 above it and measures 50 by 40, which leaves 10 points
        // below the baseline.
        const QRectF target(pen.x() - raster->origin.x / pixels,
            pen.y() - (image.height() - raster->origin.y) / pixels, image.width() / pixels,
            image.height() / pixels);
        painter.drawImage(target, bits);
    }
    // The text does not depend on the raster: without one it still lands at its place in the
    // layout.
    if (const auto text = alongsideText()) {
        painter.setFont(font());
        const auto primary = colours.primary.value_or(ResolvedColour::primaryLabel());
        painter.setPen(qColour(primary.rgba(darkAppearance)));
        painter.drawText(
            QPointF(corner.x() + layout.textX, corner.y() + layout.baseline), QString::fromStdString(*text));
    }
    painter.restore();
}

QImage PreviewSymbolDrawing::image(double scale) const
{
    if (!symbol || !(scale > 0) || !std::isfinite(scale))
        return {};
    const QSizeF size = fittingSize();
    // Rounded up so that a partly covered last pixel is kept: 50.2 points at scale 2 take 101
    // pixels.
    const int width = static_cast<int>(std::ceil(size.width() * scale));
    const int height = static_cast<int>(std::ceil(size.height() * scale));
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return {};
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens: it lets the painter work in points, and paint() reads it back
    // to choose the raster's resolution.
    result.setDevicePixelRatio(scale);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(painter, QRectF(QPointF(0, 0), size));
    return result;
}

} // namespace OrvaneAppKitWidgets
