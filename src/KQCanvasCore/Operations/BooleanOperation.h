// Unite, Intersect, Minus Front and Exclude: the outlines of the selected path items folded back
// to front with one boolean operator, per geometry variant, replacing the items by one item.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Operations/CanvasOperation.h"

namespace KQCanvasCore {

class BooleanOperation final : public CanvasOperation {
public:
    explicit BooleanOperation(Path::BooleanOp op)
        : m_op(op)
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

    bool operator==(const BooleanOperation&) const = default;

private:
    Path fold(const std::vector<Path>& outlines, Path::BooleanNotes& notes) const;

    Path::BooleanOp m_op;
};

} // namespace KQCanvasCore
