/*
 * Opens a real inspector window beside a document window and judges its panes by their pixels. One
 * long test builds a dashed rectangle, selects it, and then walks the inspector through the panes,
 * taking a picture of each after the events have settled. Ink is counted as pixels that differ
 * from a region's corner, which tells a drawn pane from an empty one. The later steps reuse the
 * same inspector, so their order matters: the document is taken away only at the end, to check the
 * empty state. The test runs only on the xcb platform and is skipped elsewhere.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"
#include "OrvaneAppKitWidgets/Inspector/DashPreviewView.h"
#include "OrvaneAppKitWidgets/Inspector/DashRatioControl.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorManager.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/PaneColourControls.h"
#include "OrvaneAppKitWidgets/Inspector/PaneDashControls.h"
#include "OrvaneAppKitWidgets/Inspector/WeightVariationButton.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::Testing::WindowFixture;
using OrvaneTestSupport::UiTestDriver;

// How many pixels of a region are not the colour of its top-left corner.
qsizetype inkedPixels(const QImage& image, QRect region)
{
    // RGB32 has no transparency, so two pixels compare equal exactly when their colours do.
    const QImage flat = image.convertToFormat(QImage::Format_RGB32);
    // Clips the region so that no pixel is read outside the image, for instance when the window is
    // shorter than the strip asked for.
    region = region.intersected(flat.rect());
    // The corner stands for the background, so a caller must choose a region whose top-left pixel
    // is bare. If it lay on ink, the count would turn round and give the bare pixels instead.
    const QRgb background = flat.pixel(region.topLeft());
    qsizetype count = 0;
    // QRect's bottom and right are the last row and column inside, so both loops include them.
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x)
            count += flat.pixel(x, y) != background ? 1 : 0;
    }
    return count;
}

void settle(WindowFixture& f)
{
    // Handling one round of events can post more, such as a layout followed by a repaint, so a
    // single pass may be too early for a screenshot.
    for (int round = 0; round < 5; ++round) {
        f.settle();
        QApplication::processEvents();
    }
}

// An inspector beside the document window, on each pane with a shape selected and once with
// nothing to inspect. With ORVANE_SCREENSHOT_DIR set the screen images are kept for looking at.
TEST(InspectorScreenshot, EachPaneBesideTheDocumentWindow)
{
    WindowFixture f;
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "placement beside a window and screen grabs need a real X server";
    // The process id keeps test runs going on at the same time out of each other's settings.
    const auto file = std::filesystem::temp_directory_path()
        / ("orvane-inspector-shots-" + std::to_string(getpid()) + ".json");
    platform::UserDefaults defaults(file);
    FrontmostDocumentTracker tracker;
    SelectionProxy proxy(tracker);
    const auto layer = f.viewModel->activeLayer();
    const auto shape
        = f.document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
              made.setGeometry(OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(20, 20, 60, 40)));
              made.setParentLayerID(layer->id());
              made.setZOrder(100);
              // A dashed stroke, so that the stroke pane shows its dash rows and preview.
              made.modifyStroke([](OrvaneCore::StrokeStyle& stroke) {
                  stroke.paint = OrvaneCore::Paint::defaultPaint();
                  stroke.setWidth(OrvaneCore::Weighted<double> {2.0});
                  stroke.setDash(OrvaneCore::DashPattern::dashed());
              });
          });
    f.controller->present();
    QWidget& document = *f.controller->window();
    // Stands near the left of the screen so that there is room for the inspector on its right.
    document.setGeometry(40, 60, 800, 600);
    settle(f);
    // The document comes to the front before the shape is selected, and both must reach the proxy
    // before the inspector opens on it.
    tracker.setCurrentViewModel(f.viewModel);
    f.viewModel->engine()->selection().select({f.viewModel->items().item(shape->id())}, false);
    settle(f);

    // The services hold plain pointers to the proxy and settings and a reference to the window,
    // all declared before the manager and so destroyed after it.
    InspectorManager::Services services;
    services.content.source = &proxy;
    services.content.defaults = &defaults;
    services.documentWindow = [&]() -> QWidget* { return &document; };
    InspectorManager manager(services);
    auto& inspector = manager.newInspector();
    settle(f);
    EXPECT_GT(inspector.frameGeometry().left(), document.frameGeometry().right()) << "beside the document";

    const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR");
    // Saves the whole screen, so the kept picture shows both windows, while the checks below use a
    // picture of the inspector alone. Does nothing when the directory is not set.
    auto keepShot = [&](const QString& name) {
        if (!keep)
            return;
        if (auto* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QString::fromUtf8(keep) + QStringLiteral("/inspector-") + name
                + QStringLiteral("-") + QGuiApplication::platformName() + QStringLiteral(".png"));
    };
    std::vector<QImage> panes;
    for (auto pane : InspectorPanes::all) {
        inspector.content().showPane(pane);
        settle(f);
        const QImage shot = UiTestDriver::screenshot(inspector);
        ASSERT_FALSE(shot.isNull());
        // Starts 48 pixels down so that ink above the pane does not count for it.
        const QRect paneArea(0, 48, shot.width(), 200);
        EXPECT_GT(inkedPixels(shot, paneArea), 300) << InspectorPanes::rawValue(pane) << ": an empty pane";
        // Not every pane has this label; where there is one, it must stay hidden while a shape is
        // selected.
        if (auto* label = inspector.content().currentPaneView()->emptyStateLabel()) {
            EXPECT_TRUE(label->isHidden()) << InspectorPanes::rawValue(pane);
        }
        panes.push_back(shot);
        keepShot(QString::fromUtf8(InspectorPanes::rawValue(pane).data()));
    }
    // The indices follow the order of InspectorPanes::all, so a pane inserted or moved there
    // changes which pictures are compared.
    EXPECT_GT(UiTestDriver::differingPixels(panes[3], panes[4], 8), 200)
        << "size and stroke panes look alike";

    // The size pane offers the per-weight values of position, rotation, skew and corner radius
    // beside their fields; the point rows wait for points being edited.
    inspector.content().showPane(InspectorPane::sizeMetrics);
    settle(f);
    auto* sizePane = inspector.content().currentPaneView();
    for (const char* variation :
        {"positionVariationState", "rotationVariationState", "skewVariationState", "cornerVariationState"}) {
        auto* button = sizePane->findChild<WeightVariationButton*>(QString::fromUtf8(variation));
        ASSERT_TRUE(button) << variation;
        EXPECT_TRUE(button->isVisible()) << variation;
    }
    EXPECT_FALSE(sizePane->control("nodeHandleOutDistance")->isVisible());

    // The stroke pane shows one dash row with its ratio control and the preview line; the colour
    // pane its two swatch rows.
    inspector.content().showPane(InspectorPane::stroke);
    settle(f);
    auto* dash = inspector.content().currentPaneView()->dashControls();
    ASSERT_TRUE(dash);
    // The default dashed pattern fills one row, so the second row's control exists but stays
    // hidden.
    EXPECT_TRUE(dash->ratioControl(0)->isVisible());
    EXPECT_FALSE(dash->ratioControl(1)->isVisible());
    EXPECT_TRUE(dash->preview()->isVisible());
    const QImage strokeShot = UiTestDriver::screenshot(inspector);
    // The preview's corner is mapped into the window's coordinates, because the picture is of the
    // whole inspector.
    const QRect previewArea(dash->preview()->mapTo(&inspector, QPoint(0, 0)), dash->preview()->size());
    EXPECT_GT(inkedPixels(strokeShot, previewArea), 40) << "no dash preview line";
    inspector.content().showPane(InspectorPane::colour);
    settle(f);
    auto* fillRow = inspector.content().currentPaneView()->colourRow(QStringLiteral("fill"));
    ASSERT_TRUE(fillRow && fillRow->isVisible());
    const QImage colourShot = UiTestDriver::screenshot(inspector);
    const QRect rowArea(fillRow->chooser()->mapTo(&inspector, QPoint(0, 0)), fillRow->chooser()->size());
    EXPECT_GT(inkedPixels(colourShot, rowArea), 100) << "no swatches";

    // Nothing to inspect: the stroke pane shows only its label, in the middle of the pane.
    tracker.setCurrentViewModel(nullptr);
    // Reads every key again without a document, so that the pane can change to its empty state.
    proxy.refresh(SelectionProxy::allKeys());
    inspector.content().showPane(InspectorPane::stroke);
    settle(f);
    auto* label = inspector.content().currentPaneView()->emptyStateLabel();
    ASSERT_TRUE(label && !label->isHidden());
    const QImage empty = UiTestDriver::screenshot(inspector);
    const QPoint centre = label->mapTo(&inspector, label->rect().center());
    // A box of 140 by 20 around the label's centre, large enough to catch its text while its
    // corner stays on bare background.
    EXPECT_GT(inkedPixels(empty, QRect(centre - QPoint(70, 10), QSize(140, 20))), 40) << "no label text";
    // The 60 rows at the top of the pane must be one flat colour; a single leftover pixel of a
    // control fails this.
    EXPECT_EQ(inkedPixels(empty, QRect(0, 48, empty.width(), 60)), 0) << "controls beside the label";
    keepShot(QStringLiteral("nothing-selected"));
    // Closing also stores the shown flag in the settings, so it comes before their file is
    // removed.
    manager.closeAll();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace
