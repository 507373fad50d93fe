// A script run from the Scripts menu of the running editor that makes a variant with a star in
// it and renders it to a PNG: the canvas then shows the new variant, and the picture written is
// the one stored as a reference. Runs on the offscreen platform and, registered again, in a
// private X server.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"

#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

// Points XDG_DATA_HOME at a folder inside the test's own one for the length of a test, so the
// scripts menu lists what the test wrote and not what the user has installed.
class EditorEndToEndScriptRenderTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    std::filesystem::path dataHome = folder / "data";
    // Empty when the variable was not set at all, which differs from set to an empty value:
    // TearDown unsets it in the first case and puts the empty value back in the second.
    std::optional<std::string> previousDataHome;

    void SetUp() override
    {
        // Copied into a string before the setenv below, which may invalidate the pointer getenv
        // returned.
        if (const char* data = std::getenv("XDG_DATA_HOME"))
            previousDataHome = data;
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    }
    // Runs after the test body, so the application, a local of the body, is destroyed while the
    // variable still points into the test's folder.
    void TearDown() override
    {
        if (previousDataHome)
            setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    // Opens the Scripts menu as a person does and chooses the script listed under the title.
    static bool runScriptFromMenu(ShellWindow& window, const QString& title)
    {
        for (QAction* bar : window.mainWindow()->menuBar()->actions()) {
            if (OrvaneShellTests::shownTitle(bar->text()) != "Scripts" || !bar->menu())
                continue;
            // The signal is emitted by hand, as the menu is not really popped up. The script is
            // written after launch, so the items are read only after the menu has had this chance
            // to list it.
            bar->menu()->aboutToShow();
            settle(30);
            for (QAction* item : bar->menu()->actions()) {
                if (OrvaneShellTests::shownTitle(item->text()) == title && item->isEnabled()) {
                    item->trigger();
                    settle();
                    // Leaves at once after the trigger, without touching the remaining actions. A
                    // script that is missing or disabled falls through to false.
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(EditorEndToEndScriptRenderTest, AScriptMakesAVariantAndRendersItToAPNG)
{
    const auto path = folder / "Sample.orv";
    auto sample = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*sample, "sample");
    platform::DocumentContainer::write(
        *sample->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
    OrvaneApplication::Options options;
    options.defaults = &defaults;
    options.quit = [this] { ++quits; };
    options.stateFolder = folder / "state";
    auto application = std::make_unique<OrvaneApplication>(options);
    application->launch({path});
    settle();
    auto& window = shown(*application);
    auto& controller = *document(*application).modelController();
    ASSERT_EQ(controller.variants()->count(), 1u);

    const auto picture = folder / "Star Variant.png";
    const auto script = dataHome / "orvane" / "scripts" / "Render Star Variant.js";
    // An output stream creates a file but no folders, so the scripts folder has to exist first.
    std::filesystem::create_directories(script.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the menu runs it.
    std::ofstream(script) << "var variant = document.variants.make({suffix: '.star'});\n"
                             "variant.layers.make().stars.make();\n"
                             "document.monochromeColor = [0, 20000, 52000];\n"
                             "variant.render({toFile: '"
                          << picture.string()
                          << "', atSize: 96, weight: Orvane.enums.previewWeight.bold});\n";
    ASSERT_TRUE(runScriptFromMenu(window, "Render Star Variant"));
    settle(300);

    // The sample's one variant, asserted above, plus the one the script makes.
    EXPECT_EQ(controller.variants()->count(), 2u);
    const QImage rendered(QString::fromStdString(picture.string()));
    ASSERT_FALSE(rendered.isNull()) << "the script wrote its PNG";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(rendered, "scripts-rendered-star-variant"));
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "scripts-4-star-variant.png");
}

} // namespace
