/*
 * Checks the test driver itself, by sending synthetic input to a small recording view and a text
 * field, and by comparing a screenshot with a picture painted separately. The view's fixed drawing
 * and its event list are the known results that the driver's output is held against.
 */
#include "TestApplication.h"
#include "ui/UiTestDriver.h"

#include "platform/ui-qt/QtEventTranslation.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace platform {
namespace {

using OrvaneTestSupport::UiTestDriver;

// A view that draws a fixed picture and records its input as InputEvents, as canvas views will.
class RecordingView : public QWidget {
public:
    RecordingView() { resize(40, 30); }
    std::vector<InputEvent> events;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(QRect(10, 10, 20, 10), Qt::blue);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        events.push_back(inputEventFromQt(*event, m_clicks));
    }
    void mouseMoveEvent(QMouseEvent* event) override { events.push_back(inputEventFromQt(*event, m_clicks)); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        events.push_back(inputEventFromQt(*event, m_clicks));
    }
    // Qt delivers the second press of a double click here instead of to mousePressEvent(), so
    // without this override that press would depend on the base class passing it on.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        events.push_back(inputEventFromQt(*event, m_clicks));
    }

private:
    // Shared by all the handlers, so the count carries over from one click to the next: within 0.5
    // of the previous press and at most 4 away on each axis.
    ClickCounter m_clicks {0.5, 4};
};

class UiTestDriverTest : public ::testing::Test, private testing::WithTestApplication { };

TEST_F(UiTestDriverTest, SyntheticInputReachesViewsAsEvents)
{
    RecordingView view;
    view.show();
    UiTestDriver::click(view, {5, 6}, Qt::LeftButton, Qt::ControlModifier, 2);
    UiTestDriver::drag(view, {1, 1}, {9, 5}, 2);
    std::vector<InputEvent::Type> types;
    for (const auto& event : view.events)
        types.push_back(event.type);
    using Type = InputEvent::Type;
    // Two clicks give two down and up pairs; the drag in two steps gives a press, two moves and a
    // release.
    EXPECT_EQ(types,
        (std::vector<Type> {Type::leftMouseDown, Type::leftMouseUp, Type::leftMouseDown, Type::leftMouseUp,
            Type::leftMouseDown, Type::leftMouseDragged, Type::leftMouseDragged, Type::leftMouseUp}));
    EXPECT_EQ(view.events[2].clickCount, 2);
    // Qt's Control modifier is reported as command.
    EXPECT_EQ(view.events[0].modifierFlags, ModifierFlags::command);
    // Index 6 is the drag's last move, which must land exactly on the end point.
    EXPECT_EQ(view.events[6].location, (Point {9, 5}));

    QLineEdit field;
    field.show();
    UiTestDriver::typeText(field, "Ab1");
    EXPECT_EQ(field.text(), "Ab1");
}

TEST_F(UiTestDriverTest, ScreenshotsCompareWithinATolerance)
{
    RecordingView view;
    view.show();
    QImage expected(40, 30, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, which finishes the painting
    // before the image is read.
    QPainter(&expected).fillRect(QRect(10, 10, 20, 10), Qt::blue);

    const QImage shot = UiTestDriver::screenshot(view);
    EXPECT_EQ(UiTestDriver::differingPixels(shot, expected), 0);
    QImage moved = expected;
    moved.setPixel(0, 0, qRgb(250, 250, 250));
    moved.setPixel(1, 0, qRgb(0, 0, 0));
    // 250 against 255 differs by 5, within the tolerance of 8, so only the black pixel counts.
    EXPECT_EQ(UiTestDriver::differingPixels(shot, moved, 8), 1) << "one pixel off by a little, one by a lot";
    // Images of different sizes count as wholly different: all 1200 pixels of the screenshot.
    EXPECT_EQ(UiTestDriver::differingPixels(shot, expected.scaled(20, 15)), 40 * 30);
}

} // namespace
} // namespace platform
