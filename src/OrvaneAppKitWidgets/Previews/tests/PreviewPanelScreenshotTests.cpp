// The palette as a person sees it: the sample symbol in each rendering mode, compared with the
// stored picture of the same platform. ORVANE_UPDATE_REFERENCES=1 writes the pictures afresh;
// ORVANE_SCREENSHOT_DIR keeps what the run saw.
#include "ui/UiTestDriver.h"

#include "OrvaneAppKitWidgets/Previews/PreviewGrid.h"
#include "OrvaneAppKitWidgets/Previews/tests/PreviewWindowTestSupport.h"

#include <QGuiApplication>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace OrvaneAppKitWidgets {
namespace {

using OrvaneTestSupport::UiTestDriver;

// The folder comes from a path fixed at build time, so the tests find their pictures from whatever
// directory they run in.
std::filesystem::path referenceFolder()
{
    return std::filesystem::path(ORVANE_FIXTURES_DIR) / "preview-palette";
}

TEST(PreviewPanelScreenshot, TheSampleSymbolInEachRenderingMode)
{
    Testing::PanelFixture f;
    f.panel.resize(380, 480);
    f.panel.show();
    f.showSample();
    const std::string platformName = QGuiApplication::platformName().toStdString();
    for (const auto& [mode, modeName] :
        {std::pair {PreviewMode::monochrome, "monochrome"},
            std::pair {PreviewMode::hierarchical, "hierarchical"},
            std::pair {PreviewMode::palette, "palette"}, std::pair {PreviewMode::multicolor, "multicolor"}}) {
        // Text and edges are drawn differently per platform, so its name is part of the file name:
        // offscreen-palette.png, for example.
        const std::string name = platformName + "-" + modeName + ".png";
        SCOPED_TRACE(name);
        auto configs = PreviewConfig::defaultSet();
        // The cells keep their other default settings, so the four pictures differ in rendering
        // mode and, for the palette, in where the colours come from.
        for (auto& config : configs) {
            config.mode = mode;
            // The document's palette shows each level in its own colour.
            if (mode == PreviewMode::palette)
                config.colourSource = PreviewColourSource::document;
        }
        f.store.setConfigs(configs);
        f.settle();
        QWidget& viewport = *f.panel.findChild<QScrollArea*>()->viewport();
        const QImage shot = UiTestDriver::screenshot(viewport).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(shot.isNull());
        // Pixel (1, 1) is taken as the background colour. Comparing against a picture filled with
        // it catches empty cells, even when the stored pictures are being written afresh and
        // nothing else is compared.
        QImage blank(shot.size(), shot.format());
        blank.fill(shot.pixel(1, 1));
        EXPECT_GT(UiTestDriver::differingPixels(shot, blank, 16), 2000) << "the cells draw the symbol";
        if (const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR")) {
            shot.save(QString::fromStdString((std::filesystem::path(keep) / ("preview-" + name)).string()));
            UiTestDriver::saveScreenshot(f.panel, std::filesystem::path(keep) / ("preview-window-" + name));
        }
        const auto reference = referenceFolder() / name;
        // This comes before the stored picture is read, so a missing or outdated one does not get
        // in the way of replacing it.
        if (std::getenv("ORVANE_UPDATE_REFERENCES")) {
            std::filesystem::create_directories(referenceFolder());
            ASSERT_TRUE(shot.save(QString::fromStdString(reference.string())));
            continue;
        }
        const QImage expected(QString::fromStdString(reference.string()));
        // The skip returns from the test, so the remaining modes are not drawn either.
        if (expected.isNull())
            GTEST_SKIP() << "no stored picture for this platform: " << reference;
        const auto differing
            = UiTestDriver::differingPixels(shot, expected.convertToFormat(QImage::Format_ARGB32), 24);
        // Up to one percent of the pixels may differ. For a viewport of 380 by 400 that means
        // fewer than 1520.
        EXPECT_LT(differing, shot.width() * shot.height() / 100) << reference;
    }
}

} // namespace
} // namespace OrvaneAppKitWidgets
