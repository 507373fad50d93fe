// What the validation of the editor's menu commands needs to know about one document window at one
// moment: the selection, the text being typed, the pasteboard, the presentation, the canvas toggles
// and the onion-skin settings. Filled by the window at every validation; a command whose question
// the editor cannot answer yet keeps the value that disables it.
#pragma once

#include "KQCanvasAppKit/Clipboard/CanvasClipboard.h"
#include "KQFile/ModelID.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneCore/Values/PresentationContext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKitWidgets {

using KQCanvasAppKit::PasteAvailability;

struct EditorCommandState {
    // A text field of the window has the keyboard, or text is typed into a canvas item.
    bool textInputActive = false;
    // Only the second: a canvas text item is being edited.
    bool textEditingOnCanvas = false;
    std::int64_t editedTextSelectionLength = 0;
    bool pasteboardHasText = false;
    PasteAvailability pasteAvailability = PasteAvailability::none;

    std::int64_t selectionCount = 0;
    bool canCopyToClipboard = false;
    bool canAddItems = false;
    bool canDeleteSelection = false;
    bool canDeselectAll = false;
    bool canTransformAgain = false;
    std::int64_t selectableItemsInScope = 0;
    std::int64_t lockableSelectionCount = 0;
    std::int64_t hideableSelectionCount = 0;
    bool canGroup = false;
    bool canUngroup = false;
    bool selectionHasPerWeightGeometry = false;
    bool canCopyStyle = false;
    bool canPasteStyle = false;
    bool hasLockedObjects = false;
    bool hasHiddenObjects = false;
    // The owning layer of each movable model of the selection (none when it has none).
    std::vector<std::optional<KQFile::ModelID>> movableModelLayers;

    bool penDrawingInProgress = false;
    OrvaneCore::PresentationContext presentation;

    bool isGridVisible = false;
    bool snapsToGrid = false;
    bool snappingEnabled = false;
    bool guidesLocked = false;

    bool hasActiveAlternate = false;
    bool hasSelectedGuide = false;
    bool hasCustomGuides = false;

    bool onionEnabled = false;
    OnionSkinMode onionMode = OnionSkinMode::onSelection;
    bool onionShowsStrokeThickness = false;
    bool onionShowsDivergingGeometry = false;

    bool simplifySessionRunning = false;
    bool canSimplifyPath = false;

    // Path and arrangement commands on the selection.
    bool canApplyBoolean = false;
    bool canCombinePaths = false;
    bool canBreakApartPaths = false;
    bool canBreakOutSubpaths = false;
    std::string breakOutSubpathsTitle = "Break Out Subpaths";
    bool canReverseSubpath = false;
    bool canJoinPaths = false;
    bool canClosePaths = false;
    bool canConvertToPaths = false;
    bool canOutlineStrokes = false;
    bool canMakeSidesEqual = false;
    bool canAlign = false;
    bool canDistribute = false;
    bool canResetToNaturalSize = false;
    bool canResetToNaturalPosition = false;
    bool canEnterShearMode = false;
    bool shearMode = false;

    bool canMakeClippingMask = false;
    bool canReleaseClippingMask = false;
    bool canEditClipSlot = false;
    bool canSelectSameFill = false;
    bool canSelectSameStroke = false;
    bool canSelectSameStrokeWidth = false;
    bool canInvertSelection = false;
    bool canSelectAllOnLayer = false;
    bool canEditSelectedItem = false;
    bool hasSelectedPathNodes = false;
    // The title of Detach for the one selected placed object; none when nothing can be detached.
    std::optional<std::string> detachTitle;
    bool canResetAnchorToCentre = false;
    bool canResetAnchorAcrossWeights = false;

    friend bool operator==(const EditorCommandState&, const EditorCommandState&) = default;
};

// The data a menu item carries for its action: its tag and what its represented object is.
struct MenuItemPayload {
    int tag = 0;
    // A layer: its identity and whether it is locked.
    std::optional<KQFile::ModelID> layer;
    bool layerLocked = false;
    // A model object that is locked (for Unlock).
    bool lockedModel = false;
    // A variant or alternate that a proxy would show, and whether one may be inserted for it.
    bool proxyTarget = false;
    bool proxyTargetAllowed = false;
    bool rulerGuideRequest = false;

    friend bool operator==(const MenuItemPayload&, const MenuItemPayload&) = default;
};

} // namespace OrvaneAppKitWidgets
