// Unite, Intersect, Minus Front and Exclude: the outlines of the selected path items folded back
// to front with one boolean operator, per geometry variant, replacing the items by one item.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Operations/CanvasOperation.h"

#include <cstdint>

namespace KQCanvasCore {

class BooleanOperation final : public CanvasOperation {
public:
    // The work one operation may spend, in pairs of segments examined: far above what drawn
    // artwork needs (a few thousand pairs), low enough that pathological input is refused within
    // about a second instead of hanging the editor.
    static constexpr std::int64_t defaultWorkBudget = 20'000'000;

    explicit BooleanOperation(Path::BooleanOp op, std::int64_t workBudget = defaultWorkBudget)
        : m_op(op)
        , m_workBudget(workBudget)
    {
    }

    Path::BooleanOp op() const { return m_op; }

    std::string displayName() const override;
    // At least two operands: path items converting freely or with semantic loss and enclosing an
    // area above 1e-6 square points.
    bool isApplicable(
        const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const override;
    void requestModelMutations(
        const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const override;

private:
    Path fold(const std::vector<Path>& outlines, Path::BooleanNotes& notes) const;

    Path::BooleanOp m_op;
    std::int64_t m_workBudget;
};

} // namespace KQCanvasCore
