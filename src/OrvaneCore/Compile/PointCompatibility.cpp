#include "OrvaneCore/Compile/PointCompatibility.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/CachedAlignment.h"
#include "OrvaneCore/Compile/CachedIntersection.h"
#include "OrvaneCore/Compile/ClipStrokeKeyframes.h"
#include "OrvaneCore/Geometry/PointStructure.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace OrvaneCore {

namespace {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using platform::GraphicsPath;

// Every present weight mapped to the regular weight's outline, else to the first present one.
OutlinesByWeight fallback(const OutlinesByWeight& outlines)
{
    if (outlines.empty())
        return outlines;
    const auto regular = outlines.find(Weight::regular);
    const GraphicsPath& chosen = regular != outlines.end() ? regular->second : outlines.begin()->second;
    OutlinesByWeight result;
    for (const auto& [weight, outline] : outlines)
        result.emplace(weight, chosen);
    return result;
}

bool isText(const SnapshotShape& shape)
{
    return shape.geometry.kind() == ShapeGeometry::Kind::text;
}

bool sameGeometryAtEveryWeight(const OutlinesByWeight& outlines, const SnapshotShape& shape)
{
    const ShapeGeometry* first = nullptr;
    for (const auto& [weight, outline] : outlines) {
        const ShapeGeometry& geometry = shape.geometryFor(weight);
        if (!first)
            first = &geometry;
        else if (!(geometry == *first))
            return false;
    }
    return true;
}

// A stroke, dash or knockout that changes with the weight changes the outline with it, and may
// change its structure: a thicker stroke closes a gap, a longer dash swallows its neighbour.
bool samePaintedWidthsAtEveryWeight(const OutlinesByWeight& outlines, const SnapshotShape& shape)
{
    const bool stroked = shape.hasStroke && !shape.stroke.paint.isNoneEverywhere();
    const auto& dash = shape.stroke.dash();
    const Weight first = outlines.begin()->first;
    for (const auto& [weight, outline] : outlines) {
        if (stroked && shape.stroke.width()[weight] != shape.stroke.width()[first])
            return false;
        if (stroked && dash && dash->lengths(weight) != dash->lengths(first))
            return false;
        if (shape.knockout.enabled && shape.knockout.width()[weight] != shape.knockout.width()[first])
            return false;
    }
    return true;
}

// The element ranges of an outline's subpaths, each from its move to the element before the next.
std::vector<std::pair<std::size_t, std::size_t>> subpathRanges(
    std::span<const platform::PathElement> elements)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].type == platform::PathElement::Type::moveTo || ranges.empty())
            ranges.emplace_back(i, i);
        ranges.back().second = i + 1;
    }
    return ranges;
}

// Twice the signed area of the polygon through the subpath's end points: enough to tell which
// way round a closed contour runs. Summed edge by edge in the points' order, the closing edge
// last, without gathering the points: every layer of every compile asks this of each contour.
double windingArea(std::span<const platform::PathElement> elements)
{
    std::optional<platform::Point> first;
    platform::Point previous {0, 0};
    double area = 0;
    for (const auto& element : elements) {
        const auto end = element.endPoint();
        if (!end)
            continue;
        if (first)
            area += previous.x * end->y - end->x * previous.y;
        else
            first = *end;
        previous = *end;
    }
    if (first)
        area += previous.x * first->y - first->x * previous.y;
    return area;
}

GraphicsPath pathOf(std::span<const platform::PathElement> elements)
{
    platform::GraphicsPathBuilder builder;
    for (const auto& element : elements)
        builder.addElement(element);
    return builder.build();
}

// How large a contour that ran the wrong way is made: far below a pixel at any size a symbol is
// drawn, yet large enough that its points stay apart in the template's written numbers.
constexpr double collapsedExtent = 0.01;

// A stroke whose inner offset collapsed (a shape narrower than its stroke at one weight) leaves an
// inner contour that runs the same way as the outer one: its area is ink twice over. Another
// weight's hole runs the other way, and a template cannot interpolate a contour that turns over.
// Such a contour, wholly inside the ink of the rest of its outline, is shrunk about its centre to
// a speck that runs the reference weight's way: the ink stays as drawn and the contour keeps its
// place, its points and its order. Contours that would change the ink are left as they are.
OutlinesByWeight withAgreeingDirections(const OutlinesByWeight& outlines)
{
    if (outlines.size() < 2)
        return outlines;
    const auto regular = outlines.find(Weight::regular);
    const auto& [referenceWeight, reference] = regular != outlines.end() ? *regular : *outlines.begin();
    const auto referenceElements = reference.elements();
    const auto referenceRanges = subpathRanges(referenceElements);
    if (referenceRanges.size() < 2)
        return outlines;
    // Each reference contour's way round, worked out once for all the other weights.
    std::vector<double> expectedAreas;
    expectedAreas.reserve(referenceRanges.size());
    for (const auto& [from, to] : referenceRanges)
        expectedAreas.push_back(windingArea(referenceElements.subspan(from, to - from)));
    OutlinesByWeight result = outlines;
    for (auto& [weight, outline] : result) {
        if (weight == referenceWeight)
            continue;
        const auto elements = outline.elements();
        const auto ranges = subpathRanges(elements);
        if (ranges.size() != referenceRanges.size())
            continue;
        // Copied only once a contour is found to turn the other way: almost every outline agrees.
        std::vector<platform::PathElement> rewritten;
        bool changed = false;
        for (std::size_t s = 0; s < ranges.size(); ++s) {
            const auto [from, to] = ranges[s];
            const auto contour = elements.subspan(from, to - from);
            const double own = windingArea(contour);
            const double expected = expectedAreas[s];
            if (!(own * expected < 0))
                continue;
            std::vector<platform::PathElement> others(
                elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(from));
            others.insert(others.end(), elements.begin() + static_cast<std::ptrdiff_t>(to), elements.end());
            const GraphicsPath rest = pathOf(others);
            platform::Point centre {0, 0};
            std::size_t count = 0;
            bool insideInk = true;
            for (const auto& element : contour) {
                if (const auto end = element.endPoint()) {
                    insideInk = insideInk && rest.contains(*end, platform::FillRule::nonZero);
                    centre = centre + *end;
                    ++count;
                }
            }
            if (!insideInk || count == 0)
                continue;
            centre = centre * (1.0 / static_cast<double>(count));
            // Inside the contour the rest must wind its own way, so that it inks twice there: a
            // contour that cancels the rest's winding is a hole and stays one.
            const GraphicsPath alone = pathOf(contour);
            if (!alone.contains(centre, platform::FillRule::nonZero)
                || !rest.contains(centre, platform::FillRule::nonZero)
                || !outline.contains(centre, platform::FillRule::nonZero))
                continue;
            const platform::Rect box = alone.boundingBox();
            const double extent = std::max(box.width(), box.height());
            if (!(extent > collapsedExtent))
                continue;
            const double scale = collapsedExtent / extent;
            if (!changed)
                rewritten.assign(elements.begin(), elements.end());
            // Mirrored across its centre, the contour turns the other way round.
            for (std::size_t e = from; e < to; ++e) {
                auto& element = rewritten[e];
                for (std::size_t p = 0; p < platform::PathElement::pointCount(element.type); ++p) {
                    platform::Point& point = element.points[p];
                    point
                        = {centre.x - scale * (point.x - centre.x), centre.y + scale * (point.y - centre.y)};
                }
            }
            changed = true;
        }
        if (changed)
            outline = pathOf(rewritten);
    }
    return result;
}

} // namespace

// Compared in place: outlines of shapes whose products are not cached are scanned on every compile.
bool sharesOneStructure(const OutlinesByWeight& outlines)
{
    if (outlines.empty())
        return true;
    const auto first = outlines.begin()->second.elements();
    return std::all_of(std::next(outlines.begin()), outlines.end(), [&](const auto& entry) {
        const auto other = entry.second.elements();
        return std::equal(first.begin(), first.end(), other.begin(), other.end(),
            [](const platform::PathElement& a, const platform::PathElement& b) { return a.type == b.type; });
    });
}

GraphicsPath normalisedOutline(const GraphicsPath& outline)
{
    const Path path(outline, FillRule::nonZero);
    if (path.isEmpty())
        return GraphicsPath();
    // Intersecting with a rectangle that encloses the whole outline keeps exactly its covered area,
    // resolved by the boolean operation into non-crossing contours.
    const platform::Rect bounds = path.bounds();
    const double margin = 1 + 0.1 * std::max(bounds.width(), bounds.height());
    return cachedIntersection(outline, GraphicsPath::rect(bounds.insetBy(-margin, -margin)));
}

OutlinesByWeight pointCompatibleOutlines(const OutlinesByWeight& outlines,
    const std::optional<OutlinesByWeight>& clipMask, const SnapshotShape& shape,
    std::vector<std::string>& warnings, bool sharesStructure)
{
    if (!clipMask)
        return recorrespondedOutlines(outlines, shape, warnings, sharesStructure);

    OutlinesByWeight clipped;
    for (const auto& [weight, outline] : outlines) {
        const auto mask = clipMask->find(weight);
        clipped.emplace(weight,
            mask != clipMask->end() ? cachedIntersection(outline, mask->second)
                                    : Path(outline, FillRule::nonZero).intersection(Path()).graphicsPath());
    }
    if (std::optional<OutlinesByWeight> aligned = cachedAlignment(clipped))
        return *aligned;
    warnings.push_back("Clipped shape “" + shape.name
        + "” can't be made point-compatible across weights (the mask cuts it into a different number of "
          "pieces per weight); its weight variation was dropped to keep the export valid. Consider a uniform "
          "stroke width, a simpler mask, or linking the mask's geometry across weights.");
    return fallback(clipped);
}

OutlinesByWeight recorrespondedOutlines(const OutlinesByWeight& outlines, const SnapshotShape& shape,
    std::vector<std::string>& warnings, bool sharesStructure)
{
    if (sharesStructure || outlines.size() < 2 || sharesOneStructure(outlines))
        return withAgreeingDirections(outlines);

    if (std::optional<OutlinesByWeight> aligned = cachedAlignment(outlines)) {
        if (!isText(shape) && sameGeometryAtEveryWeight(outlines, shape)
            && samePaintedWidthsAtEveryWeight(outlines, shape)) {
            warnings.push_back("Shape “" + shape.name
                + "” compiled to a different outline structure at each weight although its geometry is the "
                  "same "
                  "at every weight; the weights were re-corresponded, and in-between weights may not "
                  "interpolate "
                  "cleanly. This is a Orvane bug in whatever produced those outlines — please report it.");
        }
        return withAgreeingDirections(*aligned);
    }

    if (isText(shape)) {
        OutlinesByWeight normalised;
        for (const auto& [weight, outline] : outlines)
            normalised.emplace(weight, normalisedOutline(outline));
        if (sharesOneStructure(normalised))
            return normalised;
        if (std::optional<OutlinesByWeight> aligned = cachedAlignment(normalised))
            return *aligned;
        warnings.push_back("Text “" + shape.name
            + "” uses per-weight fonts whose letters have different outline structures (for example a "
              "single-storey vs double-storey ‘g’), so SF Symbols can't interpolate between the weights; the "
              "other weights fall back to the Regular weight's text on export. Use fonts whose letters share "
              "the "
              "same structure across the weights you set.");
        return fallback(outlines);
    }

    warnings.push_back("Shape “" + shape.name
        + "” has a different outline structure per weight and can't be made point-compatible; its weight "
          "variation was dropped to keep the export valid. Link the geometry across weights, or match the "
          "per-weight node counts and path directions.");
    return fallback(outlines);
}

std::optional<std::map<Weight, std::string>> clipStrokeKeyframes(OutlinesByWeight& outlines)
{
    if (outlines.empty())
        return std::nullopt;
    OutlinesByWeight canonical;
    std::map<Weight, std::string> texts;
    for (const auto& [weight, outline] : outlines) {
        std::optional<GraphicsPath> rewritten = ClipStrokeKeyframes::canonicalOutline(outline);
        if (!rewritten)
            return std::nullopt;
        std::optional<std::string> text = ClipStrokeKeyframes::keyframes(*rewritten);
        if (!text)
            return std::nullopt;
        canonical.emplace(weight, std::move(*rewritten));
        texts.emplace(weight, std::move(*text));
    }
    if (!sharesOneStructure(canonical))
        return std::nullopt;
    outlines = std::move(canonical);
    return texts;
}

} // namespace OrvaneCore
