// The floating palettes in the running editor: put away while the application is inactive, the
// first run's arrangement around the first document window, where a first inspector goes, what
// leaving hide-all by showing one palette closes, Rename going to the layers palette, a layer
// colour still being picked reaching the saved document, and the previews and inspectors shown or
// hidden elsewhere reaching the window's toggles.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewController.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/PreviewControl/PreviewPanelController.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Palettes/AlignPanel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteArranger.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Palettes/SharedColourPanel.h"
#include "OrvaneAppKitWidgets/Palettes/ToolsPanel.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QTreeView>
#include <cmath>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::PaletteHideAllController;
using OrvaneAppKitWidgets::WindowPalettes;

class EditorEndToEndFloatingPalettesTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    void TearDown() override
    {
        // The hide-all mode and the first-run flag are the process's; the next test starts clean.
        if (PaletteHideAllController::shared().isActive())
            PaletteHideAllController::shared().restoreAll();
        PaletteHideAllController::shared().applicationDidBecomeActive();
        OrvaneAppKitWidgets::PaletteArranger::arrangesOnFirstRun = false;
    }

    std::unique_ptr<OrvaneApplication> startArranging()
    {
        OrvaneApplication::Options options;
        options.defaults = &defaults;
        options.quit = [this] { ++quits; };
        options.stateFolder = folder / "state";
        options.arrangesPalettesOnFirstRun = true;
        auto application = std::make_unique<OrvaneApplication>(options);
        application->launch({});
        settle();
        return application;
    }

    static void applicationState(Qt::ApplicationState state) { Q_EMIT qApp->applicationStateChanged(state); }
};

TEST_F(EditorEndToEndFloatingPalettesTest, PalettesGoAwayWhileTheApplicationStaysInactiveAndComeBack)
{
    auto application = start({});
    shown(*application);
    settle();
    auto& palettes = application->palettes();
    QWidget* tools = palettes.toolsPanel();
    QWidget* layers = palettes.layersPanel();
    ASSERT_TRUE(tools && layers);
    ASSERT_TRUE(tools->isVisible() && layers->isVisible());

    // Focus passing between two of the editor's windows is not leaving the application.
    applicationState(Qt::ApplicationInactive);
    settle(30);
    applicationState(Qt::ApplicationActive);
    settle(OrvaneApplication::inactivePaletteDelayMilliseconds + 150);
    EXPECT_TRUE(tools->isVisible() && layers->isVisible());

    applicationState(Qt::ApplicationInactive);
    settle(OrvaneApplication::inactivePaletteDelayMilliseconds + 150);
    EXPECT_FALSE(tools->isVisible());
    EXPECT_FALSE(layers->isVisible());
    // Put away is not closed: nothing is recorded and hide-all stays off.
    EXPECT_TRUE(palettes.isLayersVisible());
    EXPECT_NE(
        defaults.boolValue(OrvaneAppKitWidgets::OrvanePanelController::layersShownKey), std::optional(false));
    EXPECT_FALSE(PaletteHideAllController::shared().isActive());

    applicationState(Qt::ApplicationActive);
    settle();
    EXPECT_TRUE(tools->isVisible());
    EXPECT_TRUE(layers->isVisible());

    // What hide-all put away stays away over a visit to another program.
    PaletteHideAllController::shared().hideAll();
    applicationState(Qt::ApplicationInactive);
    settle(OrvaneApplication::inactivePaletteDelayMilliseconds + 150);
    applicationState(Qt::ApplicationActive);
    settle();
    EXPECT_FALSE(tools->isVisible());
    EXPECT_TRUE(PaletteHideAllController::shared().isActive());
}

TEST_F(EditorEndToEndFloatingPalettesTest, AFirstRunArrangesThePalettesAlongTheScreenEdgesAroundTheDocument)
{
    auto application = startArranging();
    auto& window = shown(*application);
    settle(300);
    auto& palettes = application->palettes();
    QWidget* document = window.mainWindow();
    const QRect screen = document->screen()->availableGeometry();
    ASSERT_TRUE(palettes.toolsPanel() && palettes.layersPanel());
    EXPECT_FALSE(OrvaneAppKitWidgets::PaletteArranger::arrangesOnFirstRun) << "once only";

    // The tools at the top left, the layers at the top right, an inspector and the preview open.
    EXPECT_NEAR(palettes.toolsPanel()->frameGeometry().left(), screen.left(), 2);
    EXPECT_NEAR(palettes.toolsPanel()->frameGeometry().top(), screen.top(), 2);
    EXPECT_NEAR(palettes.layersPanel()->frameGeometry().right(), screen.right(), 2);
    EXPECT_NEAR(palettes.layersPanel()->frameGeometry().top(), screen.top(), 2);
    EXPECT_EQ(WindowPalettes::shared().inspectorCount(), 1);
    EXPECT_TRUE(application->previewPalette().controller().isOpen());
    // Under X the whole screen is kept to be looked at.
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        if (QScreen* shown = QGuiApplication::primaryScreen())
            shown->grabWindow(0).save(QString::fromStdString(
                (OrvaneShellTests::screenshotFolder() / "palettes-first-run.png").string()));
    // The document window 12 points right of the tools palette, level with its top (on a small
    // screen it keeps its smallest size and may reach under the inspector column).
    EXPECT_NEAR(document->frameGeometry().left(), palettes.toolsPanel()->frameGeometry().right() + 1 + 12, 2);
    EXPECT_NEAR(document->frameGeometry().top(), screen.top(), 2);
}

TEST_F(EditorEndToEndFloatingPalettesTest, ASavedDocumentWindowFrameMeansNoFirstRunArrangement)
{
    platform::WindowFrameAutosave::save(
        defaults, "OrvaneMainWindow", platform::Rect::make(200, 150, 700, 500));
    auto application = startArranging();
    shown(*application);
    settle(300);
    EXPECT_EQ(WindowPalettes::shared().inspectorCount(), 0);
    EXPECT_FALSE(application->previewPalette().controller().isOpen());
}

TEST_F(EditorEndToEndFloatingPalettesTest, AFirstInspectorGoesUnderTheLayersPalette)
{
    auto application = start({});
    auto& window = shown(*application);
    settle();
    auto* layers = application->palettes().layersPanel();
    ASSERT_TRUE(layers && layers->isVisible());
    auto* item = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", "New Inspector");
    ASSERT_TRUE(item);
    item->trigger();
    settle();
    ASSERT_EQ(WindowPalettes::shared().inspectorCount(), 1);
    QWidget* inspector = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->isVisible() && candidate->inherits("OrvaneAppKitWidgets::InspectorWindow"))
            inspector = candidate;
    if (!inspector)
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (candidate->isVisible() && candidate->windowType() == Qt::Tool && candidate != layers
                && candidate != application->palettes().toolsPanel())
                inspector = candidate;
    ASSERT_TRUE(inspector);
    const QRect screen = window.mainWindow()->screen()->availableGeometry();
    // Whole on the screen and off the document window wherever it goes.
    EXPECT_TRUE(screen.contains(inspector->frameGeometry()));
    EXPECT_FALSE(inspector->frameGeometry().intersects(window.mainWindow()->frameGeometry()));
    // Under the layers palette where the screen leaves it room there (a layers palette squeezed
    // beside the document on a small screen may leave too little).
    if (layers->frameGeometry().left() + inspector->frameGeometry().width() <= screen.right() + 1) {
        const int expectedTop = std::min(layers->frameGeometry().bottom() + 1 + 12,
            screen.bottom() + 1 - inspector->frameGeometry().height());
        EXPECT_NEAR(inspector->frameGeometry().left(), layers->frameGeometry().left(), 2);
        EXPECT_NEAR(inspector->frameGeometry().top(), std::max(screen.top(), expectedTop), 2);
    }
}

TEST_F(EditorEndToEndFloatingPalettesTest, ShowingOnePaletteDuringHideAllClosesThePreviewsAndInspectors)
{
    auto application = start({});
    auto& window = shown(*application);
    settle();
    auto& preview = application->previewPalette();
    preview.controller().setVisible(true);
    WindowPalettes::shared().newInspector();
    settle();
    ASSERT_TRUE(preview.controller().isOpen());

    PaletteHideAllController::shared().hideAll();
    settle();
    ASSERT_TRUE(PaletteHideAllController::shared().isActive());
    application->palettes().setAlignVisible(true);
    settle();
    EXPECT_FALSE(PaletteHideAllController::shared().isActive());
    EXPECT_FALSE(preview.controller().isOpen()) << "recorded closed";
    EXPECT_FALSE(preview.panel() && preview.panel()->isVisible());
    EXPECT_EQ(WindowPalettes::shared().inspectorCount(), 0);
    EXPECT_FALSE(application->palettes().isLayersVisible());
    EXPECT_TRUE(application->palettes().toolsPanel()->isVisible());
    EXPECT_TRUE(application->palettes().alignPanel()->isVisible());
    (void)window;
}

TEST_F(EditorEndToEndFloatingPalettesTest, RenameLayerFromTheMenuEditsTheNameInTheLayersPalette)
{
    auto application = start({});
    auto& window = shown(*application);
    settle();
    auto& palettes = application->palettes();
    palettes.setLayersVisible(false);
    settle();
    auto* item = OrvaneShellTests::menuItem(*window.mainWindow(), "Edit", "Rename Layer");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled()) << "the active layer is there to rename";
    item->trigger();
    settle();
    auto* layers = palettes.layersPanel();
    ASSERT_TRUE(layers);
    EXPECT_TRUE(layers->isVisible()) << "the palette comes to show the name";
    auto* editor = layers->outline()->findChild<QLineEdit*>("layersNameField");
    ASSERT_TRUE(editor && editor->isVisible());
    const auto layer = window.viewModel()->activeLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(editor->text().toStdString(), layer->name());
}

TEST_F(EditorEndToEndFloatingPalettesTest, ALayerColourStillBeingPickedIsWrittenBeforeTheDocumentSaves)
{
    auto application = start({});
    auto& window = shown(*application);
    settle();
    auto& palettes = application->palettes();
    palettes.setLayersVisible(true);
    settle();
    auto* layers = palettes.layersPanel();
    ASSERT_TRUE(layers);
    const auto layer = window.viewModel()->activeLayer();
    ASSERT_TRUE(layer);
    auto& colours = OrvaneAppKitWidgets::SharedColourPanel::shared();
    layers->beginColourEditing(layer);
    colours.pick(QColor(0, 0, 255));
    auto& saved = document(*application);
    ASSERT_TRUE(saved.controller()->saveDocument(saved, folder / "Coloured.orv",
        platform::DocumentContainer::Format::singleFile, platform::Document::SaveOperation::saveAs));
    EXPECT_FALSE(layers->isEditingColour());
    EXPECT_NEAR(layer->paletteColour().blue, 1.0, 1e-6);
    colours.close();
}

TEST_F(EditorEndToEndFloatingPalettesTest, PalettesShownOrHiddenPastTheWindowsTogglesStillTintThem)
{
    auto application = start({});
    auto& window = shown(*application);
    settle();
    const auto toggle = [&](const QString& name) -> QToolButton* {
        for (auto* button : window.mainWindow()->findChildren<QToolButton*>())
            if (button->accessibleName() == name)
                return button;
        return nullptr;
    };
    auto* previewToggle = toggle(QStringLiteral("Preview"));
    auto* animationToggle = toggle(QStringLiteral("Animation Preview"));
    ASSERT_TRUE(previewToggle && animationToggle);
    auto* preview = OrvaneAppKit::PreviewPanelController::shared();
    auto* animation = OrvaneAppKit::AnimationPreviewController::shared();
    ASSERT_TRUE(preview && animation);
    // As the palettes' own close buttons and the scripting interface do, past the window's toggles.
    preview->setVisible(true);
    animation->setVisible(true);
    settle();
    EXPECT_TRUE(previewToggle->isChecked());
    EXPECT_TRUE(animationToggle->isChecked());
    preview->setVisible(false);
    animation->setVisible(false);
    settle();
    EXPECT_FALSE(previewToggle->isChecked());
    EXPECT_FALSE(animationToggle->isChecked());

    // The inspector windows are counted by their manager, behind the process's palettes.
    auto* inspectorToggle = toggle(QStringLiteral("Inspector"));
    ASSERT_TRUE(inspectorToggle);
    WindowPalettes::shared().newInspector();
    settle();
    EXPECT_TRUE(inspectorToggle->isChecked());
    WindowPalettes::shared().closeAllInspectors();
    settle();
    EXPECT_FALSE(inspectorToggle->isChecked());
}

// The palettes hear the front document's own announcements: a shape that reaches the document by
// another way than a command (as a script's or an undo's does) is a change of structure alone, a
// selection made on the canvas is a selection change alone, and a tool chosen elsewhere than in the
// palette a tool change.
TEST_F(EditorEndToEndFloatingPalettesTest, TheLayersAndToolsPalettesFollowTheFrontDocumentsChanges)
{
    auto application = start({});
    auto& window = shown(*application);
    settle();
    auto& palettes = application->palettes();
    palettes.setLayersVisible(true);
    settle();
    auto* layers = palettes.layersPanel();
    auto* tools = palettes.toolsPanel();
    ASSERT_TRUE(layers && tools);
    const auto viewModel = window.viewModel();
    ASSERT_EQ(palettes.boundViewModel(), viewModel);
    const auto layer = viewModel->activeLayer();
    ASSERT_TRUE(layer);

    const int rowsBefore = layers->rowCount();
    const auto shape
        = viewModel->controller()->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
              made.setName("Dot");
              made.setParentLayerID(layer->id());
              made.setGeometry(OrvaneCore::ShapeGeometry::ellipse(platform::Rect::make(20, 20, 30, 30)));
          });
    settle();
    ASSERT_EQ(layers->rowCount(), rowsBefore + 1) << "the outline shows the new shape";
    const auto row = layers->rowOf(OrvaneAppKit::PaletteNode(shape));
    ASSERT_TRUE(row);
    EXPECT_TRUE(layers->selectedRows().empty());

    viewModel->selectInCanvas(shape);
    settle();
    EXPECT_EQ(layers->selectedRows(), std::vector<int> {*row}) << "the selected shape's row";

    ASSERT_FALSE(tools->button(OrvaneAppKit::ToolKind::star)->isSelectedTool());
    viewModel->tools().setCurrentTool(OrvaneAppKit::ToolKind::star);
    settle();
    EXPECT_TRUE(tools->button(OrvaneAppKit::ToolKind::star)->isSelectedTool());
    EXPECT_FALSE(tools->button(OrvaneAppKit::ToolKind::select)->isSelectedTool());
}

// A document window against the screen's left edge leaves no room on its left: with room on its
// right, the animation preview opens there instead of over its menus, and the preview stays on
// the screen.
TEST_F(EditorEndToEndFloatingPalettesTest, PreviewPalettesOpenBesideADocumentWindowAtTheScreensEdge)
{
    auto application = start({});
    auto& window = shown(*application);
    QWidget* document = window.mainWindow();
    const QRect screen = document->screen()->availableGeometry();
    application->palettes().setLayersVisible(false);
    if (screen.width() - document->minimumWidth() < 360)
        GTEST_SKIP() << "the screen leaves no room for a palette beside the window";
    document->setGeometry(
        screen.left(), screen.top() + 30, screen.width() - 360, std::min(420, screen.height() - 60));
    settle();
    for (const char* item : {"Show Animation Preview", "Show Preview"}) {
        QAction* show = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", item);
        ASSERT_TRUE(show) << item;
        show->trigger();
        settle(300);
    }
    auto& preview = application->previewPalette();
    QWidget* animation = preview.animationPanel();
    QWidget* cells = preview.panel();
    ASSERT_TRUE(animation && animation->isVisible() && cells && cells->isVisible());
    const QRect documentFrame = document->frameGeometry();
    EXPECT_FALSE(animation->frameGeometry().intersects(documentFrame)) << "over the document window";
    EXPECT_GT(animation->frameGeometry().left(), documentFrame.right()) << "on its right";
    for (QWidget* palette : {animation, cells})
        EXPECT_TRUE(screen.contains(palette->frameGeometry())) << palette->windowTitle().toStdString();
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        EXPECT_TRUE(
            OrvaneShellTests::matchesReference(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                "palettes-beside-a-window-at-the-edge", 48, 0.01));
    }
}

// Frames saved on a 1600 x 1000 screen come back on this smaller one whole: the document window,
// the layers palette and the preview palette are moved and shrunk into the screen when shown, side by
// side where the screen has room for it: the layers palette beside the document window rather than
// over it, and the preview, opened later, over as little of the canvas as it can and never over its
// middle.
TEST_F(EditorEndToEndFloatingPalettesTest, WindowsSavedOnALargerScreenComeBackWholeOnThisOne)
{
    platform::WindowFrameAutosave::save(
        defaults, "OrvaneMainWindow", platform::Rect::make(100, 50, 1400, 900));
    platform::WindowFrameAutosave::save(
        defaults, "Orvane.LayersPalette", platform::Rect::make(1310, 60, 280, 420));
    defaults.set("Orvane.layers.shown", true);
    defaults.set(OrvaneAppKitWidgets::PreviewPanel::autosaveName, std::string("1180 600 380 480"));
    auto application = start({});
    auto& window = shown(*application);
    settle(300);
    QAction* show = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", "Show Preview");
    ASSERT_TRUE(show);
    show->trigger();
    settle(300);
    QWidget* document = window.mainWindow();
    const QRect screen = document->screen()->availableGeometry();
    QWidget* layers = application->palettes().layersPanel();
    QWidget* cells = application->previewPalette().panel();
    ASSERT_TRUE(layers && layers->isVisible() && cells && cells->isVisible());
    for (QWidget* each : {document, layers, cells}) {
        const QRect frame = each->frameGeometry();
        // A window that cannot shrink that far keeps its least size from the screen's corner.
        if (each->minimumWidth() <= screen.width() && each->minimumHeight() <= screen.height()) {
            EXPECT_TRUE(screen.contains(frame))
                << each->windowTitle().toStdString() << " at " << frame.x() << "," << frame.y() << " "
                << frame.width() << "x" << frame.height();
        } else {
            EXPECT_TRUE(frame.topLeft() == screen.topLeft()) << each->windowTitle().toStdString();
        }
    }
    EXPECT_LE(document->frameGeometry().width(), screen.width());
    const QRect documentFrame = document->frameGeometry();
    EXPECT_FALSE(layers->frameGeometry().intersects(documentFrame))
        << "the layers palette at " << layers->frameGeometry().x() << " runs over the document window to "
        << documentFrame.right();
    const auto& canvas = canvasOf(window);
    const QRect canvasFrame
        = QRect(canvas.mapToGlobal(QPoint(0, 0)), canvas.size()).intersected(documentFrame);
    ASSERT_FALSE(canvasFrame.isEmpty());
    const QRect covered = cells->frameGeometry().intersected(canvasFrame);
    const double share = covered.isEmpty()
        ? 0.0
        : double(covered.width()) * covered.height() / (double(canvasFrame.width()) * canvasFrame.height());
    EXPECT_LE(share, 0.15) << "the preview covers " << std::lround(share * 100) << "% of the canvas";
    EXPECT_FALSE(cells->frameGeometry().contains(canvasFrame.center())) << "the preview sits over the canvas";
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        EXPECT_TRUE(
            OrvaneShellTests::matchesReference(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                "windows-saved-on-a-larger-screen", 48, 0.01));
    }
}

} // namespace
