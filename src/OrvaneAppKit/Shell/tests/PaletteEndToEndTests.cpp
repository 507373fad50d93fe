// The editor under a dark palette, such as a desktop theme gives it: every control of the document
// window's toolbar shows its icon with contrast against its background, also when the palette
// changes while the window is open.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"

#include "OrvaneAppKit/Window/SegmentedControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

class EditorEndToEndPaletteTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // The palette belongs to the application object, which all tests in the process share, so a
    // dark one left behind would colour the tests that follow. TearDown also runs after a failed
    // ASSERT.
    void TearDown() override { QApplication::setPalette(m_lightPalette); }

    static QPalette darkPalette()
    {
        QPalette dark;
        const QColor window(45, 45, 48), text(230, 230, 230), base(30, 30, 32);
        // Active and inactive get the same colours, so the pictures don't depend on whether the
        // window has the focus.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            dark.setColor(group, QPalette::Window, window);
            dark.setColor(group, QPalette::WindowText, text);
            dark.setColor(group, QPalette::Base, base);
            dark.setColor(group, QPalette::Text, text);
            dark.setColor(group, QPalette::Button, window);
            dark.setColor(group, QPalette::ButtonText, text);
            dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
            dark.setColor(group, QPalette::HighlightedText, Qt::white);
        }
        dark.setColor(QPalette::Disabled, QPalette::Window, window);
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
        dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
        return dark;
    }

    static int lightness(QRgb pixel)
    {
        // The weights add up to 1000, so the result stays within 0 to 255 and can index the
        // histogram below. The dark window colour (45, 45, 48) gives 45342 / 1000 = 45, and its
        // text colour gives 230.
        return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
    }

    // How many pixels of the control stand out from its background (its most common lightness)
    // by more than a third of the range.
    static int contrastingPixels(QWidget& control)
    {
        const QImage image = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::array<int, 256> counts {};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[lightness(image.pixel(x, y))];
        // On a tie max_element returns the first, so the darkest of the equally common values
        // counts as the background.
        const int background
            = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
        int standing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                standing += std::abs(lightness(image.pixel(x, y)) - background) > 85;
        // With a background of 45, a pixel counts from 131 upwards. None can count on the dark
        // side, as 45 is less than 85 away from black.
        return standing;
    }

    // Read after the base constructor has made the application and before a test body can change
    // the palette, so it holds what TearDown must put back.
    const QPalette m_lightPalette = QApplication::palette();
};

TEST_F(EditorEndToEndPaletteTest, EveryToolbarIconStandsOutOnADarkPaletteChosenWhileTheWindowIsOpen)
{
    auto application = start({});
    auto& window = shown(*application);
    auto* toolbar = window.mainWindow()->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);

    // Set only now, with the window already on screen, so icons coloured for the light palette
    // have to be redrawn. Settling delivers the palette change to the widgets.
    QApplication::setPalette(darkPalette());
    settle();
    int controls = 0;
    // Direct children only, so a segmented control is measured once as a whole and its inner
    // widgets aren't counted again.
    for (QWidget* control : toolbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool drawsIcons = qobject_cast<QAbstractButton*>(control)
            || dynamic_cast<OrvaneAppKit::SegmentedControl*>(control);
        // Leaves out widgets a person can't see, such as the toolbar's own overflow button while
        // everything fits.
        if (!drawsIcons || !control->isVisible() || control->width() < 8)
            continue;
        ++controls;
        const QString name
            = control->accessibleName().isEmpty() ? control->toolTip() : control->accessibleName();
        EXPECT_GE(contrastingPixels(*control), 12) << name.toStdString() << " nearly vanishes";
    }
    // Without this lower bound the test would pass if the loop had skipped every control.
    EXPECT_GE(controls, 4) << "the toggle and the weight, mode and preview controls";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(toolbar->grab().toImage(), "dark-toolbar"));
}

} // namespace
