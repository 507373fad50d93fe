/*
 * Tests the shell's smaller widgets without starting the whole editor: the settings window, the
 * capsule pill and the symbol library. Each test builds its widget directly, changes it through
 * its public methods or child controls, and reads the result back at once or after one turn of the
 * event loop. Child controls are found by object name, so renaming one in the program breaks the
 * lookup here. Settings go to a defaults file in a temporary folder, made anew for each test.
 */
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Shell/CapsulePill.h"
#include "OrvaneAppKit/Shell/SettingsWindow.h"
#include "OrvaneAppKit/Shell/SymbolBrowserWindow.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKit::CapsulePill;
using OrvaneAppKit::SettingsPane;
using OrvaneAppKit::SettingsWindow;

class ShellWidgetsTest : public ::testing::Test {
protected:
    // Qt allows no widget before the application object exists, so it is made before any test body
    // runs.
    ShellWidgetsTest() { OrvaneShellTests::testApplication(); }
    // Must stay declared before the defaults, whose path is built from it. Members are destroyed
    // in reverse order, so the folder also outlives them.
    OrvaneTestSupport::TemporaryDirectory folder;
    platform::UserDefaults defaults {folder / "defaults.json"};
};

TEST_F(ShellWidgetsTest, SettingsPanesAreMadeOnceAndTheWindowKeepsItsWidth)
{
    SettingsWindow window(defaults);
    window.show();
    EXPECT_EQ(window.current(), SettingsPane::general);
    QWidget* general = window.pane(SettingsPane::general);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(window.toolbar()->actions().size(), 5);
    EXPECT_EQ(window.toolbar()->actions()[1]->text(), "Document Defaults");

    window.select(SettingsPane::output);
    EXPECT_FALSE(general->isVisible());
    EXPECT_TRUE(window.pane(SettingsPane::output)->isVisible());
    window.select(SettingsPane::general);
    // The same pointer as before shows that going back to a pane reuses its widget instead of
    // building a second one.
    EXPECT_EQ(window.pane(SettingsPane::general), general);
    EXPECT_TRUE(general->isVisible());
    EXPECT_EQ(window.width(), 560);
    // An identifier that is no pane's changes nothing.
    window.showPane("advanced");
    EXPECT_EQ(window.current(), SettingsPane::general);
}

TEST_F(ShellWidgetsTest, GeneralPaneStoresTheGridAndTellsTheApplication)
{
    SettingsWindow window(defaults);
    int changes = 0;
    window.onGeneralPreferencesChanged = [&] { ++changes; };
    auto* spacing = window.pane(SettingsPane::general)->findChild<QDoubleSpinBox*>("gridSpacing");
    auto* subdivisions = window.pane(SettingsPane::general)->findChild<QSpinBox*>("gridSubdivisions");
    ASSERT_TRUE(spacing && subdivisions);
    // A spin box reports a change only when its value differs from the old one. The two
    // notifications expected below therefore rely on the grid not starting out at 8 and 5.
    spacing->setValue(8);
    subdivisions->setValue(5);
    // Read straight after the edits: the values are stored as they change, with no closing or
    // confirming step.
    EXPECT_EQ(defaults.doubleValue("ORVGridSpacing"), 8.0);
    EXPECT_EQ(defaults.integerValue("ORVGridSubdivisions"), 5);
    EXPECT_EQ(changes, 2);
}

TEST_F(ShellWidgetsTest, UpdatesPaneLeavesUpdatesToThePackageManager)
{
    SettingsWindow window(defaults);
    window.select(SettingsPane::updates);
    auto* pane = window.pane(SettingsPane::updates);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->findChild<QLabel*>("lastCheckLabel")->text(),
        "Updates are unavailable in this build.");
    EXPECT_EQ(pane->findChild<QLabel*>("versionLabel")->text(), "Version 0.1.0");
    EXPECT_FALSE(pane->findChild<QPushButton*>("checkNowButton")->isEnabled());
    for (auto* box : pane->findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isEnabled()) << box->text().toStdString();
}

TEST_F(ShellWidgetsTest, PillIsFourPointsTallerThanItsTextAndTruncatesInTheMiddle)
{
    // The name matches no symbol, so the pill has no image view and takes no room for one. Its
    // width is then the text's advance plus 12.
    CapsulePill pill("Regular", QString("no-such-symbol-anywhere"), CapsulePill::ImagePlacement::leading,
        Qt::darkGray, Qt::lightGray);
    EXPECT_EQ(pill.imageView(), nullptr);
    const int textHeight = pill.label()->fontMetrics().height();
    EXPECT_EQ(pill.height(), textHeight + 4);
    EXPECT_EQ(pill.width(), pill.label()->fontMetrics().horizontalAdvance("Regular") + 12);

    CapsulePill long_("alternate.with.a.very.long.name.end", std::nullopt,
        CapsulePill::ImagePlacement::trailing, Qt::darkGray, Qt::lightGray);
    // Far narrower than the text needs. The pill is shown and the events are run before the label
    // is read, so that the new size has taken effect.
    long_.resize(60, long_.height());
    long_.show();
    QCoreApplication::processEvents();
    const QString shown = long_.label()->text();
    // An ellipsis together with the first and the last letter of the name means that the cut was
    // made in the middle.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("a")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("d")) << shown.toStdString();
}

TEST_F(ShellWidgetsTest, TheSymbolLibraryListsTheSourcesOrSaysThereAreNone)
{
    // The folder doesn't exist yet. The registry must take that as having no sources, not as an
    // error.
    const auto manifests = folder / "sources";
    OrvaneAppKit::IconSourceRegistry registry({manifests});
    OrvaneAppKit::SymbolBrowserWindow window(registry);
    window.setMode(OrvaneAppKit::SymbolLibraryMode::placeIntoCurrentDocument);
    window.showWindow();
    EXPECT_EQ(window.importButton()->text(), "Place");
    EXPECT_TRUE(window.emptyLabel()->isVisible());
    EXPECT_EQ(window.emptyLabel()->text(), "No icon sources are available.");
    EXPECT_FALSE(window.importButton()->isEnabled());

    std::filesystem::create_directories(manifests);
    std::ofstream(manifests / "one.json")
        << R"({"bundleIdentifier": "org.example.one", "localizedName": "One"})";
    // The window and registry are the ones from above, so the manifest written since then has to
    // be picked up when the window is shown again.
    window.setMode(OrvaneAppKit::SymbolLibraryMode::newDocument);
    window.showWindow();
    EXPECT_EQ(window.importButton()->text(), "Import");
    EXPECT_FALSE(window.emptyLabel()->isVisible());
    ASSERT_EQ(window.sourceList()->count(), 1);
    // The only source is selected without a click, and its label comes from the manifest's
    // localized name, not from the file name.
    EXPECT_EQ(window.sourceList()->currentRow(), 0);
    EXPECT_EQ(window.sourceList()->item(0)->text(), "One");
}

} // namespace
