#include "OrvaneCore/Template/AndroidVectorDrawableWriter.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/InkSteps.h"
#include "OrvaneCore/Stroke/PathDataText.h"
#include "OrvaneCore/Template/TemplateLayerAnnotations.h"
#include "OrvaneCore/Template/TemplateText.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <ranges>

namespace OrvaneCore {

namespace {

using platform::GraphicsPath;

struct DrawablePart {
    std::optional<GraphicsPath> band;
    std::optional<CompiledStrokeSource> strokeSource;
    RGBAColor colour;
};

KQCanvasCore::Path area(const GraphicsPath& path)
{
    return KQCanvasCore::Path(path, KQCanvasCore::FillRule::nonZero);
}

std::string pathData(const GraphicsPath& path, const platform::AffineTransform& transform)
{
    return svgPathData(path.transformed(transform)).value_or(std::string {});
}

std::string_view capName(StrokeCap cap)
{
    switch (cap) {
    case StrokeCap::butt:
        return "butt";
    case StrokeCap::round:
        return "round";
    case StrokeCap::square:
        break;
    }
    return "square";
}

std::string_view joinName(StrokeJoin join)
{
    switch (join) {
    case StrokeJoin::miter:
        return "miter";
    case StrokeJoin::round:
        return "round";
    case StrokeJoin::bevel:
        break;
    }
    return "bevel";
}

std::string element(const std::vector<std::string>& attributes)
{
    std::string text = "    <path";
    for (const std::string& attribute : attributes)
        text += "\n        " + attribute;
    return text + "/>";
}

std::string attribute(std::string_view name, const std::string& value)
{
    return std::string(name) + "=\"" + escapedMarkup(value) + "\"";
}

} // namespace

std::string AndroidVectorDrawableWriter::colourText(const RGBAColor& colour)
{
    using TemplateAnnotations::hexComponent;
    // Appended piece by piece: GCC 12 reports a false -Wrestrict for a literal + a temporary string.
    std::string text = "#";
    for (double component : {colour.alpha, colour.red, colour.green, colour.blue})
        text += hexComponent(component);
    return text;
}

std::optional<std::string> AndroidVectorDrawableWriter::xml(const std::vector<CompiledSFLayer>& layers,
    const PresentationContext& context, const platform::AffineTransform& transform, bool tinted) const
{
    const std::vector<InkStep> steps = inkSteps(layers, context);
    std::vector<DrawablePart> parts;
    std::vector<std::optional<GraphicsPath>> punches;
    parts.reserve(steps.size());
    punches.reserve(steps.size());
    for (const InkStep& step : steps) {
        if (const auto* simple = std::get_if<SimpleInkStep>(&step)) {
            punches.push_back(simple->erases ? std::optional(simple->path) : std::nullopt);
            if (simple->colour)
                parts.push_back({simple->path, simple->strokeSource, *simple->colour});
            else
                parts.push_back({});
            continue;
        }
        const auto& unit = std::get<UnitInkStep>(step);
        KQCanvasCore::Path band;
        for (const InkPathStep& piece : unit.steps)
            band = piece.erases ? band.subtracting(area(piece.path)) : band.unionWith(area(piece.path));
        const GraphicsPath bandPath = band.graphicsPath();
        punches.push_back(unit.punches ? std::optional(bandPath) : std::nullopt);
        if (unit.colour && !bandPath.isEmpty())
            parts.push_back({bandPath, std::nullopt, *unit.colour});
        else
            parts.push_back({});
    }

    std::vector<std::optional<GraphicsPath>> laterPunches(steps.size());
    platform::GraphicsPathBuilder accumulated;
    for (std::size_t i = steps.size(); i-- > 0;) {
        if (!accumulated.isEmpty())
            laterPunches[i] = accumulated.build();
        if (punches[i])
            accumulated.addPath(*punches[i]);
    }

    std::vector<std::string> elements;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const DrawablePart& part = parts[i];
        if (!part.band)
            continue;
        const std::optional<GraphicsPath>& later = laterPunches[i];
        const bool overlaps = later && part.band->pathBoundingBox().intersects(later->pathBoundingBox());
        const std::string colour = colourText(part.colour);
        if (part.strokeSource && !overlaps) {
            const CompiledStrokeSource& source = *part.strokeSource;
            if (const auto centreline = source.centrelineByWeight->find(context.weight);
                centreline != source.centrelineByWeight->end()) {
                std::vector<std::string> attributes {
                    attribute("android:pathData", pathData(centreline->second.graphicsPath(), transform))};
                if (source.includesFill)
                    attributes.push_back(attribute("android:fillColor", colour));
                attributes.push_back(attribute("android:strokeColor", colour));
                attributes.push_back(attribute(
                    "android:strokeWidth", exportNumber(source.width.value(context.weight) * transform.a)));
                attributes.push_back(attribute("android:strokeLineCap", std::string(capName(source.cap))));
                attributes.push_back(attribute("android:strokeLineJoin", std::string(joinName(source.join))));
                if (source.join == StrokeJoin::miter)
                    attributes.push_back(
                        attribute("android:strokeMiterLimit", exportNumber(source.miterLimit)));
                elements.push_back(element(attributes));
                continue;
            }
        }
        const GraphicsPath filled
            = overlaps ? area(*part.band).subtracting(area(*later)).graphicsPath() : *part.band;
        if (filled.isEmpty())
            continue;
        elements.push_back(element({attribute("android:pathData", pathData(filled, transform)),
            attribute("android:fillColor", colour)}));
    }
    if (elements.empty())
        return std::nullopt;

    const std::string size = exportNumber(Frame::viewport);
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    text += "<vector xmlns:android=\"http://schemas.android.com/apk/res/android\"\n";
    text += "    android:width=\"" + size + "dp\"\n";
    text += "    android:height=\"" + size + "dp\"\n";
    text += "    android:viewportWidth=\"" + size + "\"\n";
    text += "    android:viewportHeight=\"" + size + "\"";
    if (tinted)
        text += "\n    android:tint=\"?attr/colorControlNormal\"";
    text += ">\n";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            text += "\n";
        text += elements[i];
    }
    text += "\n</vector>\n";
    return text;
}

} // namespace OrvaneCore
