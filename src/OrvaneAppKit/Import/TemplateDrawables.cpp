/*
 * Turns the parsed tree of a template into filled outlines and finds elements and points in it. An
 * artboard is walked from the top down, each element inheriting a copy of its parent's
 * presentation and transform, and every outline found is stored with a flag telling whether it
 * draws nothing. The document class indexes the tree once on construction, and later lookups by id
 * and walks towards the root rest on that index. Unreadable content mostly becomes an empty
 * optional or a warning rather than an exception.
 */
#include "OrvaneAppKit/Import/TemplateDrawables.h"

#include "KQCanvasSVG/SVGBasicShapes.h"
#include "KQCanvasSVG/SVGPathData.h"
#include "KQCanvasSVG/SVGTransform.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace OrvaneAppKit {

namespace {

// The result is a view into the given text, so that text must outlive it. Text made up of nothing
// but the given space characters gives an empty view.
std::string_view trimmed(std::string_view text, std::string_view space = " \t\r\n")
{
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

std::string lowered(std::string_view text)
{
    std::string out {text};
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Empty both when there is no transform and when it can't be parsed; a caller that must tell the
// two apart looks for the attribute itself, as the walk below does before it warns.
std::optional<platform::AffineTransform> ownTransform(const KQVectorScene::VectorElement& element)
{
    const auto* text = element.attributes.find("transform");
    if (!text)
        return std::nullopt;
    try {
        return KQCanvasSVG::SVGTransform::parse(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void walkDrawables(const KQVectorScene::VectorElement& parent, const platform::AffineTransform& transform,
    const StrokePresence& presence, const TemplateStyleRules::Rules& rules,
    std::vector<std::string>& warnings, std::vector<TemplateDrawable>& drawables, int depth)
{
    for (const auto& node : parent.children) {
        const auto* child = node.element();
        if (!child || child->name.raw().empty())
            continue;
        const std::string name {child->name.local()};
        // A copy for each child, so what one element sets reaches its descendants but not its
        // siblings.
        StrokePresence own = presence;
        own.apply(*child, rules);
        platform::AffineTransform childTransform = transform;
        if (child->attributes.find("transform")) {
            // The element's own transform acts first and the one gathered from its ancestors after
            // it. An unreadable one leaves just the inherited transform in force.
            if (const auto parsed = ownTransform(*child))
                childTransform = parsed->concatenating(transform);
            else
                warnings.push_back(
                    "A transform on \u2018<" + name + ">\u2019 couldn\u2019t be read and was ignored.");
        }
        if (name == "g") {
            // The reader bounds the depth of the tree already; this keeps the walk bounded by itself.
            if (depth < 512)
                walkDrawables(*child, childTransform, own, rules, warnings, drawables, depth + 1);
            continue;
        }
        // Empty for an unknown element and also for a known one whose data can't be read, so both
        // end in the same warning. The four names exempted below hold no artwork of their own and
        // are passed over quietly.
        const auto outline = pathForElement(*child, name);
        if (!outline) {
            if (name != "title" && name != "desc" && name != "defs" && name != "metadata")
                warnings.push_back(
                    "Template content \u2018<" + name + ">\u2019 isn\u2019t supported and was skipped.");
            continue;
        }
        // Comes before the stroke check, so an element without any subpaths gives neither a
        // drawable nor a warning.
        if (outline->subpaths.empty())
            continue;
        if (own.hasStroke())
            warnings.push_back(
                "Stroked template content imports as its filled outline (how SF Symbols reads "
                "templates). Expand strokes to outlines in your vector editor to control the result.");
        // Invisible outlines are kept and marked, which leaves the choice to the caller. The
        // element pointer refers into the tree being walked.
        drawables.push_back({child, outline->applying(childTransform), own.isInvisible()});
    }
}

} // namespace

std::optional<double> templateNumber(std::string_view text)
{
    text = trimmed(text, " \t");
    if (text.empty())
        return std::nullopt;
    // Plain strtod follows the process locale, and under one with a decimal comma "0.5" would stop
    // at the point. The "C" locale is made once and kept for the life of the process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t {});
    // A string view need not end in a null character, which strtod_l relies on.
    const std::string copy {text};
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, cLocale);
    // The whole text has to be used up: "1.5" gives 1.5, while "12px" stops at the p and gives
    // nothing.
    if (end != copy.c_str() + copy.size())
        return std::nullopt;
    return value;
}

// An absent or unreadable value counts as not zero, so an opacity hides something just when it
// reads as a number of 0 or below.
bool isZeroOrLess(const std::optional<std::string>& value)
{
    if (!value)
        return false;
    const auto number = templateNumber(*value);
    return number && *number <= 0;
}

// Replaces the inherited value of one property; properties not named here are ignored. The value
// is kept as written, and letter case is dealt with where it is read.
void StrokePresence::set(std::string_view property, std::string value)
{
    if (property == "stroke")
        stroke = std::move(value);
    else if (property == "fill")
        fill = std::move(value);
    else if (property == "opacity")
        opacity = std::move(value);
    else if (property == "fill-opacity")
        fillOpacity = std::move(value);
    else if (property == "display")
        display = std::move(value);
    else if (property == "visibility")
        visibility = std::move(value);
}

// Reads the inside of a CSS rule or style attribute, a later declaration replacing an earlier one.
// "Fill: none; opacity:0" sets fill to "none", then opacity to "0". Pieces without a colon, such
// as the empty one between two semicolons, are skipped.
void StrokePresence::applyDeclarations(std::string_view declarations)
{
    std::size_t start = 0;
    while (start < declarations.size()) {
        auto end = declarations.find(';', start);
        if (end == std::string_view::npos)
            end = declarations.size();
        const auto piece = declarations.substr(start, end - start);
        // Steps past the semicolon. After the last piece this is one more than the size, which
        // ends the loop.
        start = end + 1;
        const auto colon = piece.find(':');
        if (colon == std::string_view::npos)
            continue;
        set(lowered(trimmed(piece.substr(0, colon))), std::string {trimmed(piece.substr(colon + 1))});
    }
}

// The order gives the precedence: attributes first, then class rules, then the inline style, each
// overwriting the one before. With fill="red", a class rule of fill:blue and a style of fill:none,
// the fill ends as "none". Whatever the element leaves unset keeps its inherited value.
void StrokePresence::apply(
    const KQVectorScene::VectorElement& element, const TemplateStyleRules::Rules& rules)
{
    for (const std::string_view name :
        {"stroke", "fill", "opacity", "fill-opacity", "display", "visibility"}) {
        if (const auto* value = element.attributes.find(KQVectorScene::VectorName {name}))
            set(name, *value);
    }
    for (const auto& className : TemplateStyleRules::classNames(element)) {
        // The wireframe class has no say in the presentation, even when the style sheet has a rule
        // for it.
        if (className == TemplateStyleRules::wireframeClass)
            continue;
        if (const auto rule = rules.find(className); rule != rules.end())
            applyDeclarations(rule->second);
    }
    if (const auto* style = element.attributes.find("style"))
        applyDeclarations(*style);
}

bool StrokePresence::hasStroke() const
{
    if (!stroke)
        return false;
    const auto value = lowered(*stroke);
    return value != "none" && value != "transparent" && !isZeroOrLess(opacity);
}

// An unset fill counts as filled, since SVG fills with black by default. A fill of "none" alone
// hides the element, but with a stroke of "black" it stays visible and is imported as its outline.
bool StrokePresence::isInvisible() const
{
    if (display && lowered(*display) == "none")
        return true;
    if (visibility && lowered(*visibility) == "hidden")
        return true;
    if (isZeroOrLess(opacity))
        return true;
    const bool unfilled = (fill && (lowered(*fill) == "none" || lowered(*fill) == "transparent"))
        || isZeroOrLess(fillOpacity);
    return unfilled && !hasStroke();
}

TemplateDocument::TemplateDocument(KQVectorScene::VectorElement root)
    : m_root(std::move(root))
{
    // Runs after the root has been moved into place, because both maps hold pointers into m_root.
    // Copying is deleted for the same reason: a copy's maps would point into the other document.
    index(m_root, nullptr);
}

void TemplateDocument::index(
    const KQVectorScene::VectorElement& element, const KQVectorScene::VectorElement* parent)
{
    // An explicit stack: the tree's depth is bounded by the reader, but a wide tree of many
    // thousand elements costs nothing extra this way either.
    std::vector<std::pair<const KQVectorScene::VectorElement*, const KQVectorScene::VectorElement*>> pending {
        {&element, parent}};
    while (!pending.empty()) {
        const auto [current, up] = pending.back();
        pending.pop_back();
        m_parents.emplace(current, up);
        // emplace keeps the first entry, so when an id is repeated the element that comes first in
        // the document wins.
        if (const auto* id = current->attributes.find("id"))
            m_byID.emplace(*id, current);
        // Pushed in reverse because the stack hands back the last one first: for children A and B,
        // A is popped next and its whole subtree is indexed before B.
        for (auto child = current->children.rbegin(); child != current->children.rend(); ++child) {
            if (const auto* inner = child->element())
                pending.emplace_back(inner, current);
        }
    }
}

const KQVectorScene::VectorElement* TemplateDocument::elementWithID(std::string_view id) const
{
    const auto found = m_byID.find(std::string {id});
    return found == m_byID.end() ? nullptr : found->second;
}

// Climbs from the element to the root, starting with the element's own transform, so the result
// maps its coordinates to those of the sheet. Transforms that can't be read are left out.
platform::AffineTransform TemplateDocument::cumulativeTransform(
    const KQVectorScene::VectorElement& element) const
{
    platform::AffineTransform result;
    for (const auto* current = &element; current;) {
        if (const auto own = ownTransform(*current))
            result = result.concatenating(*own);
        const auto parent = m_parents.find(current);
        current = parent == m_parents.end() ? nullptr : parent->second;
    }
    return result;
}

// The attribute names are parameters because margin and guide lines are read by x1 and y1, and
// rotation anchors by cx and cy. The point comes back in sheet coordinates, or empty if the
// element or either number is missing.
std::optional<platform::Point> TemplateDocument::linePoint(
    std::string_view id, std::string_view xAttribute, std::string_view yAttribute) const
{
    const auto* element = elementWithID(id);
    if (!element)
        return std::nullopt;
    const auto* xText = element->attributes.find(KQVectorScene::VectorName {xAttribute});
    const auto* yText = element->attributes.find(KQVectorScene::VectorName {yAttribute});
    if (!xText || !yText)
        return std::nullopt;
    // Leading white space does not read, unlike the trimmed presentation values.
    if (xText->empty() || yText->empty() || std::isspace(static_cast<unsigned char>(xText->front()))
        || std::isspace(static_cast<unsigned char>(yText->front())))
        return std::nullopt;
    const auto x = templateNumber(*xText);
    const auto y = templateNumber(*yText);
    if (!x || !y)
        return std::nullopt;
    return cumulativeTransform(*element).apply(platform::Point {*x, *y});
}

std::optional<KQCanvasCore::Path> pathForElement(
    const KQVectorScene::VectorElement& element, std::string_view name)
{
    try {
        if (name == "path") {
            const auto* data = element.attributes.find("d");
            if (!data)
                return std::nullopt;
            return KQCanvasSVG::SVGPathData::parse(*data, KQCanvasCore::FillRule::nonZero);
        }
        if (name == "rect" || name == "circle" || name == "ellipse" || name == "line" || name == "polyline"
            || name == "polygon") {
            // The shape reader gets a copy under the local name the caller matched, with the
            // attributes but without the children.
            KQVectorScene::VectorElement bare;
            bare.name = KQVectorScene::VectorName {name};
            bare.attributes = element.attributes;
            const auto primitive = KQCanvasSVG::SVGBasicShapes::primitive(bare);
            if (!primitive)
                return std::nullopt;
            return primitive->path();
        }
    } catch (const std::exception&) {
        // Parsers report bad data by throwing. Turning that into an empty result lets the walk
        // skip one element and carry on with the rest.
        return std::nullopt;
    }
    return std::nullopt;
}

// The walk starts from identity, so the artboard's own transform is not in the result and the
// caller has to apply it. The artboard's own presentation is inherited by its content, but that of
// elements above it is not looked at.
std::vector<TemplateDrawable> collectDrawables(const KQVectorScene::VectorElement& artboard,
    const TemplateStyleRules::Rules& rules, std::vector<std::string>& warnings)
{
    StrokePresence presence;
    presence.apply(artboard, rules);
    // Gathered apart first, as the walk adds one warning per element; ten stroked paths still give
    // the caller a single line.
    std::vector<std::string> own;
    std::vector<TemplateDrawable> drawables;
    walkDrawables(artboard, platform::AffineTransform::identity(), presence, rules, own, drawables, 0);
    for (const auto& text : own)
        TemplateStyleRules::appendOnce(warnings, text);
    return drawables;
}

} // namespace OrvaneAppKit
