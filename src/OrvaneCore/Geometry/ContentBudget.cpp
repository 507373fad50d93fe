#include "OrvaneCore/Geometry/ContentBudget.h"

#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "platform/foundation/NumberText.h"
#include "platform/foundation/UTF8.h"

#include <algorithm>

namespace OrvaneCore {

std::string ContentBudget::figure(std::size_t count)
{
    return platform::NumberText::groupedDigits(count);
}

void ContentTally::addText(std::string_view utf8)
{
    characters += platform::UTF8::codePointCount(utf8);
}

void ContentTally::add(const ShapeGeometry& geometry)
{
    // The outline each kind is drawn with; the kinds of one outline count what their parameters
    // make of it, bounded as drawing bounds them.
    struct Outline {
        std::size_t subpaths = 1;
        std::size_t nodes = 0;
    };
    const auto boundedCount = [](std::int64_t count, std::int64_t most) {
        return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 3, most));
    };
    Outline outline;
    switch (geometry.kind()) {
    case ShapeGeometry::Kind::rectangle:
    case ShapeGeometry::Kind::ellipse:
        outline.nodes = 4;
        break;
    case ShapeGeometry::Kind::roundedRectangle:
        outline.nodes = 8;
        break;
    case ShapeGeometry::Kind::line:
        outline.nodes = 2;
        break;
    case ShapeGeometry::Kind::regularPolygon:
        outline.nodes = 2
            * boundedCount(
                geometry.as<ShapeGeometry::RegularPolygon>()->sides, ShapeGeometry::maxPolygonSides);
        break;
    case ShapeGeometry::Kind::star:
        outline.nodes = 4 * boundedCount(geometry.as<StarGeometry>()->points, StarGeometry::maxPoints);
        break;
    case ShapeGeometry::Kind::wave:
        outline.nodes
            = 2 + boundedCount(geometry.as<WaveGeometry>()->quarterCycles, WaveGeometry::maxQuarterCycles);
        break;
    case ShapeGeometry::Kind::retainedInk:
        outline.nodes = geometry.as<RetainedInkGeometry>()->ink.samples.size();
        break;
    case ShapeGeometry::Kind::path: {
        const auto& path = *geometry.as<PathGeometry>();
        outline.subpaths = path.subpaths.size();
        outline.nodes = path.nodeCount();
        break;
    }
    case ShapeGeometry::Kind::text:
        // Its glyphs are known only once laid out, which is what the count must come before.
        addText(geometry.as<TextGeometry>()->string);
        return;
    }
    subpaths += outline.subpaths;
    nodes += outline.nodes;
}

ContentTally& ContentTally::operator+=(const ContentTally& other)
{
    characters += other.characters;
    subpaths += other.subpaths;
    nodes += other.nodes;
    objects += other.objects;
    return *this;
}

std::optional<std::string> ContentTally::exceeded() const
{
    struct Limit {
        std::size_t count;
        std::size_t most;
        const char* before;
        const char* after;
    };
    const Limit limits[] = {
        {characters, ContentBudget::maximumCharacters, "its text has ", " characters"},
        {subpaths, ContentBudget::maximumSubpaths, "its outlines have ", " subpaths"},
        {nodes, ContentBudget::maximumNodes, "its outlines have ", " nodes"},
        {objects, ContentBudget::maximumObjects, "it has ", " objects"},
    };
    for (const auto& limit : limits) {
        if (limit.count > limit.most)
            return limit.before + ContentBudget::figure(limit.count) + limit.after + ", more than the "
                + ContentBudget::figure(limit.most) + " a document may hold";
    }
    return std::nullopt;
}

std::optional<std::string> ContentTally::exceededReplacing(
    const ContentTally& removed, const ContentTally& added) const
{
    const auto less = [](std::size_t count, std::size_t taken) { return count - std::min(count, taken); };
    ContentTally rest;
    rest.characters = less(characters, removed.characters);
    rest.subpaths = less(subpaths, removed.subpaths);
    rest.nodes = less(nodes, removed.nodes);
    rest.objects = less(objects, removed.objects);
    return rest.exceededAdding(added);
}

std::optional<std::string> ContentTally::exceededAdding(const ContentTally& added) const
{
    if (auto reason = added.exceeded())
        return reason;
    auto together = *this;
    together += added;
    if (auto reason = together.exceeded())
        return "with what the document holds, " + *reason;
    return std::nullopt;
}

} // namespace OrvaneCore
