#pragma once

// An Android vector drawable as SVG on its 24 × 24 viewport, so that an independent renderer can
// draw what the drawable would: each path with its fill and stroke, in the drawable's colours or,
// for a coverage comparison, all in black.

#include <optional>
#include <string>

namespace OrvaneTestSupport {

enum class DrawableColours { asWritten, black };

inline std::string androidDrawableAsSVG(const std::string& xml, DrawableColours colours)
{
    const auto attributeOf
        = [](const std::string& element, const std::string& name) -> std::optional<std::string> {
        const std::size_t at = element.find(name + "=\"");
        if (at == std::string::npos)
            return std::nullopt;
        const std::size_t start = at + name.size() + 2;
        return element.substr(start, element.find('"', start) - start);
    };
    // "#AARRGGBB" as an SVG colour and its opacity attribute.
    const auto paint = [&](const std::string& argb, const std::string& property) {
        if (colours == DrawableColours::black)
            return property + "=\"#000\"";
        const double alpha = std::stoi(argb.substr(1, 2), nullptr, 16) / 255.0;
        return property + "=\"#" + argb.substr(3) + "\" " + property + "-opacity=\"" + std::to_string(alpha)
            + "\"";
    };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">";
    for (std::size_t at = xml.find("<path"); at != std::string::npos; at = xml.find("<path", at + 1)) {
        const std::string element = xml.substr(at, xml.find("/>", at) - at);
        svg += "<path d=\"" + attributeOf(element, "android:pathData").value_or("") + "\"";
        const auto fill = attributeOf(element, "android:fillColor");
        svg += " " + (fill ? paint(*fill, "fill") : std::string("fill=\"none\""));
        if (const auto stroke = attributeOf(element, "android:strokeColor")) {
            svg += " " + paint(*stroke, "stroke") + " stroke-width=\""
                + attributeOf(element, "android:strokeWidth").value_or("1") + "\" stroke-linecap=\""
                + attributeOf(element, "android:strokeLineCap").value_or("butt") + "\" stroke-linejoin=\""
                + attributeOf(element, "android:strokeLineJoin").value_or("miter") + "\"";
        }
        svg += "/>";
    }
    return svg + "</svg>";
}

} // namespace OrvaneTestSupport
