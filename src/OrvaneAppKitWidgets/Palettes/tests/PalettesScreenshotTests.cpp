/*
 * Shows the tools, layers, align and warnings palettes around a document window on a real X
 * server, grabs them and checks the pictures. The checks come in three steps: the palettes lie on
 * the proper sides of the document, the pictures hold enough ink not to be blank, and the tools,
 * align and layers pictures match stored references. Placement needs the window system's answers,
 * so events are pumped for several rounds before anything is measured. Two environment variables
 * change the run: one rewrites the references and one keeps the pictures.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WarningsPanel.h"
#include "OrvaneAppKitWidgets/Palettes/AlignPanel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/ToolIconLibrary.h"
#include "OrvaneAppKitWidgets/Palettes/ToolsPanel.h"
#include "OrvaneAppKitWidgets/Palettes/tests/PanelsTestSupport.h"
#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeView>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace OrvaneAppKitWidgets {
namespace {

using OrvaneTestSupport::UiTestDriver;

qsizetype palettesInkedPixels(const QImage& image)
{
    const QImage flat = image.convertToFormat(QImage::Format_RGB32);
    // Takes the bottom right pixel as the background, so that corner must be free of drawing, and
    // the picture must not be empty. RGB32 has no alpha, which leaves plain colours to compare.
    const QRgb background = flat.pixel(flat.width() - 1, flat.height() - 1);
    qsizetype count = 0;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x)
            count += flat.pixel(x, y) != background ? 1 : 0;
    return count;
}

void palettesSettle(Testing::WindowFixture& f)
{
    // One round can post events that the next has to deliver, such as a resize followed by a
    // layout and a paint, so a single pass may not be enough.
    for (int round = 0; round < 8; ++round) {
        f.settle();
        QApplication::processEvents();
    }
}

// The grab held against the stored reference; ORVANE_UPDATE_REFERENCES=1 stores it instead.
::testing::AssertionResult palettesMatchReference(const QImage& shot, const std::string& name)
{
    const auto path = std::filesystem::path(ORVANE_FIXTURES_DIR) / "screens" / (name + ".png");
    // Only the exact value 1 rewrites the reference. Such a run succeeds without comparing, so it
    // proves nothing about the picture.
    if (const char* update = std::getenv("ORVANE_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        shot.save(QString::fromStdString(path.string()));
        return ::testing::AssertionSuccess();
    }
    const QImage reference(QString::fromStdString(path.string()));
    if (reference.isNull())
        return ::testing::AssertionFailure() << "no reference " << path;
    const auto differing = UiTestDriver::differingPixels(
        shot.convertToFormat(QImage::Format_RGB32), reference.convertToFormat(QImage::Format_RGB32), 48);
    // Up to one per cent may differ: a picture of 280 by 400 has 112000 pixels and passes with
    // 1120.
    if (differing > shot.width() * shot.height() / 100)
        return ::testing::AssertionFailure() << differing << " pixels differ from " << path;
    return ::testing::AssertionSuccess();
}

// The tools, layers, align and warnings palettes around a document window holding a symbol with
// groups, a clip mask and three layers. With ORVANE_SCREENSHOT_DIR set the screen is kept.
TEST(PalettesScreenshot, ThePalettesAroundTheDocumentWindow)
{
    Testing::PaletteDocument d;
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "placement beside a window and screen grabs need a real X server";
    const auto file = std::filesystem::temp_directory_path()
        / ("orvane-palette-shots-" + std::to_string(getpid()) + ".json");
    platform::UserDefaults defaults(file);
    QWidget& document = *d.f.controller->window();
    d.f.controller->present();
    document.setGeometry(150, 90, 760, 520);
    palettesSettle(d.f);
    SelectionProxy proxy(d.tracker);
    OrvanePanelController::Services services;
    services.tracker = &d.tracker;
    services.defaults = &defaults;
    // The callbacks hold locals by reference. Those are declared before the palettes, so they are
    // destroyed after them.
    services.frontmostDocumentWindow = [&]() -> QWidget* { return &document; };
    services.currentWindowController = [&]() -> platform::Responder* { return d.f.controller.get(); };
    services.proxy = &proxy;
    OrvanePanelController palettes(std::move(services));
    palettes.showPanels();
    palettes.setAlignVisible(true);
    palettes.layersPanel()->resize(280, 400);
    d.select({d.compound});
    palettes.layersPanel()->expandAllPaths();
    WarningsPanel warnings(&document);
    warnings.setWarnings(
        {{"Font missing", "The text uses a font that is not installed; DejaVu Sans stands in."},
            {"Stroke outlined", "A dashed stroke was outlined at each weight."}});
    warnings.present();
    palettesSettle(d.f);
    // Clicked before the grabs, so that the tools picture shows the rectangle's button as the
    // selected one.
    UiTestDriver::click(*palettes.toolsPanel()->button(ToolKind::rectangle), {19, 17});
    palettesSettle(d.f);

    const QRect frame = document.frameGeometry();
    EXPECT_LT(palettes.toolsPanel()->frameGeometry().right(), frame.left()) << "the tools to the left";
    EXPECT_GT(palettes.layersPanel()->frameGeometry().left(), frame.right()) << "the layers to the right";
    EXPECT_GT(palettes.alignPanel()->frameGeometry().left(), frame.right())
        << "the align palette to the right";
    // Toolkit coordinates grow downward, so the larger top means that the align palette starts
    // lower than the layers.
    EXPECT_GT(palettes.alignPanel()->frameGeometry().top(), palettes.layersPanel()->frameGeometry().top());

    const QImage tools = UiTestDriver::screenshot(*palettes.toolsPanel());
    const QImage layers = UiTestDriver::screenshot(*palettes.layersPanel());
    const QImage align = UiTestDriver::screenshot(*palettes.alignPanel());
    const QImage warned = UiTestDriver::screenshot(warnings);
    // A blank window is caught here with a clear message, also in a run that rewrites the
    // references. The warnings are not held against a reference, so this is the one check of their
    // picture.
    EXPECT_GT(palettesInkedPixels(tools), 1500) << "tool icons";
    EXPECT_GT(palettesInkedPixels(layers), 2500) << "rows";
    EXPECT_GT(palettesInkedPixels(align), 600) << "align icons";
    EXPECT_GT(palettesInkedPixels(warned), 600) << "warnings";
    // Every tool icon came from its document, and the rectangle's button is the selected one.
    for (const auto& row : ToolsPanel::rows)
        for (const ToolKind tool : row)
            EXPECT_TRUE(ToolIconLibrary::icon(tool).rendered) << rawValue(tool);
    EXPECT_TRUE(palettes.toolsPanel()->button(ToolKind::rectangle)->isSelectedTool());
    EXPECT_TRUE(palettesMatchReference(tools, "palettes-tools"));
    EXPECT_TRUE(palettesMatchReference(align, "palettes-align"));
    EXPECT_TRUE(palettesMatchReference(layers, "palettes-layers"));

    if (const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR"))
        if (auto* screen = QGuiApplication::primaryScreen()) {
            // Window 0 stands for the whole screen, so this picture shows how the windows lie
            // together.
            screen->grabWindow(0).save(
                QString::fromUtf8(keep) + QStringLiteral("/palettes-around-document.png"));
            layers.save(QString::fromUtf8(keep) + QStringLiteral("/palettes-layers.png"));
            tools.save(QString::fromUtf8(keep) + QStringLiteral("/palettes-tools.png"));
        }
    // The overload with an error code does not throw if the settings file cannot be removed.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace
} // namespace OrvaneAppKitWidgets
