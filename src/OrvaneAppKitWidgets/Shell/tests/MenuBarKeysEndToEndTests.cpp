// The menu bar's keys in the running editor, pressed through the X server as a person presses
// them: F10 opens the first menu and a tap of Alt alone shows the menus' underlined letters, as the
// desktop's other programs do. Runs in a private X server with the other end-to-end tests.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class EditorEndToEndMenuBarKeysTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs an X server and xdotool";
    }

    static QMenu* openMenu()
    {
        for (int attempt = 0; attempt < 25; ++attempt) {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                return menu;
            settle(20);
        }
        return nullptr;
    }
};

TEST_F(EditorEndToEndMenuBarKeysTest, F10OpensTheFirstMenuAndATapOfAltShowsTheMenusLetters)
{
    auto application = start({});
    auto& window = shown(*application);
    QMainWindow& main = *window.mainWindow();
    main.setGeometry(20, 20, 900, 640);
    settle(300);
    QMenuBar& bar = *main.menuBar();
    const QRect barArea(QPoint(), QSize(420, bar.height()));
    const QImage plain = bar.grab(barArea).toImage();

    // F10 on the canvas: the File menu opens, and Escape twice closes it and leaves the bar.
    runXdotool({"key", "F10"}, 300);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr) << "F10 opened no menu";
    EXPECT_EQ(OrvaneShellTests::shownTitle(menu->title()), QStringLiteral("File"));
    EXPECT_TRUE(OrvaneShellTests::matchesReference(bar.grab(barArea).toImage(), "menubar-f10-file-open"));
    runXdotool({"key", "Escape", "Escape"}, 300);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Alt pressed and let go alone: the bar takes the keyboard with its letters underlined, and the
    // underlined letter then opens its menu.
    runXdotool({"key", "alt"}, 300);
    EXPECT_NE(bar.activeAction(), nullptr) << "the tap of Alt left the menu bar alone";
    const QImage tapped = bar.grab(barArea).toImage();
    EXPECT_GT(OrvaneTestSupport::UiTestDriver::differingPixels(tapped, plain, 48), 20)
        << "the tap of Alt changed nothing the bar shows";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(tapped, "menubar-alt-tapped"));
    runXdotool({"key", "e"}, 300);
    menu = openMenu();
    ASSERT_NE(menu, nullptr) << "the underlined letter opened no menu";
    EXPECT_EQ(OrvaneShellTests::shownTitle(menu->title()), QStringLiteral("Edit"));
    runXdotool({"key", "Escape", "Escape"}, 300);
}

} // namespace
