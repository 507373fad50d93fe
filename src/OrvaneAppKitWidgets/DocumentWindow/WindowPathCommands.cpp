/*
 * Offers the path, align and distribute commands in two ways: fillState records which of them the
 * present selection allows, for menu validation, and registerActions supplies the handlers that
 * run them. Both ask the same command classes, and the handlers ask again when invoked, so an
 * action whose check fails by then does nothing. The command objects are short-lived and built on
 * the shared view model. The simplify controller is the exception: it is held by reference and its
 * running session affects both ways.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/WindowPathCommands.h"

#include "OrvaneAppKit/CanvasItems/UndoStepNaming.h"
#include "OrvaneAppKit/Palette/SubpathMoveCommands.h"
#include "OrvaneAppKit/PathCommands/PathConversionCommands.h"
#include "OrvaneAppKit/PathCommands/PathJoinCommands.h"
#include "OrvaneAppKit/PathCommands/PathOperationCommands.h"
#include "OrvaneAppKit/PathCommands/PolygonSidesCommands.h"
#include "OrvaneAppKit/PathCommands/SimplifyPathCommands.h"
#include "OrvaneAppKit/PathCommands/StrokeOutlineCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyPathController.h"
#include "platform/ui/UserInterfaceItem.h"

#include <algorithm>
#include <array>

namespace OrvaneAppKitWidgets {

namespace {

// These are the same names that registerActions adds below, and the two must stay in step. A name
// left out here would be validated without the path checks, so its item would see only default
// values.
constexpr std::array pathCommandActions {"booleanUnite:", "booleanIntersect:", "booleanMinusFront:",
    "booleanExclude:", "combinePaths:", "breakApartPaths:", "breakOutSubpaths:", "reversePathDirection:",
    "joinPaths:", "closePath:", "convertToPaths:", "outlineStrokes:", "makeSidesEqual:", "simplifyPath:",
    "alignLeft:", "alignCentreHorizontal:", "alignRight:", "alignTop:", "alignCentreVertical:",
    "alignBottom:", "distributeObjectsHorizontally:", "distributeGapsHorizontally:",
    "distributeObjectsVertically:", "distributeGapsVertically:"};

} // namespace

WindowPathCommands::WindowPathCommands(OrvaneViewModel& viewModel, SimplifyPathController& simplify)
    : m_viewModel(viewModel)
    , m_simplify(simplify)
{
}

bool WindowPathCommands::isPathCommandAction(std::string_view action)
{
    // The search compares characters, not pointers, and needs the whole name: "alignLeft:" is
    // found, "alignLeft" without its colon is not.
    return std::ranges::find(pathCommandActions, action) != pathCommandActions.end();
}

void WindowPathCommands::fillState(EditorCommandState& state) const
{
    // While canvas text is edited, the members below keep the values the state came with and none
    // of the checks run. The caller must have set this flag beforehand.
    if (state.textEditingOnCanvas)
        return;
    auto& viewModel = m_viewModel;
    const PathOperationCommands operations(viewModel);
    state.canApplyBoolean = operations.canApplyBoolean();
    state.canCombinePaths = operations.canCombinePaths();
    state.canAlign = operations.canAlign();
    state.canDistribute = operations.canDistribute();
    const PathConversionCommands conversion(viewModel);
    state.canBreakApartPaths = conversion.canBreakApartSelectedPaths();
    state.canConvertToPaths = conversion.canConvertSelectionToPaths();
    const SubpathMoveCommands subpaths(viewModel);
    state.canBreakOutSubpaths = subpaths.canBreakOutSelectedSubpaths();
    state.breakOutSubpathsTitle = subpaths.breakOutSubpathsTitle();
    state.canReverseSubpath = viewModel.canReverseSelectedSubpath();
    const PathJoinCommands join(viewModel);
    state.canJoinPaths = join.canJoinSelection();
    state.canClosePaths = join.canCloseSelectedPaths();
    state.canOutlineStrokes = StrokeOutlineCommands(viewModel).canOutlineSelectedStrokes();
    state.canMakeSidesEqual = PolygonSidesCommands(viewModel).canMakeSidesEqual();
    // Kept apart from canSimplifyPath, because a selection may be fit for simplifying while a
    // session is already under way; the handler looks at both.
    state.simplifySessionRunning = m_simplify.running();
    state.canSimplifyPath = SimplifyPathCommands(viewModel).canSimplifyPath();
}

// The handlers keep a pointer to this object and use it long after this method has returned, so it
// must live as long as they can be invoked.
void WindowPathCommands::registerActions(const AddWindowAction& add)
{
    // Fetched at invocation, so the step is named on the undo manager the controller has at that
    // time.
    const auto undo = [this] { return m_viewModel.controller()->undoManager(); };
    // Used by the four boolean handlers, which test for edited text in addition to the selection
    // check.
    const auto canvasCommandsAllowed
        = [this] { return m_viewModel.engine()->textEditing().activeTextEditor() == nullptr; };
    using Kind = PathOperationCommands::BooleanKind;
    for (const auto& [action, kind] : std::array<std::pair<const char*, Kind>, 4> {
             {{"booleanUnite:", Kind::unite}, {"booleanIntersect:", Kind::intersect},
                 {"booleanMinusFront:", Kind::minusFront}, {"booleanExclude:", Kind::exclude}}}) {
        // The kind is copied into the handler, since the table it comes from is a temporary that
        // is gone once the loop ends.
        add(action, [this, kind = kind, undo, canvasCommandsAllowed](platform::UserInterfaceItem*) {
            PathOperationCommands operations(m_viewModel);
            // Returning here also skips the naming below, so a refused operation does not put its
            // name on an undo step.
            if (!canvasCommandsAllowed() || !operations.canApplyBoolean())
                return;
            operations.applyBoolean(kind);
            // Named after the operation has run, using the same kind, so that "booleanUnite:" gets
            // the name for unite.
            nameUndoStep(undo(), PathOperationCommands::undoName(kind));
        });
    }
    add("combinePaths:", [this](platform::UserInterfaceItem*) {
        PathOperationCommands operations(m_viewModel);
        if (operations.canCombinePaths())
            operations.combineSelectedPaths();
    });

    using Edge = KQCanvasCore::AlignEdge;
    for (const auto& [action, edge] :
        std::array<std::pair<const char*, Edge>, 6> {{{"alignLeft:", Edge::left},
            {"alignCentreHorizontal:", Edge::centerX}, {"alignRight:", Edge::right}, {"alignTop:", Edge::top},
            {"alignCentreVertical:", Edge::centerY}, {"alignBottom:", Edge::bottom}}}) {
        // As with the boolean kinds, the edge is copied so that each handler keeps its own after
        // the table is gone.
        add(action, [this, edge = edge](platform::UserInterfaceItem*) {
            PathOperationCommands operations(m_viewModel);
            if (operations.canAlign())
                operations.align(edge);
        });
    }
    using Axis = KQCanvasCore::DistributeAxis;
    using Spacing = KQCanvasCore::DistributeSpacing;
    // Ties an action name to the two choices it stands for: "distributeGapsVertically:" carries
    // the vertical axis and gap spacing.
    struct Distribution {
        const char* action;
        Axis axis;
        Spacing spacing;
    };
    for (const Distribution& distribution :
        {Distribution {"distributeObjectsHorizontally:", Axis::horizontal, Spacing::objects},
            Distribution {"distributeGapsHorizontally:", Axis::horizontal, Spacing::gaps},
            Distribution {"distributeObjectsVertically:", Axis::vertical, Spacing::objects},
            Distribution {"distributeGapsVertically:", Axis::vertical, Spacing::gaps}}) {
        // Captures the whole entry by value, as the list lasts only for the loop. The copied name
        // pointer stays valid because it points to a string literal.
        add(distribution.action, [this, distribution](platform::UserInterfaceItem*) {
            PathOperationCommands operations(m_viewModel);
            if (operations.canDistribute())
                operations.distribute(distribution.axis, distribution.spacing);
        });
    }

    add("breakApartPaths:", [this](platform::UserInterfaceItem*) {
        PathConversionCommands conversion(m_viewModel);
        if (conversion.canBreakApartSelectedPaths())
            conversion.breakApartSelectedPaths();
    });
    add("convertToPaths:", [this](platform::UserInterfaceItem*) {
        PathConversionCommands conversion(m_viewModel);
        if (conversion.canConvertSelectionToPaths())
            conversion.convertSelectionToPaths();
    });
    add("breakOutSubpaths:", [this](platform::UserInterfaceItem*) {
        SubpathMoveCommands subpaths(m_viewModel);
        if (subpaths.canBreakOutSelectedSubpaths())
            subpaths.breakOutSelectedSubpaths();
    });
    // The view model answers and performs this one itself, so no command object is built.
    add("reversePathDirection:", [this](platform::UserInterfaceItem*) {
        if (m_viewModel.canReverseSelectedSubpath())
            m_viewModel.reverseSelectedSubpath();
    });
    add("joinPaths:", [this](platform::UserInterfaceItem*) {
        PathJoinCommands join(m_viewModel);
        if (join.canJoinSelection())
            join.joinSelection();
    });
    // Shares its command class with the join above but has its own check, so the two can be
    // allowed independently.
    add("closePath:", [this](platform::UserInterfaceItem*) {
        PathJoinCommands join(m_viewModel);
        if (join.canCloseSelectedPaths())
            join.closeSelectedPaths();
    });
    add("outlineStrokes:", [this](platform::UserInterfaceItem*) {
        StrokeOutlineCommands outline(m_viewModel);
        // The render mode is read when the command runs, so the outlining receives the mode the
        // canvas is presented in at that time.
        if (outline.canOutlineSelectedStrokes())
            outline.outlineSelectedStrokes(m_viewModel.presentation().presentation().renderMode);
    });
    add("simplifyPath:", [this](platform::UserInterfaceItem*) {
        // Testing for a running session first keeps a second one from being started over it, and
        // also spares the selection check in that case. The handler only begins the session; the
        // controller takes it from there.
        if (!m_simplify.running() && SimplifyPathCommands(m_viewModel).canSimplifyPath())
            m_simplify.begin();
    });
    add("makeSidesEqual:", [this](platform::UserInterfaceItem*) {
        PolygonSidesCommands sides(m_viewModel);
        if (sides.canMakeSidesEqual())
            sides.makeSelectedPolygonSidesEqual();
    });
}

} // namespace OrvaneAppKitWidgets
