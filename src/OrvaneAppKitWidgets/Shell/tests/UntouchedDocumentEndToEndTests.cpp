// A document the user only looks at stays as it was: opened with every palette shown and left
// past the autosave, a saved document keeps its file's bytes and its window no modified mark, and
// a new untitled window starts unmarked.
#include "EditorEndToEndFixture.h"
#include "ShellTestApplication.h"
#include "ShownPalettesSettings.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Palettes/AlignPanel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentController.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;

class EditorEndToEndUntouchedDocumentTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // Far shorter than the editor's own wait, so that an autosave would have run within the test.
    static constexpr double autosaveDelay = 0.3;

    OrvaneShellTests::ShownPalettesSettings everyPalette {defaults,
        {"Orvane.inspector.shown", "Orvane.layers.shown", "Orvane.align.shown", "Orvane.preview.shown",
            "Orvane.animationPreview.shown"}};

    std::unique_ptr<OrvaneApplication> startWithShortAutosave(const std::vector<std::filesystem::path>& files)
    {
        OrvaneApplication::Options options;
        options.defaults = &defaults;
        options.quit = [this] { ++quits; };
        options.stateFolder = folder / "state";
        auto application = std::make_unique<OrvaneApplication>(options);
        application->documentController().setAutosaveDelay(autosaveDelay);
        application->launch(files);
        return application;
    }

    static std::string bytes(const std::filesystem::path& path)
    {
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    // Every palette the settings asked for is on screen.
    static void expectEveryPaletteShown(OrvaneApplication& application)
    {
        auto& palettes = OrvaneAppKitWidgets::WindowPalettes::shared();
        EXPECT_GE(palettes.inspectorCount(), 1);
        EXPECT_TRUE(palettes.isPreviewOpen());
        EXPECT_TRUE(palettes.isAnimationPreviewOpen());
        EXPECT_FALSE(palettes.isHideAllActive());
        auto* layers = application.palettes().layersPanel();
        auto* align = application.palettes().alignPanel();
        EXPECT_TRUE(layers && layers->isVisible());
        EXPECT_TRUE(align && align->isVisible());
    }
};

TEST_F(EditorEndToEndUntouchedDocumentTest, ASavedDocumentOpenedWithEveryPaletteShownIsLeftAsItWas)
{
    const auto path = folder / "Clean.orv";
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "clean");
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
    }
    const std::string saved = bytes(path);
    const auto stamp = std::filesystem::last_write_time(path);

    auto application = startWithShortAutosave({path});
    auto& window = shown(*application);
    // Past the palettes' own pause before they store anything, and several autosave delays more.
    settle(2500);
    expectEveryPaletteShown(*application);
    OrvaneTestSupport::UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "untouched-1-opened.png");

    EXPECT_FALSE(document(*application).isDocumentEdited());
    EXPECT_FALSE(window.mainWindow()->isWindowModified()) << "the title shows the modified mark";
    EXPECT_TRUE(bytes(path) == saved) << "the file was written over";
    EXPECT_EQ(std::filesystem::last_write_time(path), stamp);

    // Closing asks nothing, as there is nothing to save.
    application->terminate();
    settle(300);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(bytes(path) == saved) << "closing wrote the file";
}

// Saved from the editor, then left open while every palette is brought out from the Window menu
// and the autosave comes round several times: the palettes only look at the document.
TEST_F(EditorEndToEndUntouchedDocumentTest, ASavedDocumentLeftOpenWhileThePalettesAreShownKeepsItsBytes)
{
    for (const char* key : {"Orvane.inspector.shown", "Orvane.layers.shown", "Orvane.align.shown",
             "Orvane.preview.shown", "Orvane.animationPreview.shown"}) {
        defaults.set(key, false);
        platform::UserDefaults::standard().set(key, false);
    }
    auto application = startWithShortAutosave({});
    auto& window = shown(*application);
    settle(300);
    auto& edited = document(*application);
    OrvaneCore::SampleSymbol::populate(*edited.modelController(), "saved");
    settle(300);
    const auto path = folder / "Saved.orv";
    ASSERT_TRUE(edited.controller()->saveDocument(edited, path,
        platform::DocumentContainer::Format::singleFile, platform::Document::SaveOperation::saveAs));
    settle(300);
    ASSERT_FALSE(edited.isDocumentEdited()) << "the save left the document marked";
    const std::string saved = bytes(path);
    const auto stamp = std::filesystem::last_write_time(path);

    for (const char* item : {"Show Preview", "Show Layers", "Show Inspector", "Show Animation Preview"}) {
        QAction* show = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", item);
        ASSERT_TRUE(show) << item;
        show->trigger();
        settle(200);
    }
    auto& palettes = OrvaneAppKitWidgets::WindowPalettes::shared();
    EXPECT_TRUE(palettes.isPreviewOpen());
    EXPECT_TRUE(palettes.isAnimationPreviewOpen());
    EXPECT_GE(palettes.inspectorCount(), 1);
    auto* layers = application->palettes().layersPanel();
    EXPECT_TRUE(layers && layers->isVisible());
    // Several autosave delays and the palettes' own pause before they store their settings.
    settle(2500);

    EXPECT_FALSE(edited.isDocumentEdited());
    EXPECT_FALSE(window.mainWindow()->isWindowModified()) << "the title shows the modified mark";
    EXPECT_TRUE(bytes(path) == saved) << "the file was written over";
    EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
}

TEST_F(EditorEndToEndUntouchedDocumentTest, ANewUntitledWindowStartsWithoutTheModifiedMark)
{
    auto application = startWithShortAutosave({});
    auto& window = shown(*application);
    settle(1500);
    expectEveryPaletteShown(*application);
    EXPECT_FALSE(document(*application).isDocumentEdited());
    EXPECT_FALSE(window.mainWindow()->isWindowModified());
    EXPECT_FALSE(document(*application).fileURL());
    const auto untitled = folder / "state" / "untitled";
    EXPECT_TRUE(!std::filesystem::exists(untitled) || std::filesystem::is_empty(untitled))
        << "an untouched untitled document was autosaved";
}

} // namespace
