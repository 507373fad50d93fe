#include "OrvaneCore/Template/TemplateLayerAnnotations.h"

#include "OrvaneCore/Template/TemplateText.h"
#include "OrvaneCore/Values/SystemColor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace OrvaneCore::TemplateAnnotations {

namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += separator;
        text += parts[i];
    }
    return text;
}

std::string joinedIndices(const std::vector<std::size_t>& indices)
{
    std::string text;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += std::to_string(indices[i]);
    }
    return text;
}

std::vector<std::size_t> run(std::size_t& counter, std::size_t count)
{
    std::vector<std::size_t> indices(count);
    for (std::size_t i = 0; i < count; ++i)
        indices[i] = counter + i;
    counter += count;
    return indices;
}

std::size_t referenceCount(const OutlinesByWeight& paths)
{
    const auto outline = referenceOutline(paths);
    return outline ? subpathCount(*outline) : 0;
}

// Two decimals with a decimal point, one trailing zero dropped: 0.5, 0.25, 1.0, 0.0.
std::string thresholdText(double threshold)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, threshold, std::chars_format::fixed, 2);
    std::string text = result.ec == std::errc {} ? std::string(buffer, result.ptr) : std::string("0.00");
    if (text.ends_with('0'))
        text.pop_back();
    return text;
}

bool modeAssignmentErases(const Paint& paint, RenderMode mode)
{
    switch (mode) {
    case RenderMode::monochrome:
        return paint.monochrome == MonoAssignment::erase;
    case RenderMode::hierarchical:
    case RenderMode::palette:
        return paint.hierarchical == TierAssignment::erase;
    case RenderMode::multicolour:
        break;
    }
    return paint.multicolour.kind() == MultiAssignment::Kind::erase;
}

constexpr std::string_view wireframeRule
    = ".SFSymbolsPreviewWireframe {fill:none;opacity:1.0;stroke:black;stroke-width:0.5}";

std::string section(std::vector<std::string> lines)
{
    return "<style>" + joined(lines, "\n") + "</style>\n";
}

} // namespace

std::string_view modeName(RenderMode mode)
{
    switch (mode) {
    case RenderMode::monochrome:
        return "monochrome";
    case RenderMode::hierarchical:
    case RenderMode::palette:
        return "hierarchical";
    case RenderMode::multicolour:
        break;
    }
    return "multicolor";
}

std::size_t subpathCount(const platform::GraphicsPath& path)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(path.elements(), [](const platform::PathElement& element) {
            return element.type == platform::PathElement::Type::moveTo;
        }));
}

std::optional<platform::GraphicsPath> referenceOutline(const OutlinesByWeight& paths)
{
    for (const Weight weight : {Weight::regular, Weight::ultralight, Weight::black}) {
        if (const auto found = paths.find(weight); found != paths.end())
            return found->second;
    }
    return std::nullopt;
}

std::vector<TreeEntry> treeEntries(const std::vector<CompiledSFLayer>& layers)
{
    std::vector<TreeEntry> entries;
    entries.reserve(layers.size());
    std::size_t subpaths = 0;
    std::size_t shapeGroups = 0;
    for (const CompiledSFLayer& layer : layers) {
        TreeEntry entry {layer, {}, {}, 0};
        if (const auto* simple = std::get_if<CompiledLayer>(&layer)) {
            entry.indices = run(subpaths, referenceCount(simple->pathsByWeight));
        } else {
            const auto& composite = std::get<CompositeLayer>(layer);
            for (const CompositeStep& step : composite.steps)
                entry.stepIndices.push_back(run(subpaths, referenceCount(step.pathsByWeight)));
            entry.shapeGroupBase = shapeGroups;
            shapeGroups += composite.steps.size();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string hexComponent(double component)
{
    if (!(component > 0))
        return "00";
    const double scaled = std::min(component, 1.0) * 255;
    const int value = static_cast<int>(std::floor(scaled + 0.5));
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X", value);
    return buffer;
}

std::string classSuffix(TierAssignment tier, const MultiAssignment& multicolour, RenderMode mode)
{
    switch (mode) {
    case RenderMode::monochrome:
        return {};
    case RenderMode::hierarchical:
    case RenderMode::palette:
        switch (tier) {
        case TierAssignment::secondary:
            return ":secondary";
        case TierAssignment::tertiary:
            return ":tertiary";
        case TierAssignment::primary:
        case TierAssignment::none:
        case TierAssignment::erase:
            break;
        }
        return ":primary";
    case RenderMode::multicolour:
        break;
    }
    switch (multicolour.kind()) {
    case MultiAssignment::Kind::colour:
        return ":custom";
    case MultiAssignment::Kind::system:
        return ":" + sfToken(*multicolour.systemColour());
    case MultiAssignment::Kind::tint:
    case MultiAssignment::Kind::none:
    case MultiAssignment::Kind::erase:
        break;
    }
    return ":tintColor";
}

std::string layerClassList(
    std::size_t index, TierAssignment tier, const MultiAssignment& multicolour, bool wireframe)
{
    const std::string n = std::to_string(index);
    std::string text = "monochrome-" + n + " multicolor-" + n
        + classSuffix(tier, multicolour, RenderMode::multicolour) + " hierarchical-" + n
        + classSuffix(tier, multicolour, RenderMode::hierarchical);
    if (wireframe)
        text += " SFSymbolsPreviewWireframe";
    return text;
}

std::string defaultsRule(const SFSymbolDefaults& defaults, SFTemplateVersion version)
{
    using Kind = SFSymbolDefaults::Wiggle::Kind;
    std::vector<std::string> declarations;
    if (defaults.wiggle) {
        switch (defaults.wiggle->kind) {
        case Kind::clockwise:
            declarations.emplace_back("-sfsymbols-wiggle-style:clockwise");
            break;
        case Kind::counterclockwise:
            declarations.emplace_back("-sfsymbols-wiggle-style:counterclockwise");
            break;
        case Kind::linear:
            declarations.emplace_back("-sfsymbols-wiggle-style:linear");
            declarations.push_back("-sfsymbols-wiggle-angle:" + exportNumber(defaults.wiggle->angleDegrees));
            break;
        }
    }
    if (defaults.rotatesClockwise)
        declarations.push_back(
            std::string("-sfsymbols-rotates-clockwise:") + (*defaults.rotatesClockwise ? "true" : "false"));
    if (defaults.vcContinuous && defaults.variableMode == SFSymbolDefaults::VariableMode::colour)
        declarations.emplace_back("-sfsymbols-vc-continuous:true");
    if (supportsDrawAnnotations(version)) {
        if (defaults.variableMode == SFSymbolDefaults::VariableMode::draw)
            declarations.emplace_back("-sfsymbols-variable-value-mode:draw");
        declarations.push_back(std::string("-sfsymbols-draw-reverses-motion-groups:")
            + (defaults.drawReversesMotionGroups ? "true" : "false"));
    }
    if (declarations.empty())
        return {};
    return ".defaults {" + joined(declarations, ";") + "}";
}

std::string layerRule(const CompiledLayer& layer, std::size_t index, RenderMode mode,
    const std::optional<std::vector<std::size_t>>& indices)
{
    const Paint& paint = layer.paint;
    std::vector<std::string> declarations;
    if (layer.hiddenForErase || paint.drawsNothing(mode)) {
        declarations.emplace_back("opacity:0.0");
    } else if (mode == RenderMode::multicolour) {
        if (const auto colour = paint.multicolour.colourValue();
            colour && paint.multicolour.kind() == MultiAssignment::Kind::colour) {
            declarations.push_back("fill:#" + hexComponent(colour->red) + hexComponent(colour->green)
                + hexComponent(colour->blue));
            if (colour->alpha < 1)
                declarations.push_back("opacity:" + exportNumber(colour->alpha));
        }
    }
    if (layer.clearBehind || modeAssignmentErases(paint, mode))
        declarations.emplace_back("-sfsymbols-clear-behind:true");
    declarations.push_back("-sfsymbols-motion-group:" + std::to_string(layer.motionGroup));
    if (layer.canPulse)
        declarations.emplace_back("-sfsymbols-always-pulses:true");
    if (layer.canRotate)
        declarations.emplace_back("-sfsymbols-always-rotates:true");
    if (layer.variableThreshold)
        declarations.push_back("-sfsymbols-variable-threshold:" + thresholdText(*layer.variableThreshold));
    if (indices && !indices->empty())
        declarations.push_back("-sfsymbols-indices:" + joinedIndices(*indices));
    if (!layer.tags.empty())
        declarations.push_back("-sfsymbols-layer-tags:" + escapedMarkup(joined(layer.tags, " ")));
    return "." + std::string(modeName(mode)) + "-" + std::to_string(index)
        + classSuffix(paint.hierarchical, paint.multicolour, mode) + " {" + joined(declarations, ";") + "}";
}

CompiledLayer ruleLayer(const CompositeLayer& composite)
{
    CompiledLayer layer;
    layer.paint = composite.paint;
    layer.motionGroup = composite.motionGroup;
    layer.canPulse = composite.canPulse;
    layer.canRotate = composite.canRotate;
    layer.variableThreshold = composite.variableThreshold;
    return layer;
}

std::string styleSection(
    const std::vector<CompiledLayer>& layers, const SFSymbolDefaults& defaults, SFTemplateVersion version)
{
    std::vector<std::string> lines;
    if (std::string rule = defaultsRule(defaults, version); !rule.empty())
        lines.push_back(std::move(rule));
    lines.emplace_back();
    for (const RenderMode mode : annotatedModes) {
        for (std::size_t n = 0; n < layers.size(); ++n)
            lines.push_back(layerRule(layers[n], n, mode));
        lines.emplace_back();
    }
    lines.emplace_back(wireframeRule);
    return section(std::move(lines));
}

std::string styleSection(
    const std::vector<TreeEntry>& entries, const SFSymbolDefaults& defaults, SFTemplateVersion version)
{
    std::vector<std::string> lines;
    if (std::string rule = defaultsRule(defaults, version); !rule.empty())
        lines.push_back(std::move(rule));
    lines.emplace_back();
    for (const RenderMode mode : annotatedModes) {
        for (std::size_t n = 0; n < entries.size(); ++n) {
            if (const auto* simple = std::get_if<CompiledLayer>(&entries[n].sfLayer))
                lines.push_back(layerRule(*simple, n, mode, entries[n].indices));
            else
                lines.push_back(layerRule(ruleLayer(std::get<CompositeLayer>(entries[n].sfLayer)), n, mode));
        }
        lines.emplace_back();
    }
    for (const TreeEntry& entry : entries) {
        const auto* composite = std::get_if<CompositeLayer>(&entry.sfLayer);
        if (!composite)
            continue;
        for (std::size_t j = 0; j < composite->steps.size(); ++j) {
            const bool draws = composite->steps[j].action == CompositeStep::FillAction::draw;
            lines.push_back(".shapeGroupLayer-" + std::to_string(entry.shapeGroupBase + j)
                + " {-sfsymbols-fill-action:" + (draws ? "draw" : "erase")
                + ";-sfsymbols-indices:" + joinedIndices(entry.stepIndices[j]) + "}");
        }
    }
    lines.emplace_back();
    lines.emplace_back(wireframeRule);
    return section(std::move(lines));
}

std::string layerTree(const std::vector<TreeEntry>& entries)
{
    std::vector<std::string> lines {"<g id=\"LayerTree\">"};
    for (std::size_t n = 0; n < entries.size(); ++n) {
        if (const auto* simple = std::get_if<CompiledLayer>(&entries[n].sfLayer)) {
            lines.push_back("<g class=\""
                + layerClassList(n, simple->paint.hierarchical, simple->paint.multicolour) + "\"/>");
            continue;
        }
        const auto& composite = std::get<CompositeLayer>(entries[n].sfLayer);
        std::string start = "<g class=\""
            + layerClassList(n, composite.paint.hierarchical, composite.paint.multicolour) + "\"";
        if (composite.paint.monochrome != MonoAssignment::solid)
            start += " opacity=\"0.0\"";
        lines.push_back(start + ">");
        for (std::size_t j = 0; j < composite.steps.size(); ++j)
            lines.push_back(
                "<g class=\"shapeGroupLayer-" + std::to_string(entries[n].shapeGroupBase + j) + "\"/>");
        lines.emplace_back("</g>");
    }
    lines.emplace_back("</g>");
    return joined(lines, "\n") + "\n";
}

std::string clipStrokeAttribute(const CompiledLayer& layer, SFGlyphWeight weight)
{
    if (!layer.clipStrokeKeyframesByWeight)
        return {};
    const auto keyframes = text(*layer.clipStrokeKeyframesByWeight, weight);
    if (!keyframes)
        return {};
    return " data-clipstroke-keyframes=\"" + escapedMarkup(*keyframes) + "\"";
}

} // namespace OrvaneCore::TemplateAnnotations
