/*
 * Drives the settings window and the symbol browser through their own widgets and checks what
 * reaches the preferences, the icon source registry and the screen. A browser test builds a
 * registry over a manifest folder, with a scripted provider for the built-in source, and then a
 * window over that registry. Where the order of answers matters, a held runner keeps background
 * calls until the test finishes them by index; where a real program is started, a Qt main queue is
 * installed and the event loop is run until a condition holds. The queue and the standard
 * preferences outlive a test, so tests restore what they changed there.
 */
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKit/Settings/DocumentDefaults.h"
#include "OrvaneAppKit/SymbolLibrary/tests/SymbolLibraryTestSupport.h"
#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneAppKitWidgets/Shell/SettingsWindow.h"
#include "OrvaneAppKitWidgets/Sidebar/CapsulePill.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtMainQueue.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using OrvaneAppKit::IconSourceRegistry;
using OrvaneAppKit::SettingsPane;
using OrvaneAppKitWidgets::CapsulePill;
using OrvaneAppKitWidgets::SettingsWindow;

class ShellWidgetsTest : public ::testing::Test {
protected:
    // Qt allows no widget before its QApplication. The first call makes the application and later
    // calls return the same one, so the tests of this program share it.
    ShellWidgetsTest() { OrvaneShellTests::testApplication(); }
    // Runs the Qt event loop, where answers from the background land, until done or about 15 s.
    static bool runUntil(const std::function<bool()>& done)
    {
        // The condition is asked before each turn, so one that already holds costs no wait.
        // processEvents returns as soon as nothing is pending, so an idle turn takes little more
        // than the 5 ms sleep and 1000 of them about 5 s; the 15 s are reached when the turns use
        // up their 10 ms as well.
        for (int attempt = 0; attempt < 1000 && !done(); ++attempt) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more because the loop may have run out of attempts just as the last events
        // met the condition. The condition is therefore called again after it has succeeded and
        // has to bear that.
        return done();
    }

    // Declared before the preferences, whose file lies in it: members are made in this order and
    // destroyed in reverse, so the folder is there for as long as the preferences are.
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
    // The same pointer as before the switch: a pane that was left is hidden and shown again, not
    // rebuilt, so a control found in it earlier stays valid.
    EXPECT_EQ(window.pane(SettingsPane::general), general);
    EXPECT_TRUE(general->isVisible());
    // Read after two switches, so a pane that pushed the window wider on its way in or out would
    // show here.
    EXPECT_EQ(window.width(), 560);
    // An identifier that is no pane's changes nothing.
    window.showPane("advanced");
    EXPECT_EQ(window.current(), SettingsPane::general);
}

// The window is never shown here: pane() hands out the controls without it, and storing a value
// does not depend on being visible.
TEST_F(ShellWidgetsTest, GeneralPaneStoresTheGridAndTellsTheApplication)
{
    SettingsWindow window(defaults);
    int changes = 0;
    window.onGeneralPreferencesChanged = [&] { ++changes; };
    auto* spacing = window.pane(SettingsPane::general)->findChild<QDoubleSpinBox*>("gridSpacing");
    auto* subdivisions = window.pane(SettingsPane::general)->findChild<QSpinBox*>("gridSubdivisions");
    ASSERT_TRUE(spacing && subdivisions);
    spacing->setValue(8);
    subdivisions->setValue(5);
    // No events are processed between setValue and this check, so the pane has to store the value
    // while the box signals it, not at some later turn or on closing.
    EXPECT_EQ(defaults.doubleValue("ORVGridSpacing"), 8.0);
    EXPECT_EQ(defaults.integerValue("ORVGridSubdivisions"), 5);
    // One call for each box. A Qt spin box signals a value only when it differs from the one it
    // holds, so the count also relies on 8 and 5 not being the values the boxes start with; if one
    // were, the count would be 1.
    EXPECT_EQ(changes, 2);
}

TEST_F(ShellWidgetsTest, UpdatesPaneLeavesUpdatesToThePackageManager)
{
    SettingsWindow window(defaults);
    window.select(SettingsPane::updates);
    auto* pane = window.pane(SettingsPane::updates);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->findChild<QLabel*>("lastCheckLabel")->text(), "Updates are unavailable in this build.");
    // Compared with the constant the application itself holds, so a new version number needs no
    // change here.
    EXPECT_EQ(pane->findChild<QLabel*>("versionLabel")->text(),
        QString("Version %1").arg(OrvaneAppKitWidgets::OrvaneApplication::versionText));
    EXPECT_FALSE(pane->findChild<QPushButton*>("checkNowButton")->isEnabled());
    // Goes over whatever check boxes the pane has instead of naming them, so one added later has
    // to be disabled in this build too.
    for (auto* box : pane->findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isEnabled()) << box->text().toStdString();
}

TEST_F(ShellWidgetsTest, DocumentDefaultsPaneEditsEveryNewDocumentKey)
{
    using OrvaneAppKit::DocumentDefaults;
    SettingsWindow window(defaults);
    window.show();
    window.select(SettingsPane::documentDefaults);
    auto* pane = window.pane(SettingsPane::documentDefaults);
    ASSERT_NE(pane, nullptr);
    // A control's object name is the preference key it edits, which is also how the lines below
    // find their controls. A key added to the factory defaults without a control of that name
    // fails here.
    for (const auto& [key, value] : DocumentDefaults::factoryDefaults())
        EXPECT_TRUE(pane->findChild<QWidget*>(QString::fromStdString(key))) << key;
    // fromUtf8 gets a bare pointer and reads up to the terminating zero, so the key constants have
    // to be zero-terminated text.
    auto* weight = pane->findChild<QComboBox*>(QString::fromUtf8(DocumentDefaults::weightKey.data()));
    ASSERT_TRUE(weight);
    EXPECT_EQ(weight->currentText(), "Regular") << "unset, the weight a new document takes";
    auto* background = pane->findChild<QWidget*>(QString::fromUtf8(DocumentDefaults::backgroundKey.data()));
    ASSERT_TRUE(background);
    EXPECT_FALSE(background->isVisible()) << "the system scheme has no custom background";
    // Taken while the background row is still hidden, to be compared once it has appeared.
    const int heightBefore = window.height();

    // Choosing the custom scheme with the keyboard shows the row, whole, in the room the window
    // keeps for it: the window does not change its height.
    auto* scheme = pane->findChild<QComboBox*>(QString::fromUtf8(DocumentDefaults::canvasSchemeKey.data()));
    ASSERT_TRUE(scheme);
    scheme->setFocus();
    // End moves a combo box to its last entry, so this reaches the custom scheme, stored as 3,
    // only while that stays the last one in the list.
    OrvaneTestSupport::UiTestDriver::pressKey(*scheme, Qt::Key_End);
    // Showing a row leaves its layout to a posted event. Positions read before that event has run
    // could still be those from before the row appeared.
    QApplication::processEvents();
    EXPECT_EQ(defaults.integerValue(DocumentDefaults::canvasSchemeKey), 3);
    EXPECT_TRUE(background->isVisible());
    EXPECT_EQ(window.height(), heightBefore);
    // mapTo turns the row's lower edge into window coordinates. A row that starts at 300 and is 24
    // high ends at 324, which is whole in a window 400 high and cut off in one 310 high.
    EXPECT_LE(background->mapTo(&window, QPoint(0, background->height())).y(), window.height())
        << "the custom background row is cut off";
    // findChildren goes down through every generation. Looking at the direct children of the pane
    // is enough, since Qt clips a widget to its parent.
    for (auto* control : pane->findChildren<QWidget*>()) {
        if (control->isVisible() && control->parentWidget() == pane) {
            EXPECT_LE(control->mapTo(&window, QPoint(0, control->height())).y(), window.height())
                << control->objectName().toStdString() << " is cut off";
        }
    }

    // The sample text, typed and committed with Return.
    auto* sample = pane->findChild<QLineEdit*>(QString::fromUtf8(DocumentDefaults::sampleTextKey.data()));
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->text(), "Hello World");
    // With the old text selected, typing replaces it; otherwise "Bonjour" would be added to "Hello
    // World".
    sample->selectAll();
    OrvaneTestSupport::UiTestDriver::typeText(*sample, "Bonjour");
    OrvaneTestSupport::UiTestDriver::pressKey(*sample, Qt::Key_Return);
    EXPECT_EQ(defaults.stringValue(DocumentDefaults::sampleTextKey), "Bonjour");

    // A colour well opens the program's colour panel on its colour; what it reports is stored.
    auto* tint = pane->findChild<QToolButton*>(QString::fromUtf8(DocumentDefaults::tintKey.data()));
    ASSERT_TRUE(tint);
    OrvaneTestSupport::UiTestDriver::click(*tint, tint->rect().center());
    auto* panel = OrvaneAppKitWidgets::ColourPanelSession::shared().panel();
    ASSERT_TRUE(panel->isVisible());
    // Stands for a person's pick: setting the colour makes the dialog report it, and the pane
    // stores what is reported.
    panel->setCurrentColor(QColor(255, 0, 0));
    // QColor counts from 0 to 255 and the stored colour from 0 to 1, so 255, 0, 0 comes back as 1,
    // 0, 0. The alpha is 1 because a QColor made from three numbers is opaque.
    EXPECT_EQ(OrvaneAppKit::presentationFromDocumentDefaults(defaults).tintColour,
        (OrvaneCore::RGBAColor {1, 0, 0, 1}));
    // The colour session is shared by the whole process and outlives this window, so it is ended
    // and its panel hidden here instead of being left open for the next test.
    OrvaneAppKitWidgets::ColourPanelSession::shared().clear();
    panel->hide();
}

TEST_F(ShellWidgetsTest, IconSourcesPaneListsEveryAnnouncedSourceAndEnablesIt)
{
    // The local name hides the fixture's folder, hence the this-> on the right.
    const auto folder = this->folder / "sources";
    std::filesystem::create_directories(folder);
    // The text in extra goes in as it is, between the executable and the closing brace, so it has
    // to bring its own leading comma. With an empty extra the manifest says nothing about being
    // enabled.
    const auto manifest = [&](const char* file, const char* id, const char* name, const char* extra) {
        std::ofstream(folder / file) << "{\"bundleIdentifier\": \"" << id << "\", \"localizedName\": \""
                                     << name << "\", \"executable\": \"bin/source\"" << extra << "}";
    };
    manifest("own.json", "org.example.own", "Own Icons", "");
    manifest("other.json", "org.example.other", "Other Icons", ", \"enabled\": false");
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    OrvaneAppKit::IconSourceRegistry registry({folder}, [provider] { return provider; });
    auto& standard = platform::UserDefaults::standard();
    // The choices of sources live in the standard preferences, outside the fixture's folder. One
    // left over from an earlier run could decide a tick in place of the manifest, so the key goes
    // before discovery reads anything.
    standard.remove(OrvaneAppKit::IconSourceRegistry::enabledSourcesDefaultsKey);
    registry.restartDiscovery();

    SettingsWindow window(defaults);
    // The window gets a plain pointer and does not own the registry. The registry is declared
    // first, so it is destroyed after the window.
    window.iconSources = &registry;
    window.show();
    window.select(SettingsPane::iconSources);
    auto* list = window.pane(SettingsPane::iconSources)->findChild<QListWidget*>("iconSourcesList");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    // own.json was written first, yet Other Icons comes before Own Icons: the rows do not follow
    // the order in which the manifests were made.
    EXPECT_EQ(list->item(0)->text(), "Other Icons");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked) << "another program's source starts off";
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);

    // Space on the current row ticks it, as a click on its box does.
    list->setFocus();
    list->setCurrentRow(0);
    OrvaneTestSupport::UiTestDriver::pressKey(*list, Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_TRUE(registry.source("org.example.other")) << "enabled, so the library lists it";
    // The choices are one dictionary, with a source's identifier as the key and a boolean as the
    // value.
    const auto choices
        = standard.dictionaryValue(OrvaneAppKit::IconSourceRegistry::enabledSourcesDefaultsKey);
    ASSERT_TRUE(choices && choices->contains("org.example.other"));
    EXPECT_EQ(choices->at("org.example.other").asBool(), true);
    // The rows are counted and fetched anew, because refilling a list may replace its items; an
    // item pointer kept from before the key press could be dangling.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked) << "the list refilled from the registry";
    standard.remove(OrvaneAppKit::IconSourceRegistry::enabledSourcesDefaultsKey);
}

TEST_F(ShellWidgetsTest, PillIsFourPointsTallerThanItsTextAndTruncatesInTheMiddle)
{
    // A symbol name that finds no picture leaves the pill without an image view, and the width
    // checked below then has no room set aside for one.
    CapsulePill pill("Regular", QString("no-such-symbol-anywhere"), CapsulePill::ImagePlacement::leading,
        Qt::darkGray, Qt::lightGray);
    EXPECT_EQ(pill.imageView(), nullptr);
    const int textHeight = pill.label()->fontMetrics().height();
    EXPECT_EQ(pill.height(), textHeight + 4);
    // Measured with the label's own font, so the check holds whatever font the machine has. A text
    // 50 wide in a font 15 high gives a pill of 62 by 19.
    EXPECT_EQ(pill.width(), pill.label()->fontMetrics().horizontalAdvance("Regular") + 12);

    // The trailing underscore is needed because long is a keyword.
    CapsulePill long_("alternate.with.a.very.long.name.end", std::nullopt,
        CapsulePill::ImagePlacement::trailing, Qt::darkGray, Qt::lightGray);
    // 60 pixels are far too few for these 35 characters, so the text has to be shortened. The
    // resize event of a hidden widget waits until it is shown, hence show() and a round of events
    // before the label is read.
    long_.resize(60, long_.height());
    long_.show();
    QCoreApplication::processEvents();
    const QString shown = long_.label()->text();
    // Shortening in the middle leaves both ends standing: the ellipsis is there, the first letter
    // is still the a of "alternate" and the last the d of "end".
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("a")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("d")) << shown.toStdString();
}

TEST_F(ShellWidgetsTest, TheSymbolLibraryListsTheSystemSymbolsFirstAndTitlesItsButtonByMode)
{
    const auto manifests = folder / "sources";
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    provider->describedAs.displayName = "System Symbols";
    // The manifest folder does not exist yet, and the registry has to accept that. The folder is
    // made further down, and restartDiscovery() then brings its manifest in.
    OrvaneAppKit::IconSourceRegistry registry({manifests}, [provider] { return provider; });
    OrvaneAppKitWidgets::SymbolBrowserWindow window(registry);
    window.setMode(OrvaneAppKit::SymbolLibraryMode::placeIntoCurrentDocument);
    EXPECT_EQ(window.importButton()->text(), "Place");
    EXPECT_FALSE(window.importButton()->isEnabled());

    std::filesystem::create_directories(manifests);
    std::ofstream(manifests / "one.json")
        << R"({"bundleIdentifier": "org.example.one", "localizedName": "One"})";
    window.setMode(OrvaneAppKit::SymbolLibraryMode::newDocument);
    registry.restartDiscovery();
    EXPECT_EQ(window.importButton()->text(), "Import");
    // Nothing was called on the window after the discovery and no events were processed, so the
    // window has to follow a change of the registry by itself, at once.
    ASSERT_EQ(window.sourcePopup()->count(), 2);
    EXPECT_EQ(window.sourcePopup()->itemText(0), "System Symbols");
    EXPECT_EQ(window.sourcePopup()->itemText(1), "One");

    // The import options are stored at once and shown again by the next window; the family
    // option is offered only for the system symbols' own provider.
    auto& standard = platform::UserDefaults::standard();
    // Flipped instead of set to a fixed state: setChecked with the state a box already has signals
    // nothing, and then nothing would be stored.
    window.inferStrokesCheckbox()->setChecked(!window.inferStrokesCheckbox()->isChecked());
    const bool inferStrokes = window.inferStrokesCheckbox()->isChecked();
    EXPECT_EQ(standard.boolValue("ORVSymbolBrowserInferStrokes"), inferStrokes);
    OrvaneAppKitWidgets::SymbolBrowserWindow next(registry);
    EXPECT_EQ(next.inferStrokesCheckbox()->isChecked(), inferStrokes);
    next.activate("builtin.sfsymbols");
    next.updateImportFamilyButton();
    // This window is not shown, so isVisible would be false for any of its controls. isHidden
    // tells whether the box itself was hidden.
    EXPECT_TRUE(next.importFamilyCheckbox()->isHidden());
    standard.remove("ORVSymbolBrowserInferStrokes");
}

TEST_F(ShellWidgetsTest, ASourceThatFailsToStartEmptiesTheGridShowsWhyAndRetriesOnRequest)
{
    const auto manifests = folder / "sources";
    std::filesystem::create_directories(manifests);
    // The executable is a path in the temporary folder at which nothing was put, so the source is
    // listed but cannot be started. The line break inside the raw string falls between two JSON
    // tokens, where white space is allowed.
    std::ofstream(manifests / "gone.json")
        << R"({"bundleIdentifier": "org.example.gone", "localizedName": "Gone",
        "executable": ")"
        << (folder / "missing-program").string() << R"("})";
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    // One icon is enough to tell the states of the grid apart: a count of 1 means that this
    // provider's page has landed, 0 that the grid was emptied.
    provider->pages = [](const KQIconSourceContract::IconQuery&) {
        KQIconSourceContract::IconPage page;
        page.icons.push_back({{"bell"}, "bell", std::nullopt});
        return page;
    };
    // Answers from the background come back on the Qt event loop, as in the running editor.
    const auto previousQueue = platform::MainQueue::install(std::make_shared<platform::QtMainQueue>());
    OrvaneAppKit::IconSourceRegistry registry({manifests}, [provider] { return provider; });
    OrvaneAppKitWidgets::SymbolBrowserWindow window(registry);
    window.showWindow();
    const auto waitFor = [](const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 1000 && !done(); ++attempt) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    // Neither restartDiscovery() nor activate() has been called: showWindow() alone leads to a
    // source being chosen and its page being loaded.
    ASSERT_TRUE(waitFor([&] { return window.grid()->count() == 1; }));

    window.activate("org.example.gone");
    // The previous source's icons leave at once, before the new source has answered.
    EXPECT_EQ(window.grid()->count(), 0);
    EXPECT_FALSE(window.activeProvider());
    // The button is the sign that the failure has arrived and been dealt with; the status text and
    // the count of interruptions are read only after it.
    ASSERT_TRUE(waitFor([&] { return !window.retryButton()->isHidden(); }));
    EXPECT_FALSE(window.statusLabel()->text().isEmpty());
    EXPECT_EQ(window.grid()->count(), 0);
    // A program that could not be started at all counts as an interruption, just as one that quits
    // does. The retry below brings the count to 2.
    EXPECT_EQ(registry.interruptions("org.example.gone"), 1);

    window.retryButton()->click();
    // Read before any event is processed, so the text has to change in the click itself. Later the
    // next failure may already have replaced it.
    EXPECT_EQ(window.statusLabel()->text(), QString::fromUtf8("Connecting\u2026"));
    ASSERT_TRUE(waitFor([&] { return registry.interruptions("org.example.gone") == 2; }));
    EXPECT_EQ(window.activeSourceID(), "org.example.gone");
    EXPECT_EQ(window.grid()->count(), 0);
    platform::MainQueue::install(previousQueue);
}

TEST_F(ShellWidgetsTest, ALateCategoryListOrPageOfAnEarlierActivationNeverLands)
{
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    int loads = 0;
    // Each load names its icon after its number, so the name in the grid at the end tells which
    // load it came from.
    provider->pages = [&](const KQIconSourceContract::IconQuery&) {
        KQIconSourceContract::IconPage page;
        ++loads;
        page.icons.push_back({{"icon" + std::to_string(loads)}, "icon", std::nullopt});
        return page;
    };
    // Calls are held in the order in which they were asked for. Here 0 and 1 are the page and the
    // categories of the first activation, 2 and 3 those of the second, and 4 is the page of the
    // category chosen when 3 lands.
    auto runner = std::make_shared<OrvaneAppKit::testing::HeldRunner>();
    OrvaneAppKit::IconSourceRegistry registry({folder / "none"}, [provider] { return provider; });
    registry.restartDiscovery();
    OrvaneAppKitWidgets::SymbolBrowserWindow window(registry, nullptr, runner);
    window.activate("builtin.sfsymbols");
    ASSERT_EQ(runner->calls.size(), 2u); // the first page and the top-level categories
    window.activate("builtin.sfsymbols");
    ASSERT_EQ(runner->calls.size(), 4u);

    const auto category = [](const char* title) {
        return KQIconSourceContract::IconCategory {{title}, title, std::nullopt, false, true, std::nullopt};
    };
    auto heading = category("Heading");
    heading.isSelectable = false;
    provider->topCategories = {category("Newer"), heading};
    // The newer list lands first and the older one after it, the order in which a late answer
    // could overwrite a good one. The provider is read when a call is finished, not when it was
    // asked for, so setting topCategories just before each finish decides what that call brings.
    runner->finish(3);
    provider->topCategories = {category("Stale")};
    runner->finish(1);
    runner->finish(0);
    auto& sidebar = window.sidebar();
    ASSERT_EQ(sidebar.model()->rowCount(), 2) << "the source's own categories, nothing added";
    EXPECT_EQ(sidebar.model()->item(0)->text(), "Newer");
    EXPECT_EQ(sidebar.selectedCategory(), KQIconSourceContract::IconCategoryID {"Newer"})
        << "the first category is shown first";
    EXPECT_TRUE(sidebar.model()->item(0)->isSelectable());
    EXPECT_FALSE(sidebar.model()->item(1)->isSelectable()) << "a heading cannot be chosen";
    // Landing the list chose the first category, and choosing it asked for a page. This is call 4.
    ASSERT_EQ(runner->calls.size(), 5u) << "the first category's icons are asked for";
    EXPECT_EQ(window.session().selectedCategoryID(), KQIconSourceContract::IconCategoryID {"Newer"});
    EXPECT_EQ(window.grid()->count(), 0);
    // Call 2 belongs to the current activation but was asked for without a category. Comparing
    // activations alone would let it through, so a change of category has to make earlier pages
    // stale as well.
    runner->finish(2);
    EXPECT_EQ(window.grid()->count(), 0) << "the page asked for before the category was chosen";
    runner->finish(4);
    ASSERT_EQ(window.grid()->count(), 1);
    // Compared with the running count instead of a fixed number, so the check holds whether or not
    // the outdated calls got as far as the provider. Call 4 was finished last, so its load has the
    // highest number.
    EXPECT_EQ(window.grid()->item(0)->data(Qt::UserRole).toString(), QString("icon%1").arg(loads));
}

TEST_F(ShellWidgetsTest, APageOfThePreviousSourceNeverLandsOnOneThatFailedAndRetryConnectsAgain)
{
    const auto manifests = folder / "sources";
    std::filesystem::create_directories(manifests);
    std::ofstream(manifests / "gone.json")
        << R"({"bundleIdentifier": "org.example.gone", "localizedName": "Gone", "executable": ")"
        << (folder / "missing-program").string() << R"("})";
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    provider->pages = [](const KQIconSourceContract::IconQuery&) {
        KQIconSourceContract::IconPage page;
        page.icons.push_back({{"bell"}, "bell", std::nullopt});
        return page;
    };
    // One category, so that an answer landing too late would show as a row in the sidebar and not
    // just as an icon in the grid.
    provider->topCategories = {{{"Objects"}, "Objects", std::nullopt, false, true, std::nullopt}};
    const auto previousQueue = platform::MainQueue::install(std::make_shared<platform::QtMainQueue>());
    // Both means of control are needed here: the runner holds back the built-in source's answers,
    // while the failure of the missing program arrives through the main queue and the event loop.
    auto runner = std::make_shared<OrvaneAppKit::testing::HeldRunner>();
    OrvaneAppKit::IconSourceRegistry registry({manifests}, [provider] { return provider; });
    registry.restartDiscovery();
    OrvaneAppKitWidgets::SymbolBrowserWindow window(registry, nullptr, runner);
    window.activate("builtin.sfsymbols");
    ASSERT_EQ(runner->calls.size(), 2u); // its first page and its categories, still on their way

    window.activate("org.example.gone");
    ASSERT_TRUE(runUntil([&] { return !window.retryButton()->isHidden(); }));
    // Kept so that the late answers can be shown to leave the explanation as it was.
    const QString reason = window.statusLabel()->text();
    EXPECT_FALSE(reason.isEmpty());
    // The system symbols answer only now: nothing of theirs reaches the failed source's window.
    runner->finishAll();
    EXPECT_EQ(window.grid()->count(), 0);
    EXPECT_EQ(window.sidebar().model()->rowCount(), 0);
    EXPECT_EQ(window.statusLabel()->text(), reason);
    EXPECT_FALSE(window.retryButton()->isHidden());

    // Retry starts the failed program again rather than reloading what the session last had.
    const std::size_t asked = provider->queries.size();
    window.retryButton()->click();
    EXPECT_EQ(window.statusLabel()->text(), QString::fromUtf8("Connecting\u2026"));
    ASSERT_TRUE(runUntil([&] { return registry.interruptions("org.example.gone") == 2; }));
    ASSERT_TRUE(runUntil([&] { return !window.retryButton()->isHidden(); }));
    // Neither the provider's queries nor the runner's calls have grown, so the retry went to the
    // failed program and did not reload the built-in source that was active before it.
    EXPECT_EQ(provider->queries.size(), asked);
    EXPECT_EQ(runner->calls.size(), 2u);
    EXPECT_EQ(window.grid()->count(), 0);
    EXPECT_FALSE(window.activeProvider());
    platform::MainQueue::install(previousQueue);
}

TEST_F(ShellWidgetsTest, AProgramThatEndsAfterItsHandshakeIsRestartedLessOftenThenGivenUpWithTheReason)
{
    const auto manifests = folder / "sources";
    std::filesystem::create_directories(manifests);
    // ORVANE_FAKE_ICON_SOURCE comes from the build and is written in as the path of the program to
    // start; the argument picks the behaviour this test needs.
    std::ofstream(manifests / "dies.json")
        << R"({"bundleIdentifier": "org.example.dies", "localizedName": "Dies", "executable": ")"
        << ORVANE_FAKE_ICON_SOURCE << R"(", "arguments": ["crash-when-asked"]})";
    const auto previousQueue = platform::MainQueue::install(std::make_shared<platform::QtMainQueue>());
    OrvaneAppKit::IconSourceRegistry registry(
        {manifests}, [] { return std::make_shared<OrvaneAppKit::testing::ScriptedProvider>(); });
    registry.restartDiscovery();
    OrvaneAppKitWidgets::SymbolBrowserWindow window(registry);

    // The program answers its handshake and ends at the first request for icons; every end
    // activates the source again, and the registry waits longer before each new start.
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> endedAt;
    window.activate("org.example.dies");
    const auto given = IconSourceRegistry::interruptionsBeforeGivingUp;
    ASSERT_TRUE(runUntil([&] {
        // Adds a time for each interruption not yet noted, so the list grows in step with the
        // registry's count. A time is the moment the loop noticed the end, and two ends seen in
        // the same turn would get nearly the same one.
        while (static_cast<int>(endedAt.size()) < registry.interruptions("org.example.dies"))
            endedAt.push_back(clock.elapsed());
        // Both are required: the button tells that the window has stopped trying, the list that
        // the expected number of ends has been noted. The waits between starts have to add up to
        // less than the time runUntil() allows.
        return !window.retryButton()->isHidden() && static_cast<int>(endedAt.size()) >= given;
    })) << window.statusLabel()->text().toStdString();
    ASSERT_EQ(endedAt.size(), static_cast<std::size_t>(given));
    // The least wait doubles with each end. If the first delay were 0.5 s, the gaps would have to
    // be at least 500, 1000 and 2000 ms: the delay is made whole milliseconds first and then
    // shifted left by 0, 1 and 2.
    for (int end = 1; end < given; ++end)
        EXPECT_GE(endedAt[end] - endedAt[end - 1],
            static_cast<qint64>(1000 * IconSourceRegistry::firstRespawnDelay) << (end - 1))
            << "wait before start " << end + 1;
    EXPECT_TRUE(window.statusLabel()->text().contains("keeps quitting unexpectedly"))
        << window.statusLabel()->text().toStdString();
    EXPECT_FALSE(window.activeProvider());
    EXPECT_EQ(window.grid()->count(), 0);

    // Given up on: no further start, however long the window waits.
    const auto later = clock.elapsed() + 2500;
    // Used as a timer, so its answer is not looked at. Events have to go on being processed
    // meanwhile, or a start that was still pending could not show itself.
    runUntil([&] { return clock.elapsed() > later; });
    EXPECT_EQ(registry.interruptions("org.example.dies"), given);
    EXPECT_FALSE(registry.connection("org.example.dies"));
    platform::MainQueue::install(previousQueue);
}

TEST_F(ShellWidgetsTest, AProgramWaitingToStartAgainIsNotStartedOnceAnotherSourceIsChosen)
{
    const auto manifests = folder / "sources";
    std::filesystem::create_directories(manifests);
    std::ofstream(manifests / "dies.json")
        << R"({"bundleIdentifier": "org.example.dies", "localizedName": "Dies", "executable": ")"
        << ORVANE_FAKE_ICON_SOURCE << R"(", "arguments": ["crash-when-asked"]})";
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    provider->pages = [](const KQIconSourceContract::IconQuery&) {
        KQIconSourceContract::IconPage page;
        page.icons.push_back({{"bell"}, "bell", std::nullopt});
        return page;
    };
    const auto previousQueue = platform::MainQueue::install(std::make_shared<platform::QtMainQueue>());
    OrvaneAppKit::IconSourceRegistry registry({manifests}, [provider] { return provider; });
    registry.restartDiscovery();
    OrvaneAppKitWidgets::SymbolBrowserWindow window(registry);
    window.activate("org.example.dies");
    // From here until the next start the registry is waiting, and the other source has to be
    // chosen within that time.
    ASSERT_TRUE(runUntil([&] { return registry.interruptions("org.example.dies") == 1; }));

    // Chosen in the pop-up while the ended program waits to be started again.
    auto* popup = window.sourcePopup();
    const int builtIn = popup->findData(QString("builtin.sfsymbols"));
    // findData gives -1 when no entry carries the identifier.
    ASSERT_GE(builtIn, 0);
    popup->setCurrentIndex(builtIn);
    // setCurrentIndex changes the entry without sending activated, which Qt keeps for a person's
    // choice, so the test sends it itself.
    Q_EMIT popup->activated(builtIn);
    ASSERT_TRUE(runUntil([&] { return window.grid()->count() == 1; }));
    // The pause has to be longer than the registry's first wait before a restart, or the checks
    // below would pass simply because the start was not due yet.
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
    runUntil([&] { return std::chrono::steady_clock::now() > settled; });
    EXPECT_FALSE(registry.connection("org.example.dies")) << "started for nobody";
    EXPECT_EQ(registry.interruptions("org.example.dies"), 1);
    EXPECT_EQ(window.activeSourceID(), "builtin.sfsymbols");

    // Choosing the source already shown again leaves its grid alone: no new first page.
    const std::size_t pages = provider->queries.size();
    Q_EMIT popup->activated(builtIn);
    EXPECT_EQ(provider->queries.size(), pages);
    EXPECT_EQ(window.grid()->count(), 1);
    platform::MainQueue::install(previousQueue);
}

TEST_F(ShellWidgetsTest, TheGridAsksForTheThumbnailsOfTheCellsOnScreenOnly)
{
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    provider->pages = [](const KQIconSourceContract::IconQuery&) {
        KQIconSourceContract::IconPage page;
        // Far more icons than a window of 700 by 500 can show, so a grid that asked for the
        // thumbnails of its whole page would go well over the limit checked below.
        for (int index = 0; index < 2000; ++index)
            page.icons.push_back({{"icon" + std::to_string(index)}, "icon", std::nullopt});
        return page;
    };
    auto runner = std::make_shared<OrvaneAppKit::testing::HeldRunner>();
    OrvaneAppKit::IconSourceRegistry registry({folder / "none"}, [provider] { return provider; });
    registry.restartDiscovery();
    OrvaneAppKitWidgets::SymbolBrowserWindow window(registry, nullptr, runner);
    window.resize(700, 500);
    window.show();
    window.activate("builtin.sfsymbols");
    ASSERT_EQ(runner->calls.size(), 2u);
    // The page alone is finished. The categories, call 1, stay held, so no category gets chosen
    // and no second page replaces this one.
    runner->finish(0);
    ASSERT_EQ(window.grid()->count(), 2000);
    const auto settle = [] {
        // Several rounds, because handling one event can post another, as a scroll does that leads
        // to a layout and then to new requests.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    };
    settle();
    const auto asked = [&] {
        std::size_t count = 0;
        // Calls 0 and 1 are the page and the categories, so the thumbnails begin at 2. None of
        // them is finished in this test, so the number can only grow.
        for (std::size_t index = 2; index < runner->calls.size(); ++index)
            count += runner->calls[index].finished ? 0 : 1;
        return count;
    };
    const std::size_t onScreen = asked();
    EXPECT_GT(onScreen, 0u);
    EXPECT_LT(onScreen, 200u) << "only the cells on screen";

    // Scrolled to the end, the last cells are asked for, the first ones not again.
    window.grid()->scrollToBottom();
    settle();
    EXPECT_GT(asked(), onScreen);
    // With 60 cells on screen at first, the total has to lie between 61 and 169: about one more
    // screenful, with some room for rows that are partly in view.
    EXPECT_LT(asked(), 2 * onScreen + 50);
    window.grid()->scrollToTop();
    settle();
    // Counted after both ends have been visited, so the last scroll shows only cells that were
    // asked for before.
    const std::size_t afterReturning = asked();
    window.grid()->scrollToBottom();
    settle();
    EXPECT_EQ(asked(), afterReturning) << "each cell is asked for once";
}

TEST_F(ShellWidgetsTest, ACategoryReadsItsSubcategoriesOnceWhenFirstOpened)
{
    const auto category = [](const char* id, bool hasChildren, bool selectable = true) {
        return KQIconSourceContract::IconCategory {
            {id}, id, std::nullopt, hasChildren, selectable, std::nullopt};
    };
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    // Three cases: Arrows has children, Shapes says it has none, and Empty claims some although
    // the provider holds none for it.
    provider->topCategories = {category("Arrows", true), category("Shapes", false), category("Empty", true)};
    provider->childCategories["Arrows"] = {category("Left", false), category("Right", true)};
    auto runner = std::make_shared<OrvaneAppKit::testing::HeldRunner>();
    OrvaneAppKit::IconSourceRegistry registry({folder / "none"}, [provider] { return provider; });
    registry.restartDiscovery();
    OrvaneAppKitWidgets::SymbolBrowserWindow window(registry, nullptr, runner);
    window.activate("builtin.sfsymbols");
    ASSERT_EQ(runner->calls.size(), 2u);
    // Call 1 is the list of categories; call 0, the first page, stays held to the end.
    runner->finish(1);
    auto& sidebar = window.sidebar();
    auto* model = sidebar.model();
    auto* outline = sidebar.outlineView();
    ASSERT_EQ(model->rowCount(), 3) << "the source's own categories, nothing added";
    EXPECT_EQ(sidebar.selectedCategory(), KQIconSourceContract::IconCategoryID {"Arrows"})
        << "the first category is shown";
    ASSERT_EQ(runner->calls.size(), 3u) << "and its icons asked for";
    EXPECT_TRUE(provider->childLoads.empty()) << "nothing below the top level is read before it is opened";
    // Persistent indexes, because the model gains and loses rows below and Qt does not let a plain
    // index be kept across such changes.
    const QPersistentModelIndex arrows = model->index(0, 0);
    const QPersistentModelIndex empty = model->index(2, 0);
    // The answer comes from the source's claim, as no child has been read yet. It is what gives
    // the row its arrow, and so the means to start the load.
    EXPECT_TRUE(model->hasChildren(arrows));
    EXPECT_FALSE(model->hasChildren(model->index(1, 0)));

    // Opened twice while its children load: one load, and the row opens when they arrive.
    outline->expand(arrows);
    outline->collapse(arrows);
    outline->expand(arrows);
    ASSERT_EQ(runner->calls.size(), 4u);
    runner->finish(3);
    EXPECT_EQ(provider->childLoads["Arrows"], 1);
    ASSERT_EQ(model->rowCount(arrows), 2);
    // Right claims children of its own, so it can be opened further down, where its load is the
    // one that comes too late.
    EXPECT_EQ(model->index(1, 0, arrows).data().toString(), "Right");
    EXPECT_TRUE(model->hasChildren(model->index(1, 0, arrows)));
    EXPECT_TRUE(outline->isExpanded(arrows));
    outline->collapse(arrows);
    outline->expand(arrows);
    EXPECT_EQ(runner->calls.size(), 4u) << "loaded once";

    // A category that claims children and has none can no longer be opened.
    outline->expand(empty);
    ASSERT_EQ(runner->calls.size(), 5u);
    runner->finish(4);
    EXPECT_EQ(model->rowCount(empty), 0);
    EXPECT_FALSE(model->hasChildren(empty));

    // Children of a row that a new activation has taken away never land.
    outline->expand(model->index(1, 0, arrows));
    ASSERT_EQ(runner->calls.size(), 6u);
    // The activation empties the model while call 5, the children of Right, is still held. Its
    // parent row is gone by the time it is finished, so the answer must not be applied to it. The
    // new list of categories is held too, so the sidebar stays empty.
    window.activate("builtin.sfsymbols");
    EXPECT_EQ(model->rowCount(), 0);
    runner->finish(5);
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(ShellWidgetsTest, TheScriptingChoosesAShownCategoryAndTheBrowserShowsItsIcons)
{
    using KQIconSourceContract::IconCategoryID;
    const auto category = [](const char* id, bool hasChildren) {
        return KQIconSourceContract::IconCategory {{id}, id, std::nullopt, hasChildren, true, std::nullopt};
    };
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    provider->topCategories = {category("Arrows", true), category("Shapes", true)};
    provider->childCategories["Arrows"] = {category("Left", false)};
    provider->childCategories["Shapes"] = {category("Round", false)};
    auto runner = std::make_shared<OrvaneAppKit::testing::HeldRunner>();
    OrvaneAppKit::IconSourceRegistry registry({folder / "none"}, [provider] { return provider; });
    registry.restartDiscovery();
    OrvaneAppKitWidgets::SymbolBrowserWindow window(registry, nullptr, runner);
    window.activate("builtin.sfsymbols");
    runner->finishAll();
    auto& sidebar = window.sidebar();
    auto* model = sidebar.model();
    sidebar.outlineView()->expand(model->index(0, 0));
    sidebar.outlineView()->expand(model->index(1, 0));
    runner->finishAll();
    // The children of Shapes have been read and are in the model, but their row is closed. Round
    // is therefore known yet not shown, the case that has to be refused below.
    sidebar.outlineView()->collapse(model->index(1, 0));
    ASSERT_EQ(window.session().selectedCategoryID(), IconCategoryID {"Arrows"});

    // Looks at the last query the provider received. A held call reaches the provider only when it
    // is finished, so finishAll() has to come before this is asked.
    const auto asked
        = [&] { return provider->queries.empty() ? std::nullopt : provider->queries.back().categoryID; };
    const std::size_t before = runner->calls.size();
    EXPECT_TRUE(window.selectCategory("Left"));
    EXPECT_EQ(sidebar.selectedCategory(), IconCategoryID {"Left"});
    EXPECT_EQ(window.session().selectedCategoryID(), IconCategoryID {"Left"});
    ASSERT_EQ(runner->calls.size(), before + 1) << "one page asked for, for the chosen category";
    runner->finishAll();
    EXPECT_EQ(asked(), IconCategoryID {"Left"});

    EXPECT_FALSE(window.selectCategory("Round")) << "inside a closed category";
    // A refusal leaves things as they were: the session keeps Left, and no page is asked for.
    EXPECT_EQ(window.session().selectedCategoryID(), IconCategoryID {"Left"});
    EXPECT_EQ(runner->calls.size(), before + 1);

    EXPECT_TRUE(window.selectCategory(""));
    EXPECT_EQ(sidebar.selectedCategory(), std::nullopt);
    EXPECT_EQ(window.session().selectedCategoryID(), std::nullopt) << "every icon of the source";
}

TEST_F(ShellWidgetsTest, AGridIconDragsAsItsIdentifierAndTheMenuPlacesOnlyIntoADocument)
{
    using OrvaneAppKitWidgets::SymbolBrowserWindow;
    // The quotation marks in the title make the payload need escaping, so the way there and back
    // tests that too.
    const KQIconSourceContract::IconSummary entry {{"go-next-symbolic"}, "Go \"Next\"", std::nullopt};
    const auto payload = SymbolBrowserWindow::dragPayload(entry);
    const auto back = SymbolBrowserWindow::iconFromDragPayload(payload);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, entry.id);
    EXPECT_EQ(back->title, entry.title);
    // The exact text is fixed, with the identifier first and no spaces. Other fields are allowed
    // on the way in, as the next check shows.
    EXPECT_EQ(payload.toStdString(), R"({"iconID":"go-next-symbolic","title":"Go \"Next\""})");
    EXPECT_TRUE(SymbolBrowserWindow::iconFromDragPayload(R"({"iconID":"a","title":"A","more":[]})"));
    // Each of these lacks something a drop needs: an object at the top, an identifier that is
    // usable text, or a title.
    for (const char* broken : {"", "[]", "{\"title\": \"x\"}", "{\"iconID\": 3, \"title\": \"x\"}",
             "{\"iconID\": \"a\"}", "{\"iconID\": \"\", \"title\": \"x\"}"})
        EXPECT_FALSE(SymbolBrowserWindow::iconFromDragPayload(broken)) << broken;

    OrvaneAppKit::IconSourceRegistry registry(
        {folder / "none"}, [] { return std::make_shared<OrvaneAppKit::testing::ScriptedProvider>(); });
    SymbolBrowserWindow window(registry);
    for (const bool canPlace : {false, true}) {
        // The caller owns the menu it is given, so it is held in a unique_ptr and deleted at the
        // end of each round.
        std::unique_ptr<QMenu> menu(window.makeContextMenu(entry, canPlace));
        const auto actions = menu->actions();
        ASSERT_EQ(actions.size(), 4);
        EXPECT_EQ(actions[0]->text(), "Import to New Document");
        EXPECT_TRUE(actions[0]->isEnabled());
        EXPECT_EQ(actions[1]->text(), "Place in Current Document");
        EXPECT_EQ(actions[1]->isEnabled(), canPlace);
        EXPECT_TRUE(actions[2]->isSeparator());
        EXPECT_EQ(actions[3]->text(), "Copy Symbol Name");
        actions[3]->trigger();
        // The identifier is copied, not the title a person sees, which here would be Go "Next".
        EXPECT_EQ(QApplication::clipboard()->text(), "go-next-symbolic");
    }
}

} // namespace

namespace {

// Each settings pane as a person sees it in a real X server, held against its stored reference.
TEST(SettingsScreenshot, EachPaneMatchesItsReference)
{
    // The platform's name is known only once the application exists, so this has to come before
    // the question below.
    OrvaneShellTests::testApplication();
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "window grabs as the user sees them need a real X server";
    OrvaneTestSupport::TemporaryDirectory folder;
    platform::UserDefaults defaults(folder / "defaults.json");
    // The custom scheme, so that the custom background row shows too.
    defaults.set(OrvaneAppKit::DocumentDefaults::canvasSchemeKey, std::int64_t {3});
    std::filesystem::create_directories(folder / "sources");
    // Nothing here activates this source, so the program it names does not have to exist.
    std::ofstream(folder / "sources" / "one.json")
        << R"({"bundleIdentifier": "org.example.one", "localizedName": "Example Icons", "executable": "x"})";
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    OrvaneAppKit::IconSourceRegistry registry({folder / "sources"}, [provider] { return provider; });
    // A choice kept from another run could change the tick in the icon sources pane, and with it
    // the picture.
    platform::UserDefaults::standard().remove(OrvaneAppKit::IconSourceRegistry::enabledSourcesDefaultsKey);
    registry.restartDiscovery();

    SettingsWindow window(defaults);
    window.iconSources = &registry;
    window.move(40, 40);
    window.show();
    // Goes over the full list of panes, so a new pane needs a stored reference of its own before
    // this passes.
    for (const auto pane : OrvaneAppKit::SettingsPanes::allCases) {
        window.select(pane);
        // Showing a pane posts a layout, which can post painting in turn; the rounds let that
        // settle before the grab.
        for (int round = 0; round < 5; ++round)
            QApplication::processEvents();
        const auto name = "settings-" + std::string(OrvaneAppKit::SettingsPanes::rawValue(pane));
        // A mismatch is noted without ending the test, so one run reports on the remaining panes
        // as well.
        EXPECT_TRUE(
            OrvaneShellTests::matchesReference(OrvaneTestSupport::UiTestDriver::screenshot(window), name));
    }
}

} // namespace
