// A sync to the document's asset catalog, started with its key in the running editor, says that it
// finished: quicker than its progress shows, it would otherwise end without a sign.
#include "SampleDocumentEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStandardPaths>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Follows one sync through two results in turn: the symbol set's file on disk, then the HUD widget
// in the window. Both waits poll, so a quick sync moves straight on to the next check. The HUD's
// text and picture have to be read before the last pause, which outlasts it.
class EditorEndToEndSyncFinished : public OrvaneShellTests::SampleDocumentEndToEndFixture { };

TEST_F(EditorEndToEndSyncFinished, ASyncSaysItFinishedOverTheCanvasForAMoment)
{
    // The key press below comes from another program by way of the X server, so no other platform
    // can run this.
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X server and xdotool";
    const auto catalog = folder / "Icons.xcassets";
    std::filesystem::create_directories(catalog);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // catalog is linked.
    std::ofstream(catalog / "Contents.json") << R"({"info": {"author": "xcode", "version": 1}})";
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(40, 40, 800, 600);
    settle(300);
    auto& synced = document(*application);
    synced.linkAssetCatalog(catalog);
    settle();

    // xdotool names no window here, so the key goes to whichever has the focus.
    window.mainWindow()->activateWindow();
    canvasOf(window).setFocus();
    settle(200);
    runXdotool({"key", "ctrl+alt+s"}, 100);
    // At most 500 rounds of 20 ms, about ten seconds; running out fails only at the assertion
    // after it.
    for (int attempt = 0;
         attempt < 500 && !std::filesystem::exists(catalog / "sample.symbolset" / "Contents.json"); ++attempt)
        settle(20);
    ASSERT_TRUE(std::filesystem::exists(catalog / "sample.symbolset" / "Contents.json")) << "the key synced";
    // findChild returns hidden widgets too, so visibility is waited for separately.
    auto* controller = window.mainWindow()->findChild<QWidget*>(QStringLiteral("activityFinishedHUD"));
    ASSERT_TRUE(controller) << "the window has a place to say it";
    for (int attempt = 0; attempt < 100 && !controller->isVisible(); ++attempt)
        settle(20);
    ASSERT_TRUE(controller->isVisible()) << "the sync says nothing when it is done";
    auto* said = controller->findChild<QLabel*>();
    ASSERT_TRUE(said);
    EXPECT_EQ(said->text().toStdString(), "Synced to \u201cIcons.xcassets\u201d");
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        OrvaneTestSupport::UiTestDriver::screenshot(*controller), "sync-finished-hud"));
    settle(3000);
    EXPECT_FALSE(controller->isVisible()) << "the sign goes after a moment";
}

} // namespace
