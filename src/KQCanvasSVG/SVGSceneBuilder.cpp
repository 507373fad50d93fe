#include "KQCanvasSVG/SVGSceneBuilder.h"

#include "KQCanvasSVG/SVGBasicShapes.h"
#include "KQCanvasSVG/SVGGradientDefinitions.h"
#include "KQCanvasSVG/SVGPathData.h"
#include "KQCanvasSVG/SVGPathDataError.h"
#include "KQCanvasSVG/SVGStyleResolver.h"
#include "KQCanvasSVG/SVGStylesheet.h"
#include "KQCanvasSVG/SVGTextRuns.h"
#include "KQCanvasSVG/SVGTransform.h"
#include "KQCanvasSVG/SVGTransformProperty.h"
#include "vector-scene/StrictNumber.h"
#include "vector-scene/UnicodeText.h"
#include "vector-scene/VectorForeign.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorImage.h"
#include "vector-scene/VectorShape.h"
#include "vector-scene/VectorText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace KQCanvasSVG {

using KQVectorScene::strictNumber;
using KQVectorScene::VectorDiagnostic;
using KQVectorScene::VectorElement;
using KQVectorScene::VectorForeign;
using KQVectorScene::VectorGraphic;
using KQVectorScene::VectorGroup;
using KQVectorScene::VectorImage;
using KQVectorScene::VectorImportReport;
using KQVectorScene::VectorScene;
using KQVectorScene::VectorShape;
using KQVectorScene::VectorStyle;
using KQVectorScene::UnicodeText::asciiLowercased;
using KQVectorScene::UnicodeText::trimmingWhitespaceAndNewlines;

namespace {

std::vector<std::string_view> split(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::optional<double> pixelNumber(const std::string* value)
{
    if (!value)
        return std::nullopt;
    std::string_view text = *value;
    if (text.ends_with("px"))
        text.remove_suffix(2);
    return strictNumber(text);
}

std::optional<double> rootLength(const std::string* value)
{
    if (value && value->ends_with('%'))
        return std::nullopt;
    return pixelNumber(value);
}

std::string reference(const VectorElement& element)
{
    if (const std::string* href = element.attributes.find("href"))
        return *href;
    if (const std::string* href = element.attributes.find("xlink:href"))
        return *href;
    return {};
}

std::size_t subtreeTextBytes(const VectorElement& element)
{
    std::size_t bytes = 0;
    for (const auto& child : element.children) {
        if (const auto* text = child.text())
            bytes += text->size();
        else if (const auto* childElement = child.element())
            bytes += subtreeTextBytes(*childElement);
    }
    return bytes;
}

// What a graphic copies out of its element: the attribute texts (paths are proportional to them),
// its direct text and, for text, the characters of its spans.
std::size_t copiedBytes(const VectorElement& element, std::string_view local)
{
    std::size_t bytes = 0;
    for (const auto& entry : element.attributes.ordered())
        bytes += entry.name.raw().size() + entry.value.size();
    if (local == "text" || local == "tspan")
        return bytes + subtreeTextBytes(element);
    // The source element kept with the graphic holds its direct text.
    for (const auto& child : element.children)
        if (const auto* text = child.text())
            bytes += text->size();
    return bytes;
}

// The elements that can be what a switch draws: graphics and containers of graphics.
bool isRenderableSwitchChoice(std::string_view local)
{
    static const std::set<std::string, std::less<>> names {"a", "circle", "ellipse", "foreignObject", "g",
        "image", "line", "path", "polygon", "polyline", "rect", "svg", "switch", "text", "use"};
    return names.contains(local);
}

// The elements that draw only through what refers to them: paint servers, clip paths, masks,
// markers, filters and symbols.
bool drawnOnlyByReference(std::string_view local)
{
    static const std::set<std::string, std::less<>> names {
        "clipPath", "filter", "linearGradient", "marker", "mask", "pattern", "radialGradient", "symbol"};
    return names.contains(local);
}

class Builder {
public:
    Builder(
        SVGStylesheet stylesheet, KQVectorScene::VectorDefs defs, const std::vector<std::string>& languages)
        : m_stylesheet(std::move(stylesheet))
        , m_defs(std::move(defs))
        , m_languages(languages)
    {
    }

    const SVGStylesheet& stylesheet() const { return m_stylesheet; }
    const SVGElementTree& tree() const { return m_tree; }
    // Indexes the document for rules that look at an element's surroundings; the definitions'
    // copies answer as the elements they were copied from.
    void setRoot(
        const VectorElement& root, const std::vector<std::pair<std::string, const VectorElement*>>& originals)
    {
        m_root = &root;
        m_tree = SVGElementTree(root);
        for (const auto& [id, original] : originals)
            if (const auto found = m_defs.elementsByID.find(id); found != m_defs.elementsByID.end())
                m_tree.addCopy(found->second, *original);
    }
    // The size percentages of the document are of.
    void setViewport(platform::Size viewport) { m_viewport = viewport; }
    platform::Size viewport() const { return m_viewport; }
    KQVectorScene::VectorDefs takeDefs() { return std::move(m_defs); }
    VectorImportReport takeReport() { return std::move(m_report); }
    void noteDefinitionLimit()
    {
        note(VectorDiagnostic::Severity::warning, "too many nested definitions, some were left out", "svg");
    }

    std::vector<VectorGraphic> childGraphics(const VectorElement& element, const VectorStyle& parentStyle)
    {
        std::vector<VectorGraphic> graphics;
        for (const auto& child : element.children) {
            const auto* childElement = child.element();
            // Definitions draw nothing where they stand, in <defs> or not: what refers to them
            // finds them by their identifiers.
            if (!childElement
                || (drawnOnlyByReference(childElement->name.local()) && isSVGElement(*childElement)))
                continue;
            if (auto graphic = this->graphic(*childElement, parentStyle))
                graphics.push_back(std::move(*graphic));
        }
        return graphics;
    }

    std::optional<VectorGraphic> graphic(const VectorElement& element, const VectorStyle& parentStyle)
    {
        auto local = element.name.local();
        if (local == "style" || local == "title" || local == "desc" || local == "metadata" || local == "defs")
            return std::nullopt;
        if (m_segmentCount >= SVGSceneBuilder::maximumSegments) {
            noteSegmentLimit(local);
            return std::nullopt;
        }
        if (m_graphicCount >= SVGSceneBuilder::maximumGraphics
            || m_copiedBytes >= SVGSceneBuilder::maximumCopiedBytes) {
            if (!m_reportedGraphicLimit)
                note(VectorDiagnostic::Severity::warning, "too many graphics, the rest was left out", local);
            m_reportedGraphicLimit = true;
            return std::nullopt;
        }
        if (m_depth >= SVGSceneBuilder::maximumNesting) {
            note(VectorDiagnostic::Severity::warning, "graphics nested too deeply, skipped", local);
            return std::nullopt;
        }
        // Counted before the content, so that graphics still being built count against the cap.
        ++m_graphicCount;
        m_copiedBytes += copiedBytes(element, local);
        ++m_depth;
        const std::string* ownID = element.attributes.find("id");
        if (ownID)
            m_ancestorIDs.push_back(*ownID);
        auto result = convert(element, local, parentStyle);
        if (ownID)
            m_ancestorIDs.pop_back();
        --m_depth;
        return result;
    }

    // The root's clip path, as any group's.
    std::optional<std::vector<VectorGraphic>> rootClip(const VectorElement& root, const VectorStyle& style)
    {
        return clipGraphics(root, style);
    }

private:
    void note(VectorDiagnostic::Severity severity, std::string message, std::string_view element)
    {
        m_report.note({severity, std::move(message), std::string(element)});
    }

    std::optional<VectorGraphic> convert(
        const VectorElement& element, std::string_view local, const VectorStyle& parentStyle)
    {
        auto style = SVGStyleResolver::resolve(element, &parentStyle, m_stylesheet, &m_tree, m_viewport);
        tallyLeftOut(element, local, style);
        platform::AffineTransform transform;
        if (const std::string* transformText = element.attributes.find("transform")) {
            try {
                transform = SVGTransform::parse(*transformText);
            } catch (const SVGTransformError&) {
                note(VectorDiagnostic::Severity::warning, "invalid transform, ignored", local);
            }
        }
        // The transform property of a style rule or "style" attribute overrides the attribute.
        if (const auto property = style.custom.find("transform"); property != style.custom.end()) {
            if (const auto parsed = SVGTransformProperty::parse(property->second))
                transform = *parsed;
            else
                note(VectorDiagnostic::Severity::warning, "invalid transform, ignored", local);
            style.custom.erase(property);
        }
        auto id = element.attributes["id"];

        // Elements of other languages draw nothing, whatever they are called: they are kept as
        // they stand.
        if (!isSVGElement(element)) {
            note(VectorDiagnostic::Severity::info,
                "unsupported element <" + std::string(local) + "> preserved as foreign", local);
            return VectorGraphic(VectorForeign {element, transform, style});
        }
        if (local == "g" || local == "svg" || local == "symbol" || local == "a") {
            auto children = childGraphics(element, style);
            auto clip = clipGraphics(element, style);
            return VectorGraphic(
                VectorGroup {std::move(children), transform, style, id, element, std::move(clip)});
        }
        if (local == "switch") {
            auto children = switchChoice(element, style);
            if (children.empty())
                note(VectorDiagnostic::Severity::info, "no <switch> branch was renderable", local);
            auto clip = clipGraphics(element, style);
            return VectorGraphic(
                VectorGroup {std::move(children), transform, style, id, element, std::move(clip)});
        }
        if (local == "use")
            return expandUse(element, style, transform);
        if (local == "text" || local == "tspan")
            return VectorGraphic(SVGTextRuns::textGraphic(element, style, transform, m_stylesheet));
        if (local == "image")
            return image(element, style, transform, id);
        if (local == "rect" || local == "circle" || local == "ellipse" || local == "line"
            || local == "polyline" || local == "polygon" || local == "path")
            return shape(element, local, style, transform, id);
        note(VectorDiagnostic::Severity::info,
            "unsupported element <" + std::string(local) + "> preserved as foreign", local);
        return VectorGraphic(VectorForeign {element, transform, style});
    }

    bool passesConditions(const VectorElement& element) const
    {
        // No extension is supported. Feature strings are no longer asked about: every reader
        // passes them, whatever they name.
        if (const std::string* value = element.attributes.find("requiredExtensions"))
            if (!trimmingWhitespaceAndNewlines(*value).empty())
                return false;
        const std::string* languages = element.attributes.find("systemLanguage");
        if (!languages)
            return true;
        for (auto entry : split(*languages, ",")) {
            auto wanted = asciiLowercased(trimmingWhitespaceAndNewlines(entry));
            for (const auto& preferred : m_languages)
                if (asciiLowercased(preferred).starts_with(wanted))
                    return true;
        }
        return false;
    }

    // Whether an element is in the SVG namespace, by the nearest declaration of its prefix (or of
    // the default namespace) on itself or an ancestor; an unprefixed element without one is, as
    // hand-written files often leave the declaration out.
    bool isSVGElement(const VectorElement& element) const
    {
        const auto prefix = element.name.prefix();
        const std::string declaration = prefix ? "xmlns:" + std::string(*prefix) : std::string("xmlns");
        for (const VectorElement* scope = &m_tree.original(element); scope; scope = m_tree.parent(*scope))
            if (const std::string* uri = scope->attributes.find(declaration))
                return *uri == "http://www.w3.org/2000/svg";
        return !prefix || *prefix == "svg";
    }

    std::vector<VectorGraphic> switchChoice(const VectorElement& element, const VectorStyle& style)
    {
        for (const auto& child : element.children) {
            const auto* childElement = child.element();
            // Elements of other languages, and SVG elements that draw nothing themselves (a
            // gradient, a name this reader does not know), are never a switch's choice.
            if (!childElement || !isSVGElement(*childElement)
                || !isRenderableSwitchChoice(childElement->name.local()) || !passesConditions(*childElement))
                continue;
            if (auto graphic = this->graphic(*childElement, style))
                return {std::move(*graphic)};
            return {};
        }
        return {};
    }

    std::optional<VectorGraphic> expandUse(
        const VectorElement& element, const VectorStyle& style, const platform::AffineTransform& transform)
    {
        auto target = reference(element);
        if (!target.starts_with('#')) {
            note(VectorDiagnostic::Severity::warning, "external <use> reference not supported", "use");
            return VectorGraphic(VectorForeign {element, transform, style});
        }
        auto id = target.substr(1);
        // A use inside what it refers to, directly or through other uses, would hold itself
        // without end: it is dropped, and so is every use whose content leads to it.
        if (m_useStack.contains(id) || std::ranges::find(m_ancestorIDs, id) != m_ancestorIDs.end()) {
            note(VectorDiagnostic::Severity::warning, "cyclic <use> of #" + id, "use");
            ++m_cyclesFound;
            return std::nullopt;
        }
        auto found = m_defs.elementsByID.find(id);
        if (found == m_defs.elementsByID.end()) {
            note(VectorDiagnostic::Severity::warning, "<use> target #" + id + " not found", "use");
            return std::nullopt;
        }
        m_useStack.insert(id);
        double x = strictNumber(element.attributes["x"].value_or("")).value_or(0);
        double y = strictNumber(element.attributes["y"].value_or("")).value_or(0);
        auto combined = platform::AffineTransform::translation(x, y).concatenating(transform);
        // The defs map is not changed during conversion, so the element stays in place.
        const std::size_t cyclesBefore = m_cyclesFound;
        auto content = this->graphic(found->second, style);
        m_useStack.erase(id);
        if (!content || m_cyclesFound != cyclesBefore)
            return std::nullopt;
        return VectorGraphic(VectorGroup {
            {std::move(*content)}, combined, style, element.attributes["id"], element, std::nullopt});
    }

    std::optional<std::vector<VectorGraphic>> clipGraphics(
        const VectorElement& element, const VectorStyle& style)
    {
        std::optional<std::string> value = element.attributes["clip-path"];
        if (!value)
            if (auto custom = style.custom.find("clip-path"); custom != style.custom.end())
                value = custom->second;
        if (!value)
            return std::nullopt;
        std::string_view text = *value;
        auto first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            return std::nullopt;
        text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
        if (!text.starts_with("url("))
            return std::nullopt;
        text.remove_prefix(4);
        auto close = text.find(')');
        if (close == std::string_view::npos)
            return std::nullopt;
        text = text.substr(0, close);
        auto begin = text.find_first_not_of(" '\"");
        if (begin == std::string_view::npos)
            return std::nullopt;
        text = text.substr(begin, text.find_last_not_of(" '\"") - begin + 1);
        if (text.starts_with('#'))
            text.remove_prefix(1);
        std::string id(text);
        if (id.empty())
            return std::nullopt;
        auto found = m_defs.elementsByID.find(id);
        if (found == m_defs.elementsByID.end())
            return std::nullopt;
        // Clip content that refers back to a clip being built gets no clip of its own.
        if (m_clipStack.contains(id))
            return std::nullopt;
        m_clipStack.insert(id);
        auto graphics = clipContent(found->second);
        // A clip path's own clip path cuts it down further. One that leads back to a clip path
        // being built is left out, so that a cycle clips by every clip path on it once.
        if (found->second.name.local() == "clipPath") {
            if (auto own = clipGraphics(found->second, VectorStyle())) {
                if (own->empty())
                    graphics.clear();
                else
                    restrictClip(graphics, *own);
            }
        }
        m_clipStack.erase(id);
        // A clip path with nothing usable in it clips everything away; other elements named as
        // clip paths only clip when they give shapes.
        if (graphics.empty() && found->second.name.local() != "clipPath")
            return std::nullopt;
        return graphics;
    }

    // Each shape of the clip keeps only what lies inside the other clip too, through the clip it
    // has of its own when it has one. A shape's clip lies inside its transform, the other clip
    // outside it.
    static void restrictClip(std::vector<VectorGraphic>& clip, const std::vector<VectorGraphic>& by)
    {
        std::vector<VectorGraphic> restricted;
        for (auto& graphic : clip) {
            const auto* shape = graphic.shape();
            if (!shape) {
                restricted.push_back(std::move(graphic));
                continue;
            }
            if (!(std::abs(shape->transform.determinant()) > 0))
                continue;
            const auto inverse = shape->transform.inverted();
            std::vector<VectorGraphic> local;
            for (const auto& outer : by) {
                if (const auto* outerShape = outer.shape()) {
                    VectorShape placed = *outerShape;
                    placed.transform = placed.transform.concatenating(inverse);
                    local.emplace_back(std::move(placed));
                } else {
                    local.push_back(outer);
                }
            }
            VectorShape cut = *shape;
            if (cut.clipPath)
                restrictClip(*cut.clipPath, local);
            else
                cut.clipPath = std::move(local);
            restricted.emplace_back(std::move(cut));
        }
        clip = std::move(restricted);
    }

    // The children of a clip path that contribute to it: visible shapes and text, and "use"
    // elements of a shape, which become the shape placed where the "use" puts it. Groups and
    // other content have no part in a clip path.
    std::vector<VectorGraphic> clipContent(const VectorElement& clipElement)
    {
        std::vector<VectorGraphic> graphics;
        for (auto& graphic : childGraphics(clipElement, VectorStyle())) {
            if (const auto* shape = graphic.shape()) {
                if (!shape->style.isHidden)
                    graphics.push_back(std::move(graphic));
            } else if (graphic.text()) {
                if (!graphic.text()->style.isHidden)
                    graphics.push_back(std::move(graphic));
            } else if (const auto* group = graphic.group(); group && group->source.name.local() == "use") {
                if (group->style.isHidden || group->children.size() != 1)
                    continue;
                const auto* used = group->children.front().shape();
                if (!used || used->style.isHidden)
                    continue;
                VectorShape placed = *used;
                placed.transform = placed.transform.concatenating(group->transform);
                graphics.push_back(VectorGraphic(std::move(placed)));
            }
        }
        return graphics;
    }

    VectorGraphic image(const VectorElement& element, const VectorStyle& style,
        const platform::AffineTransform& transform, const std::optional<std::string>& id)
    {
        auto number
            = [&](const char* name) { return pixelNumber(element.attributes.find(name)).value_or(0); };
        return VectorGraphic(VectorImage {reference(element),
            platform::Rect::make(number("x"), number("y"), number("width"), number("height")),
            element.attributes["preserveAspectRatio"], transform, style, id, element});
    }

    std::optional<VectorGraphic> shape(const VectorElement& element, std::string_view local,
        const VectorStyle& style, const platform::AffineTransform& transform,
        const std::optional<std::string>& id)
    {
        // A stroke width of 0 or less draws no stroke in SVG, where a scene's width of 0 is the
        // thinnest visible line.
        auto shapeStyle = style;
        if (shapeStyle.strokeWidth && !(*shapeStyle.strokeWidth > 0))
            shapeStyle.stroke.reset();
        const bool capsDrawPoints = shapeStyle.stroke
            && shapeStyle.stroke->kind() != KQVectorScene::VectorPaint::Kind::none
            && (shapeStyle.lineCap == platform::LineCap::round
                || shapeStyle.lineCap == platform::LineCap::square);
        const auto zeroLength
            = capsDrawPoints ? SVGPathData::ZeroLengthSubpaths::keep : SVGPathData::ZeroLengthSubpaths::drop;
        Parsed parsed = parsedPrimitive(element, zeroLength);
        if (parsed.warning)
            note(VectorDiagnostic::Severity::warning, parsed.warning, local);
        if (!parsed.primitive)
            return std::nullopt;
        // The shape holds its primitive and its outline; every copy a "use" makes counts again.
        if (parsed.segments > SVGSceneBuilder::maximumSegments - m_segmentCount) {
            noteSegmentLimit(local);
            m_segmentCount = SVGSceneBuilder::maximumSegments;
            return std::nullopt;
        }
        m_segmentCount += parsed.segments;
        auto primitive = std::move(*parsed.primitive);
        auto path = primitive.path();
        auto clip = clipGraphics(element, style);
        return VectorGraphic(VectorShape {
            std::move(primitive), std::move(path), transform, shapeStyle, id, element, std::move(clip)});
    }

    void noteSegmentLimit(std::string_view local)
    {
        if (!m_reportedSegmentLimit)
            note(VectorDiagnostic::Severity::warning, "too many path segments, the rest was left out", local);
        m_reportedSegmentLimit = true;
    }

    // The primitive of a shape element, or nothing, with the warning its path data gives.
    struct Parsed {
        std::optional<KQVectorScene::VectorPrimitive> primitive;
        std::size_t segments = 0;
        const char* warning = nullptr;
    };

    // Elements reached through "use" are the same elements of the definitions each time, and are
    // read once however often they are used.
    Parsed parsedPrimitive(const VectorElement& element, SVGPathData::ZeroLengthSubpaths zeroLength)
    {
        const auto key = std::pair(&element, zeroLength);
        if (auto found = m_parsed.find(key); found != m_parsed.end())
            return found->second;
        Parsed parsed;
        try {
            parsed.primitive = SVGBasicShapes::primitive(element, zeroLength);
        } catch (const SVGPathDataError&) {
            // Path data is drawn up to its first error.
            auto prefix = SVGPathData::parsePrefix(
                element.attributes["d"].value_or(""), KQCanvasCore::FillRule::nonZero, zeroLength);
            if (prefix.path.isEmpty()) {
                parsed.warning = "invalid path data, skipped";
            } else {
                parsed.warning = "invalid path data, drawn up to the error";
                parsed.primitive = KQVectorScene::VectorPrimitive {
                    KQVectorScene::VectorPrimitive::PathData {std::move(prefix.path)}};
            }
        }
        if (parsed.primitive) {
            const auto* data
                = std::get_if<KQVectorScene::VectorPrimitive::PathData>(&parsed.primitive->value);
            for (const auto& subpath : data ? data->path.subpaths : parsed.primitive->path().subpaths)
                parsed.segments += 2 * subpath.segments.size();
        }
        if (!m_useStack.empty())
            m_parsed.emplace(key, parsed);
        return parsed;
    }

public:
    // Counts the content that the scene does not carry, so that the report can say why artwork
    // is missing.
    void tallyLeftOut(const VectorElement& element, std::string_view local, const VectorStyle& style)
    {
        const auto isSet = [&](const char* property) {
            std::optional<std::string> value;
            if (auto custom = style.custom.find(property); custom != style.custom.end())
                value = custom->second;
            else
                value = element.attributes[property];
            if (!value)
                return false;
            auto trimmed = trimmingWhitespaceAndNewlines(*value);
            return !trimmed.empty() && asciiLowercased(trimmed) != "none";
        };
        if (isSet("filter"))
            ++m_leftOut.filters;
        if (isSet("mask"))
            ++m_leftOut.masks;
        if (isSet("marker") || isSet("marker-start") || isSet("marker-mid") || isSet("marker-end"))
            ++m_leftOut.markers;
        if (local == "text" || local == "tspan")
            ++m_leftOut.texts;
        else if (local == "image")
            ++m_leftOut.images;
        else if (local == "rect" || local == "circle" || local == "ellipse" || local == "line"
            || local == "polyline" || local == "polygon" || local == "path") {
            const auto isPattern = [&](const std::optional<KQVectorScene::VectorPaint>& paint) {
                const auto* reference = paint ? paint->referenceValue() : nullptr;
                if (!reference)
                    return false;
                auto found = m_defs.elementsByID.find(reference->id);
                return found != m_defs.elementsByID.end() && found->second.name.local() == "pattern";
            };
            if (isPattern(style.fill) || isPattern(style.stroke))
                ++m_leftOut.patterns;
        }
        tallyLeftOutGeometry(element, local);
    }

    // Shape geometry this reader takes differently from SVG 2, said rather than drawn otherwise.
    void tallyLeftOutGeometry(const VectorElement& element, std::string_view local)
    {
        const auto length = [&](const char* name) -> std::optional<double> {
            const std::string* value = element.attributes.find(name);
            return value ? SVGBasicShapes::svgLength(*value) : std::nullopt;
        };
        if (local == "rect") {
            const auto rx = length("rx");
            const auto ry = length("ry");
            if ((rx && *rx < 0) || (ry && *ry < 0))
                ++m_leftOut.negativeCornerRadii;
        }
    }

    void noteUnsupportedSelectors()
    {
        if (const int count = m_stylesheet.unsupportedSelectors; count > 0)
            note(VectorDiagnostic::Severity::warning,
                std::to_string(count) + (count == 1 ? " style rule selector" : " style rule selectors")
                    + " not supported, not applied",
                "style");
    }

    // One warning per kind of content left out, with its count, after everything else.
    void noteLeftOut()
    {
        const auto noteCount
            = [&](std::size_t count, std::string_view one, std::string_view many, std::string_view element) {
                  if (count == 0)
                      return;
                  note(VectorDiagnostic::Severity::warning,
                      std::to_string(count) + " " + std::string(count == 1 ? one : many) + " not imported",
                      element);
              };
        noteCount(m_leftOut.filters, "filter", "filters", "filter");
        noteCount(m_leftOut.texts, "text element", "text elements", "text");
        noteCount(m_leftOut.masks, "mask", "masks", "mask");
        noteCount(m_leftOut.markers, "element with markers", "elements with markers", "marker");
        noteCount(m_leftOut.patterns, "pattern paint", "pattern paints", "pattern");
        noteCount(m_leftOut.images, "image", "images", "image");
        noteCount(m_leftOut.negativeCornerRadii, "negative corner radius of a rectangle",
            "negative corner radii of rectangles", "rect");
    }

private:
    struct LeftOut {
        std::size_t filters = 0;
        std::size_t texts = 0;
        std::size_t masks = 0;
        std::size_t markers = 0;
        std::size_t patterns = 0;
        std::size_t images = 0;
        std::size_t negativeCornerRadii = 0;
    };

    SVGStylesheet m_stylesheet;
    SVGElementTree m_tree;
    KQVectorScene::VectorDefs m_defs;
    const std::vector<std::string>& m_languages;
    VectorImportReport m_report;
    std::set<std::string> m_useStack;
    std::set<std::string> m_clipStack;
    // The ids of the elements being converted, outermost first, through uses as well.
    std::vector<std::string> m_ancestorIDs;
    const VectorElement* m_root = nullptr;
    platform::Size m_viewport;
    std::size_t m_cyclesFound = 0;
    std::size_t m_graphicCount = 0;
    std::size_t m_copiedBytes = 0;
    std::size_t m_segmentCount = 0;
    std::map<std::pair<const VectorElement*, SVGPathData::ZeroLengthSubpaths>, Parsed> m_parsed;
    bool m_reportedSegmentLimit = false;
    int m_depth = 0;
    bool m_reportedGraphicLimit = false;
    LeftOut m_leftOut;
};

// The bytes of an element's attributes and texts with all its descendants', kept for the
// elements with an identifier.
std::size_t measureSubtrees(const VectorElement& element, std::map<const VectorElement*, std::size_t>& sizes)
{
    std::size_t bytes = 0;
    for (const auto& entry : element.attributes.ordered())
        bytes += entry.name.raw().size() + entry.value.size();
    for (const auto& child : element.children) {
        if (const auto* text = child.text())
            bytes += text->size();
        else if (const auto* childElement = child.element())
            bytes += measureSubtrees(*childElement, sizes);
    }
    if (element.attributes.find("id"))
        sizes[&element] = bytes;
    return bytes;
}

// Every element with an identifier is copied with its subtree, so identifiers nested inside each
// other copy the innermost content once per level; past the budget the rest are left out.
// Returns false when any was.
bool collectIDs(const VectorElement& element, std::map<std::string, VectorElement>& elementsByID,
    std::vector<std::pair<std::string, const VectorElement*>>& originals,
    const std::map<const VectorElement*, std::size_t>& sizes, std::size_t& budget)
{
    bool complete = true;
    if (const std::string* id = element.attributes.find("id"); id && !elementsByID.contains(*id)) {
        const std::size_t bytes = sizes.at(&element);
        if (bytes <= budget) {
            budget -= bytes;
            elementsByID.emplace(*id, element);
            originals.emplace_back(*id, &element);
        } else {
            complete = false;
        }
    }
    for (const auto& child : element.children)
        if (const auto* childElement = child.element())
            complete = collectIDs(*childElement, elementsByID, originals, sizes, budget) && complete;
    return complete;
}

std::optional<platform::Rect> viewBox(const VectorElement& root)
{
    const std::string* text = root.attributes.find("viewBox");
    if (!text)
        return std::nullopt;
    std::vector<double> numbers;
    for (auto piece : split(*text, " ,\n\t"))
        if (auto number = strictNumber(piece))
            numbers.push_back(*number);
    if (numbers.size() != 4)
        return std::nullopt;
    return platform::Rect::make(numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::string languageTag(std::string_view locale)
{
    auto end = locale.find_first_of(".@");
    std::string tag(locale.substr(0, end));
    for (char& c : tag)
        c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tag;
}

} // namespace

std::vector<std::string> SVGSceneBuilder::preferredLanguages()
{
    std::vector<std::string> languages;
    if (const char* list = std::getenv("LANGUAGE"); list && *list)
        for (auto piece : split(list, ":"))
            languages.push_back(languageTag(piece));
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX") {
            languages.push_back(languageTag(value));
            break;
        }
    }
    return languages;
}

std::pair<VectorScene, VectorImportReport> SVGSceneBuilder::build(
    const KQVectorScene::VectorDocument& document)
{
    return build(document, preferredLanguages());
}

std::pair<VectorScene, VectorImportReport> SVGSceneBuilder::build(
    const KQVectorScene::VectorDocument& document, const std::vector<std::string>& preferredLanguages)
{
    const auto& root = document.root;
    VectorScene scene;
    auto width = rootLength(root.attributes.find("width"));
    auto height = rootLength(root.attributes.find("height"));
    if (width && height)
        scene.intrinsicSize = platform::Size {*width, *height};
    if (auto box = viewBox(root))
        scene.viewBox = *box;
    else if (width && height)
        scene.viewBox = platform::Rect::make(0, 0, *width, *height);
    else
        scene.viewBox = platform::Rect::make(0, 0, 0, 0);

    KQVectorScene::VectorDefs defs;
    std::map<const VectorElement*, std::size_t> sizes;
    measureSubtrees(root, sizes);
    std::size_t definitionBudget = SVGSceneBuilder::maximumDefinitionBytes;
    std::vector<std::pair<std::string, const VectorElement*>> originals;
    const bool allDefinitions = collectIDs(root, defs.elementsByID, originals, sizes, definitionBudget);
    defs.gradients = SVGGradientDefinitions::collect(defs.elementsByID, scene.drawingBox().size);
    Builder builder(SVGStylesheet::from(document), std::move(defs), preferredLanguages);
    builder.setRoot(root, originals);
    if (!allDefinitions)
        builder.noteDefinitionLimit();

    builder.setViewport(scene.drawingBox().size);
    auto rootStyle
        = SVGStyleResolver::resolve(root, nullptr, builder.stylesheet(), &builder.tree(), builder.viewport());
    builder.tallyLeftOut(root, root.name.local(), rootStyle);
    auto rootChildren = builder.childGraphics(root, rootStyle);
    auto rootClip = builder.rootClip(root, rootStyle);
    scene.root = VectorGroup {std::move(rootChildren), platform::AffineTransform::identity(), rootStyle,
        root.attributes["id"], root, std::move(rootClip)};
    builder.noteLeftOut();
    builder.noteUnsupportedSelectors();
    scene.defs = builder.takeDefs();
    return {std::move(scene), builder.takeReport()};
}

} // namespace KQCanvasSVG
