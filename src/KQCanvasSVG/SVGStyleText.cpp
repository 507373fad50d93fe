#include "KQCanvasSVG/SVGStyleText.h"

#include "KQCanvasSVG/SVGNumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace KQCanvasSVG {

using KQVectorScene::VectorColor;
using KQVectorScene::VectorPaint;
using KQVectorScene::VectorStyle;

std::string channelHex(double channel)
{
    const double scaled = std::round(channel * 255);
    int value = 0;
    if (scaled > 0)
        value = scaled >= 255 ? 255 : static_cast<int>(scaled);
    static constexpr char digits[] = "0123456789abcdef";
    return {digits[value / 16], digits[value % 16]};
}

std::string hexColorText(const VectorColor& color)
{
    // Appended piece by piece: GCC 12 reports a false -Wrestrict for a literal + a temporary string.
    std::string text = "#";
    text += channelHex(color.red);
    text += channelHex(color.green);
    text += channelHex(color.blue);
    if (color.alpha < 1)
        text += channelHex(color.alpha);
    return text;
}

std::string paintText(const VectorPaint& paint)
{
    switch (paint.kind()) {
    case VectorPaint::Kind::color:
        return hexColorText(*paint.colorValue());
    case VectorPaint::Kind::reference: {
        const VectorPaint::Reference& reference = *paint.referenceValue();
        std::string text = "url(#" + reference.id + ")";
        if (reference.fallback) {
            text += ' ';
            text += hexColorText(*reference.fallback);
        }
        return text;
    }
    case VectorPaint::Kind::none:
        return "none";
    case VectorPaint::Kind::currentColor:
        return "currentColor";
    }
    return "none";
}

std::string matrixText(const platform::AffineTransform& t)
{
    return "matrix(" + numberText(t.a) + " " + numberText(t.b) + " " + numberText(t.c) + " " + numberText(t.d)
        + " " + numberText(t.tx) + " " + numberText(t.ty) + ")";
}

std::string styleText(const VectorStyle& style)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    const auto number = [&](const char* name, const std::optional<double>& value) {
        if (value && std::isfinite(*value))
            pairs.emplace_back(name, numberText(*value));
    };
    if (style.fill)
        pairs.emplace_back("fill", paintText(*style.fill));
    if (style.stroke)
        pairs.emplace_back("stroke", paintText(*style.stroke));
    number("stroke-width", style.strokeWidth);
    number("stroke-miterlimit", style.miterLimit);
    if (style.lineCap) {
        static constexpr const char* caps[] = {"butt", "round", "square"};
        pairs.emplace_back("stroke-linecap", caps[static_cast<int>(*style.lineCap)]);
    }
    if (style.lineJoin) {
        static constexpr const char* joins[] = {"miter", "round", "bevel"};
        pairs.emplace_back("stroke-linejoin", joins[static_cast<int>(*style.lineJoin)]);
    }
    if (style.dashPattern && !style.dashPattern->empty()
        && std::all_of(style.dashPattern->begin(), style.dashPattern->end(),
            [](double v) { return std::isfinite(v); })) {
        std::string text;
        for (double length : *style.dashPattern) {
            if (!text.empty())
                text += ',';
            text += numberText(length);
        }
        pairs.emplace_back("stroke-dasharray", text);
    }
    number("stroke-dashoffset", style.dashPhase);
    if (style.fillRule)
        pairs.emplace_back(
            "fill-rule", *style.fillRule == KQCanvasCore::FillRule::evenOdd ? "evenodd" : "nonzero");
    number("opacity", style.opacity);
    number("fill-opacity", style.fillOpacity);
    number("stroke-opacity", style.strokeOpacity);
    if (style.isHidden)
        pairs.emplace_back("display", "none");
    if (style.fontFamily)
        pairs.emplace_back("font-family", *style.fontFamily);
    number("font-size", style.fontSize);
    if (style.fontWeight)
        pairs.emplace_back("font-weight", *style.fontWeight);
    if (style.fontStyle)
        pairs.emplace_back("font-style", *style.fontStyle);
    if (style.textAnchor)
        pairs.emplace_back("text-anchor", std::string(rawValue(*style.textAnchor)));
    for (const auto& [name, value] : style.custom)
        pairs.emplace_back(name, value);
    // Stable, so that a custom entry named like a written property follows it.
    std::stable_sort(
        pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [name, value] : pairs) {
        if (!text.empty())
            text += ';';
        text += name;
        text += ':';
        text += value;
    }
    return text;
}

const std::set<std::string, std::less<>>& writerManagedAttributes()
{
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> result = VectorStyle::presentationAttributes();
        result.insert({"id", "class", "style", "transform"});
        return result;
    }();
    return names;
}

} // namespace KQCanvasSVG
