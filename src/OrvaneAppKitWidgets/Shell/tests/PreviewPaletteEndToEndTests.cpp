// The preview palette in the running editor: "Show Preview" opens it beside the document window,
// it draws the document's symbol once the background compile has written it, an edit of the
// document builds the preview again exactly once, after the compile, and the palette follows the
// document left in front when another window closes. Runs on the offscreen
// platform and, registered again, in a private X server.
#include "SampleDocumentEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"

#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <charconv>
#include <gtest/gtest.h>

namespace {

using OrvaneShellTests::menuItem;

using OrvaneAppKitWidgets::OrvaneApplication;

class EditorEndToEndPreviewPalette : public OrvaneShellTests::SampleDocumentEndToEndFixture {
protected:
    // The build serials of the bundles the palette has written and still keeps.
    static std::vector<long> serials(OrvaneAppKitWidgets::PreviewPaletteShell& preview)
    {
        std::vector<long> found;
        std::error_code error;
        for (const auto& entry :
            std::filesystem::directory_iterator(preview.controller().renderer().root(), error)) {
            const std::string name = entry.path().filename().string();
            const auto dash = name.rfind('-');
            long serial = 0;
            if (dash != std::string::npos
                && std::from_chars(name.data() + dash + 1, name.data() + name.size(), serial).ec
                    == std::errc())
                found.push_back(serial);
        }
        return found;
    }
};

TEST_F(EditorEndToEndPreviewPalette, ShowPreviewOpensBesideTheWindowAndAnEditRebuildsOnce)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    auto& preview = application->previewPalette();

    // Room on the left of the document window for the palette.
    window.mainWindow()->setGeometry(560, 40, 700, 500);
    settle();
    QAction* show = menuItem(*window.mainWindow(), "Window", "Show Preview");
    ASSERT_TRUE(show);
    ASSERT_TRUE(show->isEnabled());
    show->trigger();
    settle();
    auto* panel = preview.panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(preview.controller().isOpen());
    EXPECT_EQ(defaults.boolValue("Orvane.preview.shown"), true);
    QAction* hide = menuItem(*window.mainWindow(), "Window", "Hide Preview");
    EXPECT_TRUE(hide) << "the menu item names what it does next";
    const QRect document = window.mainWindow()->frameGeometry();
    EXPECT_EQ(panel->frameGeometry().right(), document.left() - 13)
        << "12 points left of the document window";
    EXPECT_EQ(panel->frameGeometry().top(), document.center().y()) << "its top at the window's middle";

    ASSERT_TRUE(waitFor([&] { return panel->content().symbol != nullptr; }))
        << "the compiled symbol is shown";
    EXPECT_EQ(panel->content().symbolName, "sample");
    const auto before = serials(preview);
    ASSERT_EQ(before.size(), 1u);

    auto& model
        = *static_cast<OrvaneAppKit::OrvaneDocument&>(*application->documentController().documents().front())
               .modelController();
    const auto alternate = model.alternates()->all().front();
    alternate->setRightMargin(
        OrvaneCore::Weighted<double>(alternate->rightMargin()[OrvaneCore::Weight::regular] + 8));
    const auto shownBefore = panel->content().symbol;
    ASSERT_TRUE(waitFor([&] { return panel->content().symbol != shownBefore; }))
        << "the edit reaches the preview";
    // Give a second build the time it would take, then count.
    settle(1000);
    const auto after = serials(preview);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front(), before.front() + 1) << "one build after the compile, not one per change";

    panel->close();
    settle();
    EXPECT_FALSE(preview.controller().isOpen());
    EXPECT_TRUE(serials(preview).empty()) << "closing deletes the bundles";
    EXPECT_EQ(defaults.boolValue("Orvane.preview.shown"), false);
}

// A second window opened and closed again leaves the first in front without the first being
// activated anew: the palette shows its symbol again and keeps following its edits.
TEST_F(EditorEndToEndPreviewPalette, AfterASecondWindowClosesThePreviewShowsTheDocumentLeftInFront)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    auto& preview = application->previewPalette();
    window.mainWindow()->setGeometry(560, 40, 700, 500);
    settle();
    QAction* show = menuItem(*window.mainWindow(), "Window", "Show Preview");
    ASSERT_TRUE(show);
    show->trigger();
    settle();
    auto* panel = preview.panel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitFor([&] { return panel->content().symbol != nullptr; }));

    auto* second = application->newDocument();
    ASSERT_TRUE(second);
    settle(300);
    EXPECT_NE(panel->content().symbolName, "sample") << "the new document is in front";
    auto* secondWindow = application->windowOf(*second);
    ASSERT_TRUE(secondWindow);
    // Closed by its window, as the user closes it.
    secondWindow->mainWindow()->close();
    settle(300);
    ASSERT_EQ(application->documentController().documents().size(), 1u);
    EXPECT_TRUE(waitFor([&] { return panel->content().symbol != nullptr; }))
        << "the document left in front is previewed again";
    EXPECT_EQ(panel->content().symbolName, "sample");
    EXPECT_EQ(preview.currentDocument() ? preview.currentDocument()->identity() : nullptr,
        static_cast<const void*>(window.viewModel().get()));

    auto& model = *document(*application).modelController();
    const auto alternate = model.alternates()->all().front();
    alternate->setRightMargin(
        OrvaneCore::Weighted<double>(alternate->rightMargin()[OrvaneCore::Weight::regular] + 8));
    const auto shownBefore = panel->content().symbol;
    EXPECT_TRUE(waitFor([&] { return panel->content().symbol != shownBefore && panel->content().symbol; }))
        << "a later edit reaches the preview";
    settle(500);
    EXPECT_TRUE(
        OrvaneShellTests::matchesReference(panel->grab().toImage(), "preview-palette-after-second-closed"))
        << "the cells draw the symbol";
}

} // namespace
