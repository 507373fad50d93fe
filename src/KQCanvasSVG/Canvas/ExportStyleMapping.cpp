/*
 * Turns canvas colours and shape styles into their scene counterparts. svgStyle passes each colour
 * that is present through svgPaint, which wraps the result of svgColor.
 */
#include "KQCanvasSVG/Canvas/ExportStyleMapping.h"

namespace KQCanvasSVG {

using KQVectorScene::VectorColor;
using KQVectorScene::VectorPaint;
using KQVectorScene::VectorStyle;

VectorColor svgColor(const platform::Color& color)
{
    const auto kind = color.space().kind();
    const bool isSRGB
        = kind == platform::ColorSpace::Kind::sRGB || kind == platform::ColorSpace::Kind::extendedSRGB;
    const platform::Color converted = isSRGB ? color : color.convertedToSRGB();
    const std::vector<double>& components = converted.components();
    // The four channels are indexed below, so any other count falls back to black with the alpha
    // of the colour passed in.
    if (components.size() != 4)
        return VectorColor {0, 0, 0, color.alpha()};
    return VectorColor {components[0], components[1], components[2], components[3]};
}

VectorPaint svgPaint(const platform::Color& color)
{
    if (color.alpha() == 0)
        return VectorPaint::none();
    return VectorPaint::color(svgColor(color));
}

VectorStyle svgStyle(const KQCanvasCore::ShapeStyle& shapeStyle)
{
    VectorStyle style;
    // An absent colour leaves the paint unset, which differs from the explicit none that a colour
    // with alpha 0 gives.
    if (shapeStyle.fillColor)
        style.fill = svgPaint(*shapeStyle.fillColor);
    if (shapeStyle.strokeColor)
        style.stroke = svgPaint(*shapeStyle.strokeColor);
    style.strokeWidth = shapeStyle.lineWidth;
    style.miterLimit = shapeStyle.miterLimit;
    style.dashPhase = shapeStyle.dashPhase;
    style.dashPattern = shapeStyle.dashPattern;
    style.lineCap = shapeStyle.lineCap;
    style.lineJoin = shapeStyle.lineJoin;
    // For any other rule the field keeps what VectorStyle starts with.
    if (shapeStyle.fillRule == KQCanvasCore::FillRule::evenOdd)
        style.fillRule = KQCanvasCore::FillRule::evenOdd;
    return style;
}

} // namespace KQCanvasSVG
