/*
 * Runs the Qt window, appearance, alert and file panel helpers against real widgets. The fixture
 * makes sure the QApplication exists and gives each test a fresh temporary folder, where the frame
 * tests keep their defaults file. Most tests drive a widget by code or by a hand-made event, then
 * compare what the widget, the registry, the provider or the callback holds afterwards. Where Qt
 * may still have events queued, processEvents() runs before the check.
 */
#include "TestApplication.h"
#include "support/TemporaryDirectory.h"

#include "platform/ui-qt/QtAlertPresenter.h"
#include "platform/ui-qt/QtFilePanelPresenter.h"
#include "platform/ui-qt/QtWindowState.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace platform {
namespace {

// The leading :: is needed because inside this namespace plain testing means platform::testing.
// The application base is built before the test body creates a widget, which Qt requires.
class QtWindowStateTest : public ::testing::Test, private testing::WithTestApplication {
protected:
    OrvaneTestSupport::TemporaryDirectory folder;
};

TEST_F(QtWindowStateTest, FramesAreRememberedAndRestoredByAutosaveName)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect wanted(screen.x() + 40, screen.y() + 30, 320, 240);
    {
        // The inner scope destroys this object and the window before the same file is opened
        // again, so the frame has to come back from what was stored on disk.
        UserDefaults defaults(folder / "defaults.json");
        QWidget window;
        // False here because nothing is stored under this name yet; the second call with the same
        // name returns true.
        EXPECT_FALSE(autosaveWindowFrame(window, "Document Window", defaults));
        window.show();
        window.setGeometry(wanted);
        // Lets the pending move and resize reach the window before it closes.
        QApplication::processEvents();
        window.close();
    }
    UserDefaults defaults(folder / "defaults.json");
    QWidget restored;
    EXPECT_TRUE(autosaveWindowFrame(restored, "Document Window", defaults));
    EXPECT_EQ(restored.geometry(), wanted);

    // A frame remembered on a screen that is no longer there comes back onto this one.
    WindowFrameAutosave::save(defaults, "Lost", Rect::make(screen.right() + 5000, 0, 200, 100));
    // The frame starts 5000 past the right edge, so none of it overlaps the available area.
    QWidget lost;
    EXPECT_TRUE(autosaveWindowFrame(lost, "Lost", defaults));
    // Only containment is required; the exact place the window comes back to is left open.
    EXPECT_TRUE(screen.contains(lost.geometry())) << lost.geometry().x();
}

// Each showing keeps the whole window on the screen: a frame that runs off an edge or is larger
// than the screen, however it got there, is moved and shrunk into it; one inside stays put.
TEST_F(QtWindowStateTest, AnAutosavedWindowIsKeptWhollyOnTheScreenWhenShown)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    UserDefaults defaults(folder / "defaults.json");
    struct Case {
        const char* what;
        QRect frame;
    };
    // The second case has 101 of its 300 columns on the screen and the third 51 of its 200 rows,
    // since right() and bottom() name the last column and row inside the rectangle.
    const std::vector<Case> cases {
        {"inside", QRect(screen.x() + 20, screen.y() + 20, 200, 150)},
        {"off the right", QRect(screen.right() - 100, screen.y() + 20, 300, 200)},
        {"off the bottom", QRect(screen.x() + 20, screen.bottom() - 50, 300, 200)},
        {"larger than the screen",
            QRect(screen.x() + 60, screen.y() + 40, screen.width() + 320, screen.height() + 200)},
    };
    for (const auto& test : cases) {
        QWidget window;
        // The case's label doubles as the autosave name, so a frame stored by one case is not
        // picked up by the next.
        autosaveWindowFrame(window, test.what, defaults);
        // Set before show(), because it is the showing that must correct the frame.
        window.setGeometry(test.frame);
        window.show();
        QApplication::processEvents();
        // frameGeometry() includes the window decorations, which setGeometry() leaves out, so a
        // title bar must fit on the screen too.
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << test.what << ": " << frame.x() << "," << frame.y() << " "
                                            << frame.width() << "x" << frame.height();
        // True for the first case only, which must not be moved or resized at all.
        if (screen.contains(test.frame)) {
            EXPECT_EQ(window.geometry(), test.frame) << test.what;
        }
        window.close();
    }
}

TEST_F(QtWindowStateTest, TheRegistryFollowsActivationAndTitles)
{
    // The declaration order matters: locals die in reverse, so both windows go while the tracker
    // still exists, and the tracker goes before the registry.
    WindowRegistry registry;
    QtWindowTracker tracker(registry);
    // On the heap so that it can be destroyed halfway through the test while the other window
    // lives on.
    auto first = std::make_unique<QWidget>();
    QWidget second;
    first->setWindowTitle("First");
    second.setWindowTitle("Second");
    tracker.track(*first);
    tracker.track(second);
    // No activation has been sent yet: the window tracked last is the key one.
    EXPECT_EQ(registry.keyWindow(), &second);

    // Neither window is shown, so the activation is sent by hand.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(first.get(), &activate);
    EXPECT_EQ(registry.keyWindow(), first.get());
    second.setWindowTitle("Second \u2014 Edited");
    // The second window is still last in the list although the first is now key, so activation
    // leaves the list order alone.
    EXPECT_EQ(registry.windows().back().title, "Second \u2014 Edited");
    // Destroying a window without closing it must remove it from the registry and pass the key
    // status to the one left.
    first.reset();
    ASSERT_EQ(registry.windows().size(), 1u);
    EXPECT_EQ(registry.keyWindow(), &second);
}

TEST_F(QtWindowStateTest, AppearanceFollowsTheApplicationPalette)
{
    // The palette belongs to the application, which outlives this test, so it is put back at the
    // end.
    const QPalette original = QApplication::palette();
    AppearanceProvider appearance;
    QtAppearanceWatcher watcher(appearance);
    QPalette light;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    QApplication::setPalette(light);
    EXPECT_FALSE(appearance.isDark());
    QPalette dark;
    // About 0.16 on a scale from 0 to 1, well below the 0.5 where
    // AppearanceProvider::fromBackground() turns to light.
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    QApplication::setPalette(dark);
    // The provider starts light and nothing here calls update(), so only the watcher can have made
    // it dark. No events are processed in between, so it must react within setPalette().
    EXPECT_TRUE(appearance.isDark());
    QApplication::setPalette(original);
}

TEST_F(QtWindowStateTest, AlertsKeepTheirButtonsInOrderAndReportTheAnswer)
{
    Alert alert;
    alert.messageText = "Do you want to save the changes made to the document \u201CDoc\u201D?";
    alert.informativeText = "Your changes will be lost if you don\u2019t save them.";
    alert.buttons = {"Save", "Cancel", "Don\u2019t Save"};
    alert.buttonRoles
        = {Alert::ButtonRole::accept, Alert::ButtonRole::reject, Alert::ButtonRole::destructive};
    alert.suppressionText = "Do not ask again";

    QWidget window;
    window.show();
    // The presenter asks this function to turn the opaque window identity into a widget; with one
    // window here, the identity can be ignored.
    QtAlertPresenter presenter([&](const void*) { return &window; });
    std::optional<AlertResponse> answer;
    // present() returns with the box still open, and the answer arrives only after the click
    // below.
    presenter.present(alert, &window, [&](AlertResponse response) { answer = response; });

    // The box is reached as a child of the window it was presented on.
    QMessageBox* box = window.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->text().toStdString(), alert.messageText);
    EXPECT_EQ(box->informativeText().toStdString(), alert.informativeText);
    const auto buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 3);
    // Each with its access key, and with its role, by which the desktop orders them.
    EXPECT_EQ(box->defaultButton()->text(), "&Save");
    EXPECT_EQ(box->escapeButton()->text(), "&Cancel");
    EXPECT_EQ(box->buttonRole(box->defaultButton()), QMessageBox::AcceptRole);
    EXPECT_EQ(box->buttonRole(box->escapeButton()), QMessageBox::RejectRole);
    ASSERT_NE(box->checkBox(), nullptr);
    box->checkBox()->setChecked(true);
    // Looked up by label, so the test does not depend on the order in which the box lists its
    // buttons.
    for (QAbstractButton* button : buttons) {
        if (button->text() == QString::fromStdString("&Don\u2019t Save")) {
            EXPECT_EQ(box->buttonRole(button), QMessageBox::DestructiveRole);
            button->click();
        }
    }
    QApplication::processEvents();
    ASSERT_TRUE(answer);
    // The answer is an index into alert.buttons, where the third entry is 2, whatever order the
    // desktop shows them in.
    EXPECT_EQ(*answer, (AlertResponse {.button = 2, .suppressed = true}));
}

TEST(QtFilePanelPresenter, SavedNamesGetTheDocumentExtension)
{
    EXPECT_EQ(QtFilePanelPresenter::withDocumentExtension("/d/Icons"), "/d/Icons.orv");
    EXPECT_EQ(QtFilePanelPresenter::withDocumentExtension("/d/Icons.orv"), "/d/Icons.orv");
    // Only the document extension counts as present; another suffix stays part of the name.
    EXPECT_EQ(QtFilePanelPresenter::withDocumentExtension("/d/Icons.v2"), "/d/Icons.v2.orv");
}

} // namespace
} // namespace platform
