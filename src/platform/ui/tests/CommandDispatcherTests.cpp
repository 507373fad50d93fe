/*
 * Checks how actions, validation and key equivalents travel from a dispatcher through a chain of
 * responders, and how menus report changes. The fixture links four recording responders, with an
 * application responder as the last resort, and all of them write to one shared log. Tests compare
 * that log exactly, so it shows who was asked, in which order, and who was passed over. The menu
 * tests at the end need no dispatcher and listen to the menus' change streams instead.
 */
#include "platform/ui/CommandDispatcher.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ToolbarItem.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A responder that records what reached it and asks a switch for each action's validation.
class RecordingResponder : public Responder {
public:
    // The log is kept by reference and has to outlive the responder.
    RecordingResponder(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    // Registers an action together with a validator. Running it logs "canvas delete:", validating
    // it logs "canvas validates delete:", so the two can be told apart. The validator looks the
    // answer up when it is called, which lets setEnabled() change it after registration. Both
    // closures capture this, so the responder must stay where it is.
    void handle(const std::string& action, bool enabled = true)
    {
        m_enabled[action] = enabled;
        addAction(
            action, [this, action](UserInterfaceItem*) { m_log.push_back(m_name + " " + action); },
            [this, action](UserInterfaceItem&) {
                m_log.push_back(m_name + " validates " + action);
                return m_enabled[action];
            });
    }
    void setEnabled(const std::string& action, bool enabled) { m_enabled[action] = enabled; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    std::map<std::string, bool> m_enabled;
};

// The chain is text, canvas, window, document, then the application. Two actions have several
// handlers on purpose: copy: is handled by text, canvas and application, and delete: by the
// canvas, which refuses it, and by the document, which allows it.
class CommandDispatcherTest : public ::testing::Test {
protected:
    CommandDispatcherTest()
    {
        textEditor.setNextResponder(&canvas);
        canvas.setNextResponder(&windowController);
        windowController.setNextResponder(&document);
        dispatcher.setFirstResponder(&textEditor);
        dispatcher.setApplicationResponder(&application);

        textEditor.handle("copy:");
        canvas.handle("copy:");
        canvas.handle("delete:", false);
        document.handle("delete:");
        windowController.handle("performClose:");
        document.handle("saveDocument:");
        application.handle("newDocument:");
        application.handle("copy:");
    }

    // Declared before the responders, which hold references to it, so that it is built first and
    // destroyed last.
    std::vector<std::string> log;
    RecordingResponder textEditor {"text", log};
    RecordingResponder canvas {"canvas", log};
    RecordingResponder windowController {"window", log};
    RecordingResponder document {"document", log};
    RecordingResponder application {"app", log};
    // Declared last and so destroyed first, while the responders it was given pointers to still
    // exist.
    CommandDispatcher dispatcher;
};

TEST_F(CommandDispatcherTest, ActionsGoToTheFirstResponderInTheChainThatHandlesThem)
{
    // copy: has three handlers and must stop at the nearest; newDocument: has none in the chain
    // and falls through to the application.
    const std::vector<std::pair<std::string, std::string>> cases {
        {"copy:", "text copy:"},
        {"performClose:", "window performClose:"},
        {"saveDocument:", "document saveDocument:"},
        {"newDocument:", "app newDocument:"},
    };
    for (const auto& [action, expected] : cases) {
        log.clear();
        EXPECT_TRUE(dispatcher.sendAction(action, nullptr, nullptr));
        EXPECT_EQ(log, (std::vector<std::string> {expected}));
    }
    EXPECT_FALSE(dispatcher.sendAction("paste:", nullptr, nullptr));

    // With the text editor no longer focused the canvas is first.
    dispatcher.setFirstResponder(&canvas);
    log.clear();
    dispatcher.sendAction("copy:", nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<std::string> {"canvas copy:"}));

    // An explicit target gets the action or nobody does.
    log.clear();
    EXPECT_TRUE(dispatcher.sendAction("copy:", &application, nullptr));
    // The document would handle saveDocument:, but naming the application as target rules out a
    // search of the chain.
    EXPECT_FALSE(dispatcher.sendAction("saveDocument:", &application, nullptr));
    EXPECT_EQ(log, (std::vector<std::string> {"app copy:"}));

    // A chain that loops ends at the application all the same.
    document.setNextResponder(&textEditor);
    // The chain now runs canvas, window, document, text and back to canvas. Only the application
    // handles newDocument:, so the search has to notice the loop to get there.
    EXPECT_TRUE(dispatcher.sendAction("newDocument:", nullptr, nullptr));
}

TEST_F(CommandDispatcherTest, OnlyTheHandlingResponderValidates)
{
    Menu edit("Edit");
    MenuItem& remove = edit.addItem("Delete", "delete:");
    MenuItem& paste = edit.addItem("Paste", "paste:");
    MenuItem& copy = edit.addItem("Copy", "copy:");
    dispatcher.setFirstResponder(&canvas);

    dispatcher.update(edit);
    // The canvas handles delete: and says no; the document, which would say yes, is not asked.
    EXPECT_FALSE(remove.isEnabled());
    EXPECT_FALSE(paste.isEnabled()) << "nobody handles it";
    EXPECT_TRUE(copy.isEnabled());
    // The exact log shows that the document and the application were not consulted, and that
    // paste:, with no handler, caused no validation.
    EXPECT_EQ(log, (std::vector<std::string> {"canvas validates delete:", "canvas validates copy:"}));

    canvas.setEnabled("delete:", true);
    dispatcher.update(edit);
    EXPECT_TRUE(remove.isEnabled());

    ToolbarItem toolbarItem("delete", "Delete", "delete:");
    canvas.setEnabled("delete:", false);
    // Validating a single item both returns the answer and stores it in the item's enabled flag.
    EXPECT_FALSE(dispatcher.validate(toolbarItem));
    EXPECT_FALSE(toolbarItem.isEnabled());
}

TEST_F(CommandDispatcherTest, MenusRunTheirUpdateFirstAndValidationMaySetTheState)
{
    class GridResponder : public Responder {
    public:
        GridResponder()
        {
            // No validator is given with this action, so the answer comes from validateMenuItem()
            // below.
            addAction("toggleGrid:", [this](UserInterfaceItem*) { gridShown = !gridShown; });
        }
        bool validateMenuItem(MenuItem& item) override
        {
            // Validation doubles as the moment to refresh the check mark, so the mark follows
            // gridShown at the next update and not at the moment the action runs.
            item.setState(gridShown ? ControlState::on : ControlState::off);
            return true;
        }
        bool gridShown = true;
    } grid;
    grid.setNextResponder(&canvas);
    dispatcher.setFirstResponder(&grid);

    Menu view("View");
    // Fills the menu only while it is empty, so the second update finds the same single item
    // instead of adding another.
    view.setUpdateHandler([&](Menu& menu) {
        if (menu.items().empty())
            menu.addItem("Show Grid", "toggleGrid:");
    });
    dispatcher.update(view);
    ASSERT_EQ(view.items().size(), 1u);
    EXPECT_EQ(view.items()[0]->state(), ControlState::on);
    // Flips gridShown from true to false; the update after it carries that into the item's state.
    dispatcher.performMenuItem(*view.items()[0]);
    dispatcher.update(view);
    EXPECT_EQ(view.items()[0]->state(), ControlState::off);

    // Without automatic enabling the items keep the flags they were given.
    Menu fixed("Fixed");
    fixed.setAutoenablesItems(false);
    MenuItem& item = fixed.addItem("Paste", "paste:");
    // Nobody handles paste:, so with automatic enabling this update would have disabled the item.
    dispatcher.update(fixed);
    EXPECT_TRUE(item.isEnabled());
}

TEST_F(CommandDispatcherTest, KeyEquivalentsAreValidatedJustBeforeTheyFire)
{
    auto edit = std::make_shared<Menu>("Edit");
    // The items sit in a submenu of the main menu, so the key search has to descend to find them.
    MenuItem& remove = edit->addItem("Delete", "delete:", {FunctionKey::backspace, ModifierFlags::command});
    edit->addItem("Save", "saveDocument:", {"s"});
    Menu main;
    main.addItem(MenuItem::withSubmenu(edit));
    dispatcher.setFirstResponder(&canvas);

    InputEvent commandDelete;
    commandDelete.type = InputEvent::Type::keyDown;
    commandDelete.modifierFlags = ModifierFlags::command;
    commandDelete.charactersIgnoringModifiers = FunctionKey::backspace;

    // The item still shows enabled from an earlier validation, but the canvas now says no.
    remove.setEnabled(true);
    using Result = CommandDispatcher::KeyEquivalentResult;
    // A match that validation refuses is reported as disabled, distinct from notFound, and the
    // action doesn't run: the log holds the validation alone.
    EXPECT_EQ(dispatcher.performKeyEquivalent(commandDelete, main), Result::disabled);
    EXPECT_EQ(log, (std::vector<std::string> {"canvas validates delete:"}));
    EXPECT_FALSE(remove.isEnabled());

    canvas.setEnabled("delete:", true);
    log.clear();
    EXPECT_EQ(dispatcher.performKeyEquivalent(commandDelete, main), Result::performed);
    EXPECT_EQ(log, (std::vector<std::string> {"canvas validates delete:", "canvas delete:"}));

    // The copy keeps the key-down type and the Command modifier; only the character changes.
    InputEvent commandS = commandDelete;
    commandS.charactersIgnoringModifiers = "s";
    log.clear();
    EXPECT_EQ(dispatcher.performKeyEquivalent(commandS, main), Result::performed);
    // Only the last entry is compared, because the validation is logged ahead of the action.
    EXPECT_EQ(log.back(), "document saveDocument:");
    commandS.modifierFlags = ModifierFlags::command | ModifierFlags::option;
    EXPECT_EQ(dispatcher.performKeyEquivalent(commandS, main), Result::notFound)
        << "other modifiers, other command";
}

// Adding and removing report a null item, meaning the list itself changed; property changes report
// the item. Setting the same title a second time reports nothing, so six calls after the
// subscription give five reports.
TEST(Menu, ReportsChangesToItsItemsAndItsList)
{
    Menu menu("File");
    std::vector<MenuItem*> changes;
    auto subscription = menu.changes().subscribe([&](MenuItem* item) { changes.push_back(item); });
    MenuItem& open = menu.addItem("Open\u2026", "openDocument:", {"o"});
    open.setTitle("Open Recent");
    open.setTitle("Open Recent");
    open.setState(ControlState::mixed);
    open.setEnabled(false);
    menu.removeItem(open);
    EXPECT_EQ(changes, (std::vector<MenuItem*> {nullptr, &open, &open, &open, nullptr}));
}

TEST(Menu, AnItemReportsOnlyToTheMenuItIsIn)
{
    Menu first("First");
    Menu second("Second");
    std::vector<std::string> heard;
    auto fromFirst = first.changes().subscribe([&](MenuItem* item) {
        if (item)
            heard.push_back("first " + item->title());
    });
    auto fromSecond = second.changes().subscribe([&](MenuItem* item) {
        if (item)
            heard.push_back("second " + item->title());
    });
    // Shared ownership keeps the item alive in the test after a menu lets go of it.
    auto item = std::make_shared<MenuItem>("One", "one:");
    first.addItem(item);
    item->setTitle("Two");
    second.addItem(item);
    EXPECT_EQ(item->menu(), &second);
    EXPECT_TRUE(first.items().empty()) << "an item is in one menu at a time";
    item->setTitle("Three");
    second.removeItem(*item);
    EXPECT_EQ(item->menu(), nullptr);
    item->setTitle("Four");
    {
        // Destroying a menu has to clear the item's link to it, or the next setTitle() would
        // report to a menu that no longer exists.
        Menu gone("Gone");
        gone.addItem(item);
    }
    EXPECT_EQ(item->menu(), nullptr);
    item->setTitle("Five");
    // Four and Five were set while the item was in no menu, so nobody heard them.
    EXPECT_EQ(heard, (std::vector<std::string> {"first Two", "second Three"}));

    const auto opener = MenuItem::withSubmenu(std::make_shared<Menu>("Recent"));
    EXPECT_EQ(opener->title(), "Recent");
    ASSERT_TRUE(opener->submenu());
    EXPECT_EQ(opener->submenu()->title(), "Recent");
}

} // namespace
} // namespace platform
