/*
 * Turns a vector scene into an SVG document tree in three passes. The first pass writes each
 * graphic as an element and gathers clip paths in a shared state, since a clip met deep in the
 * tree has to end up in the one defs element at the root. The second adds gradients and the kept
 * definitions that are referred to, then strips url references that lead nowhere. The third checks
 * namespace prefixes against what is declared. The order matters: clip names need the scene's
 * identifiers collected beforehand, and references can be judged only once all elements to be
 * written are known.
 */
#include "KQCanvasSVG/SVGSceneWriter.h"

#include "KQCanvasSVG/SVGBasicShapes.h"
#include "KQCanvasSVG/SVGNumberText.h"
#include "KQCanvasSVG/SVGStyleText.h"
#include "platform/graphics/Finite.h"
#include "vector-scene/UnicodeText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace KQCanvasSVG {

using namespace KQVectorScene;
using platform::AffineTransform;

namespace {

constexpr const char* svgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* xlinkNamespace = "http://www.w3.org/1999/xlink";

// A double has no namespace for argument-dependent lookup to search, so the unqualified calls
// below need this overload in scope.
bool isFinite(double value)
{
    return std::isfinite(value);
}
// Decides whether a shape can be written at all: one infinite or NaN coordinate makes the writer
// leave the whole shape out.
bool isFinite(const VectorPrimitive& primitive)
{
    const auto points = [](const std::vector<platform::Point>& list) {
        return std::all_of(list.begin(), list.end(), [](platform::Point p) { return isFinite(p); });
    };
    // std::visit needs an overload for each alternative, so a new kind of primitive will not
    // compile until its check is added here. A local struct cannot capture the lambda above, hence
    // the reference, which lives as long as the visit.
    struct Check {
        decltype(points)& allFinite;
        bool operator()(const VectorPrimitive::Rect& r) const
        {
            return isFinite(r.origin) && isFinite(r.size) && (!r.cornerRadii || isFinite(*r.cornerRadii));
        }
        bool operator()(const VectorPrimitive::Circle& c) const
        {
            return isFinite(c.center) && isFinite(c.radius);
        }
        bool operator()(const VectorPrimitive::Ellipse& e) const
        {
            return isFinite(e.center) && isFinite(e.radii);
        }
        bool operator()(const VectorPrimitive::Line& l) const { return isFinite(l.start) && isFinite(l.end); }
        bool operator()(const VectorPrimitive::Polyline& p) const { return allFinite(p.points); }
        bool operator()(const VectorPrimitive::Polygon& p) const { return allFinite(p.points); }
        bool operator()(const VectorPrimitive::PathData& data) const
        {
            // All four points of a segment count, control points included. A path without segments
            // passes.
            for (const auto& subpath : data.path.subpaths) {
                for (const auto& s : subpath.segments) {
                    if (!isFinite(s.start) || !isFinite(s.control1) || !isFinite(s.control2)
                        || !isFinite(s.end))
                        return false;
                }
            }
            return true;
        }
    };
    return std::visit(Check {points}, primitive.value);
}

// The texts of a standardised rectangle: minimum x, minimum y, width, height.
std::vector<std::string> rectTexts(const platform::Rect& rect)
{
    // A negative extent is folded over, so x 20 with width -10 gives x 10 and width 10. The zero
    // fallback matters for the view box, which then reads "0 0 0 0"; images with such a rectangle
    // are dropped before they get here.
    const platform::Rect r = isFinite(rect) ? rect.standardized() : platform::Rect::zero();
    return {
        numberText(r.origin.x), numberText(r.origin.y), numberText(r.size.width), numberText(r.size.height)};
}

// Adds the identifiers of the element and its whole subtree. It serves both to reserve names
// before clips are numbered and to record what url references may point at.
void collectElementIDs(const VectorElement& element, std::set<std::string>& ids)
{
    if (const std::string* id = element.attributes.find("id"))
        ids.insert(*id);
    for (const VectorNode& child : element.children) {
        if (const VectorElement* childElement = child.element())
            collectElementIDs(*childElement, ids);
    }
}

// Reads the modelled identifier of groups, shapes and images, because that is what gets written.
// Text and foreign graphics are written from their element trees, so those are searched instead.
void collectGraphicIDs(const VectorGraphic& graphic, std::set<std::string>& ids)
{
    // Graphics inside a clip list are written too, so their identifiers are just as much in use.
    const auto clips = [&](const std::optional<std::vector<VectorGraphic>>& clip) {
        if (clip) {
            for (const VectorGraphic& child : *clip)
                collectGraphicIDs(child, ids);
        }
    };
    if (const VectorGroup* group = graphic.group()) {
        if (group->id)
            ids.insert(*group->id);
        for (const VectorGraphic& child : group->children)
            collectGraphicIDs(child, ids);
        clips(group->clipPath);
    } else if (const VectorShape* shape = graphic.shape()) {
        if (shape->id)
            ids.insert(*shape->id);
        clips(shape->clipPath);
    } else if (const VectorImage* image = graphic.image()) {
        if (image->id)
            ids.insert(*image->id);
    } else if (const VectorText* text = graphic.text()) {
        collectElementIDs(text->element, ids);
    } else if (const VectorForeign* foreign = graphic.foreign()) {
        collectElementIDs(foreign->element, ids);
    }
}

// Shared by the whole recursive walk of one document call, so that clip numbers run on across all
// graphics and clips from any depth land in one list.
struct WriteState {
    int clipCounter = 0;
    std::vector<VectorElement> defs;
    // Identifiers the scene uses, which generated clip names must not take.
    std::set<std::string> takenIDs;

    // The counter only grows, so a name given out need not be added to takenIDs. With "clip1"
    // taken by the scene, the first call returns "clip2" and the next "clip3".
    std::string nextClipID()
    {
        std::string id;
        do {
            id = "clip" + std::to_string(++clipCounter);
        } while (takenIDs.contains(id));
        return id;
    }
};

// Carries over source attributes the scene does not model. Callers run it before setting modelled
// values, so a stale source value cannot overwrite a current one. Geometry is left out for every
// kind of element, as a shape may be written under a different element name than its source had.
void copyPassthroughAttributes(
    const VectorElement& source, VectorAttributes& into, const std::set<std::string, std::less<>>& excluding)
{
    const auto& managed = writerManagedAttributes();
    const auto& geometry = SVGBasicShapes::geometryAttributeNames();
    for (const auto& entry : source.attributes.ordered()) {
        // Only the part after the prefix is compared, so "xlink:href" is tested as "href".
        const std::string_view local = entry.name.local();
        if (managed.contains(local) || geometry.contains(local) || excluding.contains(local))
            continue;
        into.set(entry.name, entry.value);
    }
}

// The clip of groups and shapes is modelled by their clip list, so a kept "clip-path" attribute
// or declaration would only write it a second time or bring back one the scene dropped.
const std::set<std::string, std::less<>>& clippableExclusions()
{
    static const std::set<std::string, std::less<>> names {"clip-path"};
    return names;
}

// Writes what groups, shapes and images have in common. The style is taken by value because a
// declaration may be erased from it before it is turned into text.
void setCommonAttributes(VectorAttributes& attributes, const std::optional<std::string>& id,
    VectorStyle style, const AffineTransform& transform, bool clipIsModelled)
{
    if (id)
        attributes.set("id", *id);
    if (!style.classes.empty()) {
        std::string classes;
        for (const std::string& name : style.classes) {
            if (!classes.empty())
                classes += ' ';
            classes += name;
        }
        attributes.set("class", classes);
    }
    // Identity is the default in SVG, so the attribute would say nothing.
    if (transform != AffineTransform::identity())
        attributes.set("transform", matrixText(transform));
    // This has to come before the style text is made. Images pass false, since the writer has no
    // clip list to write for them, and so keep their declaration.
    if (clipIsModelled)
        style.custom.erase("clip-path");
    const std::string text = styleText(style);
    if (!text.empty())
        attributes.set("style", text);
}

// Declared ahead because groups and clips recurse: this function calls elementNodes and writeClip,
// and both lead back to it.
std::optional<VectorElement> element(const VectorGraphic& graphic, WriteState& state);

// Keeps the order of the graphics, which is the painting order in SVG. Graphics that cannot be
// written are skipped without leaving a gap.
std::vector<VectorNode> elementNodes(const std::vector<VectorGraphic>& graphics, WriteState& state)
{
    std::vector<VectorNode> nodes;
    for (const VectorGraphic& graphic : graphics) {
        if (std::optional<VectorElement> written = element(graphic, state))
            nodes.push_back(VectorNode::element(std::move(*written)));
    }
    return nodes;
}

// Each clipped graphic gets a clipPath element of its own. An empty list still produces one, and
// that hides the graphic entirely, unlike an absent clip; callers therefore test whether the
// optional is set, not whether the list has entries.
void writeClip(const std::vector<VectorGraphic>& clip, VectorAttributes& attributes, WriteState& state)
{
    // The name is taken before the contents are written, so an outer clip becomes "clip1" and a
    // clip nested in it "clip2", while the nested one enters defs first.
    const std::string id = state.nextClipID();
    VectorElement clipElement {"clipPath", {{"id", id}}, {}};
    clipElement.children = elementNodes(clip, state);
    state.defs.push_back(std::move(clipElement));
    attributes.set("clip-path", "url(#" + id + ")");
}

// Writes one graphic, or nothing if a number in its transform or geometry is not finite. Clips
// found on the way are added to the state. Attributes are built up in layers: source attributes
// first, then geometry, then identifier, class, transform and style, and last the clip reference.
std::optional<VectorElement> element(const VectorGraphic& graphic, WriteState& state)
{
    if (const VectorGroup* group = graphic.group()) {
        // Nothing below such a group is written either, nor is its clip.
        if (!isFinite(group->transform))
            return std::nullopt;
        // Only the local name is kept, so a prefixed source group is written in the default
        // namespace, which the root sets to SVG.
        VectorElement result {std::string(group->source.name.local()), {}, {}};
        copyPassthroughAttributes(group->source, result.attributes, clippableExclusions());
        setCommonAttributes(result.attributes, group->id, group->style, group->transform, true);
        if (group->clipPath)
            writeClip(*group->clipPath, result.attributes, state);
        result.children = elementNodes(group->children, state);
        return result;
    }
    if (const VectorShape* shape = graphic.shape()) {
        if (!isFinite(shape->transform) || !isFinite(shape->primitive))
            return std::nullopt;
        // Both the element name and the geometry come from the current primitive, not from the
        // source element, so an edited shape is written as it is now.
        SVGBasicShapes::Element geometry = SVGBasicShapes::svgElement(shape->primitive);
        VectorElement result {geometry.name, {}, {}};
        copyPassthroughAttributes(shape->source, result.attributes, clippableExclusions());
        for (auto& entry : geometry.attributes)
            result.attributes.set(entry.name, std::move(entry.value));
        setCommonAttributes(result.attributes, shape->id, shape->style, shape->transform, true);
        if (shape->clipPath)
            writeClip(*shape->clipPath, result.attributes, state);
        return result;
    }
    if (const VectorImage* image = graphic.image()) {
        if (!isFinite(image->transform) || !isFinite(image->rect))
            return std::nullopt;
        VectorElement result {"image", {}, {}};
        // The names excluded here are the ones set again just below from the modelled rectangle,
        // reference and aspect ratio.
        copyPassthroughAttributes(image->source, result.attributes, VectorImage::geometryAttributeNames());
        const std::vector<std::string> rect = rectTexts(image->rect);
        result.attributes.set("x", rect[0]);
        result.attributes.set("y", rect[1]);
        result.attributes.set("width", rect[2]);
        result.attributes.set("height", rect[3]);
        result.attributes.set("xlink:href", image->href);
        if (image->preserveAspectRatio)
            result.attributes.set("preserveAspectRatio", *image->preserveAspectRatio);
        setCommonAttributes(result.attributes, image->id, image->style, image->transform, false);
        return result;
    }
    // Text is copied as it stands; its references and prefixes are still checked later with the
    // rest of the tree.
    if (const VectorText* text = graphic.text())
        return text->element;
    // Dereferenced without a test: foreign is taken to be the one kind left after the four above.
    // A new kind of graphic needs its own branch before this line.
    return graphic.foreign()->element;
}

// Attributes equal to SVG's defaults are left out: bounding box units, pad spread and full stop
// opacity. A gradient without an identifier takes its key in the definitions, so that references
// by key still find it.
VectorElement gradientElement(const std::string& key, const VectorGradient& gradient)
{
    const bool radial = gradient.kind == VectorGradientKind::radial;
    VectorElement result {radial ? "radialGradient" : "linearGradient", {}, {}};
    VectorAttributes& attributes = result.attributes;
    attributes.set("id", gradient.id.empty() ? key : gradient.id);
    if (gradient.units == VectorGradientUnits::userSpaceOnUse)
        attributes.set("gradientUnits", "userSpaceOnUse");
    const auto field = [&](const char* name, const std::optional<double>& value) {
        // A value that is not finite counts as absent: the reader then takes SVG's default.
        if (value && isFinite(*value))
            attributes.set(name, numberText(*value));
    };
    if (radial) {
        field("cx", gradient.cx);
        field("cy", gradient.cy);
        field("r", gradient.r);
        field("fx", gradient.fx);
        field("fy", gradient.fy);
        field("fr", gradient.fr);
    } else {
        field("x1", gradient.x1);
        field("y1", gradient.y1);
        field("x2", gradient.x2);
        field("y2", gradient.y2);
    }
    if (gradient.spread != VectorSpreadMethod::pad)
        attributes.set("spreadMethod", std::string(rawValue(gradient.spread)));
    if (gradient.transform && isFinite(*gradient.transform))
        attributes.set("gradientTransform", matrixText(*gradient.transform));
    // A stop without a finite offset is dropped alone; the remaining stops keep their order.
    for (const VectorGradientStop& stop : gradient.stops) {
        if (!isFinite(stop.offset))
            continue;
        VectorElement stopElement {"stop", {}, {}};
        stopElement.attributes.set("offset", numberText(stop.offset));
        stopElement.attributes.set("stop-color", hexColorText(stop.color));
        // An opacity of 1 or more is fully opaque, which is what a missing attribute means.
        if (stop.opacity && isFinite(*stop.opacity) && *stop.opacity < 1)
            stopElement.attributes.set("stop-opacity", numberText(*stop.opacity));
        result.children.push_back(VectorNode::element(std::move(stopElement)));
    }
    return result;
}

// References of the form url(#id) in an attribute value.
struct LocalReference {
    std::size_t start = 0; // of "url("
    std::size_t end = 0; // one past ")"
    std::string id;
};

// Finds references anywhere in a value, in order. For "url(#a) red" it gives start 0, end 7 and id
// "a", so the text from end onwards is the fallback. References to other documents, such as
// url(b.svg#a), are not listed, and an unclosed parenthesis ends the search.
std::vector<LocalReference> localReferences(std::string_view value)
{
    std::vector<LocalReference> references;
    // Only the search uses the lower-case copy. ASCII lowercasing keeps byte positions, so offsets
    // found in it fit the original value, from which identifiers are cut with their case intact.
    const std::string lower = UnicodeText::asciiLowercased(value);
    std::size_t from = 0;
    while (true) {
        const std::size_t start = lower.find("url(", from);
        if (start == std::string::npos)
            break;
        const std::size_t close = lower.find(')', start + 4);
        if (close == std::string::npos)
            break;
        std::string_view inside = value.substr(start + 4, close - start - 4);
        inside = UnicodeText::trimmingWhitespaceAndNewlines(inside);
        while (!inside.empty() && (inside.front() == '\'' || inside.front() == '"'))
            inside.remove_prefix(1);
        while (!inside.empty() && (inside.back() == '\'' || inside.back() == '"'))
            inside.remove_suffix(1);
        if (!inside.empty() && inside.front() == '#')
            references.push_back({start, close + 1, std::string(inside.substr(1))});
        from = close + 1;
    }
    return references;
}

// Looks at every attribute of the subtree, whatever its name, so references inside "style" are
// found as well.
void collectReferences(const VectorElement& element, std::set<std::string>& ids)
{
    for (const auto& entry : element.attributes.ordered()) {
        for (const LocalReference& reference : localReferences(entry.value))
            ids.insert(reference.id);
    }
    for (const VectorNode& child : element.children) {
        if (const VectorElement* childElement = child.element())
            collectReferences(*childElement, ids);
    }
}

bool hasUnresolved(std::string_view value, const std::set<std::string>& defined)
{
    const auto references = localReferences(value);
    return std::any_of(references.begin(), references.end(),
        [&](const LocalReference& reference) { return !defined.contains(reference.id); });
}

// A paint whose server is missing: its fallback colour, or none (what SVG renders for it).
std::string paintWithoutReference(std::string_view value, const std::set<std::string>& defined)
{
    const auto references = localReferences(value);
    // The first missing reference decides. With "a" undefined, "url(#a) red" becomes "red", while
    // "url(#a)" alone or with a fallback that does not parse as a colour becomes "none".
    for (const LocalReference& reference : references) {
        if (!defined.contains(reference.id)) {
            const std::string_view fallback
                = UnicodeText::trimmingWhitespaceAndNewlines(value.substr(reference.end));
            if (!fallback.empty() && VectorColor::parse(fallback))
                return std::string(fallback);
            return "none";
        }
    }
    return std::string(value);
}

// Declarations split at ";" outside parentheses and quotes.
std::vector<std::string_view> declarations(std::string_view style)
{
    std::vector<std::string_view> result;
    int depth = 0;
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < style.size(); ++i) {
        const char c = style[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            // Depth never goes below zero, so a stray closing parenthesis does not stop later
            // semicolons from splitting.
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (c == ';' && depth == 0) {
            result.push_back(style.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest is added even when empty, as after a trailing semicolon; the caller skips blank
    // pieces.
    result.push_back(style.substr(start));
    return result;
}

// Only paints have a fallback to turn to, so other declarations with a missing target are removed
// whole. With neither "a" nor "b" defined, "fill:url(#a) red; filter:url(#b);stroke:blue" becomes
// "fill:red;stroke:blue".
std::string styleWithoutUnresolved(std::string_view style, const std::set<std::string>& defined)
{
    std::string result;
    for (std::string_view declaration : declarations(style)) {
        std::string kept(declaration);
        if (hasUnresolved(declaration, defined)) {
            const std::size_t colon = declaration.find(':');
            if (colon == std::string_view::npos)
                continue;
            const std::string property = UnicodeText::asciiLowercased(
                UnicodeText::trimmingWhitespaceAndNewlines(declaration.substr(0, colon)));
            if (property != "fill" && property != "stroke")
                continue;
            kept = std::string(declaration.substr(0, colon + 1))
                + paintWithoutReference(declaration.substr(colon + 1), defined);
        }
        if (UnicodeText::trimmingWhitespaceAndNewlines(kept).empty())
            continue;
        if (!result.empty())
            result += ';';
        result += kept;
    }
    return result;
}

// Returns a copy of the subtree in which attributes are treated like style declarations: paints
// fall back, a style loses only the affected parts, and any other attribute with a missing target,
// such as "clip-path", is removed.
VectorElement withoutUnresolvedReferences(const VectorElement& element, const std::set<std::string>& defined)
{
    VectorElement result {element.name, {}, {}};
    std::vector<VectorAttributes::Entry> entries;
    for (const auto& entry : element.attributes.ordered()) {
        if (!hasUnresolved(entry.value, defined)) {
            entries.push_back(entry);
            continue;
        }
        const std::string_view local = entry.name.local();
        if (local == "style") {
            std::string style = styleWithoutUnresolved(entry.value, defined);
            if (!style.empty())
                entries.push_back({entry.name, std::move(style)});
        } else if (local == "fill" || local == "stroke") {
            entries.push_back({entry.name, paintWithoutReference(entry.value, defined)});
        }
    }
    result.attributes = VectorAttributes(std::move(entries));
    for (const VectorNode& child : element.children) {
        if (const VectorElement* childElement = child.element())
            result.children.push_back(
                VectorNode::element(withoutUnresolvedReferences(*childElement, defined)));
        else
            result.children.push_back(child);
    }
    return result;
}

// Writes the kept definitions that the written tree refers to (and those they refer to), then
// drops every reference that still does not resolve.
void resolveReferences(
    std::vector<VectorElement>& body, std::vector<VectorElement>& defs, const VectorDefs& sceneDefs)
{
    // Identifiers already written come first: a kept definition with the same identifier is not
    // added beside them.
    std::set<std::string> defined;
    for (const auto& element : body)
        collectElementIDs(element, defined);
    for (const auto& element : defs)
        collectElementIDs(element, defined);
    // A work list of elements whose references have yet to be followed. It points into body, defs
    // and kept, so neither body nor defs may change until the loop is done.
    std::vector<const VectorElement*> pending;
    for (const auto& element : body)
        pending.push_back(&element);
    for (const auto& element : defs)
        pending.push_back(&element);
    // Each definition is written at most once, so the reservation keeps the pending pointers valid.
    std::vector<VectorElement> kept;
    kept.reserve(sceneDefs.elementsByID.size());
    while (!pending.empty()) {
        const VectorElement* next = pending.back();
        pending.pop_back();
        std::set<std::string> referenced;
        collectReferences(*next, referenced);
        for (const std::string& id : referenced) {
            // This test also ends cycles: two definitions that refer to each other are each copied
            // once.
            if (defined.contains(id))
                continue;
            const auto found = sceneDefs.elementsByID.find(id);
            if (found == sceneDefs.elementsByID.end())
                continue;
            VectorElement definition = found->second;
            // The definition is written under the identifier it was looked up by, so the reference
            // resolves and the next lookup finds it defined.
            definition.attributes.set("id", id);
            // Nested identifiers count as well, so a later reference to a child of this definition
            // does not write that child a second time.
            collectElementIDs(definition, defined);
            kept.push_back(std::move(definition));
            pending.push_back(&kept.back());
        }
    }
    for (auto& element : kept)
        defs.push_back(std::move(element));
    // Stripping waits until defined is complete; any earlier, a reference to a definition still to
    // be added would be lost.
    for (auto& element : body)
        element = withoutUnresolvedReferences(element, defined);
    for (auto& element : defs)
        element = withoutUnresolvedReferences(element, defined);
}

// Namespace prefixes: every prefix used must be declared in scope, or the file is not
// namespace-well-formed and SVG renderers refuse it.
struct NamespaceFixer {
    std::map<std::string, std::string> available; // prefix -> namespace, from the scene root's source
    std::map<std::string, std::string> declared; // added to the written root

    // Answers whether a prefix may stay, and notes it for the root if only the source root
    // declared it. XML itself reserves "xml" and "xmlns", which need no declaration.
    bool resolve(std::string_view prefix, const std::set<std::string>& scope)
    {
        if (prefix == "xml" || prefix == "xmlns" || scope.contains(std::string(prefix)))
            return true;
        const auto found = available.find(std::string(prefix));
        if (found == available.end())
            return false;
        declared.insert(*found);
        return true;
    }

    // The scope is passed by value, so declarations on one element reach its descendants but not
    // its siblings.
    VectorElement fix(const VectorElement& element, std::set<std::string> scope)
    {
        // Declarations are read before any name is tested, because they also apply to the element
        // that carries them. A plain "xmlns" has no prefix and is passed over.
        for (const auto& entry : element.attributes.ordered()) {
            if (entry.name.prefix() == std::optional<std::string_view>("xmlns"))
                scope.insert(std::string(entry.name.local()));
        }
        VectorElement result {element.name, {}, {}};
        // An element with an unknown prefix keeps its local name and content, whereas an attribute
        // with one is dropped below.
        if (const auto prefix = element.name.prefix(); prefix && !resolve(*prefix, scope))
            result.name = VectorName(element.name.local());
        std::vector<VectorAttributes::Entry> entries;
        for (const auto& entry : element.attributes.ordered()) {
            const auto prefix = entry.name.prefix();
            if (!prefix || resolve(*prefix, scope))
                entries.push_back(entry);
        }
        result.attributes = VectorAttributes(std::move(entries));
        for (const VectorNode& child : element.children) {
            if (const VectorElement* childElement = child.element())
                result.children.push_back(VectorNode::element(fix(*childElement, scope)));
            else
                result.children.push_back(child);
        }
        return result;
    }
};

} // namespace

// Builds the root from the scene's view box and size, then runs the passes in order. The scene
// itself is only read; elements are copied out of it.
VectorDocument SVGSceneWriter::document(const VectorScene& scene)
{
    VectorAttributes rootAttributes;
    rootAttributes.set("xmlns", svgNamespace);
    // Declared in every document, because images write their reference as "xlink:href".
    rootAttributes.set("xmlns:xlink", xlinkNamespace);
    const std::vector<std::string> viewBox = rectTexts(scene.viewBox);
    rootAttributes.set("viewBox", viewBox[0] + " " + viewBox[1] + " " + viewBox[2] + " " + viewBox[3]);
    if (scene.intrinsicSize && isFinite(*scene.intrinsicSize)) {
        rootAttributes.set("width", numberText(scene.intrinsicSize->width));
        rootAttributes.set("height", numberText(scene.intrinsicSize->height));
    }

    // All names must be collected before the first graphic is written, since clips are named
    // during that walk. Gradients count under both key and identifier, as either may become the
    // written one.
    WriteState state;
    for (const VectorGraphic& child : scene.root.children)
        collectGraphicIDs(child, state.takenIDs);
    for (const auto& [key, gradient] : scene.defs.gradients) {
        state.takenIDs.insert(key);
        state.takenIDs.insert(gradient.id);
    }
    for (const auto& [key, element] : scene.defs.elementsByID)
        state.takenIDs.insert(key);

    std::vector<VectorElement> body;
    for (const VectorGraphic& child : scene.root.children) {
        if (std::optional<VectorElement> written = element(child, state))
            body.push_back(std::move(*written));
    }
    // Taken over only after the body is written, when the last clip has been added.
    std::vector<VectorElement> defs = std::move(state.defs);
    for (const auto& [key, gradient] : scene.defs.gradients)
        defs.push_back(gradientElement(key, gradient));
    resolveReferences(body, defs, scene.defs);

    // Definitions go in front of the graphics, and an empty defs element is not written.
    VectorElement root {"svg", std::move(rootAttributes), {}};
    if (!defs.empty()) {
        VectorElement defsElement {"defs", {}, {}};
        for (auto& definition : defs)
            defsElement.children.push_back(VectorNode::element(std::move(definition)));
        root.children.push_back(VectorNode::element(std::move(defsElement)));
    }
    for (auto& element : body)
        root.children.push_back(VectorNode::element(std::move(element)));

    // Source declarations are only candidates here; those whose prefix turns out to be needed are
    // written to the root.
    NamespaceFixer namespaces;
    for (const auto& entry : scene.root.source.attributes.ordered()) {
        if (entry.name.prefix() == std::optional<std::string_view>("xmlns"))
            namespaces.available.emplace(std::string(entry.name.local()), entry.value);
    }
    VectorElement fixed = namespaces.fix(root, {"xlink"});
    // The needed prefixes are known only after the whole tree has been walked, so they are added
    // to the finished root.
    for (const auto& [prefix, uri] : namespaces.declared)
        fixed.attributes.set(VectorName("xmlns:" + prefix), uri);

    return VectorDocument {
        {VectorMisc::xmlDeclaration(R"(<?xml version="1.0" encoding="UTF-8"?>)")}, std::move(fixed)};
}

} // namespace KQCanvasSVG
