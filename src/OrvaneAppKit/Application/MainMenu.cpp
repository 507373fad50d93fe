/*
 * Assembles the menu bar from small static tables, each menu having its own builder that returns a
 * new menu on every call. Most builders hand their rows to one shared helper, which turns them
 * into items and separators; where a submenu or a caller-made item must sit between rows, the
 * builder adds it by hand and continues with a second table. Callbacks for the caller-made items
 * are passed down from the top builder to the File, Insert and Arrange menus and are called once
 * during building. Row order is display order throughout.
 */
#include "OrvaneAppKit/Application/MainMenu.h"

#include "OrvaneCore/Values/Weight.h"

#include <initializer_list>
#include <string>

namespace OrvaneAppKit {

namespace {

using platform::KeyEquivalent;
using platform::Menu;
using platform::MenuItem;
using platform::ModifierFlags;

// Short names for the modifiers keep the tables readable; rows combine them with the | operator.
constexpr ModifierFlags command = ModifierFlags::command;
constexpr ModifierFlags shift = ModifierFlags::shift;
constexpr ModifierFlags option = ModifierFlags::option;

// One row of a menu table: a separator when the title is empty.
struct Row {
    // The defaults are empty strings, not null, because the code below builds a string_view from
    // the title and reads key[0] without a check.
    const char* title = "";
    const char* action = "";
    const char* key = "";
    ModifierFlags modifiers = ModifierFlags::none;
};

// Relies on the default empty title, which menuOf and the hand-written loops take as the sign for
// a separator.
Row separator()
{
    return {};
}

// Turns a table into a menu, row by row. It gives back only the menu, so a builder that needs an
// item afterwards, to hide or tag it, adds that item itself.
std::shared_ptr<Menu> menuOf(const char* title, std::initializer_list<Row> rows)
{
    auto menu = std::make_shared<Menu>(title);
    for (const Row& row : rows) {
        if (std::string_view(row.title).empty()) {
            menu->addSeparator();
            continue;
        }
        KeyEquivalent key;
        key.key = row.key;
        // Modifiers count only together with a key: a row without one, such as Delete in the Edit
        // menu, gets ModifierFlags::none whatever it lists. A tab character is a key here, since
        // only '\0' means none.
        key.modifiers = row.key[0] != '\0' ? row.modifiers : ModifierFlags::none;
        menu->addItem(row.title, row.action, key);
    }
    return menu;
}

// Wraps a finished menu in an item and appends it. The action is for the parent item itself and is
// set only when one is given.
void addSubmenu(Menu& menu, std::shared_ptr<Menu> submenu, std::string action = {})
{
    auto item = MenuItem::withSubmenu(std::move(submenu));
    if (!action.empty())
        item->setAction(std::move(action));
    menu.addItem(std::move(item));
}

std::shared_ptr<MenuItem> plainSubmenuItem(std::string title)
{
    return MenuItem::withSubmenu(std::make_shared<Menu>(std::move(title)));
}

// Adds a group of choices that share one action and are told apart by tag. Tags count from 0
// within the group, while the bare digit keys count on from firstKey, so tag and digit differ:
// with firstKey 4 the third title gets tag 2 and key 6.
void addPresentationItems(
    Menu& menu, const char* action, std::initializer_list<const char*> titles, int firstKey)
{
    int tag = 0;
    for (const char* title : titles) {
        // The remainder wraps after 9, so a group starting at 8 gets the keys 8, 9 and 0.
        const int digit = (firstKey + tag) % 10;
        KeyEquivalent key {std::to_string(digit), ModifierFlags::none};
        auto& item = menu.addItem(title, action, key);
        item.setTag(tag);
        ++tag;
    }
}

} // namespace

// Puts the menus into the bar from left to right. The callbacks in dynamic are used only during
// this call; the bar does not keep the struct.
std::shared_ptr<Menu> MainMenu::buildMainMenu(const DynamicItems& dynamic)
{
    auto bar = std::make_shared<Menu>();
    auto attach = [&](std::shared_ptr<Menu> menu) { bar->addItem(MenuItem::withSubmenu(std::move(menu))); };
    auto application = applicationMenu();
    application->setTitle("Orvane");
    attach(application);
    attach(fileMenu(dynamic));
    attach(editMenu());
    attach(insertMenu(dynamic));
    attach(arrangeMenu(dynamic));
    attach(booleanOperationsMenu());
    attach(viewMenu());
    attach(windowMenu());
    // Scripts lands between Window and Help. The callback already returns a menu item, so it is
    // added directly, without the wrapping that attach does.
    if (dynamic.scripts)
        bar->addItem(dynamic.scripts());
    attach(helpMenu());
    return bar;
}

std::shared_ptr<Menu> MainMenu::applicationMenu()
{
    auto menu = menuOf("Orvane",
        {
            {"About Orvane", "orderFrontStandardAboutPanel:"},
            separator(),
            {"Settings…", "showSettings:", ",", command},
            {"Check for Updates…", "checkForUpdates:"},
            separator(),
        });
    // Services is added with no items. The table before it ends in a separator and the loop after
    // it starts with one, so it stands alone between two lines.
    addSubmenu(*menu, std::make_shared<Menu>("Services"));
    // The elements name Row explicitly because a range-for over a braced list must deduce one
    // element type; bare inner braces would not compile.
    for (const Row& row : {separator(), Row {"Hide Orvane", "hide:", "h", command},
             Row {"Hide Others", "hideOtherApplications:", "h", command | option},
             Row {"Show All", "unhideAllApplications:"}, separator(),
             Row {"Quit Orvane", "terminate:", "q", command}}) {
        // Repeats the rules of menuOf: an empty title is a separator, and modifiers are dropped
        // when there is no key.
        if (std::string_view(row.title).empty())
            menu->addSeparator();
        else
            menu->addItem(row.title, row.action,
                KeyEquivalent {row.key, row.key[0] ? row.modifiers : ModifierFlags::none});
    }
    return menu;
}

std::shared_ptr<Menu> MainMenu::fileMenu(const DynamicItems& dynamic)
{
    auto menu = menuOf("File",
        {
            {"New", "newDocument:", "n", command},
            {"Open…", "openDocument:", "o", command},
        });
    // The item is added either way, so Open Recent keeps its place after Open… even without a
    // callback.
    menu->addItem(dynamic.openRecent ? dynamic.openRecent() : plainSubmenuItem("Open Recent"));
    for (const Row& row : {separator(), Row {"Close", "performClose:", "w", command},
             Row {"Save", "saveDocument:", "s", command},
             Row {"Save As…", "saveDocumentAs:", "S", command | shift},
             Row {"Duplicate", "duplicateDocument:"}, Row {"Rename…", "renameDocument:"},
             Row {"Move To…", "moveDocument:"}}) {
        if (std::string_view(row.title).empty())
            menu->addSeparator();
        else
            menu->addItem(row.title, row.action,
                KeyEquivalent {row.key, row.key[0] ? row.modifiers : ModifierFlags::none});
    }
    addSubmenu(*menu,
        menuOf("Revert To",
            {{"Last Saved", "revertDocumentToSaved:"}, {"Browse All Versions…", "browseDocumentVersions:"}}));
    menu->addSeparator();
    addSubmenu(*menu, importMenu());
    // Place and, further down, Export give the parent item an action of its own, so the responder
    // chain has something to validate for the submenu as a whole. Import is added without one.
    addSubmenu(*menu, placeMenu(), "placeIntoDocumentGate:");
    menu->addSeparator();
    addSubmenu(*menu, exportMenu(), "exportFromDocumentGate:");
    // The third use of the S key in this menu: command saves, command with shift saves as, command
    // with option syncs.
    menu->addItem("Sync to Asset Catalog…", "syncToAssetCatalog:", KeyEquivalent {"s", command | option});
    return menu;
}

// Shares its three titles with the Place menu but not its actions, so a change to one table does
// not carry over to the other.
std::shared_ptr<Menu> MainMenu::importMenu()
{
    return menuOf("Import",
        {
            {"Plain SVG…", "importSVG:"},
            {"SF Symbol from File…", "importSFSymbol:"},
            {"Browse Symbol Library…", "newFromSymbolLibrary:", "B", command | shift},
        });
}

// The symbol library's key differs from the one in Import only by the added option modifier;
// dropping it would give two items the same shortcut.
std::shared_ptr<Menu> MainMenu::placeMenu()
{
    return menuOf("Place",
        {
            {"Plain SVG…", "placeSVG:"},
            {"SF Symbol from File…", "placeSFSymbol:"},
            {"Browse Symbol Library…", "placeFromSymbolLibrary:", "B", command | option | shift},
        });
}

std::shared_ptr<Menu> MainMenu::exportMenu()
{
    return menuOf("Export",
        {
            {"Plain SVG…", "exportArtworkSVG:"},
            {"Android…", "exportAndroidDrawables:"},
            {"SF Symbol…", "exportSFSymbol:", "e", command},
            separator(),
            {"PDF…", "exportArtworkPDF:"},
            {"PNG…", "exportArtworkPNG:"},
        });
}

// Related commands share a letter and differ by modifier: V with command pastes, with shift added
// it pastes in place, and with option instead of shift it pastes the style. A new shortcut has to
// be checked against these and the other menus.
std::shared_ptr<Menu> MainMenu::editMenu()
{
    auto menu = menuOf("Edit",
        {
            {"Undo", "undo:", "z", command},
            {"Redo", "redo:", "Z", command | shift},
            separator(),
            {"Cut", "cut:", "x", command},
            {"Copy", "copy:", "c", command},
            {"Paste", "paste:", "v", command},
            {"Paste in Place", "pasteInPlace:", "V", command | shift},
            {"Paste in Front", "pasteInFront:", "f", command},
            {"Paste Behind", "pasteBehind:", "b", command},
            {"Duplicate", "duplicateSelection:", "d", command},
            {"Transform Again", "transformAgain:", "D", command | shift},
            {"Delete", "delete:"},
            separator(),
            {"Select All", "selectAll:", "a", command},
            {"Select All On Layer", "selectAllOnLayer:", "a", command | option},
            {"Deselect All", "deselectAll:", "A", command | shift},
            {"Invert Selection", "invertSelection:"},
        });
    addSubmenu(*menu,
        menuOf("Select Same",
            {{"Fill", "selectSameFill:"}, {"Stroke", "selectSameStroke:"},
                {"Stroke Width", "selectSameStrokeWidth:"}}));
    menu->addSeparator();
    menu->addItem("Copy Style", "copyStyle:", KeyEquivalent {"c", command | option});
    menu->addItem("Paste Style", "pasteStyle:", KeyEquivalent {"v", command | option});
    menu->addSeparator();
    menu->addItem("Rename Layer", "renameSelectedLayer:", KeyEquivalent {"r", command});
    // Whoever answers Undo and Redo names the step on validation; with nobody to answer, the
    // items go back to their plain titles rather than keep a closed document's step.
    menu->setUpdateHandler([](Menu& opened) {
        // The handler works on the menu it is passed. Capturing the shared pointer instead would
        // make the menu hold a reference to itself, so it would never be freed.
        for (const auto& item : opened.items()) {
            // Items are found by action, since the title is the very part that may have changed.
            if (item->action() == "undo:")
                item->setTitle("Undo");
            else if (item->action() == "redo:")
                item->setTitle("Redo");
        }
    });
    return menu;
}

std::shared_ptr<Menu> MainMenu::insertMenu(const DynamicItems& dynamic)
{
    auto menu = std::make_shared<Menu>("Insert");
    // The callback receives the title, which lets the same factory serve another menu under
    // different wording.
    menu->addItem(dynamic.insertProxy ? dynamic.insertProxy("Proxy of") : plainSubmenuItem("Proxy of"));
    addSubmenu(*menu, adornmentMenu());
    return menu;
}

std::shared_ptr<Menu> MainMenu::adornmentMenu()
{
    return menuOf("Adornment",
        {
            {"Badge…", "insertBadgeAdornment:"},
            {"Enclosure…", "insertEnclosureAdornment:"},
            {"Slash", "insertSlashAdornment:"},
        });
}

// Built in three stages: a table, then the submenus and the optional layer item, then a second
// table whose items are moved over. The first table ends with a separator to set off Align and
// Distribute.
std::shared_ptr<Menu> MainMenu::arrangeMenu(const DynamicItems& dynamic)
{
    auto menu = menuOf("Arrange",
        {
            {"Bring to Front", "bringToFront:", "]", command | shift},
            {"Bring Forward", "bringForward:", "]", command},
            {"Send Backward", "sendBackward:", "[", command},
            {"Send to Back", "sendToBack:", "[", command | shift},
            separator(),
            {"Group", "groupSelection:", "g", command},
            {"Ungroup", "ungroupSelection:", "g", command | shift},
            separator(),
            {"Lock Object", "lockSelection:", "2", command},
            {"Unlock All", "unlockAllItems:", "2", command | option},
            {"Hide Object", "hideSelection:", "3", command},
            {"Show All", "showAllItems:", "3", command | option},
            separator(),
        });
    addSubmenu(*menu, alignMenu());
    addSubmenu(*menu, distributeMenu());
    menu->addSeparator();
    // The layer item brings its own closing separator; adding that outside the condition would
    // leave two in a row when there is no callback.
    if (dynamic.sendToLayer) {
        menu->addItem(dynamic.sendToLayer());
        menu->addSeparator();
    }
    // A temporary menu lets the remaining rows go through menuOf as well. Its title is left empty
    // because the menu itself is thrown away.
    auto rest = menuOf("",
        {
            {"Make Clipping Mask", "makeClippingMask:", "7", command},
            {"Release Clipping Mask", "releaseClippingMask:", "7", command | option},
            {"Edit Mask Shape", "editClipMask:"},
            {"Edit Clip Content", "editClipContent:"},
            separator(),
            {"Skew", "toggleSkew:"},
            separator(),
            {"Flip Horizontal", "flipHorizontal:"},
            {"Flip Vertical", "flipVertical:"},
            {"Rotate 90° Left", "rotateLeft:"},
            {"Rotate 180°", "rotate180:"},
            {"Rotate 90° Right", "rotateRight:"},
            separator(),
            {"Reset to Natural Size", "resetToNaturalSize:"},
            {"Reset to Natural Position", "resetToNaturalPosition:"},
            {"Reset Position Across Weights", "resetPositionAcrossWeights:"},
            {"Make Sides Equal", "makeSidesEqual:"},
            separator(),
            {"Detach", "detachSelectedObject:"},
        });
    // Declared with plain auto, so this is a copy of the list; it keeps the items after the
    // temporary menu is emptied. They leave that menu before joining the real one, so no item is
    // listed in both.
    const auto items = rest->items();
    rest->removeAllItems();
    for (const auto& item : items)
        menu->addItem(item);
    return menu;
}

// Horizontal choices come before the separator and vertical ones after it. Centre and Middle are
// the two centring commands: the first works horizontally, the second vertically.
std::shared_ptr<Menu> MainMenu::alignMenu()
{
    return menuOf("Align",
        {
            {"Left", "alignLeft:"},
            {"Centre", "alignCentreHorizontal:"},
            {"Right", "alignRight:"},
            separator(),
            {"Top", "alignTop:"},
            {"Middle", "alignCentreVertical:"},
            {"Bottom", "alignBottom:"},
        });
}

// Each axis offers two separate commands, one for objects and one for gaps.
std::shared_ptr<Menu> MainMenu::distributeMenu()
{
    return menuOf("Distribute",
        {
            {"Distribute Objects Horizontally", "distributeObjectsHorizontally:"},
            {"Distribute Gaps Horizontally", "distributeGapsHorizontally:"},
            separator(),
            {"Distribute Objects Vertically", "distributeObjectsVertically:"},
            {"Distribute Gaps Vertically", "distributeGapsVertically:"},
        });
}

// The menu is titled Path and goes beyond the boolean operations: joining, breaking apart,
// simplifying and converting to outlines live here too.
std::shared_ptr<Menu> MainMenu::booleanOperationsMenu()
{
    return menuOf("Path",
        {
            {"Unite", "booleanUnite:"},
            {"Minus Front", "booleanMinusFront:"},
            {"Intersect", "booleanIntersect:"},
            {"Exclude", "booleanExclude:"},
            separator(),
            {"Join", "joinPaths:", "j", command},
            {"Close Path", "closePath:"},
            {"Combine Paths", "combinePaths:", "8", command},
            {"Break Apart Paths", "breakApartPaths:", "8", command | shift},
            {"Break Out Subpath", "breakOutSubpaths:"},
            {"Reverse Path Direction", "reversePathDirection:"},
            {"Simplify…", "simplifyPath:"},
            separator(),
            {"Toggle Smooth/Corner Point", "toggleSmoothCornerPoint:"},
            separator(),
            {"Convert to Paths", "convertToPaths:"},
            {"Outline Strokes", "outlineStrokes:"},
        });
}

// Adds its items directly instead of through menuOf, since one has to be hidden and the
// presentation groups need tags.
std::shared_ptr<Menu> MainMenu::viewMenu()
{
    auto menu = std::make_shared<Menu>("View");
    menu->addItem("Zoom In", "zoomIn:", KeyEquivalent {"=", command});
    // Ctrl-+ zooms in as well, through an item nobody sees.
    menu->addItem("Zoom In", "zoomIn:", KeyEquivalent {"+", command}).setHidden(true);
    menu->addItem("Zoom Out", "zoomOut:", KeyEquivalent {"-", command});
    menu->addItem("Actual Size", "zoomToActualSize:", KeyEquivalent {"1", command});
    menu->addItem("Zoom to Fit", "zoomToFit:", KeyEquivalent {"0", command});
    menu->addItem("Zoom to Selection", "zoomToSelection:", KeyEquivalent {"0", command | option});
    menu->addSeparator();
    // Ties the three titles below to the number of weights: adding a weight stops the build here
    // until titles and keys are revised. Only the count is checked, not the order.
    static_assert(OrvaneCore::allWeights.size() == 3);
    // Keys 1 to 3 with tags 0 to 2. These digits have no modifier, so they do not collide with
    // command-1 and command-0 above.
    addPresentationItems(*menu, "changeWeight:", {"Ultralight", "Regular", "Black"}, 1);
    menu->addSeparator();
    // Keys 4 to 7, with tags starting again at 0.
    addPresentationItems(
        *menu, "changeRenderMode:", {"Monochrome", "Hierarchical", "Palette", "Multicolor"}, 4);
    menu->addSeparator();
    // Keys 8, 9 and 0. The three groups now use all ten digits, so one more entry in any of them
    // would put two items on the same key.
    addPresentationItems(*menu, "changeSizeMode:", {"Small", "Medium", "Large"}, 8);
    menu->addSeparator();
    for (const Row& row : {Row {"Show Grid", "toggleGridVisible:", "'", command},
             Row {"Snap to Grid", "toggleSnapToGrid:", "'", command | option},
             Row {"Snap to Smart Guides", "toggleSnapToSmartGuides:", "u", command},
             Row {"Lock Guides", "toggleLockGuides:", ";", command | option},
             Row {"Clear All Guides", "clearAllGuides:"}})
        menu->addItem(
            row.title, row.action, KeyEquivalent {row.key, row.key[0] ? row.modifiers : ModifierFlags::none});
    menu->addSeparator();
    addSubmenu(*menu, onionSkinMenu());
    menu->addSeparator();
    // Full screen is F11 here, as in the desktop's other programs.
    menu->addItem(
        "Enter Full Screen", "toggleFullScreen:", KeyEquivalent {fullScreenKey, ModifierFlags::none});
    return menu;
}

// Only titles and actions are set: the toggles and the choice between On Selection and Always get
// no check mark while the menu is built.
std::shared_ptr<Menu> MainMenu::onionSkinMenu()
{
    return menuOf("Onion Skin",
        {
            {"Show Onion Skin", "toggleOnionSkin:"},
            separator(),
            {"On Selection", "onionShowOnSelection:"},
            {"Always", "onionShowAlways:"},
            separator(),
            {"Stroke Thickness", "toggleOnionStrokeThickness:"},
            {"Diverging Geometry", "toggleOnionDivergingGeometry:"},
        });
}

// The palette toggle uses the bare tab character as its key, without modifiers. The two preview
// items share P with command and option, and shift tells them apart.
std::shared_ptr<Menu> MainMenu::windowMenu()
{
    auto menu = menuOf("Window",
        {
            {"Minimize", "performMiniaturize:", "m", command},
            {"Zoom", "performZoom:"},
            separator(),
            {"Bring All to Front", "arrangeInFront:"},
            separator(),
            {"Show Layers", "toggleLayers:", "l", command | option},
            {"Show Preview", "togglePreview:", "p", command | option},
            {"Show Animation Preview", "toggleAnimationPreview:", "p", command | option | shift},
            {"Show Symbol Library", "toggleSymbolLibrary:"},
            {"Show Align", "toggleAlign:"},
            separator(),
            {"Show Inspector", "toggleInspectors:", "i", command | option},
            {"New Inspector", "newInspector:"},
            separator(),
            {"Hide All Palettes", "toggleHideAllPalettes:", tabKey, ModifierFlags::none},
        });
    addSubmenu(*menu, arrangePalettesMenu());
    return menu;
}

// The first two entries place the palettes alone; the last one also moves the frontmost document,
// hence the separator.
std::shared_ptr<Menu> MainMenu::arrangePalettesMenu()
{
    return menuOf("Arrange Palettes",
        {
            {"Around Screen Edge", "arrangePalettesAroundScreenEdge:"},
            {"Around Frontmost Document", "arrangePalettesAroundFrontmostDocument:"},
            separator(),
            {"Position Frontmost Document And Palettes", "positionFrontmostDocumentAndPalettes:"},
        });
}

// Added last by the bar builder, so it stays at the end even when a Scripts menu is present.
std::shared_ptr<Menu> MainMenu::helpMenu()
{
    return menuOf("Help",
        {
            {"Orvane Help", "showHelp:", "?", command},
            separator(),
            {"Visit Website", "visitWebsite:"},
            {"Visit Support Forum", "visitSupportForum:"},
            {"Email Support", "emailSupport:"},
        });
}

} // namespace OrvaneAppKit
