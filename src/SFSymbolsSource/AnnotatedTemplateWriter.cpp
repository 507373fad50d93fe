/*
 * Builds the whole template as one string, and the order of appends is the order of the document:
 * guides, symbol groups, anchors, then the style block. annotatedTemplateText drives it and picks
 * one master to supply the capline and the style rules, while guides, outlines and anchors come
 * from every master. Paths and rules meet through class names: classList puts a layer's names on
 * its path, and styleBlock writes a rule for the same names, both looking them up through
 * layerName by layer index. Numbers in paths, guides and anchors pass through coordinateText, so
 * equal positions are spelled the same everywhere.
 */
#include "SFSymbolsSource/AnnotatedTemplateWriter.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace SFSymbolsSource::AnnotatedTemplateWriter {

namespace {

// This order fixes both the order of the classes on a path and the order of the rule groups in the
// style block.
constexpr std::array<const char*, 3> modes {"monochrome", "multicolor", "hierarchical"};

std::string horizontalGuide(const std::string& id, double y)
{
    return "<line id=\"" + id
        + "\" style=\"fill:none;stroke:#27AAE1;stroke-width:0.5;\" x1=\"0\" x2=\"100\" y1=\""
        + coordinateText(y) + "\" y2=\"" + coordinateText(y) + "\"/>\n";
}

std::string verticalGuide(const std::string& id, double x)
{
    return "<line id=\"" + id + "\" style=\"fill:none;stroke:#00AEEF;stroke-width:0.5;\" x1=\""
        + coordinateText(x) + "\" x2=\"" + coordinateText(x) + "\" y1=\"0\" y2=\"100\"/>\n";
}

// The name at the index of the mode's list, when there is one and it is not empty.
const std::string* layerName(const WeightMaster& master, const char* mode, std::size_t index)
{
    // The result points into the master's own map, so it is valid only while the master lives
    // unchanged. A mode may list fewer names than there are layers; the index check covers that.
    auto names = master.layerNamesByMode.find(mode);
    if (names == master.layerNamesByMode.end() || index >= names->second.size()
        || names->second[index].empty())
        return nullptr;
    return &names->second[index];
}

std::string classList(const WeightMaster& master, std::size_t index)
{
    std::string classes;
    for (const char* mode : modes) {
        if (const std::string* name = layerName(master, mode, index))
            classes += *name + " ";
    }
    if (classes.empty())
        classes = "monochrome-" + std::to_string(index) + " ";
    return classes + "SFSymbolsPreviewWireframe";
}

// Commands follow one another without separators, because the letter itself ends the previous
// number: a move, a line and a close give "M1 2L3 4Z". Points within one command are parted by
// spaces, as in "Q1 2 3 4".
std::string pathData(const platform::GraphicsPath& path)
{
    std::string data;
    for (const platform::PathElement& element : path.elements()) {
        auto points = element.usedPoints();
        switch (element.type) {
        case platform::PathElement::Type::moveTo:
            data += "M";
            break;
        case platform::PathElement::Type::lineTo:
            data += "L";
            break;
        case platform::PathElement::Type::quadCurveTo:
            data += "Q";
            break;
        case platform::PathElement::Type::curveTo:
            data += "C";
            break;
        case platform::PathElement::Type::closeSubpath:
            data += "Z";
            // A close takes no coordinates, so the point loop below is skipped.
            continue;
        }
        for (std::size_t index = 0; index < points.size(); ++index) {
            if (index > 0)
                data += " ";
            data += coordinateText(points[index].x) + " " + coordinateText(points[index].y);
        }
    }
    return data;
}

// A value stored under the key with another type counts as absent, so callers fall back to their
// default in both cases.
std::optional<std::int64_t> integerDefault(const WeightMaster& master, const char* key)
{
    auto found = master.symbolDefaults.find(key);
    if (found == master.symbolDefaults.end())
        return std::nullopt;
    if (const auto* value = std::get_if<std::int64_t>(&found->second))
        return *value;
    return std::nullopt;
}

std::string defaultsRule(const WeightMaster& master)
{
    auto wiggle = integerDefault(master, "wiggleStyle");
    auto rotates = integerDefault(master, "rotatesClockwise");
    auto mode = integerDefault(master, "variable-value-mode");
    auto reverses = integerDefault(master, "draw-reverses-motion-groups");
    // An absent setting and its default value give the same text: wiggle unset or 1 is
    // "clockwise", any other number "linear". The rotation property differs in that it is written
    // only when explicitly 0.
    return std::string(".defaults {-sfsymbols-wiggle-style:")
        + (!wiggle || *wiggle == 1 ? "clockwise" : "linear") + ";"
        + (rotates && *rotates == 0 ? "-sfsymbols-rotates-clockwise:false;" : "")
        + "-sfsymbols-variable-value-mode:" + (!mode || *mode == 1 ? "color" : "draw") + ";"
        + "-sfsymbols-draw-reverses-motion-groups:" + (reverses && *reverses != 0 ? "true" : "false") + "}";
}

std::string declarations(const SymbolGlyphLayer& layer)
{
    std::vector<std::string> parts;
    double opacity = layer.opacity().value_or(0);
    // Full opacity is left out, with a small tolerance for rounding, as are NaN and negative
    // values. An unset opacity counts as 0 and is written "0.0", a spelling decimalText would
    // shorten to "0".
    if (!std::isnan(opacity) && opacity >= 0 && std::abs(opacity - 1) > 0.000000001)
        parts.push_back("opacity:" + (opacity == 0 ? std::string("0.0") : decimalText(opacity)));
    if (layer.isEraserLayer().value_or(false))
        parts.push_back("-sfsymbols-clear-behind:true");
    // Motion group and layer tags are written for every layer, as 0 and an empty list when unset;
    // the boolean properties appear only when true.
    parts.push_back("-sfsymbols-motion-group:" + std::to_string(layer.motionGroup().value_or(0)));
    if (layer.alwaysPulses().value_or(false))
        parts.push_back("-sfsymbols-always-pulses:true");
    if (layer.alwaysRotates().value_or(false))
        parts.push_back("-sfsymbols-always-rotates:true");
    std::string tags;
    for (const std::string& tag : layer.tags().value_or(std::vector<std::string> {}))
        tags += (tags.empty() ? "" : " ") + tag;
    parts.push_back("-sfsymbols-layer-tags:" + tags);
    std::string joined;
    for (std::size_t index = 0; index < parts.size(); ++index)
        joined += (index > 0 ? ";" : "") + parts[index];
    return joined;
}

// The rules for all three modes take their declarations from the monochrome layer at the same
// index, so the name lists must run parallel to monoLayers.
std::string styleBlock(const WeightMaster& master)
{
    std::string style = "<style>\n" + defaultsRule(master) + "\n\n";
    for (const char* mode : modes) {
        for (std::size_t index = 0; index < master.monoLayers.size(); ++index) {
            if (const std::string* name = layerName(master, mode, index))
                style += "." + *name + " {" + declarations(*master.monoLayers[index]) + "}\n";
        }
        style += "\n";
    }
    return style
        + ".SFSymbolsPreviewWireframe {fill:none;opacity:1.0;stroke:black;stroke-width:0.5}\n</style>";
}

} // namespace

std::string decimalText(double value)
{
    std::string text = fmt::format("{:.4f}", value);
    // Stripping stops at the decimal point, so zeros of the whole part survive: "0.3500" becomes
    // "0.35" and "100.0000" becomes "100".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

std::string coordinateText(double value)
{
    // Rounding comes before the whole-number test so that near-whole values take the short form:
    // 12.00001 gives "12", 12.34567 gives "12.3457". A value such as -0.00001 rounds to negative
    // zero, which equals 0 and is caught below before its sign can be printed.
    double rounded = std::round(value * 10000) / 10000;
    if (std::isfinite(rounded) && rounded == std::trunc(rounded)) {
        if (rounded == 0)
            return "0";
        return fmt::format("{:.0f}", rounded);
    }
    return decimalText(rounded);
}

std::string annotatedTemplateText(const std::vector<WeightMaster>& masters)
{
    if (masters.empty())
        return {};
    // The first master stands in when none is called "Regular". Only this master's layer names get
    // rules, so the other masters' paths are styled only as far as they share those names.
    const WeightMaster* styleMaster = &masters.front();
    for (const WeightMaster& master : masters) {
        if (master.group == "Regular") {
            styleMaster = &master;
            break;
        }
    }
    double capline = styleMaster->capHeight;

    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g id=\"Guides\">\n";
    text += horizontalGuide("Baseline-S", baselineY);
    text += horizontalGuide("Capline-S", baselineY - capline);
    for (const WeightMaster& master : masters) {
        text += verticalGuide("left-margin-" + master.group + "-S", 0);
        text += verticalGuide("right-margin-" + master.group + "-S", master.marginWidth);
    }
    text += "</g>\n<g id=\"Symbols\">\n";
    for (const WeightMaster& master : masters) {
        // The shift moves the master's left margin to x 0 and its baseline to baselineY, onto the
        // guides above. With a left margin of 10 and a baseline of 80 it is -10 and 616, so the
        // point (10, 80) lands on (0, 696).
        text += "<g id=\"" + master.group + "-S\" transform=\"matrix(1 0 0 1 "
            + coordinateText(-master.leftMargin) + " " + coordinateText(baselineY - master.baseline)
            + ")\">\n";
        for (std::size_t index = 0; index < master.monoLayers.size(); ++index) {
            auto outline = master.monoLayers[index]->shapeAtScale(1.0);
            // Skipped layers still use up their index, which keeps the class names of later layers
            // matched to their rules.
            if (!outline || outline->isEmpty())
                continue;
            text += "<path class=\"" + classList(master, index) + "\" d=\"" + pathData(*outline) + "\"/>\n";
        }
        text += "</g>\n";
    }
    text += "</g>\n";

    bool hasAnchors = false;
    for (const WeightMaster& master : masters)
        hasAnchors = hasAnchors || master.rotationAnchor.has_value();
    if (hasAnchors) {
        text += "<g id=\"Anchors\">\n";
        // Anchors run from the last master to the first, the reverse of the symbol groups. The
        // circles lie outside those groups, so each coordinate includes the shift that the group's
        // matrix applies to the outlines.
        for (auto master = masters.rbegin(); master != masters.rend(); ++master) {
            if (!master->rotationAnchor)
                continue;
            text += "<circle cx=\"" + coordinateText(master->rotationAnchor->x - master->leftMargin)
                + "\" cy=\"" + coordinateText(master->rotationAnchor->y + baselineY - master->baseline)
                + "\" id=\"" + master->group
                + "-S-rotate-anchor\" r=\"1\" style=\"fill:#FFCC00; opacity:1.0;\"/>\n";
        }
        text += "</g>\n";
    }
    text += styleBlock(*styleMaster);
    text += "\n</svg>\n";
    return text;
}

} // namespace SFSymbolsSource::AnnotatedTemplateWriter
