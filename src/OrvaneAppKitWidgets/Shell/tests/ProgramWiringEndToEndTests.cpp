// What the running editor sets up by itself, started as a user starts it: the system clipboard,
// the canvas's status labels and context menus, the rulers' guide drag and menu, and the menu
// items that would do nothing without a service the program does not offer. Also Escape on the
// editor's own windows, SVG files named on the command line and a document whose data is damaged.
// Runs on the offscreen platform and, registered again, in a private X server, where the drags go
// through the X server.
#include "EditorEndToEndFixture.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasScrollView.h"
#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasAppKit/GuideRulerView.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WarningsPanel.h"
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"
#include "OrvaneAppKitWidgets/Shell/SettingsWindow.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/FileWrapper.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtClipboardPasteboard.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PasteboardType.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <typeinfo>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

// Matches by dynamic_cast over every descendant widget, since findChildren searches the whole
// tree, and returns the first hit. The reference is to a widget inside the window, so callers use
// it only while that window is alive.
KQCanvasAppKit::CanvasScrollView& scrollViewOf(ShellWindow& window)
{
    for (auto* widget : window.mainWindow()->findChildren<QWidget*>())
        if (auto* view = dynamic_cast<KQCanvasAppKit::CanvasScrollView*>(widget))
            return *view;
    ADD_FAILURE() << "no canvas scroll view";
    return *window.mainWindow()->findChild<KQCanvasAppKit::CanvasScrollView*>();
}

// True in the run registered for the X server, where Qt loads its "xcb" platform; false on the
// offscreen platform. Tests use it to choose how a pointer gesture is delivered, or to add steps
// that only make sense on a real server.
bool underX()
{
    return QGuiApplication::platformName() == "xcb";
}

// Adds three helpers to the shared fixture: a drag that suits either platform, a sample document
// on disk, and a bounded wait for a message box. The tests start an editor with them and then look
// at its live objects in the same process.
class EditorEndToEndWiringTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // A press, moves and a release: through the X server when there is one, so that the widgets see
    // what a person's pointer makes; otherwise as the window system's events delivered directly.
    static void dragAsAPerson(QWidget& widget, QPoint from, QPoint to)
    {
        // Both routes take the same widget coordinates and make eight steps, so a test reads the
        // same on either platform.
        if (!underX()) {
            UiTestDriver::drag(widget, from, to, 8);
            return;
        }
        // The server knows only screen positions, so both ends are mapped out of the widget's
        // coordinates first. The end point may lie outside the widget, as when a guide leaves the
        // ruler for the canvas.
        dragThroughTheServer(widget.mapToGlobal(from), widget.mapToGlobal(to), 8, "0.02");
    }

    // Builds a document with the sample symbol through the model alone, without an editor, and
    // writes it as one file into the test's folder. A second call with the same name targets the
    // same path.
    std::filesystem::path sample(const std::string& name)
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        const auto path = folder / name;
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    // Looks up to 50 times for a visible message box, settling between looks so that queued work
    // can bring one up. It returns at the first hit, and null only after all 50 looks, so a test
    // that expects no alert spends the whole wait.
    static QMessageBox* openAlert()
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::allWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                    return box;
            settle(20);
        }
        return nullptr;
    }
};

TEST_F(EditorEndToEndWiringTest, TheProgramInstallsTheClipboardAndTheCanvasServices)
{
    auto application = start({});
    auto& window = shown(*application);
    EXPECT_NE(dynamic_cast<platform::QtClipboardPasteboard*>(&platform::Pasteboard::general()), nullptr)
        << "copy and paste use the system clipboard";
    auto& canvas = canvasOf(window);
    EXPECT_TRUE(canvas.statusLabelProvider());
    EXPECT_TRUE(canvas.contextMenuProvider());
    EXPECT_TRUE(canvas.menuPresenter);
    auto& scrollView = scrollViewOf(window);
    EXPECT_TRUE(scrollView.onRulerGuideDrag());
    ASSERT_TRUE(scrollView.rulerContextMenuProvider());
    // Calls the provider as a right click on the top ruler at position 10 would, without showing
    // the menu, so the items can be read from the model.
    const auto rulerMenu
        = scrollView.rulerContextMenuProvider()(KQCanvasAppKit::GuideDragOrientation::horizontal, 10);
    ASSERT_TRUE(rulerMenu);
    EXPECT_EQ(rulerMenu->items().front()->title(), "Add Guide Here");

    // A right click on the empty canvas opens the canvas's menu.
    const QPoint middle(canvas.width() / 2, canvas.height() / 2);
    // The event carries the position twice: in the canvas's own coordinates, and on the screen,
    // where a pop-up is placed. It is sent straight to the canvas, so this works without an X
    // server.
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, canvas.mapToGlobal(middle));
    QApplication::sendEvent(&canvas, &event);
    settle();
    // An open QMenu is a top-level widget, and hidden ones may exist beside it, so only a visible
    // one counts.
    QMenu* shownMenu = nullptr;
    for (auto* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            shownMenu = menu;
    ASSERT_NE(shownMenu, nullptr) << "no context menu";
    EXPECT_FALSE(shownMenu->actions().isEmpty());
    shownMenu->close();
    settle();

    // The platform's clipboard is put back when the editor ends.
    application.reset();
    // Asked of the process-wide pasteboard, which outlives the editor. The window, canvas and
    // scroll view references above belong to the ended editor and must not be used from here on.
    EXPECT_EQ(dynamic_cast<platform::QtClipboardPasteboard*>(&platform::Pasteboard::general()), nullptr);
}

// Follows one guide through its life: pulled from the ruler, held by the lock, moved once
// unlocked, and deleted off the canvas. Each stage works on the last guide in the list, so the
// order of the steps matters.
TEST_F(EditorEndToEndWiringTest, AGuideDraggedFromTheTopRulerOntoTheCanvasBecomesAGuide)
{
    auto application = start({sample("Guides.orv")});
    auto& window = shown(*application);
    const auto alternate = window.viewModel()->activeAlternate();
    ASSERT_TRUE(alternate);
    // Counts are compared with this number, not with zero, so guides the sample may bring along do
    // not disturb the test.
    const auto before = alternate->customGuides().size();
    auto* ruler = scrollViewOf(window).horizontalRuler();
    ASSERT_NE(ruler, nullptr);
    ASSERT_TRUE(ruler->isVisible());

    // From the ruler's middle down into the canvas, and from the ruler back up off the canvas.
    const QPoint onRuler(ruler->width() / 2, ruler->height() / 2);
    // Straight down by 280 pixels, which has to be far enough to leave the ruler and end over the
    // canvas.
    dragAsAPerson(*ruler, onRuler, onRuler + QPoint(0, 280));
    settle();
    // An assertion that stops the test, because everything below reads back(), which needs a guide
    // in the list.
    ASSERT_EQ(alternate->customGuides().size(), before + 1) << "dropped on the canvas";
    EXPECT_EQ(alternate->customGuides().back().axis, OrvaneCore::GuideLine::Axis::horizontal);

    dragAsAPerson(*ruler, onRuler, onRuler + QPoint(0, -40));
    settle();
    EXPECT_EQ(alternate->customGuides().size(), before + 1) << "released outside the canvas: no guide";

    // The new guide where the canvas shows it.
    auto& canvas = canvasOf(window);
    // A guide's position is asked for per weight, so the test reads it at the weight on show each
    // time; another weight could give another number.
    const auto weight = window.viewModel()->presentation().presentation().weight;
    // Goes from the guide's canvas position to the view and then to the widget, rounding y to the
    // nearest pixel so that a press lands on the thin line. It reads the guide anew at each call,
    // so it stays right after a move.
    const auto guideAt = [&] {
        const double y = alternate->customGuides().back().position(weight);
        const auto visible = window.viewModel()->engine()->visibleCanvasRect();
        const auto point = canvas.widgetPoint(canvas.viewPoint({visible.midX(), y}));
        return QPoint(static_cast<int>(point.x), static_cast<int>(std::round(point.y)));
    };
    // The position the ruler drag gave, kept as the base for the moves below. With a guide placed
    // at 40, for example, a drag to placed + 10 aims at 50.
    const double placed = alternate->customGuides().back().position(weight);

    // A guide dragged at the canvas's own level: press on it, move and release.
    auto& engine = *window.viewModel()->engine();
    const auto visible = engine.visibleCanvasRect();
    // Presses on the guide wherever it is now, moves once and releases at the same target, halfway
    // across the visible canvas. It speaks to the engine in canvas units, so zoom and pixel
    // rounding play no part and the result can be compared closely.
    const auto dragGuide = [&](double to) {
        const double y = alternate->customGuides().back().position(weight);
        engine.mouseDown({visible.midX(), y}, {}, 1);
        engine.mouseDragged({visible.midX(), to}, {});
        engine.mouseUp({visible.midX(), to}, {});
        settle();
    };

    // Locked guides stay where they are.
    UiTestDriver::pressKey(canvas, Qt::Key_V, {}, "v");
    // The action is a toggle: this first send locks the guides only because they start unlocked,
    // and the second one below unlocks them again. An extra send in between would turn both checks
    // round.
    ASSERT_TRUE(application->dispatcher().sendAction("toggleLockGuides:", nullptr, nullptr));
    settle();
    dragGuide(placed + 10);
    ASSERT_EQ(alternate->customGuides().size(), before + 1);
    // Compared exactly, since a guide that was never moved has had no arithmetic done on its
    // position.
    EXPECT_EQ(alternate->customGuides().back().position(weight), placed) << "a locked guide moved";

    // Unlocked, it moves, by a person's drag too; dropped outside the visible canvas, it is deleted.
    ASSERT_TRUE(application->dispatcher().sendAction("toggleLockGuides:", nullptr, nullptr));
    settle();
    dragGuide(placed + 10);
    // The move goes through floating-point sums, hence the tiny tolerance instead of equality.
    EXPECT_NEAR(alternate->customGuides().back().position(weight), placed + 10, 1e-9)
        << "an unlocked guide stays";
    // Only the server run repeats the move with a real pointer on the canvas, which also tests the
    // way from screen pixels to the guide.
    if (underX()) {
        dragAsAPerson(canvas, guideAt(), guideAt() + QPoint(0, 30));
        settle();
        // Only the direction is checked: how many canvas units 30 pixels make depends on the zoom.
        // The guide already stood at placed + 10, so any move downwards makes it greater.
        EXPECT_GT(alternate->customGuides().back().position(weight), placed + 10) << "dragged on screen";
    }
    // Twenty units before the least visible y is outside the canvas, so the release deletes the
    // guide and the count returns to where it began.
    dragGuide(visible.minY() - 20);
    EXPECT_EQ(alternate->customGuides().size(), before) << "a guide dropped off the canvas stays";
}

TEST_F(EditorEndToEndWiringTest, EscapeClosesTheEditorsOwnWindows)
{
    auto application = start({});
    auto& window = shown(*application);
    // Declared after the application, so it is destroyed before it, while the main window it was
    // given still exists. Keep that order.
    auto warnings = std::make_unique<OrvaneAppKitWidgets::WarningsPanel>(window.mainWindow());
    std::string detail;
    // Eighty times seven characters make a line of 560, far too long for the panel's width, so it
    // has to wrap.
    for (int word = 0; word < 80; ++word)
        detail += "detail ";
    warnings->setWarnings({{"A warning whose detail is long", detail}});
    warnings->present();
    auto& library = OrvaneAppKitWidgets::SymbolBrowserWindow::shared();
    library.showWindow();
    auto& settingsWindow = OrvaneAppKitWidgets::SettingsWindow::shared();
    settingsWindow.showAndRaise();
    settle();

    // A long line wraps inside the list instead of running past its right edge.
    auto* list = warnings->list();
    // The item's rectangle is in the viewport's coordinates, so its right edge can be held
    // directly against the viewport's width. A height of more than two font heights then shows
    // that the text really wrapped and was not merely cut off.
    const QRect line = list->visualItemRect(list->item(0));
    EXPECT_LE(line.right(), list->viewport()->width()) << "the warning runs past the panel's edge";
    EXPECT_GT(line.height(), 2 * list->fontMetrics().height());

    const std::vector<std::pair<const char*, QWidget*>> windows {
        {"Warnings", warnings.get()}, {"Symbol Library", &library}, {"Settings", &settingsWindow}};
    for (const auto& [name, shownWindow] : windows) {
        ASSERT_TRUE(shownWindow->isVisible()) << name;
        // Escape goes to the widget that holds the focus inside the window, as it would from a
        // keyboard, so a child that swallows the key makes the test fail. A window with no focus
        // widget gets the key itself.
        QWidget* focus = shownWindow->focusWidget() ? shownWindow->focusWidget() : shownWindow;
        UiTestDriver::pressKey(*focus, Qt::Key_Escape);
        settle(30);
        EXPECT_FALSE(shownWindow->isVisible()) << name << " stays open after Escape";
    }
}

TEST_F(EditorEndToEndWiringTest, AnSVGFileOnTheCommandLineOpensAsANewDocumentOfItsShapes)
{
    // The extension is in capitals on purpose: the file must be recognised as SVG whatever the
    // case of its ending.
    const auto svg = folder / "Square.SVG";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the editor starts and reads it.
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
                       << R"(<rect x="20" y="20" width="60" height="60"/></svg>)";
    auto application = start({svg});
    EXPECT_EQ(openAlert(), nullptr) << "no alert for an SVG file";
    ASSERT_EQ(application->documentController().documents().size(), 1u);
    auto& opened = document(*application);
    EXPECT_EQ(opened.modelController()->shapes()->all().size(), 1u);
    // With no file of its own, the document cannot be saved over the SVG it was made from.
    EXPECT_FALSE(opened.fileURL()) << "the SVG file is not the document's file";
    EXPECT_TRUE(opened.isDocumentEdited()) << "quitting asks before the import is lost";
}

TEST_F(EditorEndToEndWiringTest, FilesAndDataDroppedOnTheCanvasBecomeShapes)
{
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
                               R"(<rect x="20" y="20" width="60" height="60"/></svg>)";
    const auto svg = folder / "Dropped.svg";
    std::ofstream(svg) << square;
    auto application = start({sample("Drops.orv")});
    auto& window = shown(*application);
    auto& canvas = canvasOf(window);
    // Goes back to the document at each call, so the same lambda gives the number of shapes before
    // and after each drop.
    const auto count = [&] { return document(*application).modelController()->shapes()->all().size(); };
    const auto before = count();

    // The two drops separate the two sources: first a file path with an empty pasteboard, then
    // pasteboard data with no paths. Each must add exactly one shape, as the square holds one
    // rectangle.
    platform::MemoryPasteboard nothing;
    EXPECT_TRUE(canvas.performDrop(nothing, {svg}, {30, 30})) << "an SVG file";
    settle();
    EXPECT_EQ(count(), before + 1);

    platform::MemoryPasteboard dragged;
    dragged.setData(std::string(platform::PasteboardType::svg), platform::dataFromString(square));
    EXPECT_TRUE(canvas.performDrop(dragged, {}, {40, 40})) << "SVG data from another program";
    settle();
    EXPECT_EQ(count(), before + 2);
}

TEST_F(EditorEndToEndWiringTest, ADocumentWithDamagedDataIsNamedByItsFileInTheAlert)
{
    const auto good = sample("Good.orv");
    auto package = platform::DocumentContainer::read(good).package;
    // Makes sure the entry exists under this name, so that the next step replaces the document's
    // data instead of adding an entry nobody reads.
    ASSERT_TRUE(package.child("data.json"));
    package.setChild(
        "data.json", platform::FileWrapper::regularFile(platform::dataFromString("{\"broken\": ")));
    // Only the JSON inside is cut short, an object that is never closed; the container around it
    // is written normally. The failure therefore comes from the document's data and not from an
    // unreadable file.
    const auto damaged = folder / "Damaged.orv";
    platform::DocumentContainer::write(package, damaged, platform::DocumentContainer::Format::singleFile);

    auto application = start({});
    // Queued for the event loop, so the opening runs while openAlert is already waiting for the
    // box. The lambda holds references to locals, which stay alive until the alert has been
    // answered.
    QTimer::singleShot(0, [&] { application->openFiles({damaged}); });
    auto* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    const std::string text = alert->text().toStdString();
    EXPECT_NE(text.find("\u201CDamaged.orv\u201D"), std::string::npos) << text;
    EXPECT_EQ(text.find("Untitled"), std::string::npos) << text;
    alert->accept();
    settle();
}

TEST_F(EditorEndToEndWiringTest, OnionSkinGhostsFollowTheSelection)
{
    // Both settings are stored before the editor starts, so it comes up with ghosts switched on
    // and limited to the selection. The zero counted below then means that nothing is selected,
    // not that the feature is off.
    OrvaneAppKit::storeOnionSkinMode(OrvaneAppKit::OnionSkinMode::onSelection);
    platform::UserDefaults::standard().set(OrvaneAppKit::OnionSkinPreferences::enabledKey, true);
    auto application = start({sample("Onion.orv")});
    auto& window = shown(*application);
    const auto sync
        = std::dynamic_pointer_cast<OrvaneAppKit::IncrementalSync>(window.viewModel()->modelChangeHandler());
    // Checks the cast and the onion skin together, because the lambda below dereferences both.
    ASSERT_TRUE(sync && sync->onionSkin());
    const auto ghosts = [&] { return sync->onionSkin()->items().size(); };
    EXPECT_EQ(ghosts(), 0u) << "nothing selected";

    UiTestDriver::pressKey(canvasOf(window), Qt::Key_A, Qt::ControlModifier, "a");
    settle();
    EXPECT_GT(ghosts(), 0u) << "the selected shapes at the other weights";
    ASSERT_TRUE(application->dispatcher().sendAction("deselectAll:", nullptr, nullptr));
    settle();
    EXPECT_EQ(ghosts(), 0u) << "ghosts left on shapes no longer selected";
}

// Every item of the menu bar, through the submenus.
void forEachItem(platform::Menu& menu, const std::function<void(platform::MenuItem&)>& visit)
{
    for (const auto& item : menu.items()) {
        if (item->isSeparator())
            continue;
        // An item with a submenu is only a way in and is not visited itself; the visitor sees the
        // leaves at whatever depth they lie, in menu order.
        if (item->submenu())
            forEachItem(*item->submenu(), visit);
        else
            visit(*item);
    }
}

// Checks one direction: whatever validates as enabled must have a target. Items without a handler
// are allowed here as long as they are disabled.
TEST_F(EditorEndToEndWiringTest, NoMenuItemIsEnabledWithoutAnythingToDo)
{
    auto application = start({sample("Menus.orv")});
    auto& window = shown(*application);
    // Everything is selected first, so that items that need a selection validate as well and are
    // covered by the check.
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_A, Qt::ControlModifier, "a");
    settle();
    auto& dispatcher = application->dispatcher();
    std::set<std::string> enabled;
    forEachItem(*application->mainMenu(), [&](platform::MenuItem& item) {
        if (item.action().empty())
            return;
        if (dispatcher.validate(item)) {
            enabled.insert(item.action());
            EXPECT_NE(dispatcher.targetForAction(item.action(), item.target()), nullptr) << item.title();
        }
    });
    // Guards against an empty pass: had nothing validated, the check inside the loop would never
    // have run. The set holds action names, so two items with the same action count once.
    EXPECT_GT(enabled.size(), 40u) << "the menus were not validated against the document";
    // The everyday ones work, and so do the template export and the catalog sync, whose panels
    // the program offers.
    for (const char* action : {"copy:", "cut:", "selectAll:", "groupSelection:", "performClose:",
             "exportSFSymbol:", "syncToAssetCatalog:", "placeSFSymbol:", "newDocument:"})
        EXPECT_TRUE(enabled.contains(action)) << action;
}

// Unlike the test above, this one does not ask whether an item is enabled: a disabled item needs a
// handler too, unless it is on the list of exceptions.
TEST_F(EditorEndToEndWiringTest, EveryMenuItemHasAHandler)
{
    auto application = start({sample("Handlers.orv")});
    auto& window = shown(*application);
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_A, Qt::ControlModifier, "a");
    settle();
    // Items no responder answers, shown disabled, each with the reason.
    const std::map<std::string, std::string> elsewhere {
        {"browseDocumentVersions:",
            "the desktop keeps no browsable versions of a file; Revert To \u25B8 Last Saved is the one "
            "version the editor keeps"},
    };
    auto& dispatcher = application->dispatcher();
    std::set<std::string> seen;
    forEachItem(*application->mainMenu(), [&](platform::MenuItem& item) {
        // The insert does two jobs: it skips an action already checked, and it records the action
        // before the exceptions are left out, so the loop at the end can tell whether a listed one
        // is still in the menus.
        if (item.action().empty() || !seen.insert(item.action()).second)
            return;
        if (elsewhere.contains(item.action()))
            return;
        EXPECT_NE(dispatcher.targetForAction(item.action(), item.target()), nullptr)
            << item.title() << " (" << item.action() << ") reaches no handler";
    });
    // Keeps the list of exceptions honest in both directions: an entry fails when its action has
    // left the menus, and also when something has begun to answer it.
    for (const auto& [action, why] : elsewhere) {
        EXPECT_TRUE(seen.contains(action)) << action << " is no longer in the menus; take it off the list";
        EXPECT_EQ(dispatcher.targetForAction(action, nullptr), nullptr)
            << action << " has a handler now; take it off the list";
    }
}

TEST_F(EditorEndToEndWiringTest, TheFileMenuDuplicatesAndMovesADocumentAndTheWindowMenuBringsAllForward)
{
    const auto original = sample("Menus.orv");
    auto application = start({original});
    auto& window = shown(*application);
    auto& controller = application->documentController();
    auto& first = document(*application);
    // Taken before duplicating, so the copy is measured against the original as it was opened.
    const std::size_t shapeCount = first.modelController()->shapes()->all().size();
    auto& dispatcher = application->dispatcher();

    // The items are enabled because something acts on them.
    std::set<std::string> enabled;
    // A snapshot taken while the original is the only document. The check on browsing versions
    // further down reads this same set, not the menus as they are after the move.
    forEachItem(*application->mainMenu(), [&](platform::MenuItem& item) {
        if (!item.action().empty() && dispatcher.validate(item))
            enabled.insert(item.action());
    });
    for (const char* action : {"duplicateDocument:", "renameDocument:", "moveDocument:", "arrangeInFront:"})
        EXPECT_TRUE(enabled.contains(action)) << action;

    // Duplicate: a second window with an untitled, edited copy.
    ASSERT_TRUE(dispatcher.sendAction("duplicateDocument:", &first, nullptr));
    settle();
    ASSERT_EQ(controller.documents().size(), 2u);
    // The controller lists its documents by their base type and the new one stands last, hence the
    // cast of back(). The count asserted just before guarantees that this is the copy and not the
    // original.
    auto& copy = static_cast<OrvaneAppKit::OrvaneDocument&>(*controller.documents().back());
    EXPECT_EQ(copy.displayName(), "Menus copy");
    EXPECT_FALSE(copy.fileURL());
    EXPECT_TRUE(copy.isDocumentEdited());
    EXPECT_EQ(copy.modelController()->shapes()->all().size(), shapeCount);
    auto* copyWindow = application->windowOf(copy);
    ASSERT_TRUE(copyWindow);
    EXPECT_TRUE(copyWindow->mainWindow()->isVisible());
    EXPECT_NE(copyWindow, &window);

    // Move To…: the file panel asks where, and the document's file and title follow.
    std::filesystem::create_directories(folder / "Elsewhere");
    const auto moved = folder / "Elsewhere" / "Moved.orv";
    // Queued, so that the panel is brought up from the event loop while the search below is
    // running. The document is passed as the target because two are open by now.
    QTimer::singleShot(0, [&] { dispatcher.sendAction("moveDocument:", &first, nullptr); });
    QFileDialog* panel = nullptr;
    for (int attempt = 0; attempt < 100 && !panel; ++attempt) {
        for (auto* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                panel = dialog;
        settle(20);
    }
    ASSERT_TRUE(panel) << "no file panel for Move To";
    panel->setDirectory(QString::fromStdString(moved.parent_path().string()));
    settle(50);
    // The name typed over the suggested one, as a person does.
    auto* name = panel->findChild<QLineEdit*>("fileNameEdit");
    // "fileNameEdit" is the object name in Qt's own file dialog; a desktop's native panel would
    // have no such child and would stop the test here.
    ASSERT_TRUE(name);
    // Typed without an extension, while the file looked for afterwards is Moved.orv, so the ending
    // has to be added on the way.
    name->setText("Moved");
    // QFileDialog declares accept() protected, while QDialog has it public. The cast only gets
    // past that; the call is virtual, so the file dialog's own version still runs.
    static_cast<QDialog*>(panel)->accept();
    settle();
    // The old path must be gone as well as the new one present, which tells a move from a save
    // under another name.
    EXPECT_FALSE(std::filesystem::exists(original));
    ASSERT_TRUE(std::filesystem::exists(moved)) << (first.fileURL() ? first.fileURL()->string() : "no file");
    EXPECT_EQ(first.displayName(), "Moved");
    EXPECT_TRUE(window.mainWindow()->windowTitle().contains("Moved"))
        << window.mainWindow()->windowTitle().toStdString();
    EXPECT_FALSE(enabled.contains("browseDocumentVersions:")) << "no history of versions is kept to browse";

    // Bring All to Front restores a minimised window.
    window.mainWindow()->showMinimized();
    // Minimising and restoring go through the window system, which may answer late, so these steps
    // settle longer than the others before the state is read.
    settle(200);
    ASSERT_TRUE(dispatcher.sendAction("arrangeInFront:", nullptr, nullptr));
    settle(200);
    EXPECT_FALSE(window.mainWindow()->isMinimized());
    EXPECT_TRUE(window.mainWindow()->isVisible());
    EXPECT_TRUE(copyWindow->mainWindow()->isVisible());

    // Hide Orvane minimises the document windows; Show All brings them back.
    ASSERT_TRUE(dispatcher.sendAction("hide:", nullptr, nullptr));
    settle(200);
    EXPECT_TRUE(window.mainWindow()->isMinimized());
    EXPECT_TRUE(copyWindow->mainWindow()->isMinimized());
    ASSERT_TRUE(dispatcher.sendAction("unhideAllApplications:", nullptr, nullptr));
    settle(200);
    EXPECT_FALSE(window.mainWindow()->isMinimized());
    EXPECT_FALSE(copyWindow->mainWindow()->isMinimized());

    // The copy is closed without saving, as its user would after a look.
    copy.updateChangeCount(platform::Document::Change::cleared);
}

} // namespace
