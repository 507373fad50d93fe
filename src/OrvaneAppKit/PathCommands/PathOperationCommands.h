// Align, distribute, the four boolean operations and combine paths on the selection, run through
// the editor's operation context so that every master weight is written. While a path's nodes are
// being edited, align and distribute move the selected nodes instead of whole items.
#pragma once

#include "KQCanvasCore/Operations/AlignEdge.h"
#include "KQCanvasCore/Operations/CanvasOperation.h"
#include "KQCanvasPaths/PathGeometry.h"

#include <memory>
#include <string_view>

namespace OrvaneAppKit {

class OrvaneViewModel;
class ShapeItem;

class PathOperationCommands {
public:
    enum class BooleanKind { unite, minusFront, intersect, exclude };

    explicit PathOperationCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    static std::string_view undoName(BooleanKind kind);

    // In node editing, two selected nodes at least; otherwise what the operation says.
    bool canAlign() const;
    void align(KQCanvasCore::AlignEdge edge);
    // In node editing, three selected nodes at least, and the spacing plays no part.
    bool canDistribute() const;
    void distribute(KQCanvasCore::DistributeAxis axis, KQCanvasCore::DistributeSpacing spacing);
    bool canApplyBoolean() const;
    void applyBoolean(BooleanKind kind);
    bool canCombinePaths() const;
    void combineSelectedPaths();
    // The operation alone, without an undo name: also the body of the scripting command.
    void performCombinePaths();

private:
    // The selected node identifiers of the path being edited; none outside node editing.
    KQCanvasPaths::NodeIDSet selectedNodes(const ShapeItem& host) const;
    bool isApplicable(const KQCanvasCore::CanvasOperation& operation) const;
    void run(const KQCanvasCore::CanvasOperation& operation);
    void editNodes(ShapeItem& host, const std::function<void(KQCanvasPaths::PathGeometry&)>& edit,
        std::string_view name);

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
