/*
 * Combines the outlines of two or more operands into one path and replaces the operands with it.
 * The work is folded operand by operand, once for each geometry variant that differs, under one
 * shared work budget. The results are then aligned into a single path, or the displayed one is
 * used alone if they cannot be. A run that exceeds the budget or comes out empty is reported and
 * leaves the items as they are.
 */
#include "KQCanvasCore/Operations/BooleanOperation.h"

#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "KQCanvasCore/Operations/GeometryVariants.h"
#include "KQCanvasCore/Operations/OperationContext.h"

#include <algorithm>

namespace KQCanvasCore {

std::string BooleanOperation::displayName() const
{
    switch (m_op) {
    case Path::BooleanOp::union_:
        return "Unite";
    case Path::BooleanOp::intersection:
        return "Intersect";
    case Path::BooleanOp::difference:
        return "Minus Front";
    case Path::BooleanOp::exclusion:
        return "Exclude";
    }
    return "Unite";
}

bool BooleanOperation::isApplicable(const LayoutItems& items, BaseLayoutEngine&, OperationContext&) const
{
    // Uses the same operand filter as requestModelMutations, so both count the same items.
    return GeometryVariants::operandsOf(items, true).size() >= 2;
}

Path BooleanOperation::fold(const std::vector<Path>& outlines, Path::BooleanNotes& notes) const
{
    // Works from left to right, so for a difference the first outline is the one being cut: (A -
    // B) - C. The list must not be empty.
    Path result = outlines.front();
    for (std::size_t i = 1; i < outlines.size(); ++i)
        result = result.boolean(m_op, outlines[i], notes);
    return result;
}

void BooleanOperation::requestModelMutations(
    const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const
{
    LayoutItems operands = GeometryVariants::operandsOf(items, true);
    if (operands.size() < 2)
        return;
    // The operand list is moved into variants, so later steps read variants.operands and not the
    // local list.
    const GeometryVariants variants = GeometryVariants::build(std::move(operands), engine, context);
    BooleanWorkBudget budget(m_workBudget);
    // Stays alive until the function returns, so the folds of all variants draw on the same
    // budget.
    BooleanWorkBudget::Scope spending(budget);
    // A result cut short by the budget is incomplete: it replaces nothing.
    const auto reportTooComplex = [&] {
        context.reportInvalidOperation(
            *this, displayName() + " was stopped: the shapes are too complex to combine.");
    };
    // Every note of the run, each kept once in the order first met.
    Path::BooleanNotes notes;
    const Path displayed = fold(variants.at(variants.displayed), notes);
    // Tested before the empty check, because a fold that was cut short may lack segments and would
    // then be reported as empty.
    if (budget.exhausted()) {
        reportTooComplex();
        return;
    }
    if (!hasSegments(displayed)) {
        context.reportInvalidOperation(*this, displayName() + " produced an empty result.");
        return;
    }
    // The last operand serves as the model for the replacement item.
    const LayoutItemRef& like = variants.operands.back();
    if (!variants.differ()) {
        context.replaceItems(variants.operands, displayed, like, engine);
    } else {
        std::vector<Path> results;
        results.reserve(static_cast<std::size_t>(variants.count));
        for (int variant = 0; variant < variants.count; ++variant)
            results.push_back(variant == variants.displayed ? displayed : fold(variants.at(variant), notes));
        if (budget.exhausted()) {
            reportTooComplex();
            return;
        }
        // No value means the variants' results could not be matched up. The displayed result is
        // then used for all, and a note tells the user that the differences were dropped.
        if (auto aligned = PathAlignment::aligned(results)) {
            context.replaceItems(variants.operands, *aligned, like, engine);
        } else {
            context.reportOperationNote(*this, OperationNote::perVariantGeometryDropped());
            context.replaceItems(variants.operands, displayed, like, engine);
        }
    }
    // Notes go out only after a replacement was requested, since the early returns skip this part.
    // Notes a, b, a are reported as a, b.
    std::vector<Path::BooleanNote> reported;
    for (Path::BooleanNote note : notes) {
        if (std::ranges::find(reported, note) != reported.end())
            continue;
        reported.push_back(note);
        context.reportOperationNote(*this, OperationNote::boolean(note));
    }
}

} // namespace KQCanvasCore
