// The views of a document keep up with it in the running editor, driven by the X server's pointer
// as a person drives it: the canvas shows the variant the sidebar selects as soon as the one it
// showed is deleted, and a Layers row shows its layer as a script or the inspector left it, with
// no click to bring it up to date. What is compared is what the X server shows, not a fresh
// rendering of the widget, since a stale row renders afresh when asked to.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Application/ScriptsMenuController.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorContentView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPane.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneAppKitWidgets/Sidebar/AlternateItem.h"
#include "OrvaneAppKitWidgets/Sidebar/RenameCommittingCollectionView.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeCollection.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/DocumentContainer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKitWidgets::ShellWindow;

class EditorEndToEndViewsInStep : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs an X server and xdotool";
        if (const char* data = std::getenv("XDG_DATA_HOME"))
            previousDataHome = data;
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    }
    void TearDown() override
    {
        if (previousDataHome)
            setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    // The editor on a new document, the sample scripts installable into the scripts folder.
    std::unique_ptr<OrvaneAppKitWidgets::OrvaneApplication> startWithScripts()
    {
        OrvaneAppKitWidgets::OrvaneApplication::Options options;
        options.defaults = &defaults;
        options.quit = [this] { ++quits; };
        options.stateFolder = folder / "state";
        options.chooseSampleDestination
            = [](const std::filesystem::path& start) { return std::optional<std::filesystem::path>(start); };
        auto application = std::make_unique<OrvaneAppKitWidgets::OrvaneApplication>(options);
        application->launch({});
        settle();
        return application;
    }

    // The item at the end of a path through the menu bar, each menu brought up to date first as
    // opening it would.
    static QAction* menuPath(ShellWindow& window, const std::vector<QString>& path)
    {
        QList<QAction*> actions = window.mainWindow()->menuBar()->actions();
        QAction* found = nullptr;
        for (const auto& title : path) {
            found = nullptr;
            for (QAction* action : actions)
                if (OrvaneShellTests::shownTitle(action->text()) == title)
                    found = action;
            if (!found)
                return nullptr;
            if (found->menu()) {
                found->menu()->aboutToShow();
                settle(30);
                actions = found->menu()->actions();
            }
        }
        return found;
    }

    static void choose(QComboBox& popup, const QString& title)
    {
        popup.window()->activateWindow();
        settle(100);
        click(popup);
        settle(150);
        const int index = popup.findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        auto* list = popup.view();
        ASSERT_TRUE(list && list->isVisible()) << "the pop-up's list is open";
        click(*list->viewport(), list->visualRect(popup.model()->index(index, 0)).center());
        settle(150);
    }

    // The menu paths ("File \u25B8 Import \u25B8 \u2026") a text names that the window's menu bar does
    // not have, each walked as a reader walks it: the longest title of the open menu that the text
    // goes on with, its ellipsis optional, until an item without a menu; a capital word that
    // follows before the phrase ends means the text names a longer title.
    static std::vector<QString> missingMenuPaths(QMenuBar& bar, QString text)
    {
        text.replace('\n', ' ');
        std::vector<QString> missing;
        const QString arrow = QStringLiteral(" \u25B8 ");
        for (qsizetype at = text.indexOf(arrow); at >= 0; at = text.indexOf(arrow, at)) {
            qsizetype begin = at;
            while (begin > 0 && text[begin - 1].isLetter())
                --begin;
            QString path = text.mid(begin, at - begin);
            QList<QAction*> actions = bar.actions();
            bool whole = true;
            while (whole && text.mid(at, arrow.size()) == arrow) {
                const QString title = path.section(QStringLiteral(" \u25B8 "), -1);
                QAction* menu = nullptr;
                for (QAction* action : actions)
                    if (OrvaneShellTests::shownTitle(action->text()) == title && action->menu())
                        menu = action;
                if (!menu) {
                    whole = false;
                    break;
                }
                menu->menu()->aboutToShow();
                actions = menu->menu()->actions();
                at += arrow.size();
                QString next;
                for (QAction* action : actions) {
                    QString shown = OrvaneShellTests::shownTitle(action->text());
                    if (!text.mid(at).startsWith(shown) && shown.endsWith(QChar(0x2026)))
                        shown.chop(1);
                    if (!shown.isEmpty() && text.mid(at).startsWith(shown) && shown.size() > next.size())
                        next = shown;
                }
                if (next.isEmpty()) {
                    whole = false;
                    break;
                }
                path += arrow + next;
                at += next.size();
            }
            qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[).,;:\"`(]")), at);
            // The next path, if it starts within the phrase, ends it at its first word.
            if (const qsizetype next = text.indexOf(arrow, at); next >= 0 && (end < 0 || next < end))
                end = std::max(at, text.lastIndexOf(' ', next - 1));
            const QString rest = text.mid(at, end < 0 ? -1 : end - at);
            if (!whole || rest.contains(QRegularExpression(QStringLiteral(" [A-Z]"))))
                missing.push_back(path + rest);
        }
        return missing;
    }

    std::optional<std::string> previousDataHome;

    static void click(QWidget& widget, QPoint at)
    {
        const QPoint global = widget.mapToGlobal(at);
        runXdotool(
            {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"},
            150);
    }
    static void click(QWidget& widget) { click(widget, widget.rect().center()); }

    // A click on what only shows once a click before it opened a menu or a dialog that runs its own
    // loop: the point is looked for from inside that loop and clicked by another program, so the
    // loop reads the click as it reads a person's.
    static void clickOnceShown(std::function<std::optional<QPoint>()> target)
    {
        auto* timer = new QTimer;
        timer->setInterval(50);
        int* tries = new int(0);
        QObject::connect(timer, &QTimer::timeout, [timer, tries, target = std::move(target)] {
            const auto at = target();
            if (!at && ++*tries < 200)
                return;
            timer->stop();
            timer->deleteLater();
            delete tries;
            if (at)
                QProcess::startDetached("xdotool",
                    {"mousemove", "--sync", QString::number(at->x()), QString::number(at->y()), "sleep",
                        "0.1", "click", "1"});
        });
        timer->start();
    }

    template<class Widget> static Widget* shownWidget(const QString& name)
    {
        for (auto* widget : QApplication::allWidgets())
            if (auto* found = qobject_cast<Widget*>(widget);
                found && found->isVisible() && (name.isEmpty() || found->objectName() == name))
                return found;
        return nullptr;
    }

    // The point of a shown button with the title, in screen coordinates.
    static std::optional<QPoint> shownButton(const QString& title)
    {
        for (auto* widget : QApplication::allWidgets())
            if (auto* button = qobject_cast<QAbstractButton*>(widget);
                button && button->isVisible() && OrvaneShellTests::shownTitle(button->text()) == title)
                return button->mapToGlobal(button->rect().center());
        return std::nullopt;
    }

    static std::optional<QPoint> shownMenuItem(const QString& title)
    {
        for (auto* widget : QApplication::allWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
                for (auto* action : menu->actions())
                    if (OrvaneShellTests::shownTitle(action->text()) == title)
                        return menu->mapToGlobal(menu->actionGeometry(action).center());
        return std::nullopt;
    }

    template<class Condition> static bool waitFor(Condition condition, int milliseconds = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds)
            settle(20);
        return condition();
    }

    // What the X server shows of the widget: a stale widget is not painted again by this.
    static QImage onScreen(QWidget& widget, QRect area = {})
    {
        if (area.isNull())
            area = widget.rect();
        const QPoint at = widget.mapToGlobal(area.topLeft());
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    static int darkPixels(const QImage& image)
    {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 120 ? 1 : 0;
        return dark;
    }

    // A star dragged out with the star tool, as the first thing a person draws.
    static void drawStar(ShellWindow& window)
    {
        window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::star);
        settle(30);
        auto& view = canvasOf(window);
        const auto origin = view.widgetPoint(view.viewPoint({20, 20}));
        const QPoint from(static_cast<int>(origin.x), static_cast<int>(origin.y));
        dragThroughTheServer(view.mapToGlobal(from), view.mapToGlobal(from + QPoint(90, 90)), 8, "0.02");
        settle(300);
        window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::select);
        settle(30);
    }

    static OrvaneAppKitWidgets::RenameCommittingCollectionView& sidebarOf(ShellWindow& window)
    {
        auto* list = dynamic_cast<OrvaneAppKitWidgets::RenameCommittingCollectionView*>(
            window.mainWindow()->findChild<QScrollArea*>(QStringLiteral("variantsCollection")));
        EXPECT_TRUE(list) << "the window's sidebar";
        return *list;
    }
};

TEST_F(EditorEndToEndViewsInStep, ThePrimaryCanvasDrawsAndSelectsItsShapesRightAfterTheShownVariantIsDeleted)
{
    auto application = start({});
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(20, 20, 1000, 760);
    settle(300);
    drawStar(window);
    auto& view = canvasOf(window);
    const auto viewModel = window.viewModel();
    const auto primary = viewModel->primaryVariant();
    ASSERT_TRUE(primary);
    const QImage before = onScreen(view);
    const int inkBefore = darkPixels(before);
    ASSERT_GT(inkBefore, 200) << "the star is drawn";
    // The middle of the box the star was dragged out over, for the click that selects it later.
    const auto origin = view.widgetPoint(view.viewPoint({20, 20}));
    const std::optional<QPoint> onStar
        = QPoint(static_cast<int>(origin.x), static_cast<int>(origin.y)) + QPoint(45, 45);
    ASSERT_TRUE(onStar);

    // Sidebar + ▸ Badge… ▸ Plus ▸ OK.
    auto* add = window.mainWindow()->findChild<QToolButton*>(QStringLiteral("addVariantButton"));
    ASSERT_TRUE(add);
    clickOnceShown([] { return shownMenuItem(QStringLiteral("Badge\u2026")); });
    click(*add);
    ASSERT_TRUE(waitFor([] { return shownWidget<QDialog>(QStringLiteral("variantGallery")) != nullptr; }));
    auto* gallery = shownWidget<QDialog>(QStringLiteral("variantGallery"));
    auto* grid = gallery->findChild<QListWidget*>(QStringLiteral("galleryGrid"));
    ASSERT_TRUE(grid);
    const auto plus = grid->findItems(QStringLiteral("Plus"), Qt::MatchExactly);
    ASSERT_EQ(plus.size(), 1) << "the gallery offers Plus";
    click(*grid->viewport(), grid->visualItemRect(plus.front()).center());
    auto* ok = gallery->findChild<QPushButton*>(QStringLiteral("galleryOK"));
    ASSERT_TRUE(ok && ok->isEnabled());
    click(*ok);
    settle(500);
    ASSERT_EQ(viewModel->orderedVariants().size(), 2u);
    const auto badge = viewModel->orderedVariants().back();

    // The new variant selected in the sidebar, then deleted with the bin.
    auto& list = sidebarOf(window);
    ASSERT_EQ(list.numberOfSections(), 2);
    auto* item = list.item({1, 0});
    ASSERT_TRUE(item);
    click(*item);
    ASSERT_EQ(viewModel->activeVariant(), badge) << "the click selected the new variant";
    auto* bin = window.mainWindow()->findChild<QToolButton*>(QStringLiteral("deleteVariantButton"));
    ASSERT_TRUE(bin && bin->isEnabled());
    clickOnceShown(
        [] { return shownWidget<QMessageBox>({}) ? shownButton(QStringLiteral("Delete")) : std::nullopt; });
    click(*bin);
    ASSERT_TRUE(waitFor([&] { return viewModel->orderedVariants().size() == 1; })) << "the variant went";
    settle(500);

    // At once, with no other step: the primary's canvas draws its star, and a click selects it.
    EXPECT_EQ(viewModel->activeVariant(), primary);
    const QImage after = onScreen(view);
    EXPECT_GT(darkPixels(after), inkBefore * 8 / 10) << "the primary's canvas draws its star";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(after, "views-primary-after-variant-deleted"));
    click(view, *onStar);
    EXPECT_FALSE(viewModel->engine()->selection().selectedItems().empty())
        << "a click on the star selects it";

    // The same when an undo takes away the variant on show: + ▸ Slash shows the new variant, and
    // Undo brings the primary's star back.
    clickOnceShown([] { return shownMenuItem(QStringLiteral("Slash")); });
    click(*add);
    ASSERT_TRUE(waitFor([&] { return viewModel->orderedVariants().size() == 2; }));
    settle(300);
    ASSERT_NE(viewModel->activeVariant(), primary) << "the new variant shows";
    runXdotool({"key", "ctrl+z"}, 500);
    ASSERT_EQ(viewModel->orderedVariants().size(), 1u) << "the undo took the variant away";
    EXPECT_EQ(viewModel->activeVariant(), primary);
    EXPECT_GT(darkPixels(onScreen(view)), inkBefore * 8 / 10)
        << "the primary's canvas draws its star after the undo";
}

TEST_F(EditorEndToEndViewsInStep, AShapeDraggedOnTheCanvasKeepsItsLayersRowWithoutTheOutlineGatheredAgain)
{
    auto application = start({});
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(20, 20, 1000, 760);
    settle(300);
    drawStar(window);
    auto* panel = application->palettes().layersPanel();
    ASSERT_TRUE(panel && panel->isVisible());
    const auto shapes = window.viewModel()->controller()->shapes()->all();
    ASSERT_EQ(shapes.size(), 1U) << "the star is the only shape";
    const auto star = shapes.front();
    const OrvaneAppKit::PaletteNode starNode(std::static_pointer_cast<KQFile::CollectableModelObject>(star));
    ASSERT_TRUE(panel->rowOf(starNode)) << "the star has its row";
    const auto rowNames = [&] {
        std::vector<std::string> names;
        for (int row = 0; row < panel->rowCount(); ++row)
            names.push_back(OrvaneAppKit::paletteNodeDisplayName(*panel->nodeAt(row)));
        return names;
    };
    const auto namesBefore = rowNames();
    auto& outline = *static_cast<OrvaneAppKitWidgets::LayersOutlineModel*>(panel->outline()->model());
    const int gatherings = outline.gatherings();
    const auto geometryBefore = star->geometry();

    // The star pressed where it was drawn and dragged aside with the selection tool.
    auto& view = canvasOf(window);
    const auto origin = view.widgetPoint(view.viewPoint({20, 20}));
    const QPoint onStar = QPoint(static_cast<int>(origin.x), static_cast<int>(origin.y)) + QPoint(45, 45);
    dragThroughTheServer(view.mapToGlobal(onStar), view.mapToGlobal(onStar + QPoint(60, 20)), 6, "0.02");
    settle(500);
    ASSERT_FALSE(star->geometry() == geometryBefore) << "the drag moved the star";
    EXPECT_EQ(outline.gatherings(), gatherings) << "the drop read the star's row again alone";
    EXPECT_EQ(rowNames(), namesBefore);
    EXPECT_TRUE(panel->rowOf(starNode)) << "the star keeps its row";
    // A reload finds the same rows.
    panel->refreshOutline();
    EXPECT_EQ(outline.gatherings(), gatherings + 1);
    EXPECT_EQ(rowNames(), namesBefore);
}

TEST_F(EditorEndToEndViewsInStep, ALayersRowShowsWhatAScriptTheInspectorAndUndoLeaveWithoutAClick)
{
    auto application = startWithScripts();
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(20, 20, 900, 700);
    settle(300);
    auto& edited = document(*application);
    auto* panel = application->palettes().layersPanel();
    ASSERT_TRUE(panel && panel->isVisible());
    const auto layer = window.viewModel()->activeLayer();
    ASSERT_TRUE(layer);
    ASSERT_EQ(panel->nodeAt(0), std::optional(OrvaneAppKit::PaletteNode(layer)))
        << "the first row is the layer";
    auto& outline = *panel->outline();
    const auto rowPart = [&](OrvaneAppKitWidgets::LayersPanel::RowPart part) {
        const auto rect = panel->partRect(0, part);
        EXPECT_TRUE(rect) << "the row shows the part";
        return rect.value_or(QRect());
    };
    const QRect swatch = rowPart(OrvaneAppKitWidgets::LayersPanel::RowPart::swatch);
    const QRect icon = rowPart(OrvaneAppKitWidgets::LayersPanel::RowPart::icon);
    // The row's swatch and icon, which a narrow palette shows whole however much of the name it
    // must elide.
    const QRect row = outline.visualRect(outline.model()->index(0, 0));
    const QRect rowStart(row.left(), row.top(), icon.right() + 4 - row.left(), row.height());
    // The swatch's colour as the screen shows it, read inside its rounded border.
    const auto shownSwatch = [&] {
        const QImage shot = onScreen(*outline.viewport(), swatch.adjusted(3, 3, -3, -3));
        return QColor(shot.pixel(shot.width() / 2, shot.height() / 2));
    };
    const auto isRed
        = [](QColor colour) { return colour.red() > 200 && colour.green() < 80 && colour.blue() < 80; };
    const QColor first = shownSwatch();
    ASSERT_FALSE(isRed(first)) << "the new layer starts with another colour";

    // A script: the sample Colour Layers gives the only layer red.
    ASSERT_TRUE(menuPath(window, {"Scripts", "Install Sample Scripts\u2026"}));
    menuPath(window, {"Scripts", "Install Sample Scripts\u2026"})->trigger();
    settle(300);
    auto* colourLayers = menuPath(
        window, {"Scripts", OrvaneAppKit::ScriptsMenuController::samplesFolderName, "Colour Layers"});
    ASSERT_TRUE(colourLayers);
    colourLayers->trigger();
    ASSERT_TRUE(waitFor([&] { return layer->colourRed() > 0.95 && layer->colourGreen() < 0.05; }))
        << "the script ran";
    if (auto* said = shownWidget<QMessageBox>(QStringLiteral("scriptResultAlert")))
        said->accept();
    settle(500);
    EXPECT_TRUE(isRed(shownSwatch()))
        << "the row shows the script's red, not " << shownSwatch().name().toStdString();
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        onScreen(*outline.viewport(), rowStart), "views-layers-row-scripted-red"));

    // The inspector: the layer's Role set to Slash changes the row's icon.
    const QImage plainIcon = onScreen(*outline.viewport(), icon);
    auto* newInspector = menuPath(window, {"Window", "New Inspector"});
    ASSERT_TRUE(newInspector);
    newInspector->trigger();
    settle(300);
    OrvaneAppKitWidgets::InspectorWindow* inspector = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<OrvaneAppKitWidgets::InspectorWindow*>(candidate);
            found && found->isVisible())
            inspector = found;
    ASSERT_TRUE(inspector);
    auto& tabs = inspector->content().tabControl();
    click(*tabs.segment(static_cast<int>(
        OrvaneAppKitWidgets::InspectorPanes::index(OrvaneAppKitWidgets::InspectorPane::layer))));
    settle(200);
    auto* role = dynamic_cast<QComboBox*>(inspector->content().currentPaneView()->control("layerRoleIndex"));
    ASSERT_TRUE(role && role->isEnabled());
    choose(*role, QStringLiteral("Slash"));
    ASSERT_EQ(layer->role(), OrvaneCore::LayerRole::slash) << "the inspector set the role";
    settle(400);
    const QImage slashIcon = onScreen(*outline.viewport(), icon);
    EXPECT_GT(OrvaneTestSupport::UiTestDriver::differingPixels(slashIcon, plainIcon, 48), 10)
        << "the row's icon shows the slash role";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        onScreen(*outline.viewport(), rowStart), "views-layers-row-slash"));

    // Undo, twice: the role and then the colour go back, and the row with them.
    canvasOf(window).window()->activateWindow();
    settle(200);
    runXdotool({"key", "ctrl+z"}, 500);
    ASSERT_EQ(layer->role(), OrvaneCore::LayerRole::none) << edited.undoManager().undoActionName();
    EXPECT_EQ(
        OrvaneTestSupport::UiTestDriver::differingPixels(onScreen(*outline.viewport(), icon), plainIcon, 48),
        0)
        << "the row's icon is the plain one again";
    runXdotool({"key", "ctrl+z"}, 500);
    ASSERT_FALSE(layer->colourRed() > 0.95 && layer->colourGreen() < 0.05)
        << "the second undo took the script back";
    EXPECT_FALSE(isRed(shownSwatch())) << "the row no longer shows red";
}

// What the windows say names the menus a person finds in the bar: every path in the settings'
// texts and tips is walked through the running window's own menu bar.
TEST_F(EditorEndToEndViewsInStep, EveryMenuPathTheSettingsNameIsInTheWindowsMenuBar)
{
    auto application = start({});
    auto& window = shown(*application);
    auto* settingsItem = menuPath(window, {"Edit", "Settings\u2026"});
    ASSERT_TRUE(settingsItem);
    settingsItem->trigger();
    ASSERT_TRUE(waitFor([] { return shownWidget<QWidget>(QStringLiteral("OrvaneSettings")) != nullptr; }));
    auto* settings = shownWidget<QWidget>(QStringLiteral("OrvaneSettings"));
    auto* toolbar = settings->findChild<QToolBar*>(QStringLiteral("OrvaneSettingsToolbar"));
    ASSERT_TRUE(toolbar);
    int named = 0;
    for (QAction* tab : toolbar->actions()) {
        auto* button = toolbar->widgetForAction(tab);
        ASSERT_TRUE(button);
        click(*button);
        settle(200);
        for (auto* widget : settings->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            QStringList texts {widget->toolTip()};
            if (auto* label = qobject_cast<QLabel*>(widget))
                texts << label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                texts << button->text();
            for (const auto& text : texts) {
                named += static_cast<int>(text.count(QStringLiteral(" \u25B8 ")));
                for (const auto& path : missingMenuPaths(*window.mainWindow()->menuBar(), text))
                    ADD_FAILURE() << tab->text().toStdString() << " names \u201c" << path.toStdString()
                                  << "\u201d, which the menu bar does not have";
            }
        }
        if (tab->data().toString() != QStringLiteral("iconSources"))
            continue;
        // The sentence that says where the library is, as the pane shows it.
        for (auto* label : settings->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().startsWith(QStringLiteral("Icon sources"))) {
                EXPECT_TRUE(OrvaneShellTests::matchesReference(
                    OrvaneTestSupport::UiTestDriver::screenshot(*label), "views-settings-icon-sources"));
            }
        }
    }
    EXPECT_GT(named, 0) << "the Icon Sources pane names where the library is";
}

// The inspector's Document pane shows the symbol's name as the model has it, whoever changed it:
// the first Save As (which names the symbol after the file), a script's rename and its undo, with
// no click on the canvas to bring the field up to date.
TEST_F(EditorEndToEndViewsInStep, TheDocumentPanesNameFollowsSaveAsAScriptAndUndoWithoutAClick)
{
    auto application = start({});
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(20, 20, 900, 700);
    settle(300);
    auto* openInspector = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", "New Inspector");
    ASSERT_TRUE(openInspector);
    openInspector->trigger();
    settle();
    OrvaneAppKitWidgets::InspectorWindow* inspector = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (auto* open = dynamic_cast<OrvaneAppKitWidgets::InspectorWindow*>(candidate);
            open && open->isVisible())
            inspector = open;
    ASSERT_TRUE(inspector);
    auto& tabs = inspector->content().tabControl();
    click(*tabs.segment(static_cast<int>(
        OrvaneAppKitWidgets::InspectorPanes::index(OrvaneAppKitWidgets::InspectorPane::document))));
    settle();
    auto* pane = inspector->content().currentPaneView();
    ASSERT_TRUE(pane);
    auto* name = qobject_cast<QLineEdit*>(pane->control("symbolName"));
    ASSERT_TRUE(name && name->isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("untitled"));
    auto& edited = document(*application);
    auto& model = *edited.modelController();
    const auto shownName = [&] { return name->text().toStdString(); };

    // Save As names the untitled symbol after the file.
    ASSERT_TRUE(edited.controller()->saveDocument(edited, folder / "Fern Leaf.orv",
        platform::DocumentContainer::Format::singleFile, platform::Document::SaveOperation::saveAs));
    settle(300);
    ASSERT_EQ(model.document()->symbolName(), "fern.leaf");
    EXPECT_EQ(shownName(), "fern.leaf") << "after Save As";
    EXPECT_TRUE(
        OrvaneShellTests::matchesReference(onScreen(*name), "views-document-name-after-save-as", 48, 0.01));

    // A script's rename, one undoable step, and its undo from the Edit menu.
    KQFileScripting::ScriptingEdit::perform(
        model, std::string("Rename Symbol"), [&] { model.document()->setSymbolName("bell"); });
    settle(300);
    EXPECT_EQ(shownName(), "bell") << "after the script";
    auto* undo = OrvaneShellTests::menuItem(*window.mainWindow(), "Edit", "Undo Rename Symbol");
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    settle(300);
    ASSERT_EQ(model.document()->symbolName(), "fern.leaf");
    EXPECT_EQ(shownName(), "fern.leaf") << "after the undo";
}

} // namespace
