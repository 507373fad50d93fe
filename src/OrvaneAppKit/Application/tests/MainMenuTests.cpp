/*
 * Checks the main menu: the order of its menus, the keys, modifiers, actions and tags of its
 * items, and the items supplied by callbacks. The helpers find items by title and so let the tests
 * walk from the bar down to a nested item. The last test drives the Open Recent item, whose
 * submenu is refilled from a file list each time its update handler runs.
 */
#include "OrvaneAppKit/Application/MainMenu.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using OrvaneAppKit::MainMenu;
using platform::Menu;
using platform::MenuItem;
using platform::ModifierFlags;

// The returned reference points into the menu, so the menu must outlive it. The title is streamed
// into the failure text, because the pointer alone would not tell which item was looked for.
const MenuItem& item(const Menu& menu, std::string_view title)
{
    auto* found = menu.itemWithTitle(title);
    EXPECT_NE(found, nullptr) << title;
    return *found;
}

// Goes through item, so a missing parent and a parent without a submenu are reported separately,
// both with the title. The submenu belongs to its parent item and lives no longer than that item
// keeps it.
const Menu& submenu(const Menu& menu, std::string_view title)
{
    const auto& parent = item(menu, title);
    EXPECT_TRUE(parent.submenu()) << title;
    return *parent.submenu();
}

TEST(MainMenuTest, TheBarHoldsTheMenusInOrderAndTheScriptsMenuWhenGiven)
{
    auto bar = MainMenu::buildMainMenu();
    std::vector<std::string> titles;
    for (const auto& each : bar->items())
        titles.push_back(each->title());
    // Comparing the whole list makes a missing, additional or misplaced menu fail. Without dynamic
    // items there are nine menus and no Scripts menu.
    EXPECT_EQ(titles,
        (std::vector<std::string> {
            "Orvane", "File", "Edit", "Insert", "Arrange", "Path", "View", "Window", "Help"}));

    MainMenu::DynamicItems dynamic;
    dynamic.scripts = [] { return MenuItem::withSubmenu(std::make_shared<Menu>("Scripts")); };
    dynamic.openRecent = [] {
        auto made = MenuItem::withSubmenu(std::make_shared<Menu>("Open Recent"));
        // The tag marks this item as the one made here, so the check below can tell it from
        // another item with the same title.
        made->setTag(77);
        return made;
    };
    auto full = MainMenu::buildMainMenu(dynamic);
    ASSERT_EQ(full->items().size(), 10u);
    // Scripts goes between Window at index 7 and Help, which moves from index 8 to 9.
    EXPECT_EQ(full->items()[8]->title(), "Scripts");
    EXPECT_EQ(item(submenu(*full, "File"), "Open Recent").tag(), 77);
}

// Title, key, modifiers and action of items spread over every menu, as the user sees them.
TEST(MainMenuTest, ItemsCarryTheirKeysModifiersAndActions)
{
    struct Case {
        // Titles from the bar downwards; the last one names the item itself and those before it
        // name the menus to open. The full path matters because "Browse Symbol Library…" occurs
        // under both Import and Place, with different actions.
        std::vector<const char*> path;
        // A letter used with shift is written in upper case and also carries the shift flag: "s"
        // with command saves, "S" with command and shift saves under a new name.
        const char* key;
        ModifierFlags modifiers;
        const char* action;
    };
    const ModifierFlags command = ModifierFlags::command;
    const ModifierFlags shift = ModifierFlags::shift;
    const ModifierFlags option = ModifierFlags::option;
    // One key may serve several items as long as the modifiers differ: "7" with command makes a
    // clipping mask, while "7" alone switches to Multicolor.
    const std::vector<Case> cases = {
        {{"Orvane", "Settings…"}, ",", command, "showSettings:"},
        {{"Orvane", "Quit Orvane"}, "q", command, "terminate:"},
        {{"Orvane", "Hide Others"}, "h", command | option, "hideOtherApplications:"},
        {{"Orvane", "About Orvane"}, "", ModifierFlags::none, "orderFrontStandardAboutPanel:"},
        {{"File", "New"}, "n", command, "newDocument:"},
        {{"File", "Open…"}, "o", command, "openDocument:"},
        {{"File", "Close"}, "w", command, "performClose:"},
        {{"File", "Save"}, "s", command, "saveDocument:"},
        {{"File", "Save As…"}, "S", command | shift, "saveDocumentAs:"},
        {{"File", "Sync to Asset Catalog…"}, "s", command | option, "syncToAssetCatalog:"},
        {{"File", "Revert To", "Last Saved"}, "", ModifierFlags::none, "revertDocumentToSaved:"},
        {{"File", "Import", "Browse Symbol Library…"}, "B", command | shift, "newFromSymbolLibrary:"},
        {{"File", "Place", "Browse Symbol Library…"}, "B", command | option | shift,
            "placeFromSymbolLibrary:"},
        {{"File", "Export", "SF Symbol…"}, "e", command, "exportSFSymbol:"},
        {{"Edit", "Undo"}, "z", command, "undo:"},
        {{"Edit", "Redo"}, "Z", command | shift, "redo:"},
        {{"Edit", "Cut"}, "x", command, "cut:"},
        {{"Edit", "Copy"}, "c", command, "copy:"},
        {{"Edit", "Paste"}, "v", command, "paste:"},
        {{"Edit", "Paste in Place"}, "V", command | shift, "pasteInPlace:"},
        {{"Edit", "Deselect All"}, "A", command | shift, "deselectAll:"},
        {{"Edit", "Select Same", "Stroke Width"}, "", ModifierFlags::none, "selectSameStrokeWidth:"},
        {{"Edit", "Rename Layer"}, "r", command, "renameSelectedLayer:"},
        {{"Insert", "Adornment", "Slash"}, "", ModifierFlags::none, "insertSlashAdornment:"},
        {{"Arrange", "Bring to Front"}, "]", command | shift, "bringToFront:"},
        {{"Arrange", "Unlock All"}, "2", command | option, "unlockAllItems:"},
        {{"Arrange", "Make Clipping Mask"}, "7", command, "makeClippingMask:"},
        {{"Arrange", "Align", "Centre"}, "", ModifierFlags::none, "alignCentreHorizontal:"},
        {{"Arrange", "Distribute", "Distribute Gaps Vertically"}, "", ModifierFlags::none,
            "distributeGapsVertically:"},
        {{"Arrange", "Detach"}, "", ModifierFlags::none, "detachSelectedObject:"},
        {{"Path", "Join"}, "j", command, "joinPaths:"},
        {{"Path", "Break Apart Paths"}, "8", command | shift, "breakApartPaths:"},
        {{"View", "Zoom to Selection"}, "0", command | option, "zoomToSelection:"},
        {{"View", "Ultralight"}, "1", ModifierFlags::none, "changeWeight:"},
        {{"View", "Multicolor"}, "7", ModifierFlags::none, "changeRenderMode:"},
        {{"View", "Large"}, "0", ModifierFlags::none, "changeSizeMode:"},
        {{"View", "Lock Guides"}, ";", command | option, "toggleLockGuides:"},
        {{"View", "Onion Skin", "Always"}, "", ModifierFlags::none, "onionShowAlways:"},
        {{"View", "Enter Full Screen"}, MainMenu::fullScreenKey, ModifierFlags::none, "toggleFullScreen:"},
        {{"Window", "Show Animation Preview"}, "p", command | option | shift, "toggleAnimationPreview:"},
        {{"Window", "Hide All Palettes"}, "\t", ModifierFlags::none, "toggleHideAllPalettes:"},
        {{"Window", "Arrange Palettes", "Around Screen Edge"}, "", ModifierFlags::none,
            "arrangePalettesAroundScreenEdge:"},
        {{"Help", "Orvane Help"}, "?", command, "showHelp:"},
        {{"Help", "Email Support"}, "", ModifierFlags::none, "emailSupport:"},
    };
    auto bar = MainMenu::buildMainMenu();
    for (const auto& each : cases) {
        const Menu* menu = bar.get();
        // Opens every title but the last. For File, Import, Browse Symbol Library… the size is 3,
        // so index 0 opens File, index 1 opens Import, and the loop stops with the item's own menu
        // in hand.
        for (std::size_t index = 0; index + 1 < each.path.size(); ++index)
            menu = &submenu(*menu, each.path[index]);
        const auto& found = item(*menu, each.path.back());
        // The three comparisons below do not name the item themselves; the trace adds its title to
        // any failure among them.
        SCOPED_TRACE(each.path.back());
        EXPECT_EQ(found.keyEquivalent().key, each.key);
        EXPECT_EQ(found.keyEquivalent().modifiers, each.modifiers);
        EXPECT_EQ(found.action(), each.action);
    }
}

// Tags count from 0 within each group, so Ultralight, Monochrome and Small all have tag 0. A tag
// therefore means something only together with its item's action, such as changeWeight: or
// changeRenderMode:.
TEST(MainMenuTest, PresentationItemsAreTaggedByPositionAndZoomInHasAHiddenTwin)
{
    auto view = MainMenu::viewMenu();
    struct Expected {
        const char* title;
        int tag;
    };
    for (const auto& [title, tag] :
        {Expected {"Ultralight", 0}, Expected {"Black", 2}, Expected {"Monochrome", 0},
            Expected {"Multicolor", 3}, Expected {"Small", 0}, Expected {"Large", 2}})
        EXPECT_EQ(item(*view, title).tag(), tag) << title;

    // Collected by action, in menu order, so both twins are found whatever their titles are. The
    // pointers are borrowed from the view menu, which stays alive to the end of the test.
    std::vector<const MenuItem*> zoomIns;
    for (const auto& each : view->items())
        if (each->action() == "zoomIn:")
            zoomIns.push_back(each.get());
    ASSERT_EQ(zoomIns.size(), 2u);
    EXPECT_FALSE(zoomIns[0]->isHidden());
    EXPECT_EQ(zoomIns[0]->keyEquivalent().key, "=");
    // The twin gives the same action a second key, "+" beside "=", while the user sees a single
    // item.
    EXPECT_TRUE(zoomIns[1]->isHidden());
    EXPECT_EQ(zoomIns[1]->keyEquivalent().key, "+");
}

TEST(MainMenuTest, GateItemsAndFreshMenusOnEveryCall)
{
    auto file = MainMenu::fileMenu();
    // Place and Export open submenus and still carry an action of their own, whereas Import has a
    // submenu and no action.
    EXPECT_EQ(item(*file, "Place").action(), "placeIntoDocumentGate:");
    EXPECT_EQ(item(*file, "Export").action(), "exportFromDocumentGate:");
    EXPECT_TRUE(item(*file, "Import").action().empty());
    // This compares pointers, not contents: each call has to build a new menu, or a change made to
    // one caller's menu would show up in another's.
    EXPECT_NE(MainMenu::alignMenu(), MainMenu::alignMenu());

    // Separators sit where the tables put them.
    auto align = MainMenu::alignMenu();
    // The count of seven includes the separator, which sits at index 3 with three entries on
    // either side.
    ASSERT_EQ(align->items().size(), 7u);
    EXPECT_TRUE(align->items()[3]->isSeparator());
}

} // namespace

#include "OrvaneAppKit/Application/OpenRecentMenu.h"

namespace {

TEST(OpenRecentMenuTest, FilesThenASeparatorThenClearMenu)
{
    using OrvaneAppKit::OpenRecentMenu;
    // The callback captures this list by reference, so assigning to it later changes what the next
    // update shows without making a new item.
    std::vector<std::filesystem::path> files;
    auto item = OpenRecentMenu::makeMenuItem([&] { return files; });
    auto& menu = *item->submenu();
    EXPECT_EQ(item->title(), "Open Recent");

    menu.runUpdateHandler();
    // An empty list gives no separator either, leaving Clear Menu on its own.
    ASSERT_EQ(menu.items().size(), 1u);
    EXPECT_EQ(menu.items()[0]->title(), "Clear Menu");
    EXPECT_EQ(menu.items()[0]->action(), "clearRecentDocuments:");

    files = {"/tmp/a/Star.orv", "/tmp/b/Arrow.orv"};
    menu.runUpdateHandler();
    // Two files, the separator and Clear Menu make four. The update replaced the earlier content;
    // had it appended, the first Clear Menu would make five.
    ASSERT_EQ(menu.items().size(), 4u);
    EXPECT_EQ(menu.items()[0]->title(), "Star.orv");
    // The title shows just the file name, so the item carries the full path for its action. The
    // cast needs exactly this type and throws if the menu stores the path as anything else, such
    // as a string.
    EXPECT_EQ(std::any_cast<std::filesystem::path>(menu.items()[1]->representedObject()), files[1]);
    EXPECT_EQ(menu.items()[1]->action(), "openRecent:");
    EXPECT_TRUE(menu.items()[2]->isSeparator());
    EXPECT_EQ(menu.items()[3]->title(), "Clear Menu");
}

} // namespace
