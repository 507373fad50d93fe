#include "OrvaneCore/Template/SFSymbolSVGWriter.h"

#include "OrvaneCore/Stroke/PathDataText.h"
#include "OrvaneCore/Template/SFTemplate.h"
#include "OrvaneCore/Template/TemplateLayerAnnotations.h"
#include "OrvaneCore/Template/TemplateText.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <ranges>

namespace OrvaneCore {

namespace {

using platform::AffineTransform;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using platform::Rect;
using namespace TemplateAnnotations;

constexpr std::string_view xmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::string num(double value)
{
    return exportNumber(value);
}

std::string pathData(const GraphicsPath& path)
{
    return svgPathData(path).value_or(std::string {});
}

std::optional<GraphicsPath> outlineAt(const OutlinesByWeight& paths, SFGlyphWeight weight)
{
    if (paths.empty())
        return std::nullopt;
    return path(paths, weight);
}

// Every outline of the tree entries at the weight, appended in entry and step order.
GraphicsPath mergedOutline(
    const std::vector<TreeEntry>& entries, SFGlyphWeight weight, const AffineTransform& transform)
{
    GraphicsPathBuilder merged;
    const auto append = [&](const OutlinesByWeight& paths) {
        if (const auto outline = outlineAt(paths, weight))
            merged.addPath(*outline, transform);
    };
    for (const TreeEntry& entry : entries) {
        if (const auto* simple = std::get_if<CompiledLayer>(&entry.sfLayer)) {
            append(simple->pathsByWeight);
        } else {
            for (const CompositeStep& step : std::get<CompositeLayer>(entry.sfLayer).steps)
                append(step.pathsByWeight);
        }
    }
    return merged.build();
}

std::string lineElement(
    const std::string& id, std::string_view style, double x1, double x2, double y1, double y2)
{
    return "<line id=\"" + id + "\" style=\"" + std::string(style) + "\" x1=\"" + num(x1) + "\" x2=\""
        + num(x2) + "\" y1=\"" + num(y1) + "\" y2=\"" + num(y2) + "\"/>\n";
}

std::string cellStart(SFGlyphWeight weight, Scale scale, double capHeight)
{
    const std::string k = num(glyphScaleFactor(scale));
    return "<g id=\"" + SFSymbolSVGWriter::cellID(weight, scale) + "\" transform=\"matrix(" + k + " 0 0 " + k
        + " " + num(SFTemplate::columnCentre(weight)) + " "
        + num(SFTemplate::rowBaseline(scale) - capHeight / 2) + ")\">\n";
}

constexpr std::array<Scale, 3> allScales {Scale::small, Scale::medium, Scale::large};

} // namespace

std::string SFSymbolSVGWriter::cellID(SFGlyphWeight weight, Scale scale)
{
    return std::string(templateName(weight)) + "-" + std::string(sfSuffix(scale));
}

std::string SFSymbolSVGWriter::svg(const std::vector<CompiledSFLayer>& layers, const std::string& name,
    const Weighted<double>& leftMargin, const Weighted<double>& rightMargin, double baseline, double capline,
    const SFSymbolDefaults& defaults, const std::optional<Weighted<platform::Point>>& rotationAnchor,
    SFMasterSet masterSet) const
{
    const double capHeight = baseline - capline;
    const bool composite = hasComposite(layers);
    const std::vector<TreeEntry> entries = composite ? treeEntries(layers) : std::vector<TreeEntry> {};
    const std::vector<CompiledLayer> simple
        = composite ? std::vector<CompiledLayer> {} : simpleLayers(layers);
    const std::vector<SFGlyphWeight> setWeights = weights(masterSet);
    const std::vector<Scale> setScales = scales(masterSet);
    const std::string width = num(SFTemplate::viewBox.size.width);
    const std::string height = num(SFTemplate::viewBox.size.height);

    std::string text(xmlDeclaration);
    text += "<!--Generator: Orvane-->\n";
    text += "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "viewBox=\"0 0 "
        + width + " " + height + "\">\n";
    text += composite ? styleSection(entries, defaults, templateVersion)
                      : styleSection(simple, defaults, templateVersion);

    constexpr std::string_view noteStyle
        = "stroke:none;fill:black;font-family:sans-serif;font-size:13;text-anchor:end;";
    text += "<g id=\"Notes\">\n";
    text += "<rect height=\"" + height + "\" id=\"artboard\" style=\"fill:white;opacity:1\" width=\"" + width
        + "\" x=\"0\" y=\"0\"/>\n";
    text += "<text id=\"template-version\" style=\"" + std::string(noteStyle)
        + "\" transform=\"matrix(1 0 0 1 3036 1933)\">" + std::string(noteText(templateVersion))
        + "</text>\n";
    text += "<text id=\"descriptive-name\" style=\"" + std::string(noteStyle)
        + "\" transform=\"matrix(1 0 0 1 3036 1969)\">Generated from " + escapedMarkup(name) + "</text>\n";
    text += "</g>\n";

    constexpr std::string_view guideStyle = "fill:none;stroke:#27AAE1;opacity:1;stroke-width:0.5;";
    constexpr std::string_view marginStyle = "fill:none;stroke:#00AEEF;stroke-width:0.5;opacity:1.0;";
    text += "<g id=\"Guides\">\n";
    for (const Scale scale : allScales) {
        const double y0 = SFTemplate::rowBaseline(scale);
        const std::string letter(sfSuffix(scale));
        text += lineElement(
            "Baseline-" + letter, guideStyle, SFTemplate::guideLeftX, SFTemplate::guideRightX, y0, y0);
        text += lineElement("Capline-" + letter, guideStyle, SFTemplate::guideLeftX, SFTemplate::guideRightX,
            y0 - capHeight, y0 - capHeight);
    }
    for (const Scale scale : setScales) {
        const double rowBaseline = SFTemplate::rowBaseline(scale);
        for (const SFGlyphWeight weight : setWeights) {
            const double left = value(leftMargin, weight);
            const double right = value(rightMargin, weight);
            const double half = (right - left) * glyphScaleFactor(scale) * 0.5;
            const double centre = SFTemplate::columnCentre(weight);
            const double y1 = rowBaseline - capHeight - 25;
            const double y2 = rowBaseline + 25;
            const std::string cell = cellID(weight, scale);
            text += lineElement("left-margin-" + cell, marginStyle, centre - half, centre - half, y1, y2);
            text += lineElement("right-margin-" + cell, marginStyle, centre + half, centre + half, y1, y2);
        }
    }
    text += "</g>\n";

    text += "<g id=\"Symbols\">\n";
    for (const SFGlyphWeight weight : setWeights) {
        const double left = value(leftMargin, weight);
        const double right = value(rightMargin, weight);
        const AffineTransform placement
            = AffineTransform::translation(-(left + right) / 2, capHeight / 2 - baseline);
        if (composite) {
            const std::string d = pathData(mergedOutline(entries, weight, placement));
            for (const Scale scale : setScales) {
                text += cellStart(weight, scale, capHeight);
                text += "<path class=\"SFSymbolsPreviewWireframe\" d=\"" + d + "\"/>\n";
                text += "</g>\n";
            }
            continue;
        }
        std::string paths;
        for (std::size_t j = 0; j < simple.size(); ++j) {
            const CompiledLayer& layer = simple[j];
            const auto outline = outlineAt(layer.pathsByWeight, weight);
            if (!outline)
                continue;
            paths += "<path class=\""
                + layerClassList(j, layer.paint.hierarchical, layer.paint.multicolour, true) + "\" d=\""
                + pathData(outline->transformed(placement)) + "\"" + clipStrokeAttribute(layer, weight)
                + "/>\n";
        }
        for (const Scale scale : setScales)
            text += cellStart(weight, scale, capHeight) + paths + "</g>\n";
    }
    text += "</g>\n";

    if (composite)
        text += layerTree(entries);

    if (rotationAnchor) {
        text += "<g id=\"Anchors\">\n";
        for (const SFGlyphWeight weight : std::views::reverse(setWeights)) {
            const platform::Point anchor = value(*rotationAnchor, weight);
            const double left = value(leftMargin, weight);
            const double right = value(rightMargin, weight);
            const double cx = SFTemplate::columnCentre(weight) + (anchor.x - left) - (right - left) / 2;
            const double cy = anchor.y - baseline + SFTemplate::baseline;
            text += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" id=\""
                + std::string(templateName(weight))
                + "-S-rotate-anchor\" r=\"1\" style=\"fill:#FFCC00; opacity:1.0;\"/>\n";
        }
        text += "</g>\n";
    }
    text += "</svg>\n";
    return text;
}

SFSymbolSVGWriter::Master SFSymbolSVGWriter::masterSVG(const std::vector<CompiledSFLayer>& layers,
    SFGlyphWeight weight, double sizeScale, double editorBaseline, double editorCapline,
    double editorLeftMargin, double editorRightMargin, const SFSymbolDefaults& defaults,
    const std::optional<platform::Point>& rotationAnchor,
    const std::optional<platform::Rect>& canvasFrame) const
{
    const AffineTransform scaling = AffineTransform::scale(sizeScale, sizeScale);
    const bool composite = hasComposite(layers);

    std::vector<TreeEntry> entries;
    GraphicsPath merged;
    struct Placed {
        std::size_t index;
        const CompiledLayer* layer;
        GraphicsPath outline;
    };
    std::vector<Placed> placed;
    const std::vector<CompiledLayer> simple
        = composite ? std::vector<CompiledLayer> {} : simpleLayers(layers);
    Rect ink = Rect::null();
    if (composite) {
        entries = treeEntries(layers);
        merged = mergedOutline(entries, weight, scaling);
        ink = merged.pathBoundingBox();
    } else {
        for (std::size_t j = 0; j < simple.size(); ++j) {
            if (const auto outline = outlineAt(simple[j].pathsByWeight, weight)) {
                placed.push_back({j, &simple[j], outline->transformed(scaling)});
                if (!placed.back().outline.isEmpty())
                    ink = ink.unionWith(placed.back().outline.pathBoundingBox());
            }
        }
    }
    if (ink.isNull())
        ink = Rect::make(0, 0, 1, 1);
    const Rect frame = canvasFrame.value_or(ink);
    const double minX = frame.minX();
    const double minY = frame.minY();
    const double width = frame.width();
    const double height = frame.height();
    const AffineTransform toFrame = AffineTransform::translation(-minX, -minY);

    std::string text(xmlDeclaration);
    text += "<svg version=\"1.1\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\">";
    text += "<defs>";
    text += composite ? styleSection(entries, defaults, templateVersion)
                      : styleSection(simple, defaults, templateVersion);
    text += "</defs>";
    if (composite) {
        text += "<g id=\"s\"><path class=\"\" d=\"" + pathData(merged.transformed(toFrame))
            + "\" fill=\"none\" opacity=\"1.0\" stroke=\"black\" stroke-width=\"0.5\"/></g>";
        text += layerTree(entries);
    } else {
        text += "<g>";
        for (const Placed& piece : placed) {
            text += "<path class=\""
                + layerClassList(piece.index, piece.layer->paint.hierarchical, piece.layer->paint.multicolour)
                + "\" d=\"" + pathData(piece.outline.transformed(toFrame)) + "\""
                + clipStrokeAttribute(*piece.layer, weight) + "/>";
        }
        text += "</g>";
    }
    if (rotationAnchor) {
        text += "<circle id=\"ra\" cx=\"" + num(sizeScale * rotationAnchor->x - minX) + "\" cy=\""
            + num(sizeScale * rotationAnchor->y - minY) + "\" r=\"1\" style=\"fill:#FFCC00;opacity:1.0;\"/>";
    }
    text += "</svg>\n";

    const double capHeight = editorBaseline - editorCapline;
    Master master;
    master.svg = std::move(text);
    master.baseline = height - (sizeScale * editorBaseline - minY) + capHeight * 0.5 * (sizeScale - 1);
    master.capline = capHeight;
    master.canvas = {width, height};
    master.referencePointSize = capHeight / 0.70454;
    master.insetTop = 0.0972 * sizeScale * capHeight;
    master.insetBottom = master.insetTop;
    master.insetLeft = minX - sizeScale * editorLeftMargin;
    master.insetRight = sizeScale * editorRightMargin - minX - width;
    return master;
}

platform::Rect SFSymbolSVGWriter::inkBox(
    const std::vector<CompiledSFLayer>& layers, SFGlyphWeight weight, double sizeScale)
{
    const AffineTransform scaling = AffineTransform::scale(sizeScale, sizeScale);
    Rect ink = Rect::null();
    const auto add = [&](const OutlinesByWeight& paths) {
        if (const auto outline = outlineAt(paths, weight); outline && !outline->isEmpty())
            ink = ink.unionWith(outline->transformed(scaling).pathBoundingBox());
    };
    for (const CompiledSFLayer& layer : layers) {
        if (const auto* simple = std::get_if<CompiledLayer>(&layer)) {
            add(simple->pathsByWeight);
        } else {
            for (const CompositeStep& step : std::get<CompositeLayer>(layer).steps)
                add(step.pathsByWeight);
        }
    }
    return ink.isNull() ? Rect::make(0, 0, 1, 1) : ink;
}

} // namespace OrvaneCore
