#pragma once

// Synthetic input and screenshots for widget tests: clicks, drags, typed keys and key presses
// delivered to widgets as the window system would deliver them, and grabs of what a widget shows,
// compared with a reference image within a tolerance. Works on the offscreen platform and under a
// real X server alike.

#include <QImage>
#include <QPoint>
#include <QString>
#include <Qt>
#include <filesystem>

class QWidget;

namespace OrvaneTestSupport {

class UiTestDriver {
public:
    static void click(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
        Qt::KeyboardModifiers modifiers = {}, int clickCount = 1);
    // Press at `from`, moves in `steps` equal steps, release at `to`.
    static void drag(
        QWidget& widget, QPoint from, QPoint to, int steps = 4, Qt::KeyboardModifiers modifiers = {});
    static void pressKey(
        QWidget& widget, int qtKey, Qt::KeyboardModifiers modifiers = {}, const QString& text = {});
    // One press and release per character.
    static void typeText(QWidget& widget, const QString& text);

    // What the widget shows now.
    static QImage screenshot(QWidget& widget);
    static bool saveScreenshot(QWidget& widget, const std::filesystem::path& path);
    // How many pixels differ by more than `tolerance` in any channel; sizes that differ count as
    // every pixel differing.
    static qsizetype differingPixels(const QImage& actual, const QImage& expected, int tolerance = 2);
};

} // namespace OrvaneTestSupport
