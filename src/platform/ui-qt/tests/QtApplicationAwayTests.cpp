#include "TestApplication.h"

#include "platform/ui-qt/QtApplicationAway.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

namespace platform {
namespace {

class QtApplicationAwayTest : public ::testing::Test, private testing::WithTestApplication {
protected:
    QtApplicationAwayTest()
    {
        QtApplicationAway::watch(
            *owner, [this] { ++aways; }, [this] { ++backs; });
    }
    ~QtApplicationAwayTest() override
    {
        // Left active, as the next test expects to find the application.
        becomes(Qt::ApplicationActive);
        QApplication::processEvents();
    }

    static void becomes(Qt::ApplicationState state) { Q_EMIT qApp->applicationStateChanged(state); }
    static void waitFor(int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    // Presses or lets go of the left button through the X server, as the window manager's grab
    // sees it: the toolkit gets no event of it.
    static void pointerButton(const char* action) { QProcess::execute("xdotool", {action, "1"}); }

    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    int aways = 0;
    int backs = 0;
};

TEST_F(QtApplicationAwayTest, AwayOnlyOnceTheApplicationHasStayedInactiveAMomentAndBackOnItsReturn)
{
    // The focus passing between two windows of its own: neither away nor back.
    becomes(Qt::ApplicationInactive);
    waitFor(QtApplicationAway::settleMilliseconds / 3);
    becomes(Qt::ApplicationActive);
    waitFor(QtApplicationAway::settleMilliseconds + 150);
    EXPECT_EQ(aways, 0);
    EXPECT_EQ(backs, 0);

    // Inactive for longer: away once, however long it lasts and whatever state comes meanwhile.
    becomes(Qt::ApplicationInactive);
    waitFor(QtApplicationAway::settleMilliseconds + 150);
    EXPECT_EQ(aways, 1);
    becomes(Qt::ApplicationInactive);
    becomes(Qt::ApplicationHidden);
    waitFor(QtApplicationAway::settleMilliseconds + 150);
    EXPECT_EQ(aways, 1);
    EXPECT_EQ(backs, 0);
    becomes(Qt::ApplicationActive);
    EXPECT_EQ(backs, 1);
    becomes(Qt::ApplicationActive);
    EXPECT_EQ(backs, 1);

    // Gone with its owner: nothing more.
    owner.reset();
    becomes(Qt::ApplicationInactive);
    waitFor(QtApplicationAway::settleMilliseconds + 150);
    EXPECT_EQ(aways, 1);
}

TEST_F(QtApplicationAwayTest, APointerButtonHeldKeepsTheApplicationFromGoingAway)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb")
        || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X server and xdotool";
    // A window being moved by the window manager: inactive for as long as the button is held.
    pointerButton("mousedown");
    EXPECT_TRUE(QtApplicationAway::pointerButtonHeld());
    becomes(Qt::ApplicationInactive);
    waitFor(3 * QtApplicationAway::settleMilliseconds);
    EXPECT_EQ(aways, 0) << "away while the button was held";
    // Let go, and back before the moment is over: the move has ended.
    pointerButton("mouseup");
    EXPECT_FALSE(QtApplicationAway::pointerButtonHeld());
    waitFor(QtApplicationAway::settleMilliseconds / 3);
    becomes(Qt::ApplicationActive);
    waitFor(QtApplicationAway::settleMilliseconds + 150);
    EXPECT_EQ(aways, 0);

    // Pressed on another program's window, which takes the keyboard: away once the button is let go.
    pointerButton("mousedown");
    becomes(Qt::ApplicationInactive);
    waitFor(2 * QtApplicationAway::settleMilliseconds);
    EXPECT_EQ(aways, 0);
    pointerButton("mouseup");
    waitFor(QtApplicationAway::settleMilliseconds + 150);
    EXPECT_EQ(aways, 1);
    EXPECT_EQ(backs, 0);
}

} // namespace
} // namespace platform
