/*
 * Decides how a menu item appears by looking its action up in a table of small functions, each of
 * which reads one snapshot of the editor's state and the data of the item. The table is built on
 * the first call and only read afterwards, so a result depends on nothing but the arguments. Plain
 * flags are bound to their actions in groups, while items with a check mark, a title or a
 * condition on their own data have a rule written out. Nothing here carries an action out or
 * changes the state.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/MenuValidation.h"

#include "OrvaneAppKitWidgets/DocumentWindow/PresentationSegments.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Scale.h"
#include "OrvaneCore/Values/Weight.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>

namespace OrvaneAppKitWidgets {

namespace {

using Rule = std::function<MenuItemValidation(const MenuItemPayload&, const EditorCommandState&)>;

// Leaves the check mark and the title unset, which is different from a check mark that is set to
// false.
MenuItemValidation enabledWhen(bool enabled)
{
    return {enabled, std::nullopt, std::nullopt};
}

MenuItemValidation checkedWhen(bool enabled, bool checked)
{
    return {enabled, checked, std::nullopt};
}

// Zero takes the singular too: 0 and 1 give "Lock Object", 2 gives "Lock Objects". The item is
// disabled at zero but still needs a readable title.
std::string countedTitle(const char* verb, std::int64_t count)
{
    std::string title = verb;
    title += count < 2 ? " Object" : " Objects";
    return title;
}

// The tag of an item is the index of its segment in the matching toolbar control, so menu and
// toolbar mark the same choice. Reordering the segments means changing the tags with them.
bool tagSelects(PresentationControl control, const MenuItemPayload& item, const EditorCommandState& state)
{
    return item.tag == selectedSegment(control, state.presentation);
}

// The transparent comparison std::less<> lets the lookup take a string_view without building a
// string for each validated item. The keys carry the trailing colon, so an action given without it
// finds no rule.
const std::map<std::string, Rule, std::less<>>& rules()
{
    static const auto table = [] {
        std::map<std::string, Rule, std::less<>> made;
        const auto selectionNonEmpty = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(s.selectionCount > 0);
        };
        for (const char* action : {"bringToFront:", "bringForward:", "sendBackward:", "sendToBack:",
                 "flipHorizontal:", "flipVertical:", "rotateLeft:", "rotate180:", "rotateRight:"})
            made[action] = selectionNonEmpty;

        // Binds several actions to one boolean member of the state. The helper refers to the map
        // under construction and must stay inside this initialiser; the rules it stores copy just
        // the member pointer, so they can outlive it.
        const auto when
            = [&made](std::initializer_list<const char*> actions, bool EditorCommandState::*flag) {
                  for (const char* action : actions)
                      made[action] = [flag](const MenuItemPayload&, const EditorCommandState& s) {
                          return enabledWhen(s.*flag);
                      };
              };
        using S = EditorCommandState;
        when({"booleanUnite:", "booleanIntersect:", "booleanMinusFront:", "booleanExclude:"},
            &S::canApplyBoolean);
        when({"combinePaths:"}, &S::canCombinePaths);
        when({"breakApartPaths:"}, &S::canBreakApartPaths);
        when({"reversePathDirection:"}, &S::canReverseSubpath);
        when({"joinPaths:"}, &S::canJoinPaths);
        when({"closePath:"}, &S::canClosePaths);
        when({"convertToPaths:"}, &S::canConvertToPaths);
        when({"outlineStrokes:"}, &S::canOutlineStrokes);
        when({"makeSidesEqual:"}, &S::canMakeSidesEqual);
        when({"resetToNaturalSize:"}, &S::canResetToNaturalSize);
        when({"resetToNaturalPosition:"}, &S::canResetToNaturalPosition);
        when({"alignLeft:", "alignCentreHorizontal:", "alignRight:", "alignTop:", "alignCentreVertical:",
                 "alignBottom:"},
            &S::canAlign);
        when({"distributeObjectsHorizontally:", "distributeGapsHorizontally:", "distributeObjectsVertically:",
                 "distributeGapsVertically:"},
            &S::canDistribute);
        when({"makeClippingMask:"}, &S::canMakeClippingMask);
        when({"releaseClippingMask:"}, &S::canReleaseClippingMask);
        when({"editClipMask:", "editClipContent:"}, &S::canEditClipSlot);
        when({"selectSameFill:"}, &S::canSelectSameFill);
        when({"selectSameStroke:"}, &S::canSelectSameStroke);
        when({"selectSameStrokeWidth:"}, &S::canSelectSameStrokeWidth);
        when({"invertSelection:"}, &S::canInvertSelection);
        when({"selectAllOnLayer:"}, &S::canSelectAllOnLayer);
        when({"editSelectedItem:"}, &S::canEditSelectedItem);
        when({"toggleSmoothCornerPoint:"}, &S::hasSelectedPathNodes);
        when({"insertSlashAdornment:"}, &S::canAddItems);
        when({"resetAnchorToCentre:"}, &S::canResetAnchorToCentre);
        when({"resetAnchorAcrossWeights:"}, &S::canResetAnchorAcrossWeights);
        made["breakOutSubpaths:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return MenuItemValidation {s.canBreakOutSubpaths, std::nullopt, s.breakOutSubpathsTitle};
        };
        // Stays enabled while the mode is on even if it could not be entered now, since otherwise
        // a changed selection would leave the user unable to switch it off from the menu.
        made["toggleSkew:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return checkedWhen(s.canEnterShearMode || s.shearMode, s.shearMode);
        };
        // The optional title doubles as the condition: when the state has one, the item is enabled
        // and shows it, and without one the item is disabled under the plain word.
        made["detachSelectedObject:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return MenuItemValidation {
                s.detachTitle.has_value(), std::nullopt, s.detachTitle.value_or("Detach")};
        };

        made["groupSelection:"]
            = [](const MenuItemPayload&, const EditorCommandState& s) { return enabledWhen(s.canGroup); };
        made["ungroupSelection:"]
            = [](const MenuItemPayload&, const EditorCommandState& s) { return enabledWhen(s.canUngroup); };
        made["resetPositionAcrossWeights:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(s.selectionHasPerWeightGeometry);
        };
        made["copyStyle:"]
            = [](const MenuItemPayload&, const EditorCommandState& s) { return enabledWhen(s.canCopyStyle); };
        made["pasteStyle:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(s.canPasteStyle);
        };
        // Three conditions must hold together: the editor can take new items, the item names a
        // target, and that target is allowed. An item without a target is therefore disabled
        // whatever the state says.
        for (const char* action : {"insertProxyOfVariant:", "insertProxyOfAlternate:"}) {
            made[action] = [](const MenuItemPayload& item, const EditorCommandState& s) {
                return enabledWhen(s.canAddItems && item.proxyTarget && item.proxyTargetAllowed);
            };
        }

        // Both the enabling and the title use the count of lockable objects, not the size of the
        // selection. With three objects selected of which one can be locked, the title is "Lock
        // Object".
        made["lockSelection:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return MenuItemValidation {
                s.lockableSelectionCount > 0, std::nullopt, countedTitle("Lock", s.lockableSelectionCount)};
        };
        made["hideSelection:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return MenuItemValidation {
                s.hideableSelectionCount > 0, std::nullopt, countedTitle("Hide", s.hideableSelectionCount)};
        };
        made["unlockAllItems:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(s.hasLockedObjects);
        };
        made["showAllItems:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(s.hasHiddenObjects);
        };
        // Depends on the item alone: it must name the locked model it would unlock, and the
        // editor's state plays no part.
        made["unlockObject:"] = [](const MenuItemPayload& item, const EditorCommandState&) {
            return enabledWhen(item.lockedModel);
        };

        // The weight is also held fixed while a pen path is being drawn, a condition the render
        // mode and the size below do not have. The check mark is worked out even when the item is
        // disabled, so the current weight stays visible.
        made["changeWeight:"] = [](const MenuItemPayload& item, const EditorCommandState& s) {
            return checkedWhen(!s.textInputActive && !s.penDrawingInProgress,
                tagSelects(PresentationControl::weight, item, s));
        };
        made["changeRenderMode:"] = [](const MenuItemPayload& item, const EditorCommandState& s) {
            return checkedWhen(!s.textInputActive, tagSelects(PresentationControl::renderMode, item, s));
        };
        made["changeSizeMode:"] = [](const MenuItemPayload& item, const EditorCommandState& s) {
            return checkedWhen(!s.textInputActive, tagSelects(PresentationControl::size, item, s));
        };

        made["toggleGridVisible:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return checkedWhen(true, s.isGridVisible);
        };
        made["toggleSnapToGrid:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return checkedWhen(true, s.snapsToGrid);
        };
        made["toggleSnapToSmartGuides:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return checkedWhen(true, s.snappingEnabled);
        };
        made["toggleLockGuides:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return checkedWhen(true, s.guidesLocked);
        };

        // While text is edited on the canvas, copy and cut act on the text, so the length of its
        // selection decides and the object selection is ignored. With a text cursor and nothing
        // marked, both are disabled even if objects could be copied.
        const auto copyRule = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(
                s.textEditingOnCanvas ? s.editedTextSelectionLength > 0 : s.canCopyToClipboard);
        };
        made["copy:"] = copyRule;
        made["cut:"] = copyRule;
        made["paste:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            if (s.textEditingOnCanvas)
                return enabledWhen(s.pasteboardHasText);
            // Outside text editing any kind of pasteboard content will do, as long as the editor
            // can take items; the placed variants below insist on native content.
            return enabledWhen(s.pasteAvailability != PasteAvailability::none && s.canAddItems);
        };
        for (const char* action : {"pasteInPlace:", "pasteInFront:", "pasteBehind:"}) {
            made[action] = [](const MenuItemPayload&, const EditorCommandState& s) {
                return enabledWhen(!s.textEditingOnCanvas && s.pasteAvailability == PasteAvailability::native
                    && s.canAddItems);
            };
        }
        // Needs what a copy and an insertion need together, but does not look at the pasteboard,
        // so an empty one does not disable it.
        made["duplicateSelection:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(!s.textEditingOnCanvas && s.canCopyToClipboard && s.canAddItems);
        };
        made["transformAgain:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(!s.textEditingOnCanvas && s.canTransformAgain);
        };
        made["selectAll:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(!s.textEditingOnCanvas && s.selectableItemsInScope > 0);
        };
        made["delete:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(!s.textEditingOnCanvas && s.canDeleteSelection);
        };
        made["deselectAll:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(!s.textEditingOnCanvas && s.canDeselectAll);
        };
        made["sendSelectionToLayer:"] = [](const MenuItemPayload& item, const EditorCommandState& s) {
            // An item without a layer offers no destination. It gets an explicit false as its
            // check mark, and the return also keeps the empty optional from being dereferenced
            // below.
            if (!item.layer)
                return checkedWhen(false, false);
            // The test for an empty list is needed because selectionLiesOnLayer is true for no
            // models, which would otherwise put a check mark on each unlocked layer when nothing
            // movable is selected.
            const bool onLayer = !s.movableModelLayers.empty() && selectionLiesOnLayer(s, *item.layer);
            // With models on layers A and A, the item for A is checked and disabled, and the one
            // for B is enabled. With models on A and B neither is checked and both are enabled. A
            // locked layer is disabled and unchecked even if it holds the whole selection.
            return checkedWhen(
                !item.layerLocked && !s.movableModelLayers.empty() && !onLayer, !item.layerLocked && onLayer);
        };

        made["editGuidePosition:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(s.hasSelectedGuide);
        };
        made["addGuideHere:"] = [](const MenuItemPayload& item, const EditorCommandState& s) {
            return enabledWhen(item.rulerGuideRequest && s.hasActiveAlternate);
        };
        made["clearAllGuides:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(s.hasActiveAlternate && s.hasCustomGuides);
        };

        made["toggleOnionSkin:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return checkedWhen(true, s.onionEnabled);
        };
        // The onion options are greyed while onion skinning is off but keep their check marks, so
        // the menu still shows what switching it on would bring back.
        made["onionShowOnSelection:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return checkedWhen(s.onionEnabled, s.onionMode == OnionSkinMode::onSelection);
        };
        made["onionShowAlways:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return checkedWhen(s.onionEnabled, s.onionMode == OnionSkinMode::always);
        };
        made["toggleOnionStrokeThickness:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return checkedWhen(s.onionEnabled, s.onionShowsStrokeThickness);
        };
        made["toggleOnionDivergingGeometry:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return checkedWhen(s.onionEnabled, s.onionShowsDivergingGeometry);
        };
        made["simplifyPath:"] = [](const MenuItemPayload&, const EditorCommandState& s) {
            return enabledWhen(!s.simplifySessionRunning && s.canSimplifyPath);
        };
        return made;
    }();
    return table;
}

} // namespace

// A model without an owning layer counts as lying elsewhere, so one such model makes the answer
// false for whatever layer is asked about.
bool selectionLiesOnLayer(const EditorCommandState& state, const KQFile::ModelID& layer)
{
    return std::ranges::all_of(state.movableModelLayers,
        [&](const std::optional<KQFile::ModelID>& owner) { return owner && *owner == layer; });
}

MenuItemValidation validateMenuAction(
    std::string_view action, const MenuItemPayload& item, const EditorCommandState& state)
{
    // An empty action takes the same result as an unknown one: enabled, with no check mark and no
    // title. A newly added action thus stays enabled until it is given a rule.
    if (action.empty())
        return {};
    const auto& table = rules();
    const auto found = table.find(action);
    if (found == table.end())
        return {};
    return found->second(item, state);
}

} // namespace OrvaneAppKitWidgets
