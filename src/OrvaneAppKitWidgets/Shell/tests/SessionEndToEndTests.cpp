// A session of the running editor from its first window to its end: File ▸ New opens a window of
// its own, stepped away from the one before; the palettes open where they cover none of the others;
// quitting without saving leaves no untitled work to come back at the next launch, and closing the
// last window keeps which palettes were shown.
#include "EditorEndToEndFixture.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

class EditorEndToEndSessionTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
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

    // Answers every question about unsaved changes with Don't Save; how many were asked.
    static int dontSaveAll()
    {
        int asked = 0;
        while (auto* alert = openAlert()) {
            QAbstractButton* dontSave = nullptr;
            for (auto* button : alert->buttons())
                if (OrvaneShellTests::shownTitle(button->text()) == "Don\u2019t Save")
                    dontSave = button;
            if (!dontSave) {
                ADD_FAILURE() << "unexpected alert: " << alert->text().toStdString();
                return asked;
            }
            dontSave->click();
            ++asked;
            settle();
        }
        return asked;
    }

    // The untitled autosaves in the state folder.
    std::vector<std::filesystem::path> untitledAutosaves() const
    {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(folder / "state", error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file() && !it->path().filename().string().starts_with(".")
                && it->path().parent_path().filename() == "untitled")
                found.push_back(it->path());
        return found;
    }

    static std::string describe(const QRect& frame)
    {
        return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " "
            + std::to_string(frame.width()) + "x" + std::to_string(frame.height());
    }

    static void newWindowByKey(ShellWindow& window)
    {
        UiTestDriver::pressKey(canvasOf(window), Qt::Key_N, Qt::ControlModifier, "n");
        settle(300);
    }

    // Unsaved changes of the user's own, as an edit leaves them.
    static void markEdited(platform::Document& document)
    {
        document.updateChangeCount(platform::Document::Change::done);
        settle();
    }

    std::filesystem::path sample()
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        const auto path = folder / "Palettes.orv";
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    std::filesystem::path plainSVG()
    {
        const auto file = folder / "bar.svg";
        std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">)"
                               R"(<path d="M10 30 H60 V40 H10 Z"/></svg>)";
        return file;
    }
};

TEST_F(EditorEndToEndSessionTest, FileNewOpensAWindowSteppedAwayFromTheOneBefore)
{
    // Where the user last left a document window: every new one starts from there.
    platform::WindowFrameAutosave::save(defaults, "OrvaneMainWindow", platform::Rect::make(60, 40, 640, 420));
    auto application = start({});
    auto& first = shown(*application);
    const QRect before = first.mainWindow()->geometry();
    newWindowByKey(first);
    ASSERT_EQ(application->documentController().documents().size(), 2u);
    auto* second = application->windowOf(*application->documentController().documents().back());
    ASSERT_NE(second, nullptr) << "Ctrl+N made a document without a window";
    EXPECT_TRUE(second->mainWindow()->isVisible());
    const QRect after = second->mainWindow()->geometry();
    // Both come from the one saved frame; the new one is moved down and right by a step, so that
    // the first one's title bar and edge stay in sight, or down only where the step to the right
    // would carry it onto the palette beside the first.
    const QPoint step = after.topLeft() - before.topLeft();
    EXPECT_TRUE(step == QPoint(24, 24) || step == QPoint(0, 24))
        << after.x() << "," << after.y() << " after " << before.x() << "," << before.y();
    // It keeps its size, unless even the step down carries it onto a palette: then it ends where
    // the first ends.
    EXPECT_TRUE(after.size() == before.size()
        || (after.bottom() == before.bottom() && after.right() <= before.right()))
        << describe(after) << " after " << describe(before);
    for (QWidget* palette : QApplication::topLevelWidgets()) {
        if (palette->isVisible() && palette->windowType() == Qt::Tool
            && palette->frameGeometry().intersects(after)) {
            EXPECT_TRUE(palette->frameGeometry().intersects(before))
                << "stepped onto " << palette->windowTitle().toStdString();
        }
    }

    // A third steps on from the second rather than landing on the first again.
    newWindowByKey(*second);
    ASSERT_EQ(application->documentController().documents().size(), 3u);
    auto* third = application->windowOf(*application->documentController().documents().back());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->mainWindow()->geometry().topLeft() - before.topLeft(), step * 2);
}

TEST_F(EditorEndToEndSessionTest, ThePalettesOpenWithoutCoveringEachOther)
{
    auto application = start({});
    auto& window = shown(*application);
    auto& dispatcher = application->dispatcher();
    for (const char* action : {"toggleAlign:", "togglePreview:", "toggleAnimationPreview:"})
        ASSERT_TRUE(dispatcher.sendAction(action, nullptr, nullptr)) << action;
    settle(500);
    std::vector<QWidget*> palettes;
    for (auto* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowType() == Qt::Tool && !widget->parentWidget()
            && !(widget->windowFlags() & Qt::FramelessWindowHint))
            palettes.push_back(widget);
    // Tools, layers, align, preview and animation.
    ASSERT_GE(palettes.size(), 5u);
    // Together they need about a million square pixels besides the gaps between them.
    const QRect screen = window.mainWindow()->screen()->availableGeometry();
    if (screen.width() < 1200)
        GTEST_SKIP() << "the five palettes do not fit side by side on a screen of " << describe(screen);
    // The previews keep off the document window; the animation preview, opened last on a screen
    // that leaves no room for it beside the others and the document, goes over other palettes
    // rather than over the document.
    const QRect document = window.mainWindow()->frameGeometry();
    auto& previews = application->previewPalette();
    for (QWidget* palette :
        {static_cast<QWidget*>(previews.panel()), static_cast<QWidget*>(previews.animationPanel())})
        if (palette) {
            EXPECT_FALSE(palette->frameGeometry().intersects(document))
                << palette->windowTitle().toStdString()
                << " covers the document: " << describe(palette->frameGeometry()) << " and "
                << describe(document);
        }
    const bool roomForAll = screen.width() >= 1500 && screen.height() >= 900;
    const QWidget* animation = application->previewPalette().animationPanel();
    for (std::size_t a = 0; a < palettes.size(); ++a)
        for (std::size_t b = a + 1; b < palettes.size(); ++b) {
            if (!roomForAll && (palettes[a] == animation || palettes[b] == animation))
                continue;
            EXPECT_FALSE(palettes[a]->frameGeometry().intersects(palettes[b]->frameGeometry()))
                << palettes[a]->windowTitle().toStdString() << " covers "
                << palettes[b]->windowTitle().toStdString() << ": " << describe(palettes[a]->frameGeometry())
                << " and " << describe(palettes[b]->frameGeometry()) << " on "
                << describe(window.mainWindow()->screen()->availableGeometry()) << " beside "
                << describe(window.mainWindow()->frameGeometry());
        }
    // The whole screen, palettes and all, for the record.
    window.mainWindow()->screen()->grabWindow(0).save(
        QString::fromStdString((OrvaneShellTests::screenshotFolder() / "session-palettes.png").string()));
}

TEST_F(EditorEndToEndSessionTest, QuitAndDontSaveLeavesNoUntitledWorkForTheNextLaunch)
{
    auto application = start({plainSVG()});
    auto& first = shown(*application);
    application->documentController().setAutosaveDelay(0.2);
    newWindowByKey(first);
    ASSERT_NE(application->windowOf(*application->documentController().documents().back()), nullptr);
    for (const auto& each : application->documentController().documents())
        markEdited(*each);
    settle(800);
    ASSERT_FALSE(untitledAutosaves().empty()) << "the untitled work was never autosaved";

    QTimer::singleShot(0, [&] { application->terminate(); });
    EXPECT_EQ(dontSaveAll(), 2);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(application->documentController().documents().empty());
    application.reset();
    EXPECT_TRUE(untitledAutosaves().empty());

    OrvaneApplication::Options options;
    options.defaults = &defaults;
    options.quit = [this] { ++quits; };
    options.stateFolder = folder / "state";
    options.reopenUntitledAutosaves = true;
    OrvaneApplication next(options);
    next.launch({});
    settle();
    ASSERT_EQ(next.documentController().documents().size(), 1u);
    EXPECT_FALSE(next.documentController().documents().front()->isDocumentEdited())
        << "untitled work came back";
}

TEST_F(EditorEndToEndSessionTest, ClosingTheLastWindowWithoutSavingKeepsWhichPalettesWereShown)
{
    // Ending the event loop closes every window still open, the palettes among them, as Qt's
    // own quit does.
    OrvaneApplication::Options options;
    options.defaults = &defaults;
    options.quit = [this] {
        ++quits;
        QApplication::closeAllWindows();
    };
    options.stateFolder = folder / "state";
    auto application = std::make_unique<OrvaneApplication>(options);
    application->launch({sample()});
    settle();
    auto& window = shown(*application);
    // Unsaved changes, so that closing asks.
    markEdited(document(*application));
    ASSERT_TRUE(document(*application).isDocumentEdited());
    ASSERT_TRUE(application->dispatcher().sendAction("toggleAlign:", nullptr, nullptr));
    settle();
    ASSERT_TRUE(application->palettes().isLayersVisible());
    ASSERT_TRUE(application->palettes().isAlignVisible());
    canvasOf(window).setFocus();
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_W, Qt::ControlModifier, "w");
    EXPECT_EQ(dontSaveAll(), 1);
    settle(300);
    EXPECT_EQ(quits, 1) << "the program ends with its last window";
    EXPECT_NE(defaults.boolValue(OrvaneAppKitWidgets::OrvanePanelController::layersShownKey), false);
    EXPECT_EQ(defaults.boolValue(OrvaneAppKitWidgets::OrvanePanelController::alignShownKey), true);
}

} // namespace
