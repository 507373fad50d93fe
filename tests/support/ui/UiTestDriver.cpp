#include "ui/UiTestDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>

namespace OrvaneTestSupport {

namespace {

void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    const QPointF local(at);
    const QPointF global(widget.mapToGlobal(at));
    QMouseEvent event(type, local, local, global, button, buttons, modifiers);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

void UiTestDriver::click(
    QWidget& widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int clickCount)
{
    for (int i = 0; i < clickCount; ++i) {
        sendMouse(widget, i == 0 ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick, at, button, button,
            modifiers);
        sendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }
}

void UiTestDriver::drag(QWidget& widget, QPoint from, QPoint to, int steps, Qt::KeyboardModifiers modifiers)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = from + (to - from) * step / steps;
        sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

void UiTestDriver::pressKey(QWidget& widget, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

void UiTestDriver::typeText(QWidget& widget, const QString& text)
{
    for (QChar character : text) {
        const int key
            = character.isLetter() ? Qt::Key_A + (character.toUpper().unicode() - 'A') : character.unicode();
        const Qt::KeyboardModifiers modifiers = character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        pressKey(widget, key, modifiers, QString(character));
    }
}

QImage UiTestDriver::screenshot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool UiTestDriver::saveScreenshot(QWidget& widget, const std::filesystem::path& path)
{
    return screenshot(widget).save(QString::fromStdString(path.string()), "PNG");
}

qsizetype UiTestDriver::differingPixels(const QImage& actual, const QImage& expected, int tolerance)
{
    if (actual.size() != expected.size())
        return std::max<qsizetype>(1, qsizetype(actual.width()) * actual.height());
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    qsizetype count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x], q = rowB[x];
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace OrvaneTestSupport
