/*
 * Gathers the subpaths of path operands into one compound path per geometry variant, without any
 * boolean geometry. The operand filter runs again when executing, so a selection with fewer than
 * two usable paths changes nothing.
 */
#include "KQCanvasCore/Operations/CombinePathsOperation.h"

#include "KQCanvasCore/Operations/GeometryVariants.h"
#include "KQCanvasCore/Operations/OperationContext.h"

namespace KQCanvasCore {

bool CombinePathsOperation::isApplicable(const LayoutItems& items, BaseLayoutEngine&, OperationContext&) const
{
    // Passing false skips the area test, which is why a plain open line counts as an operand.
    return GeometryVariants::operandsOf(items, false).size() >= 2;
}

void CombinePathsOperation::requestModelMutations(
    const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const
{
    LayoutItems operands = GeometryVariants::operandsOf(items, false);
    if (operands.size() < 2)
        return;
    const GeometryVariants variants = GeometryVariants::build(std::move(operands), engine, context);
    std::vector<Path> combined;
    combined.reserve(static_cast<std::size_t>(variants.count));
    for (int variant = 0; variant < variants.count; ++variant) {
        Path path({}, FillRule::nonZero);
        for (const Path& outline : variants.at(variant))
            path.subpaths.insert(path.subpaths.end(), outline.subpaths.begin(), outline.subpaths.end());
        combined.push_back(std::move(path));
    }
    const Path& displayed = combined[static_cast<std::size_t>(variants.displayed)];
    // Only the displayed variant decides: if it has no segments, nothing is replaced.
    if (!hasSegments(displayed))
        return;
    // Operands run back to front, so the last is the frontmost.
    const LayoutItemRef& like = variants.operands.back();
    if (variants.differ())
        context.replaceItems(variants.operands, combined, like, engine);
    else
        context.replaceItems(variants.operands, displayed, like, engine);
}

} // namespace KQCanvasCore
