// A preview cell's mode changed in its Edit… popover, in the running editor with the pointer of the
// X server: a cell set to Palette draws the palette's colours, as the built-in Palette cell does,
// whatever colours it was told to take.
#include "SampleDocumentEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"

#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Previews/PreviewConfigPopover.h"
#include "OrvaneAppKitWidgets/Previews/PreviewGrid.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using OrvaneShellTests::menuItem;

// Checks cells by counting coloured pixels in what the screen shows, so a change of mode that is
// stored but never drawn fails. The built-in cell is measured first and gives the counts that the
// changed cells are held against. Each step depends on the one before: pictures finished, cell
// measured, popover opened, mode picked, popover dismissed, pictures finished again, cell measured
// again. A cell's index serves both the panel's configs and the grid's frames, so the helpers rely
// on the two being in the same order.
class EditorEndToEndPreviewCellMode : public OrvaneShellTests::SampleDocumentEndToEndFixture {
protected:
    // A skip raised in SetUp keeps the test body from running, so without real pointer input no
    // click is attempted and no failure reported.
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs an X server and xdotool";
    }

    // The sync option holds the click back until the pointer has arrived. With two clicks, the 80
    // ms between them is short enough to count as a double click.
    static void clickAt(QPoint global, int clicks = 1)
    {
        runXdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click",
                       "--repeat", QString::number(clicks), "--delay", "80", "1"},
            250);
    }

    // The cell's pixels as the X server shows them.
    static QImage shownCell(OrvaneAppKitWidgets::PreviewPanel& panel, int index)
    {
        auto& grid = panel.grid();
        // Four pixels are cut from each side, so a 100 by 80 frame is read as 92 by 72 and its
        // outer edge has no part in the counts.
        const QRect frame = grid.frames().at(static_cast<std::size_t>(index)).toRect().adjusted(4, 4, -4, -4);
        const QPoint at = grid.mapToGlobal(frame.topLeft());
        // Window 0 is the whole screen, so anything lying over the cell is grabbed with it. The
        // cell must be uncovered when this is called.
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), frame.width(), frame.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    struct Inks {
        int blue = 0;
        int red = 0;
    };
    // No pixel counts twice, since blue needs red below 90 and red needs it above 180. White (255,
    // 255, 255) counts as neither: its red is too high for the one, its green for the other.
    static Inks inks(const QImage& image)
    {
        Inks found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                found.blue += pixel.blue() > 180 && pixel.red() < 90 ? 1 : 0;
                found.red += pixel.red() > 180 && pixel.green() < 110 && pixel.blue() < 140 ? 1 : 0;
            }
        return found;
    }

    // The first match wins, and -1 means no such title. Callers must check before using the result
    // as an index.
    static int indexTitled(OrvaneAppKitWidgets::PreviewPanel& panel, std::string_view title)
    {
        const auto& configs = panel.displayedConfigs();
        for (std::size_t index = 0; index < configs.size(); ++index)
            if (configs[index].title == title)
                return static_cast<int>(index);
        return -1;
    }
};

TEST_F(EditorEndToEndPreviewCellMode, ACellSetToPaletteDrawsThePalettesColoursAsTheBuiltInPaletteCellDoes)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(640, 40, 600, 500);
    settle();
    QAction* show = menuItem(*window.mainWindow(), "Window", "Show Preview");
    ASSERT_TRUE(show);
    show->trigger();
    auto& preview = application->previewPalette();
    auto* panel = preview.panel();
    ASSERT_TRUE(panel);
    // The panel ends at x 580 and the document window starts at 640, so neither covers the other
    // for the clicks and grabs.
    panel->setGeometry(20, 40, 560, 700);
    ASSERT_TRUE(waitFor([&] { return panel->content().symbol != nullptr && !panel->pictures().isMaking(); }));
    settle(500);

    const int builtIn = indexTitled(*panel, "Palette");
    ASSERT_GE(builtIn, 0);
    const Inks reference = inks(shownCell(*panel, builtIn));
    // Without a floor here, a reference of 0 would let a single pixel pass the comparisons at the
    // end.
    ASSERT_GT(reference.blue, 30) << "the built-in Palette cell draws the palette's blue";
    ASSERT_GT(reference.red, 30) << "and its red";

    // A cell of each colour source set to Palette: the default colours and the document's.
    for (const char* title : {"Regular", "Hierarchical"}) {
        SCOPED_TRACE(title);
        const int index = indexTitled(*panel, title);
        ASSERT_GE(index, 0);
        // Starting from no red at all makes any red found later the work of the new mode.
        ASSERT_EQ(inks(shownCell(*panel, index)).red, 0) << "a hierarchical cell draws no second colour";
        auto& grid = panel->grid();
        clickAt(grid.mapToGlobal(grid.frames().at(static_cast<std::size_t>(index)).center().toPoint()), 2);
        ASSERT_TRUE(waitFor([&] { return panel->openPopover() && panel->openPopover()->isVisible(); }, 5000))
            << "the double click opens the cell's popover";
        QComboBox& mode = *panel->openPopover()->modePicker();
        clickAt(mode.mapToGlobal(mode.rect().center()));
        auto* list = mode.view();
        ASSERT_TRUE(list && list->isVisible()) << "the mode's list is open";
        const int palette = mode.findText(QStringLiteral("Palette"));
        ASSERT_GE(palette, 0);
        // The row's rectangle is in the viewport's coordinates, so it is mapped from there and not
        // from the list.
        clickAt(list->viewport()->mapToGlobal(list->visualRect(mode.model()->index(palette, 0)).center()));
        ASSERT_EQ(panel->displayedConfigs().at(static_cast<std::size_t>(index)).mode,
            OrvaneAppKit::PreviewMode::palette)
            << "the palette stores the mode";
        // The popover has to be gone before the cell is grabbed from the screen again.
        runXdotool({"key", "Escape"}, 200);
        ASSERT_TRUE(waitFor([&] { return !panel->pictures().isMaking(); }));
        settle(500);
        const Inks shown = inks(shownCell(*panel, index));
        // Half is enough: with a reference of 400, 201 pixels pass.
        EXPECT_GT(shown.blue, reference.blue / 2) << "the cell draws the palette's blue";
        EXPECT_GT(shown.red, reference.red / 2) << "and its red";
        EXPECT_TRUE(OrvaneShellTests::matchesReference(shownCell(*panel, index),
            "preview-cell-set-to-palette-" + QString::fromLatin1(title).toLower().toStdString()));
    }
}

} // namespace
