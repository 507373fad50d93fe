/*
 * Builds the canvas, ruler, text and subpath context menus from short tables of titles and
 * actions. For the canvas, what was hit is looked at first, then path editing, then the selection,
 * and the empty-canvas menu is the fallback. Entries that depend on the document come in through
 * the offers, whose missing parts leave entries out or, for the proxy entry, leave an empty
 * submenu. The menus are built without targets; a separate step can fill these in afterwards.
 */
#include "OrvaneAppKit/Application/CanvasContextMenus.h"

#include "OrvaneAppKit/CanvasItems/EditorItemRole.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"

#include <initializer_list>
#include <utility>

namespace OrvaneAppKit {

using platform::Menu;
using platform::MenuItem;

namespace {

// A title and its action; an empty title stands for a separator.
using Entry = std::pair<const char*, const char*>;
// Entries are recognised as separators by the empty title alone; the action is then ignored.
constexpr Entry separatorEntry {"", ""};

void add(Menu& menu, std::initializer_list<Entry> entries)
{
    for (const auto& [title, action] : entries) {
        if (*title == '\0')
            menu.addSeparator();
        else
            menu.addItem(title, action);
    }
}

std::shared_ptr<Menu> menuOf(std::initializer_list<Entry> entries, std::string title = {})
{
    auto menu = std::make_shared<Menu>(std::move(title));
    add(*menu, entries);
    return menu;
}

// The wrapping item is created from the submenu alone, with no title passed along, so the submenu
// is named first. This also renames menus that come ready-made from the main menu's builders.
void addSubmenu(Menu& menu, const std::string& title, std::shared_ptr<Menu> submenu)
{
    submenu->setTitle(title);
    menu.addItem(MenuItem::withSubmenu(std::move(submenu)));
}

// An item that does not provide a role makes the cast yield null and counts as no anchor.
bool isRotationAnchor(const KQCanvasCore::LayoutItem& item)
{
    const auto* role = dynamic_cast<const EditorItemRoleProviding*>(&item);
    return role && role->editorItemRole() == EditorItemRole::rotationAnchor;
}

std::shared_ptr<Menu> emptyCanvasMenu(const CanvasMenuOffers& offers)
{
    auto menu = menuOf({{"Paste", "paste:"}, {"Paste in Place", "pasteInPlace:"}, separatorEntry});
    // The dynamic builder is an optional callable, and calling an empty std::function would throw.
    // The empty submenu keeps the entry in its usual place.
    if (offers.dynamicItems.insertProxy)
        menu->addItem(offers.dynamicItems.insertProxy("Insert Proxy of"));
    else
        addSubmenu(*menu, "Insert Proxy of", std::make_shared<Menu>());
    addSubmenu(*menu, "Insert Adornment", MainMenu::adornmentMenu());
    add(*menu,
        {separatorEntry, {"Select All", "selectAll:"}, {"Unlock All", "unlockAllItems:"},
            {"Show All", "showAllItems:"}, separatorEntry, {"Show Grid", "toggleGridVisible:"},
            {"Snap to Grid", "toggleSnapToGrid:"}, {"Snap to Smart Guides", "toggleSnapToSmartGuides:"},
            {"Lock Guides", "toggleLockGuides:"}});
    return menu;
}

} // namespace

std::shared_ptr<Menu> CanvasContextMenus::canvasMenu(OrvaneViewModel& viewModel, platform::Point canvasPoint,
    const std::optional<KQCanvasCore::SelectionID>& hit, KQCanvasCore::BaseLayoutEngine& engine,
    const CanvasMenuOffers& offers)
{
    // Hit items are handled before the selection, so right-clicking a guide gives the guide's menu
    // even while other objects are selected. A hit that is neither a guide nor the rotation anchor
    // falls through to the checks below.
    if (hit && hit->isItem()) {
        if (const auto item = engine.itemWithID(hit->host)) {
            const auto* guide = dynamic_cast<const GuideIdentifying*>(item.get());
            // An item that is no guide and a guide without an identifier both end up as nullopt
            // here, and neither gets the guide menu.
            if (const auto id = guide ? guide->guideIdentifier() : std::nullopt) {
                // The menu items do not carry the guide's identifier, so the clicked guide is
                // recorded by selecting it before the menu is returned.
                viewModel.presentation().selectGuide(CanvasPresentation::GuideSelection::userGuide(*id));
                return menuOf({{"Edit Position\u2026", "editGuidePosition:"}, {"Delete Guide", "delete:"},
                    separatorEntry, {"Lock Guides", "toggleLockGuides:"}});
            }
            if (isRotationAnchor(*item)) {
                return menuOf({{"Reset Anchor to Centre", "resetAnchorToCentre:"},
                    {"Reset Anchor Across Weights", "resetAnchorAcrossWeights:"}});
            }
        }
    }
    // Path editing takes precedence over selected items. Returning here also means that "Unlock
    // Object" is not offered while nodes are edited, nor in the two menus above.
    if (engine.selection().activeElementHost()) {
        return menuOf({{"Toggle Smooth/Corner Point", "toggleSmoothCornerPoint:"},
            {"Reverse Path Direction", "reversePathDirection:"}, {"Join", "joinPaths:"},
            {"Close Path", "closePath:"}, separatorEntry, {"Break Out Subpath", "breakOutSubpaths:"},
            separatorEntry, {"Delete", "delete:"}});
    }
    std::shared_ptr<Menu> menu;
    if (!engine.selection().selectedItems().empty()) {
        menu = std::make_shared<Menu>();
        appendSelectionItems(*menu, offers);
    } else {
        menu = emptyCanvasMenu(offers);
    }
    // This is a separate lookup at the clicked point and does not use the hit, so a locked object
    // can be found whether or not something else is selected.
    if (const auto under = engine.item(canvasPoint, true); under && under->isLocked()) {
        // Without a backing model there is nothing for the unlock item to refer to, so the entry
        // is left out.
        if (const auto model = backingModel(*under)) {
            auto unlock = std::make_shared<MenuItem>("Unlock Object", "unlockObject:");
            unlock->setRepresentedObject(model);
            // Both insertions go to index 0, so the separator must go in first. The result reads
            // "Unlock Object", separator, then the rest of the menu.
            menu->insertItem(MenuItem::separator(), 0);
            menu->insertItem(std::move(unlock), 0);
        }
    }
    return menu;
}

// Appends to whatever the menu already holds. Each optional title brings its own separator, so
// leaving one out does not put two separators in a row.
void CanvasContextMenus::appendSelectionItems(Menu& menu, const CanvasMenuOffers& offers)
{
    add(menu,
        {{"Cut", "cut:"}, {"Copy", "copy:"}, {"Paste", "paste:"}, {"Paste in Place", "pasteInPlace:"},
            {"Paste in Front", "pasteInFront:"}, {"Paste Behind", "pasteBehind:"},
            {"Duplicate", "duplicateSelection:"}, {"Delete", "delete:"}, separatorEntry});
    if (offers.editSelectionTitle) {
        menu.addItem(*offers.editSelectionTitle, "editSelectedItem:");
        menu.addSeparator();
    }
    if (offers.detachTitle) {
        menu.addItem(*offers.detachTitle, "detachSelectedObject:");
        menu.addSeparator();
    }
    add(menu,
        {{"Group", "groupSelection:"}, {"Ungroup", "ungroupSelection:"}, {"Lock Object", "lockSelection:"},
            {"Hide Object", "hideSelection:"}});
    // The builder is tested before the call because it may be empty; without it the group simply
    // ends with "Hide Object".
    if (offers.dynamicItems.sendToLayer)
        menu.addItem(offers.dynamicItems.sendToLayer());
    menu.addSeparator();
    addSubmenu(menu, "Arrange",
        menuOf({{"Bring to Front", "bringToFront:"}, {"Bring Forward", "bringForward:"},
            {"Send Backward", "sendBackward:"}, {"Send to Back", "sendToBack:"}}));
    addSubmenu(menu, "Align", MainMenu::alignMenu());
    addSubmenu(menu, "Distribute", MainMenu::distributeMenu());
    addSubmenu(menu, "Transform",
        menuOf({{"Flip Horizontal", "flipHorizontal:"}, {"Flip Vertical", "flipVertical:"}, separatorEntry,
            {"Rotate 90\u00b0 Left", "rotateLeft:"}, {"Rotate 180\u00b0", "rotate180:"},
            {"Rotate 90\u00b0 Right", "rotateRight:"}, separatorEntry, {"Skew", "toggleSkew:"},
            {"Transform Again", "transformAgain:"}, separatorEntry,
            {"Reset to Natural Size", "resetToNaturalSize:"},
            {"Reset to Natural Position", "resetToNaturalPosition:"},
            {"Reset Position Across Weights", "resetPositionAcrossWeights:"}}));
    menu.addSeparator();
    add(menu,
        {{"Make Clipping Mask", "makeClippingMask:"}, {"Release Clipping Mask", "releaseClippingMask:"}});
    // The two clip entries join the mask group above them, so they need no separator of their own.
    if (offers.canEditClipSlot)
        add(menu, {{"Edit Mask Shape", "editClipMask:"}, {"Edit Clip Content", "editClipContent:"}});
    menu.addSeparator();
    add(menu, {{"Copy Style", "copyStyle:"}, {"Paste Style", "pasteStyle:"}});
    addSubmenu(menu, "Select Same",
        menuOf({{"Fill", "selectSameFill:"}, {"Stroke", "selectSameStroke:"},
            {"Stroke Width", "selectSameStrokeWidth:"}}));
    menu.addSeparator();
    addSubmenu(menu, "Path", MainMenu::booleanOperationsMenu());
}

std::shared_ptr<Menu> CanvasContextMenus::textEditingMenu()
{
    return menuOf({{"Cut", "cut:"}, {"Copy", "copy:"}, {"Paste", "paste:"}});
}

// The position is passed through unchanged in the request. A click at 120 on the horizontal ruler
// asks for a vertical guide at x = 120.
std::shared_ptr<Menu> CanvasContextMenus::rulerMenu(Ruler ruler, double position)
{
    auto menu = std::make_shared<Menu>();
    auto addGuide = std::make_shared<MenuItem>("Add Guide Here", "addGuideHere:");
    // A guide added from a ruler runs across it.
    addGuide->setRepresentedObject(
        RulerGuideRequest {ruler == Ruler::horizontal ? OrvaneCore::GuideLine::Axis::vertical
                                                      : OrvaneCore::GuideLine::Axis::horizontal,
            position});
    menu->addItem(std::move(addGuide));
    add(*menu,
        {separatorEntry, {"Lock Guides", "toggleLockGuides:"}, {"Show Grid", "toggleGridVisible:"},
            {"Snap to Grid", "toggleSnapToGrid:"}, {"Snap to Smart Guides", "toggleSnapToSmartGuides:"},
            separatorEntry, {"Clear All Guides", "clearAllGuides:"}});
    return menu;
}

std::shared_ptr<Menu> CanvasContextMenus::subpathMenu()
{
    return menuOf(
        {{"Break Out Subpath", "breakOutSubpaths:"}, {"Reverse Path Direction", "reversePathDirection:"},
            {"Close Path", "closePath:"}, separatorEntry, {"Delete", "delete:"}});
}

// A target that is already set is kept, so calling this again with another target does not change
// items served the first time. Submenu items have no action and get no target themselves, but
// their contents are visited.
void CanvasContextMenus::retarget(Menu& menu, platform::Responder* target)
{
    for (const auto& item : menu.items()) {
        if (!item->action().empty() && !item->target())
            item->setTarget(target);
        if (item->submenu())
            retarget(*item->submenu(), target);
    }
}

} // namespace OrvaneAppKit
