#include "TestApplication.h"

#include "platform/ui-qt/QtMenuBridge.h"
#include "platform/ui/Responder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace platform {
namespace {

class EditResponder : public Responder {
public:
    using Responder::addAction;
    EditResponder()
    {
        addAction("undo:", [this](UserInterfaceItem*) { ++undos; });
        addAction(
            "redo:", [this](UserInterfaceItem*) { ++redos; }, [this](UserInterfaceItem&) { return canRedo; });
    }
    int undos = 0;
    int redos = 0;
    bool canRedo = false;
};

class KeyRecorder : public QWidget {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

class QtMenuBridgeTest : public ::testing::Test, private testing::WithTestApplication {
protected:
    QtMenuBridgeTest()
    {
        testing::testApplication();
        edit = std::make_shared<Menu>("Edit");
        undo = &edit->addItem("Undo", "undo:", {"z"});
        redo = &edit->addItem("Redo", "redo:", {"Z"});
        edit->addSeparator();
        grid = &edit->addItem("Show Grid", "undo:");
        grid->setState(ControlState::on);
        mixed = &edit->addItem("Bold", "undo:");
        mixed->setState(ControlState::mixed);
        hidden = &edit->addItem("Secret", "undo:");
        hidden->setHidden(true);
        edit->addItem("Salt & Pepper", "nobody:");
        mainMenu->addItem(MenuItem::withSubmenu(edit));
        dispatcher.setFirstResponder(&responder);
        bridge.install(bar);
    }

    QMenu& qtEdit() { return *bridge.qtMenuFor(*edit); }

    std::shared_ptr<Menu> mainMenu = std::make_shared<Menu>();
    std::shared_ptr<Menu> edit;
    MenuItem* undo;
    MenuItem* redo;
    MenuItem* grid;
    MenuItem* mixed;
    MenuItem* hidden;
    EditResponder responder;
    CommandDispatcher dispatcher;
    QMenuBar bar;
    QtMenuBridge bridge {mainMenu, dispatcher};
};

TEST_F(QtMenuBridgeTest, QtMenusShowTheModel)
{
    ASSERT_EQ(bar.actions().size(), 1);
    EXPECT_EQ(bar.actions()[0]->text(), "&Edit");
    const auto actions = qtEdit().actions();
    ASSERT_EQ(actions.size(), 7);
    // Each item has its access key; a hidden one takes none, and an ampersand shows as one.
    EXPECT_EQ(actions[0]->text(), "&Undo");
    EXPECT_EQ(actions[1]->text(), "&Redo");
    EXPECT_EQ(actions[3]->text(), "&Show Grid");
    EXPECT_EQ(actions[0]->shortcut().toString(QKeySequence::PortableText), "Ctrl+Z");
    EXPECT_EQ(actions[1]->shortcut().toString(QKeySequence::PortableText), "Ctrl+Shift+Z");
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_TRUE(actions[3]->isChecked());
    EXPECT_FALSE(actions[4]->isChecked());
    EXPECT_FALSE(actions[4]->icon().isNull()) << "mixed shows a dash";
    EXPECT_FALSE(actions[5]->isVisible());
    EXPECT_EQ(actions[6]->text(), "Salt && &Pepper");

    // Changes of the model reach the Qt menu without a rebuild by hand.
    undo->setTitle("Undo Move");
    grid->setState(ControlState::off);
    EXPECT_EQ(actions[0]->text(), "&Undo Move");
    EXPECT_FALSE(actions[3]->isChecked());
    edit->addItem("Select All", "selectAll:", {"a"});
    EXPECT_EQ(qtEdit().actions().size(), 8);
    EXPECT_EQ(bridge.actionFor(*undo)->text(), "&Undo Move");
    EXPECT_EQ(qtEdit().actions()[7]->text(), "Select &All") << "the next free letter";

    // Submenus follow too, also when their parent menu is rebuilt around them.
    auto recent = std::make_shared<Menu>("Open Recent");
    MenuItem& file = recent->addItem("Icons.orv", "openRecent:");
    auto inner = std::make_shared<Menu>("More");
    MenuItem& deep = inner->addItem("Older", "openRecent:");
    recent->addItem(MenuItem::withSubmenu(inner));
    edit->addItem(MenuItem::withSubmenu(recent));
    edit->addItem("Find", "find:", {"f"});
    ASSERT_NE(bridge.actionFor(file), nullptr);
    file.setTitle("Symbols.orv");
    EXPECT_EQ(bridge.actionFor(file)->text(), "&Symbols.orv");
    EXPECT_EQ(bridge.actionFor(deep)->text(), "&Older");
    recent->removeAllItems();
    EXPECT_EQ(bridge.actionFor(deep), nullptr);
    EXPECT_EQ(bridge.qtMenuFor(*recent)->title(), "&Open Recent") << "kept through its own rebuild";
    EXPECT_TRUE(bridge.qtMenuFor(*recent)->actions().isEmpty());
}

TEST_F(QtMenuBridgeTest, MenusAreValidatedWhenAboutToShowAndActionsGoThroughTheChain)
{
    emit qtEdit().aboutToShow();
    EXPECT_TRUE(bridge.actionFor(*undo)->isEnabled());
    EXPECT_FALSE(bridge.actionFor(*redo)->isEnabled());
    EXPECT_FALSE(qtEdit().actions()[6]->isEnabled()) << "nobody handles it";

    responder.canRedo = true;
    emit qtEdit().aboutToShow();
    EXPECT_TRUE(bridge.actionFor(*redo)->isEnabled());
    bridge.actionFor(*redo)->trigger();
    EXPECT_EQ(responder.redos, 1);
}

TEST_F(QtMenuBridgeTest, KeyEquivalentsFireOnlyWhenTheirItemValidates)
{
    bridge.watchKeyEquivalents();
    KeyRecorder window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    window.setFocus();
    QApplication::processEvents();

    auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &window, &event);
    };
    // The redo item looks enabled from an old validation; the responder now says no.
    redo->setEnabled(true);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(responder.redos, 0);
    EXPECT_FALSE(redo->isEnabled());

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(responder.undos, 1);
    press(Qt::Key_A, Qt::NoModifier);
    // Only the plain key reached the widget: key equivalents, done or refused, are swallowed.
    EXPECT_EQ(window.keys, (std::vector<int> {Qt::Key_A}));
}

// A key held down comes as a release and a press at the same moment, again and again. Its
// command repeats where its first press came to this application, and never for a key held down
// since before (a Ctrl+Q still held from the editor that just quit, repeated into the next one's
// window), whose first repeat the toolkit does not even mark as one.
TEST_F(QtMenuBridgeTest, AKeyHeldDownRepeatsItsCommandOnlyWhereItsFirstPressCameHere)
{
    bridge.watchKeyEquivalents();
    KeyRecorder window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    window.setFocus();
    QApplication::processEvents();

    constexpr quint32 zScanCode = 52;
    auto send = [&](QEvent::Type type, quint64 time, bool markedRepeat = false) {
        QKeyEvent event(type, Qt::Key_Z, Qt::ControlModifier, zScanCode, 0, 0, QString(), markedRepeat);
        event.setTimestamp(time);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &window, &event);
    };
    auto repeat = [&](quint64 time, bool marked) {
        send(QEvent::KeyRelease, time, marked);
        send(QEvent::KeyPress, time, marked);
    };
    // Held since before: repeats, unmarked and then marked, command nothing.
    repeat(1000, false);
    repeat(1040, true);
    repeat(1080, true);
    EXPECT_EQ(responder.undos, 0);
    send(QEvent::KeyRelease, 1100);

    // Pressed here and held: the press and each of its repeats, however the toolkit marks them.
    send(QEvent::KeyPress, 2000);
    repeat(2500, false);
    repeat(2540, true);
    send(QEvent::KeyRelease, 2560);
    EXPECT_EQ(responder.undos, 3);
    // Pressed again after its release.
    send(QEvent::KeyPress, 3000);
    send(QEvent::KeyRelease, 3100);
    EXPECT_EQ(responder.undos, 4);
}

// The keys a document window's menus give to whatever has the keyboard, and those a field or a
// dialog keeps for itself.
TEST_F(QtMenuBridgeTest, AFieldOrADialogWithTheKeyboardGetsItsKeysBeforeTheMenus)
{
    std::map<std::string, int> fired;
    for (const char* action : {"weight:", "hideAll:", "selectAll:", "paste:", "save:"})
        responder.addAction(action, [&fired, action](UserInterfaceItem*) { ++fired[action]; });
    edit->addItem("Black", "weight:", {"3", ModifierFlags::none});
    edit->addItem("Hide All Palettes", "hideAll:", {"\t", ModifierFlags::none});
    edit->addItem("Select All", "selectAll:", {"a"});
    edit->addItem("Paste", "paste:", {"v"});
    edit->addItem("Save", "save:", {"s"});
    bridge.watchKeyEquivalents();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* canvas = new KeyRecorder;
    canvas->setFocusPolicy(Qt::StrongFocus);
    auto* field = new QLineEdit("12");
    auto* spin = new QSpinBox;
    auto* combo = new QComboBox;
    combo->setEditable(true);
    for (QWidget* each : std::initializer_list<QWidget*> {canvas, field, spin, combo})
        layout->addWidget(each);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();

    const auto press = [](QWidget& target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        if (QWidget* active = target.window(); QApplication::activeWindow() != active)
            QApplication::setActiveWindow(active);
        target.setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), &target) << "the key would go elsewhere";
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &target, &event);
    };
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* action;
        // Whether the menu item fires with the canvas, and with each kind of field, focused.
        bool onCanvas;
        bool inField;
    };
    const Case cases[] {
        {"a bare digit", Qt::Key_3, Qt::NoModifier, "3", "weight:", true, false},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", "hideAll:", true, false},
        {"select all", Qt::Key_A, Qt::ControlModifier, "\x01", "selectAll:", true, false},
        {"paste", Qt::Key_V, Qt::ControlModifier, "\x16", "paste:", true, false},
        {"a command no field has", Qt::Key_S, Qt::ControlModifier, "\x13", "save:", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        press(*canvas, c.key, c.modifiers, c.text);
        EXPECT_EQ(fired[c.action], c.onCanvas ? 1 : 0) << "on the canvas";
        for (QWidget* each : std::initializer_list<QWidget*> {field, spin, combo}) {
            fired.clear();
            press(*each, c.key, c.modifiers, c.text);
            EXPECT_EQ(fired[c.action], c.inField ? 1 : 0) << each->metaObject()->className();
        }
    }
    // What the field took, it typed or did: the digit is in it, select all selected its text.
    field->clear();
    press(*field, Qt::Key_4, Qt::NoModifier, "4");
    press(*field, Qt::Key_2, Qt::NoModifier, "2");
    EXPECT_EQ(field->text(), "42");
    press(*field, Qt::Key_A, Qt::ControlModifier, "\x01");
    EXPECT_EQ(field->selectedText(), "42");

    // A modal dialog keeps every key, also those of plain buttons.
    QDialog dialog(&window);
    auto* button = new QPushButton("OK", &dialog);
    dialog.setModal(true);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    fired.clear();
    press(*button, Qt::Key_3, Qt::NoModifier, "3");
    press(*button, Qt::Key_S, Qt::ControlModifier, "\x13");
    EXPECT_TRUE(fired.empty());
    dialog.hide();
    QApplication::processEvents();
    press(*canvas, Qt::Key_3, Qt::NoModifier, "3");
    EXPECT_EQ(fired["weight:"], 1) << "the menus have their keys back once the dialog is gone";
}

} // namespace
} // namespace platform
