/*
 * Opens a document window, gives it a second variant and two overlapping shapes, and turns one
 * shape into a clip mask so that the clip switch appears over the canvas. The same window is then
 * drawn twice, first with its inherited palette and then with a dark one, and the pictures are
 * checked for a sidebar with content and a switch that follows the palette. The steps build on one
 * another: the mask needs both shapes selected, and the switch needs the mask's scope entered.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/StructureCommands/ClipMaskCommands.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantsSidebarController.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::Testing::WindowFixture;
using OrvaneTestSupport::UiTestDriver;

// Sets six roles only; Qt takes the others from the palette the window would have without this
// one.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 40, 42));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(30, 30, 32));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Button, QColor(55, 55, 58));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return palette;
}

// The window with a second variant in the sidebar and the clip-slot switch over the canvas, in a
// light and a dark appearance. With ORVANE_SCREENSHOT_DIR set the images are kept there.
TEST(OrvaneWindowScreenshot, VariantsSidebarAndTheClipSwitchInLightAndDark)
{
    WindowFixture f;
    f.controller->present();
    f.settle();
    ASSERT_TRUE(f.viewModel->addVariant(OrvaneViewModel::NewVariantKind::badge, false));
    const auto layer = f.viewModel->activeLayer();
    ASSERT_TRUE(layer);
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    // Both shapes go into the same layer and differ in z-order, 100 and 101, so which one is on
    // top is fixed. The mask is later read from the second, the upper one.
    for (const auto& [zOrder, frame] : {std::pair {100, platform::Rect::make(20, 20, 60, 60)},
             std::pair {101, platform::Rect::make(40, 40, 40, 40)}}) {
        shapes.push_back(
            f.document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
                made.setGeometry(OrvaneCore::ShapeGeometry::rectangle(frame));
                made.setParentLayerID(layer->id());
                made.setZOrder(zOrder);
            }));
    }
    f.settle();
    f.viewModel->engine()->selection().select(
        {f.viewModel->items().item(shapes[0]->id()), f.viewModel->items().item(shapes[1]->id())}, false);
    ClipMaskCommands commands(*f.viewModel);
    commands.makeClippingMask();
    // Stops here if the command made no mask, because the next step dereferences it. The item for
    // the mask is looked up without settling first, so the item map has to hold it as soon as the
    // command returns.
    const auto clip = shapes[1]->clipMask();
    ASSERT_TRUE(clip);
    commands.enterClipContentScope(*f.viewModel->items().clipItemsByID()[clip->id()]);
    f.controller->refreshBottomHUDs();
    f.settle();
    CanvasHUD& hud = f.controller->clipHUD();
    ASSERT_TRUE(hud.isVisible());

    const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR");
    std::vector<QImage> huds;
    for (const bool dark : {false, true}) {
        // An empty palette clears the window's own colours, so the first pass shows the inherited
        // ones. Settling afterwards lets the change reach the child widgets before the pictures
        // are taken.
        f.controller->window()->setPalette(dark ? darkPalette() : QPalette());
        f.settle();
        const QImage shot = UiTestDriver::screenshot(*f.controller->window());
        ASSERT_FALSE(shot.isNull());
        const QImage sidebar = UiTestDriver::screenshot(*f.controller->variantsSidebarController()->view());
        // The reference is a plain picture in the sidebar's corner colour, so the pixels that
        // differ from it are the sidebar's content.
        QImage blank(sidebar.size(), sidebar.format());
        blank.fill(sidebar.pixel(0, 0));
        EXPECT_GT(UiTestDriver::differingPixels(sidebar, blank, 8), 100) << "an empty sidebar";
        huds.push_back(UiTestDriver::screenshot(hud));
        if (keep) {
            shot.save(QString::fromUtf8(keep) + QStringLiteral("/sidebar-and-hud-")
                + QGuiApplication::platformName()
                + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")) + QStringLiteral(".png"));
        }
    }
    ASSERT_EQ(huds.size(), 2U);
    // More than a tenth of the switch has to change: at 200 by 30 pixels that is over 600, more
    // than a few recoloured letters would give.
    EXPECT_GT(UiTestDriver::differingPixels(huds[0], huds[1], 8), huds[0].width() * huds[0].height() / 10)
        << "the switch looks the same in both appearances";
    f.controller->window()->setPalette(QPalette());
}

} // namespace
