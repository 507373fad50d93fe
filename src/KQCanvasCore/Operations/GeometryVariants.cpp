/*
 * Picks the usable path operands and tabulates their canvas outlines, one row per operand and one
 * column per variant. Callers filter with operandsOf, pass the result to build, then read one
 * column at a time through at.
 */
#include "KQCanvasCore/Operations/GeometryVariants.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/PathRepresentable.h"
#include "KQCanvasCore/Operations/OperationContext.h"

#include <algorithm>

namespace KQCanvasCore {

namespace {

// The area must exceed this: a square of side 0.002 (4e-6) passes, one of side 0.0005 (2.5e-7)
// does not.
constexpr double minimumEnclosedArea = 1e-6;

} // namespace

LayoutItems GeometryVariants::operandsOf(const LayoutItems& items, bool requireEnclosedArea)
{
    LayoutItems operands;
    for (const LayoutItemRef& item : items) {
        const auto* path = dynamic_cast<const PathRepresentable*>(item.get());
        if (!path)
            continue;
        const PathConversion conversion = path->pathConversion();
        if (conversion != PathConversion::free && conversion != PathConversion::semanticLoss)
            continue;
        // Written as a negated greater-than so that a NaN area is rejected as well.
        if (requireEnclosedArea && !(path->path().enclosedArea() > minimumEnclosedArea))
            continue;
        operands.push_back(item);
    }
    std::stable_sort(operands.begin(), operands.end(),
        [](const LayoutItemRef& a, const LayoutItemRef& b) { return a->zIndex() < b->zIndex(); });
    return operands;
}

GeometryVariants GeometryVariants::build(
    LayoutItems operands, BaseLayoutEngine& engine, OperationContext& context)
{
    GeometryVariants variants;
    // At least one variant, so the clamp below has a valid range and each row has a front element
    // for differ.
    variants.count = std::max(context.variantCount(), 1);
    variants.displayed = std::clamp(context.displayedVariant(), 0, variants.count - 1);
    variants.outlines.reserve(operands.size());
    for (const LayoutItemRef& item : operands) {
        // The reference cast throws std::bad_cast for an item that is no path, so operands should
        // come from operandsOf.
        const auto& path = dynamic_cast<const PathRepresentable&>(*item);
        std::vector<Path> row;
        row.reserve(static_cast<std::size_t>(variants.count));
        for (int variant = 0; variant < variants.count; ++variant)
            row.push_back(context.canvasPath(path, variant, engine));
        variants.outlines.push_back(std::move(row));
    }
    variants.operands = std::move(operands);
    return variants;
}

bool GeometryVariants::differ() const
{
    for (const auto& row : outlines) {
        for (const Path& outline : row) {
            if (outline != row.front())
                return true;
        }
    }
    return false;
}

// The variant must lie in 0 to count - 1; the index is not checked.
std::vector<Path> GeometryVariants::at(int variant) const
{
    std::vector<Path> paths;
    paths.reserve(outlines.size());
    for (const auto& row : outlines)
        paths.push_back(row[static_cast<std::size_t>(variant)]);
    return paths;
}

bool hasSegments(const Path& path)
{
    return std::ranges::any_of(
        path.subpaths, [](const Subpath& subpath) { return !subpath.segments.empty(); });
}

} // namespace KQCanvasCore
