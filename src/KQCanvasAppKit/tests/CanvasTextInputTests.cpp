/*
 * Sends Qt key, mouse and input-method events to the canvas view while a text item is being
 * edited, and checks what reaches the item. Results are read from the item's text, selection and
 * marked range, from its list of calls, and from the engine's event log, which stays empty when
 * the text takes the input. The fixture starts editing before each test body, so tests about
 * having no editor end it themselves. Mouse events carry timestamps from a clock kept by the
 * fixture, which lets a test decide which clicks belong together.
 */
#include "CanvasTestSupport.h"
#include "ui/UiTestDriver.h"

#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace CanvasTestSupport {
namespace {

using OrvaneTestSupport::UiTestDriver;
using platform::TextRange;

// A text item at canvas (100, 100) with "hello big world", being edited.
class CanvasTextInputTest : public ::testing::Test, protected CanvasFixture {
protected:
    // The fixture base has already built the engine and view. The item joins the engine before
    // editing begins on it.
    CanvasTextInputTest()
    {
        text = std::make_shared<TextItem>(rect(100, 100, 150, 20), layerID(), "hello big world");
        engine->add({text});
        engine->textEditing().beginTextEditing(text);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {}, const QString& typed = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, typed);
        // sendEvent delivers synchronously, so the item's state and the accepted flag can be read
        // as soon as it returns.
        QApplication::sendEvent(view.get(), &event);
        lastAccepted = event.isAccepted();
    }
    // Separate clicks, a second apart, so that the click counter does not join them.
    void click(QPoint point, int count = 1, Qt::KeyboardModifiers modifiers = {})
    {
        clock += 1000;
        // Each press has its release, and timestamps within one call are 1 apart. Every press
        // after the first is sent as a double click, so a count of 3 sends one press and two
        // double clicks.
        for (int i = 0; i < count; ++i) {
            send(i == 0 ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick, point, Qt::LeftButton,
                modifiers);
            send(QEvent::MouseButtonRelease, point, Qt::NoButton, modifiers);
        }
    }
    void send(QEvent::Type type, QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
    {
        // Following Qt's convention, a move names no button as its cause, while the held buttons
        // are passed separately and are empty on release.
        QMouseEvent event(type, QPointF(point), view->mapToGlobal(QPointF(point)),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
        event.setTimestamp(++clock);
        QApplication::sendEvent(view.get(), &event);
    }
    // The widget point of a character offset of the text.
    QPoint at(std::size_t offset) const { return QPoint(100 + static_cast<int>(offset) * 10, 110); }

    std::shared_ptr<TextItem> text;
    bool lastAccepted = false;
    quint64 clock = 0;
};

TEST_F(CanvasTextInputTest, TypedTextAndCommandKeysReachTheEditor)
{
    EXPECT_TRUE(view->testAttribute(Qt::WA_InputMethodEnabled));
    text->setSelectedRange({5, 0});
    UiTestDriver::typeText(*view, "ab");
    EXPECT_EQ(text->text(), "helloab big world");
    EXPECT_TRUE(log->entries.empty()) << "the engine sees no typing";

    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::string call;
    };
    // Only the last call is compared, since the list keeps growing. Ctrl+Home is expected as
    // lineStart, the same call as plain Home.
    for (const Case& c : {Case {Qt::Key_Left, Qt::NoModifier, "moveCaret backward"},
             Case {Qt::Key_Right, Qt::ShiftModifier, "moveCaret forward extending"},
             Case {Qt::Key_Left, Qt::ControlModifier, "moveCaret wordBackward"},
             Case {Qt::Key_Home, Qt::NoModifier, "moveCaret lineStart"},
             Case {Qt::Key_End, Qt::ShiftModifier, "moveCaret lineEnd extending"},
             Case {Qt::Key_Home, Qt::ControlModifier, "moveCaret lineStart"},
             Case {Qt::Key_Up, Qt::NoModifier, "moveCaret lineUp"},
             Case {Qt::Key_Backspace, Qt::NoModifier, "deleteBackward"},
             Case {Qt::Key_Delete, Qt::NoModifier, "deleteForward"},
             Case {Qt::Key_Backspace, Qt::ControlModifier, "deleteWordBackward"}}) {
        press(c.key, c.modifiers);
        ASSERT_FALSE(text->calls.empty());
        EXPECT_EQ(text->calls.back(), c.call) << c.key;
    }

    press(Qt::Key_A, Qt::ControlModifier);
    // The cases above really edited the text: 17 units lost one to Backspace and one to Delete.
    // The length is therefore asked of the item.
    EXPECT_EQ(text->selectedRange(), (TextRange {0, text->length()})) << "Select All";
    // A command the text does not know is passed on.
    const std::size_t calls = text->calls.size();
    press(Qt::Key_T, Qt::ControlModifier);
    // An unaccepted key event is how Qt lets the key travel on to the parent.
    EXPECT_FALSE(lastAccepted);
    EXPECT_EQ(text->calls.size(), calls);
}

TEST_F(CanvasTextInputTest, ReturnEndsEditingUnlessTheTextTakesLineBreaks)
{
    // The flag is read at each press, so the same key first inserts a line break at offset 0 and
    // then, with the flag off, ends editing.
    text->allowsLineBreaks = true;
    text->setSelectedRange({0, 0});
    press(Qt::Key_Return);
    EXPECT_EQ(text->text(), "\nhello big world");
    text->allowsLineBreaks = false;
    press(Qt::Key_Return);
    EXPECT_FALSE(engine->textEditing().activeTextEditor());
    EXPECT_FALSE(view->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(CanvasTextInputTest, PreeditAndCommitThroughTheInputMethod)
{
    text->setSelectedRange({5, 0});
    // In a Cursor attribute the start is the caret's place in the preedit and the length only says
    // whether it is visible. The 1 therefore must not become a selection length: 5 + 2 gives {7,
    // 0}.
    QInputMethodEvent preedit(QStringLiteral("ka"), {{QInputMethodEvent::Cursor, 2, 1, {}}});
    QApplication::sendEvent(view.get(), &preedit);
    EXPECT_EQ(text->text(), "helloka big world");
    EXPECT_EQ(text->markedRange(), (TextRange {5, 2}));
    EXPECT_EQ(text->selectedRange(), (TextRange {7, 0}));

    QInputMethodEvent commit;
    // The commit replaces the two marked units with a single one, leaving the caret at 6.
    commit.setCommitString(QStringLiteral("か"));
    QApplication::sendEvent(view.get(), &commit);
    EXPECT_EQ(text->text(), "helloか big world");
    EXPECT_FALSE(text->markedRange());

    // The input method places its window at the caret, in widget points.
    const QRectF caret = view->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    // Offset 6 lies 60 points into the item, which starts at x = 100.
    EXPECT_EQ(caret, QRectF(160, 100, 1, 20));
    EXPECT_EQ(view->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("helloか big world"));

    // Escape while composing keeps the composed text and ends editing.
    QInputMethodEvent again(QStringLiteral("x"), {});
    QApplication::sendEvent(view.get(), &again);
    press(Qt::Key_Escape);
    EXPECT_EQ(text->text(), "helloかx big world");
    EXPECT_FALSE(engine->textEditing().activeTextEditor());
    EXPECT_EQ(view->inputMethodQuery(Qt::ImEnabled).toBool(), false);
}

TEST_F(CanvasTextInputTest, ClicksPlaceSelectAndExtend)
{
    click(at(3));
    EXPECT_EQ(text->selectedRange(), (TextRange {3, 0}));
    // Offset 8 is inside "big", which covers units 6 to 9.
    click(at(8), 2);
    EXPECT_EQ(text->selectedRange(), (TextRange {6, 3})) << "the word";
    click(at(8), 3);
    EXPECT_EQ(text->selectedRange(), (TextRange {0, 15})) << "the paragraph";
    EXPECT_TRUE(log->entries.empty()) << "none of them reaches the engine";

    // A shift-click with no earlier click keeps the end farther from it.
    const auto shiftClickAfterTyping = [&](std::size_t offset) {
        // A command separates this from the clicks before it. The item merely notes it, so the
        // selection, units 2 to 6, is set by hand afterwards.
        view->textInput().doCommand("moveRight:");
        text->setSelectedRange({2, 4});
        click(at(offset), 1, Qt::ShiftModifier);
        return text->selectedRange();
    };
    // 7 is farther from 2 than from 6, so 2 stays and the range is 2 to 7. For 1 the far end is 6,
    // giving 1 to 6.
    EXPECT_EQ(shiftClickAfterTyping(7), (TextRange {2, 5}));
    EXPECT_EQ(shiftClickAfterTyping(1), (TextRange {1, 5}));

    // After a double click a drag extends by whole words.
    clock += 1000;
    // Spelled out because the move has to come before the second release, which click would send
    // at once.
    send(QEvent::MouseButtonPress, at(12), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at(12), Qt::NoButton);
    send(QEvent::MouseButtonDblClick, at(12), Qt::LeftButton);
    send(QEvent::MouseMove, at(7), Qt::LeftButton);
    // The double click took "world", 10 to 15, and the drag ended in "big", 6 to 9; together they
    // span 6 to 15.
    EXPECT_EQ(text->selectedRange(), (TextRange {6, 9})) << "big world";
    send(QEvent::MouseButtonRelease, at(7), Qt::NoButton);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(CanvasTextInputTest, ClicksOutsideSwitchOrLeaveTheText)
{
    auto other = std::make_shared<TextItem>(rect(100, 200, 100, 20), layerID(), "other");
    engine->add({other});
    // One click both switches the editor and places the caret: 30 points into the other item is
    // offset 3.
    click({130, 210});
    EXPECT_EQ(engine->textEditing().activeTextEditor(), other);
    EXPECT_EQ(other->selectedRange(), (TextRange {3, 0}));

    QInputMethodEvent preedit(QStringLiteral("z"), {});
    QApplication::sendEvent(view.get(), &preedit);
    // Inside the 400 by 300 view but outside both items. The "z" composed at offset 3 is still
    // marked at this moment.
    click({350, 280});
    EXPECT_FALSE(engine->textEditing().activeTextEditor());
    EXPECT_EQ(other->text(), "othzer") << "the composed text stays";
    EXPECT_FALSE(other->markedRange());
    // Other entries are allowed; rfind with position 0 returns 0 only for an entry that begins
    // with "down".
    for (const std::string& entry : log->entries)
        EXPECT_NE(entry.rfind("down", 0), 0u) << "the press that left the text is not a canvas press";
}

TEST_F(CanvasTextInputTest, SelectAllAndMenuShortcutsWhileEditing)
{
    EXPECT_TRUE(view->respondsToSelectAll());
    EXPECT_TRUE(view->selectAll());
    EXPECT_EQ(text->selectedRange(), (TextRange {0, 15}));
    // A plain letter is not taken by a menu shortcut while text is edited.
    QKeyEvent letter(QEvent::ShortcutOverride, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(view.get(), &letter);
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary press instead of
    // triggering a shortcut.
    EXPECT_TRUE(letter.isAccepted());
    QKeyEvent command(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier);
    // Clears the flag explicitly, so an accepted event afterwards could only come from its
    // handling by the view.
    command.ignore();
    QApplication::sendEvent(view.get(), &command);
    EXPECT_FALSE(command.isAccepted()) << "Command-S stays a menu shortcut";

    engine->textEditing().endTextEditing();
    EXPECT_FALSE(view->respondsToSelectAll());
    EXPECT_FALSE(view->selectAll());
}

TEST_F(CanvasTextInputTest, CaretBlinksWhileIdleAndIsSolidAfterChanges)
{
    auto& input = view->textInput();
    ASSERT_TRUE(input.isBlinking());
    EXPECT_EQ(input.blinkInterval(), 500);
    EXPECT_TRUE(view->renderer()->drawsTextCaret());
    QEventLoop loop;
    // The timer needs a running event loop. 560 ms is past the first 500 ms toggle and well short
    // of the second at 1000, so the caret should be in its hidden phase.
    QTimer::singleShot(560, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(view->renderer()->drawsTextCaret()) << "half a second later";
    UiTestDriver::typeText(*view, "q");
    // Checked without running the loop again, so the caret must turn solid during the typing
    // itself.
    EXPECT_TRUE(view->renderer()->drawsTextCaret()) << "solid right after typing";

    engine->textEditing().endTextEditing();
    EXPECT_FALSE(input.isBlinking());
    // Ending the edit must not leave the renderer in the hidden phase of a blink.
    EXPECT_TRUE(view->renderer()->drawsTextCaret());
    EXPECT_FALSE(input.selectionAnchor());
}

TEST_F(CanvasTextInputTest, CommandTableWithoutAnEditorAnswersNothing)
{
    auto& input = view->textInput();
    // Commands go by selector name, and the result tells whether one was handled. Moving to the
    // document's end is expected as lineEnd here.
    EXPECT_TRUE(input.doCommand("moveToEndOfDocument:"));
    EXPECT_EQ(text->calls.back(), "moveCaret lineEnd");
    EXPECT_FALSE(input.doCommand("transpose:"));
    EXPECT_EQ(input.characterIndex({120, 110}), 2u);
    engine->textEditing().endTextEditing();
    // A command that exists still returns false once there is no editor to receive it.
    EXPECT_FALSE(input.doCommand("moveLeft:"));
    EXPECT_EQ(input.characterIndex({120, 110}), KQCanvasAppKit::CanvasTextInputController::notFound);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImEnabled).toBool(), false);
}

// The character under a widget point follows the part of the canvas in view and its zoom.
TEST_F(CanvasTextInputTest, TheCharacterUnderAWidgetPointFollowsScrollAndZoom)
{
    auto& input = view->textInput();
    struct Case {
        platform::Point origin;
        double magnification;
    };
    for (const Case& c : {Case {{0, 0}, 1}, Case {{50, 30}, 1}, Case {{0, 0}, 2}, Case {{60, 90}, 0.5}}) {
        view->setVisibleArea(c.origin, c.magnification);
        // Canvas x = 122 is 22 points into the item, and 2.2 rounds to 2. The widget point is
        // worked out anew from that canvas point for each origin and zoom, so the index must stay
        // 2 throughout.
        const platform::Point widget = view->widgetPoint(view->viewPoint({122, 110}));
        EXPECT_EQ(input.characterIndex(widget), 2u)
            << "origin " << c.origin.x << "," << c.origin.y << " at " << c.magnification << "x";
    }
}

} // namespace
} // namespace CanvasTestSupport
