/*
 * Checks the size, text look and colours of the canvas HUD, both from the values it reports and
 * from the pixels it draws. One helper builds a dark or light palette and the other renders a
 * panel over white, so that a translucent colour can be judged as it appears. Both tests start the
 * shared application first, since Qt widgets cannot be made without one.
 */
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasHUD.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace OrvaneAppKitWidgets;

// The two palettes differ only in their Window colour, so a change in the panel between them must
// follow from that colour.
QPalette appearance(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(236, 236, 236));
    return palette;
}

// The panel as it reaches the screen, over a white background.
QColor drawnCentre(CanvasHUD& hud)
{
    hud.adjustSize();
    QImage image(hud.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    hud.render(&image);
    // Sampled two pixels in from the left edge at mid height, to miss the content in the middle
    // and the rounded corners.
    return image.pixelColor(2, hud.height() / 2);
}

TEST(CanvasHUD, ATextHUDIsItsLabelPlusTheInsetsAndTheLabelHasTheHUDLook)
{
    OrvaneAppKitWidgets::Testing::application();
    std::unique_ptr<CanvasHUD> hud(CanvasHUD::text(QStringLiteral("Some items are hidden")));
    auto* label = dynamic_cast<QLabel*>(hud->content());
    ASSERT_TRUE(label);
    // The inset counts on both sides: 18 by 12 is 9 at the left and right and 6 above and below.
    EXPECT_EQ(hud->sizeHint(), label->sizeHint() + QSize(18, 12));
    EXPECT_EQ(hud->cornerRadius(), 7);
    EXPECT_EQ(hud->contentKind(), CanvasHUD::ContentKind::label);
    EXPECT_EQ(label->font().pointSizeF(), 11);
    EXPECT_EQ(label->font().weight(), QFont::Medium);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    auto* shadow = dynamic_cast<QGraphicsDropShadowEffect*>(label->graphicsEffect());
    ASSERT_TRUE(shadow);
    EXPECT_NEAR(shadow->color().alphaF(), 0.5, 0.01);
    EXPECT_EQ(shadow->offset(), QPointF(0, 1)) << "one point down";

    // New insets move the content at once; a new radius leaves it where it is.
    hud->setContentInset(QSize(12, 4));
    hud->adjustSize();
    // An inset of 12 by 4 puts the label's corner at (12, 4) and adds 24 by 8 to its size hint.
    EXPECT_EQ(label->geometry().topLeft(), QPoint(12, 4));
    EXPECT_EQ(hud->size(), label->sizeHint() + QSize(24, 8));
    const QRect placed = label->geometry();
    hud->setCornerRadius(12);
    hud->adjustSize();
    EXPECT_EQ(label->geometry(), placed);
    EXPECT_EQ(hud->cornerRadius(), 12);

    // Taking the content out leaves an empty HUD and gives the label back.
    hud->setContent(nullptr);
    EXPECT_TRUE(hud->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(label->parent(), nullptr);
    // Without a parent the label is no longer deleted along with the HUD, so the test has to free
    // it.
    delete label;
}

TEST(CanvasHUD, ThePanelIsBlackInTheDarkAppearanceAndGreyLighterBehindControlsInTheLight)
{
    OrvaneAppKitWidgets::Testing::application();
    CanvasHUD text;
    text.setContent(CanvasHUD::makeLabel(QStringLiteral("120%")));
    CanvasHUD control;
    control.setContent(new SegmentedControl, CanvasHUD::ContentKind::control);

    text.setPalette(appearance(true));
    control.setPalette(appearance(true));
    for (CanvasHUD* hud : {&text, &control}) {
        // rgb() leaves the opacity out, so the colour and the alpha are checked apart.
        EXPECT_EQ(hud->panelColor().rgb(), QColor(Qt::black).rgb());
        EXPECT_NEAR(hud->panelColor().alphaF(), 0.75, 0.01);
    }
    const QColor darkDrawn = drawnCentre(text);
    // A quarter of the white comes through: 255 × 0.25 is about 64.
    EXPECT_NEAR(darkDrawn.red(), 64, 3) << "black at 75 % over white";

    text.setPalette(appearance(false));
    control.setPalette(appearance(false));
    const QColor grey = text.panelColor();
    EXPECT_EQ(grey.rgb(), QColor(142, 142, 147).rgb());
    EXPECT_NEAR(grey.alphaF(), 0.75, 0.01);
    EXPECT_GT(control.panelColor().lightness(), grey.lightness());
    const QColor textDrawn = drawnCentre(text);
    const QColor controlDrawn = drawnCentre(control);
    // Over white the grey's red comes to about 142 × 0.75 + 64 = 170, well above the 64 of the
    // dark panel.
    EXPECT_GT(textDrawn.red(), darkDrawn.red()) << "the appearance change reaches the screen";
    EXPECT_GT(controlDrawn.lightness(), textDrawn.lightness());
}

} // namespace
