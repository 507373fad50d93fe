/*
 * Each command ends in one of two routes: run, which hands the selected items to a canvas
 * operation, or editNodes, which rewrites the path of one shape. Align and distribute choose
 * between them by asking for the element host shape, while booleans and combine take the first
 * route. The can... queries go through the same tests as the commands, either a node count or the
 * operation's own isApplicable. The helpers at the top translate enums between the canvas and path
 * libraries.
 */
#include "OrvaneAppKit/PathCommands/PathOperationCommands.h"

#include "KQCanvasCore/Operations/AlignOperation.h"
#include "KQCanvasCore/Operations/BooleanOperation.h"
#include "KQCanvasCore/Operations/CombinePathsOperation.h"
#include "KQCanvasCore/Operations/DistributeOperation.h"
#include "OrvaneAppKit/Commands/OrvaneOperationContext.h"
#include "OrvaneAppKit/PathCommands/PathCommandSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

using KQCanvasPaths::PathGeometry;

namespace {

// Minus Front maps to difference; the other kinds map to the operation of the same meaning.
KQCanvasCore::Path::BooleanOp pathOperation(PathOperationCommands::BooleanKind kind)
{
    switch (kind) {
    case PathOperationCommands::BooleanKind::unite:
        return KQCanvasCore::Path::BooleanOp::union_;
    case PathOperationCommands::BooleanKind::minusFront:
        return KQCanvasCore::Path::BooleanOp::difference;
    case PathOperationCommands::BooleanKind::intersect:
        return KQCanvasCore::Path::BooleanOp::intersection;
    case PathOperationCommands::BooleanKind::exclude:
        return KQCanvasCore::Path::BooleanOp::exclusion;
    }
    // Reached only if kind holds a value outside the four enumerators. Running off the end of a
    // function that returns a value is undefined, so union is the fallback.
    return KQCanvasCore::Path::BooleanOp::union_;
}

// Both libraries declare their own AlignEdge. Matching the names one by one, instead of casting,
// keeps this right even if the two enums order their values differently.
KQCanvasPaths::AlignEdge nodeEdge(KQCanvasCore::AlignEdge edge)
{
    switch (edge) {
    case KQCanvasCore::AlignEdge::left:
        return KQCanvasPaths::AlignEdge::left;
    case KQCanvasCore::AlignEdge::centerX:
        return KQCanvasPaths::AlignEdge::centerX;
    case KQCanvasCore::AlignEdge::right:
        return KQCanvasPaths::AlignEdge::right;
    case KQCanvasCore::AlignEdge::top:
        return KQCanvasPaths::AlignEdge::top;
    case KQCanvasCore::AlignEdge::centerY:
        return KQCanvasPaths::AlignEdge::centerY;
    case KQCanvasCore::AlignEdge::bottom:
        return KQCanvasPaths::AlignEdge::bottom;
    }
    return KQCanvasPaths::AlignEdge::left;
}

KQCanvasPaths::DistributeAxis nodeAxis(KQCanvasCore::DistributeAxis axis)
{
    return axis == KQCanvasCore::DistributeAxis::horizontal ? KQCanvasPaths::DistributeAxis::horizontal
                                                            : KQCanvasPaths::DistributeAxis::vertical;
}

} // namespace

// The views refer to string literals, which live as long as the program, so a caller may keep the
// result.
std::string_view PathOperationCommands::undoName(BooleanKind kind)
{
    switch (kind) {
    case BooleanKind::unite:
        return "Unite";
    case BooleanKind::minusFront:
        return "Minus Front";
    case BooleanKind::intersect:
        return "Intersect";
    case BooleanKind::exclude:
        return "Exclude";
    }
    return "Unite";
}

// Filters the element identifiers selected in the host down to those the path can locate, so the
// size of the result is the node count that align and distribute test.
KQCanvasPaths::NodeIDSet PathOperationCommands::selectedNodes(const ShapeItem& host) const
{
    KQCanvasPaths::NodeIDSet nodes;
    // A base geometry that is not a path gives an empty set, which falls below both minimums.
    const auto* path = PathCommandSupport::pathOf(host.baseGeometry());
    if (!path)
        return nodes;
    for (const auto& id : m_viewModel.engine()->selection().selectedElementIDs(host)) {
        if (path->locate(id))
            nodes.insert(id);
    }
    return nodes;
}

// The context is built for this one question from shared_from_this, so the view model must already
// be owned by a shared_ptr.
bool PathOperationCommands::isApplicable(const KQCanvasCore::CanvasOperation& operation) const
{
    OrvaneOperationContext context(m_viewModel.shared_from_this());
    return operation.isApplicable(
        m_viewModel.engine()->selection().selectedItems(), *m_viewModel.engine(), context);
}

void PathOperationCommands::run(const KQCanvasCore::CanvasOperation& operation)
{
    OrvaneOperationContext context(m_viewModel.shared_from_this());
    auto& engine = *m_viewModel.engine();
    // The same list goes to the check and to the execution, so the operation acts on exactly the
    // items it accepted.
    const KQCanvasCore::LayoutItems items = engine.selection().selectedItems();
    // The commands here do not ask their can... query first, so this check is what stops an
    // unsuitable selection.
    if (!operation.isApplicable(items, engine, context))
        return;
    operation.execute(items, engine, context);
}

// The edit works on a copy, and the host then receives the finished path in one replacement.
// Commit, canvas notice and undo name follow in that order.
void PathOperationCommands::editNodes(
    ShapeItem& host, const std::function<void(PathGeometry&)>& edit, std::string_view name)
{
    auto& engine = *m_viewModel.engine();
    if (const auto* path = PathCommandSupport::pathOf(host.baseGeometry())) {
        PathGeometry edited = *path;
        edit(edited);
        host.replacePathGeometry(edited);
    }
    // Only the host is passed on, so the new geometry has to be in place there before the commit.
    m_viewModel.commitPathEdit(host);
    engine.modified(KQCanvasCore::LayoutItems {host.shared_from_this()});
    PathCommandSupport::nameUndoStep(m_viewModel, name);
}

bool PathOperationCommands::canAlign() const
{
    if (const auto host = PathCommandSupport::elementHostShape(m_viewModel))
        return selectedNodes(*host).size() >= 2;
    // The query takes no edge, so left stands in for all six.
    return isApplicable(KQCanvasCore::AlignOperation(KQCanvasCore::AlignEdge::left));
}

void PathOperationCommands::align(KQCanvasCore::AlignEdge edge)
{
    // Once a host is found, this branch always returns. Too few nodes therefore means no change,
    // never a fallback to aligning whole items.
    if (const auto host = PathCommandSupport::elementHostShape(m_viewModel)) {
        const auto nodes = selectedNodes(*host);
        if (nodes.size() < 2)
            return;
        // In a rotated shape, left in the path's own coordinates is not left on the canvas, so the
        // transform goes along with the edge.
        const platform::AffineTransform toCanvas = m_viewModel.engine()->effectiveTransform(*host);
        // Capturing by reference works because editNodes calls the function before it returns and
        // does not keep it.
        editNodes(
            *host, [&](PathGeometry& path) { path.alignNodes(nodes, nodeEdge(edge), toCanvas); }, "Align");
        return;
    }
    run(KQCanvasCore::AlignOperation(edge));
    PathCommandSupport::nameUndoStep(m_viewModel, "Align");
}

bool PathOperationCommands::canDistribute() const
{
    if (const auto host = PathCommandSupport::elementHostShape(m_viewModel))
        return selectedNodes(*host).size() >= 3;
    return isApplicable(KQCanvasCore::DistributeOperation(
        KQCanvasCore::DistributeAxis::horizontal, KQCanvasCore::DistributeSpacing::objects));
}

void PathOperationCommands::distribute(
    KQCanvasCore::DistributeAxis axis, KQCanvasCore::DistributeSpacing spacing)
{
    if (const auto host = PathCommandSupport::elementHostShape(m_viewModel)) {
        const auto nodes = selectedNodes(*host);
        // With two nodes both are ends, and none lies between them to be spaced out.
        if (nodes.size() < 3)
            return;
        const platform::AffineTransform toCanvas = m_viewModel.engine()->effectiveTransform(*host);
        editNodes(
            *host, [&](PathGeometry& path) { path.distributeNodes(nodes, nodeAxis(axis), toCanvas); },
            "Distribute");
        return;
    }
    run(KQCanvasCore::DistributeOperation(axis, spacing));
    PathCommandSupport::nameUndoStep(m_viewModel, "Distribute");
}

bool PathOperationCommands::canApplyBoolean() const
{
    // Union stands in for all four kinds. The element host is not consulted, so even during node
    // editing the question concerns the selected items.
    return isApplicable(KQCanvasCore::BooleanOperation(KQCanvasCore::Path::BooleanOp::union_));
}

void PathOperationCommands::applyBoolean(BooleanKind kind)
{
    run(KQCanvasCore::BooleanOperation(pathOperation(kind)));
    PathCommandSupport::nameUndoStep(m_viewModel, undoName(kind));
}

bool PathOperationCommands::canCombinePaths() const
{
    return isApplicable(KQCanvasCore::CombinePathsOperation());
}

void PathOperationCommands::performCombinePaths()
{
    run(KQCanvasCore::CombinePathsOperation());
}

void PathOperationCommands::combineSelectedPaths()
{
    performCombinePaths();
    PathCommandSupport::nameUndoStep(m_viewModel, "Combine Paths");
}

} // namespace OrvaneAppKit
