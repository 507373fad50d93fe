// The editor's hints in the running program, as a person meets them: the Tools palette's tips
// while the document window has the keyboard, shortcuts written as this desktop writes them, the
// help command's alert where no help browser opens the manual, a catalog made at a typed path and
// the inspector's tabs under a larger desktop font. Runs on the offscreen platform and, registered
// again, in a private X server, where the pointer's tips can show.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ScopeBar.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorContentView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorManager.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/ToolsPanel.h"
#include "OrvaneAppKitWidgets/Shell/DocumentWindowAdapter.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

class EditorEndToEndHintsTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // Tool tips are shown in a private Qt class, so the window is recognised by its class name
    // through inherits() and not by a cast. Gives null when no tip is visible.
    static QWidget* shownTip()
    {
        for (auto* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->inherits("QTipLabel"))
                return widget;
        return nullptr;
    }

    // Puts the X server's pointer on the widget's centre and waits for a tip.
    static QWidget* hoverForTip(QWidget& widget)
    {
        // The pointer is moved in screen coordinates, so the widget's centre has to be mapped out
        // of its own.
        const QPoint at = widget.mapToGlobal(widget.rect().center());
        // The pointer arrives in two steps, so that the widget gets a move inside it and not just
        // one jump. For a centre at 200, 100 it stops at 197, 97 first and then goes on to 200,
        // 100.
        runXdotool({"mousemove", QString::number(at.x() - 3), QString::number(at.y() - 3)}, 100);
        runXdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}, 0);
        // Looks again after each short settle and returns as soon as a tip is up; 100 turns of 20
        // milliseconds give it about two seconds before null reports that none came.
        for (int attempt = 0; attempt < 100; ++attempt) {
            settle(20);
            if (auto* tip = shownTip())
                return tip;
        }
        return nullptr;
    }

    // Sets an environment variable for the test's length.
    void setEnvironment(const char* name, const std::string& value)
    {
        // Only the first change of a name records its value. A test that sets PATH three times
        // still gets back the one from before the first change, not one of its own.
        if (!saved.contains(name)) {
            const char* old = std::getenv(name);
            // The value is copied because a later setenv may invalidate what getenv returned. An
            // empty optional stands for a variable that was not set, which differs from one set to
            // an empty text.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name, value.c_str(), 1);
    }

    // Puts every recorded variable back, or removes it if it was not set before. GoogleTest calls
    // this after a failed ASSERT or a skip too, and by then the test's own application has been
    // destroyed.
    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    std::map<std::string, std::optional<std::string>> saved;
};

// Hovers over two tool buttons in turn and compares the tip's text with the palette's own. On a
// platform other than xcb the test still starts the editor and shows the palette before it skips.
TEST_F(EditorEndToEndHintsTest, TheToolsPaletteNamesItsToolsInTipsWhileTheDocumentWindowIsActive)
{
    auto application = start({});
    auto& window = shown(*application);
    auto* tools = application->palettes().toolsPanel();
    ASSERT_NE(tools, nullptr);
    tools->show();
    settle();
    // Activated after the palette is shown, so that the document window ends up active. Qt by
    // default shows tips only in active windows, which makes the palette's tips the case worth
    // checking.
    window.mainWindow()->activateWindow();
    settle();
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "tips follow the pointer of a real X server";
    ASSERT_TRUE(window.mainWindow()->isActiveWindow());
    ASSERT_FALSE(tools->isActiveWindow()) << "the palette never takes the keyboard";

    const OrvaneAppKit::ToolKind hovered[] = {OrvaneAppKit::ToolKind::select, OrvaneAppKit::ToolKind::pen};
    for (const auto tool : hovered) {
        auto* button = tools->button(tool);
        ASSERT_NE(button, nullptr);
        QWidget* tip = hoverForTip(*button);
        ASSERT_NE(tip, nullptr) << OrvaneAppKitWidgets::ToolsPanel::toolTip(tool) << ": no tip showed";
        EXPECT_EQ(QToolTip::text().toStdString(), OrvaneAppKitWidgets::ToolsPanel::toolTip(tool));
        if (tool == OrvaneAppKit::ToolKind::select) {
            EXPECT_TRUE(OrvaneShellTests::matchesReference(tip->grab().toImage(), "hints-tools-select-tip"));
        }
        // The tip is dismissed and the pointer parked near the screen's corner before the next
        // tool. Otherwise hoverForTip could find the old tip still visible and return it for the
        // wrong button.
        QToolTip::hideText();
        runXdotool({"mousemove", "5", "5"}, 300);
    }
}

// Reads the tip straight from the sync dot, with no pointer involved, so this runs on every
// platform.
TEST_F(EditorEndToEndHintsTest, ShortcutsInTipsAreWrittenTheWayThisDesktopWritesThem)
{
    auto application = start({});
    auto& window = shown(*application);
    OrvaneAppKitWidgets::ScopeBar* bar = nullptr;
    // Goes through all widgets with dynamic_cast, which works from the C++ type alone and needs no
    // object name. If several matched, the last would be kept.
    for (auto* widget : window.mainWindow()->findChildren<QWidget*>())
        if (auto* found = dynamic_cast<OrvaneAppKitWidgets::ScopeBar*>(widget))
            bar = found;
    ASSERT_NE(bar, nullptr);
    const auto tip = bar->syncDot()->toolTip().toStdString();
    EXPECT_NE(tip.find("Sync to Asset Catalog (Ctrl+Alt+S)"), std::string::npos) << tip;
    // These are the Mac's signs for Command, Option, Shift and Control; a tip that mixed them with
    // the written names would pass the check above but fail here.
    for (const char* glyph : {"\u2318", "\u2325", "\u21e7", "\u2303"})
        EXPECT_EQ(tip.find(glyph), std::string::npos) << tip;
}

// Sends the help command under three different search paths and looks for the alert by its object
// name. The xdg-open found on the path is a one-line script whose exit status the case chooses, so
// no real browser is started.
TEST_F(EditorEndToEndHintsTest, HelpShowsTheManualsCommandWhereNoHelpBrowserOpensTheManual)
{
    auto application = start({});
    shown(*application);
    const auto bin = folder / "bin";
    std::filesystem::create_directories(bin);
    // Read once before the first change, so that each case builds on the original path and not on
    // the one the previous case left. An unset PATH counts as empty.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    struct Case {
        const char* what;
        // The opener's exit status; none leaves no opener on the path at all.
        std::optional<int> opener;
        bool alert;
    };
    const Case cases[] = {
        {"an opener that finds no handler for the address", 4, true},
        {"no opener at all", std::nullopt, true},
        {"an opener that shows the manual", 0, false},
    };
    for (const auto& each : cases) {
        // Clears away the previous case's script, without which the case with no opener would
        // still find one. In the first round there is nothing to remove, and remove() then just
        // returns false.
        std::filesystem::remove(bin / "xdg-open");
        if (each.opener) {
            // The stream is a temporary, so the file is written and closed at the end of this
            // statement, before it is made executable and run.
            std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit " << *each.opener << "\n";
            std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
            // The folder goes in front of the original path, so the script is found before an
            // installed xdg-open.
            setEnvironment("PATH", bin.string() + ":" + path);
        } else {
            // The path holds nothing but the emptied folder, so an xdg-open installed on the
            // machine is out of reach too.
            setEnvironment("PATH", bin.string());
        }
        ASSERT_TRUE(application->dispatcher().sendAction("showHelp:", nullptr, nullptr)) << each.what;
        QMessageBox* alert = nullptr;
        // Stops at the first visible alert. The case that expects none runs through all 100 turns,
        // since only waiting can show that nothing appears.
        for (int attempt = 0; attempt < 100 && !alert; ++attempt) {
            settle(20);
            for (auto* widget : QApplication::allWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget);
                    box && box->isVisible() && box->objectName() == "programManualAlert")
                    alert = box;
        }
        if (!each.alert) {
            EXPECT_EQ(alert, nullptr) << each.what;
            continue;
        }
        ASSERT_NE(alert, nullptr) << each.what << ": nothing showed";
        EXPECT_NE(alert->text().toStdString().find("\u201cman orvane\u201d"), std::string::npos)
            << alert->text().toStdString();
        EXPECT_TRUE(OrvaneShellTests::alertMatchesReference(*alert, "hints-help-alert")) << each.what;
        // Closed before the next case, whose search would otherwise find this alert still visible.
        alert->accept();
        settle();
    }
}

// Types two full paths into the chooser's name field: one whose folder is missing, which must be
// refused, and one whose folder exists, which must become a catalog linked to the document.
TEST_F(EditorEndToEndHintsTest, NewCatalogTakesAFullPathTypedIntoTheName)
{
    // The sample is written to disk as a single file first, so the editor opens a document that
    // already has a symbol and a place of its own.
    const auto sample = folder / "Sample.orv";
    auto controller = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*controller, "sample");
    platform::DocumentContainer::write(
        *controller->makeFileWrapper(), sample, platform::DocumentContainer::Format::singleFile);
    auto application = start({sample});
    shown(*application);
    auto& synced = document(*application);
    const auto elsewhere = folder / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    struct Case {
        std::string typed;
        // Where the catalog is made; none when it is refused.
        std::optional<std::filesystem::path> made;
    };
    // The typed name has no extension: "elsewhere/Typed" is expected to be made as
    // "elsewhere/Typed.xcassets". The refused path names a folder that the test never creates.
    const Case cases[] = {
        {(folder / "missing" / "Icons").string(), std::nullopt},
        {(elsewhere / "Typed").string(), elsewhere / "Typed.xcassets"},
    };
    for (const auto& each : cases) {
        ASSERT_TRUE(application->dispatcher().sendAction("syncToAssetCatalog:", nullptr, nullptr));
        settle();
        QFileDialog* chooser = nullptr;
        for (int attempt = 0; attempt < 50 && !chooser; ++attempt, settle(20))
            for (auto* widget : QApplication::allWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(widget);
                    dialog && dialog->isVisible() && dialog->objectName() == "assetCatalogPanel")
                    chooser = dialog;
        ASSERT_NE(chooser, nullptr) << each.typed;
        // The chooser stands in the test's own folder, which is the parent of neither typed path.
        // A catalog found in "elsewhere" can therefore only come from the typed folder being
        // honoured.
        chooser->setDirectory(QString::fromStdString(folder.path().string()));
        // This is the object name of the line edit in Qt's own file dialog, so the test depends on
        // the chooser not being the desktop's native one.
        auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(each.typed));
        // A catalog made ends the chooser, which goes away.
        QPointer<QFileDialog> open = chooser;
        chooser->findChild<QPushButton*>("newAssetCatalogButton")->click();
        settle();
        // The QPointer turns null if the chooser has been deleted, and only a chooser still there
        // is searched for a refusal.
        auto* refusal = open ? open->findChild<QMessageBox*>("assetCatalogRefusal") : nullptr;
        if (!each.made) {
            ASSERT_NE(refusal, nullptr) << each.typed << ": a catalog in a missing folder";
            refusal->accept();
            settle();
            // A refusal must leave the chooser open for another try. It is then rejected by hand,
            // so that the next round starts with a chooser of its own.
            ASSERT_TRUE(open);
            open->reject();
            settle();
            continue;
        }
        EXPECT_EQ(refusal, nullptr) << each.typed << ": "
                                    << (refusal ? refusal->informativeText().toStdString() : "");
        // The catalog may still be being written in the background, so its contents are checked
        // only when the document has no work left, or after about ten seconds.
        for (int attempt = 0; attempt < 500 && synced.hasBackgroundWork(); ++attempt)
            settle(20);
        EXPECT_TRUE(std::filesystem::exists(*each.made / "Contents.json")) << each.typed;
        EXPECT_EQ(synced.resolvedAssetCatalogURL(), *each.made);
    }
}

// Enlarges the application's font, opens an inspector on its document pane and checks that each
// sub-tab is at least as wide as its size hint.
TEST_F(EditorEndToEndHintsTest, TheInspectorsTabsKeepTheirTitlesWholeUnderALargerDesktopFont)
{
    const QFont before = QApplication::font();
    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() * 1.6);
    // Set before the editor starts, so that its windows are built and laid out with the larger
    // font from the beginning. A 10 point font becomes 16 points.
    QApplication::setFont(larger);
    // Gives the font back even when an ASSERT leaves the test early. Because it is declared before
    // the application it is destroyed after it, so the windows are gone before the font changes
    // again.
    struct Restore {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore {before};

    auto application = start({});
    shown(*application);
    auto& inspectors = application->inspectorManager();
    inspectors.newInspector();
    settle();
    ASSERT_EQ(inspectors.count(), 1);
    auto& content = inspectors.inspectors().front()->content();
    auto& tabs = content.tabControl();
    auto* documentTab = tabs.segment(static_cast<int>(
        OrvaneAppKitWidgets::InspectorPanes::index(OrvaneAppKitWidgets::InspectorPane::document)));
    ASSERT_NE(documentTab, nullptr);
    UiTestDriver::click(*documentTab, documentTab->rect().center());
    settle();
    // Asked for only after the click, since the current pane view is then the document pane's.
    auto* subTabs = content.currentPaneView()->subTabControl();
    ASSERT_NE(subTabs, nullptr);
    for (int index = 0; index < subTabs->segmentCount(); ++index) {
        auto& tab = *subTabs->segment(index);
        // A tab narrower than its size hint has no room for its whole title.
        EXPECT_GE(tab.width(), tab.sizeHint().width()) << tab.text().toStdString() << " is cut";
    }
    EXPECT_TRUE(OrvaneShellTests::matchesReference(subTabs->grab().toImage(), "hints-large-font-subtabs"));
}

// The asset catalog's row under the same larger font, once a catalog is linked: it names the
// catalog, and none of its buttons is cut; those that no longer fit beside the others go on below
// them, inside the pane.
TEST_F(EditorEndToEndHintsTest, TheInspectorsCatalogButtonsKeepTheirTitlesWholeUnderALargerDesktopFont)
{
    const QFont before = QApplication::font();
    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() * 1.6);
    QApplication::setFont(larger);
    struct Restore {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore {before};

    auto application = start({});
    shown(*application);
    auto& inspectors = application->inspectorManager();
    inspectors.newInspector();
    settle();
    ASSERT_EQ(inspectors.count(), 1);
    auto* inspector = inspectors.inspectors().front();
    auto& content = inspector->content();
    auto* documentTab = content.tabControl().segment(static_cast<int>(
        OrvaneAppKitWidgets::InspectorPanes::index(OrvaneAppKitWidgets::InspectorPane::document)));
    ASSERT_NE(documentTab, nullptr);
    UiTestDriver::click(*documentTab, documentTab->rect().center());
    settle();
    auto* subTabs = content.currentPaneView()->subTabControl();
    ASSERT_NE(subTabs, nullptr);
    // Chooses the first sub-tab explicitly, because the row's buttons must be visible for the
    // checks below.
    UiTestDriver::click(*subTabs->segment(0), subTabs->segment(0)->rect().center());
    settle();
    const auto catalog = folder / "Assets.xcassets";
    // Linked while the inspector is already showing, so the row has to update itself. Only the
    // path matters here; the test creates no such folder.
    document(*application).linkAssetCatalog(catalog);
    settle();
    auto* path = inspector->findChild<QLabel*>("syncedAssetCatalogPath");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->text().toStdString(), catalog.string()) << "the row names the catalog just linked";
    QWidget* row = nullptr;
    QRect buttons;
    auto* pane = content.currentPaneView();
    for (const char* name : {"chooseSyncedAssetCatalog", "revealSyncedAssetCatalog",
             "clearSyncedAssetCatalog", "syncAssetCatalogNow"}) {
        auto* button = inspector->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name << " with a catalog linked";
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString() << " is cut";
        // The button's corner is mapped into the pane, since its own geometry is relative to its
        // parent and could not be compared with the pane's rectangle.
        const QRect shown(button->mapTo(pane, QPoint()), button->size());
        EXPECT_TRUE(pane->rect().contains(shown)) << button->text().toStdString() << " runs out of the pane";
        row = button->parentWidget();
        // Grows one rectangle around all the buttons, starting from an empty one. Geometry is
        // relative to the parent and the picture is grabbed from the last button's parent, so the
        // four buttons must share one parent for the rectangle to fit.
        buttons |= button->geometry();
    }
    ASSERT_NE(row, nullptr);
    // The buttons without the path above them, which names a temporary folder.
    EXPECT_TRUE(
        OrvaneShellTests::matchesReference(row->grab(buttons).toImage(), "hints-large-font-catalog-buttons"));
}

} // namespace
