/*
 * Turns commands, composed text and pointer gestures into calls on a text editor of the engine.
 * Keyboard and input method calls look the editor up afresh through activeEditor() and finish in
 * textDidChange(); the pointer methods before a drag are handed item and editor, and finish in
 * applyPointerSelection(). A click leaves an anchor offset, and a double click also a word, which
 * dragSelection() and extendSelection() build on. Edits and commands that keep editing going drop
 * the anchor, so a drag then needs a new click. Both paths restart the blink with the caret
 * visible.
 */
#include "KQCanvasAppKit/CanvasTextInputController.h"

#include "KQCanvasRenderer/CanvasRenderer.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace KQCanvasAppKit {

using namespace KQCanvasCore;
using platform::Point;
using platform::Rect;
using platform::TextRange;

namespace {

// One row of the table below: a command name, compared whole with its colon, and the two arguments
// it gives moveCaret().
struct MovementCommand {
    std::string_view name;
    TextMovement movement;
    bool extending;
};

// The document commands move like the line commands: a text item has one line.
constexpr std::array movementCommands {
    MovementCommand {"moveLeft:", TextMovement::backward, false},
    MovementCommand {"moveBackward:", TextMovement::backward, false},
    MovementCommand {"moveRight:", TextMovement::forward, false},
    MovementCommand {"moveForward:", TextMovement::forward, false},
    MovementCommand {"moveLeftAndModifySelection:", TextMovement::backward, true},
    MovementCommand {"moveBackwardAndModifySelection:", TextMovement::backward, true},
    MovementCommand {"moveRightAndModifySelection:", TextMovement::forward, true},
    MovementCommand {"moveForwardAndModifySelection:", TextMovement::forward, true},
    MovementCommand {"moveWordLeft:", TextMovement::wordBackward, false},
    MovementCommand {"moveWordBackward:", TextMovement::wordBackward, false},
    MovementCommand {"moveWordRight:", TextMovement::wordForward, false},
    MovementCommand {"moveWordForward:", TextMovement::wordForward, false},
    MovementCommand {"moveWordLeftAndModifySelection:", TextMovement::wordBackward, true},
    MovementCommand {"moveWordBackwardAndModifySelection:", TextMovement::wordBackward, true},
    MovementCommand {"moveWordRightAndModifySelection:", TextMovement::wordForward, true},
    MovementCommand {"moveWordForwardAndModifySelection:", TextMovement::wordForward, true},
    MovementCommand {"moveToBeginningOfLine:", TextMovement::lineStart, false},
    MovementCommand {"moveToLeftEndOfLine:", TextMovement::lineStart, false},
    MovementCommand {"moveToBeginningOfDocument:", TextMovement::lineStart, false},
    MovementCommand {"moveToEndOfLine:", TextMovement::lineEnd, false},
    MovementCommand {"moveToRightEndOfLine:", TextMovement::lineEnd, false},
    MovementCommand {"moveToEndOfDocument:", TextMovement::lineEnd, false},
    MovementCommand {"moveUp:", TextMovement::lineUp, false},
    MovementCommand {"moveDown:", TextMovement::lineDown, false},
    MovementCommand {"moveToBeginningOfLineAndModifySelection:", TextMovement::lineStart, true},
    MovementCommand {"moveToLeftEndOfLineAndModifySelection:", TextMovement::lineStart, true},
    MovementCommand {"moveToBeginningOfDocumentAndModifySelection:", TextMovement::lineStart, true},
    MovementCommand {"moveToEndOfLineAndModifySelection:", TextMovement::lineEnd, true},
    MovementCommand {"moveToRightEndOfLineAndModifySelection:", TextMovement::lineEnd, true},
    MovementCommand {"moveToEndOfDocumentAndModifySelection:", TextMovement::lineEnd, true},
    MovementCommand {"moveUpAndModifySelection:", TextMovement::lineUp, true},
    MovementCommand {"moveDownAndModifySelection:", TextMovement::lineDown, true},
};

// The member pointer lets doCommand() call the edit on whichever editor is active; an edit listed
// here must take no arguments.
struct EditCommand {
    std::string_view name;
    void (TextEditable::*edit)();
};

constexpr std::array editCommands {
    EditCommand {"deleteWordBackward:", &TextEditable::deleteWordBackward},
    EditCommand {"deleteWordForward:", &TextEditable::deleteWordForward},
    EditCommand {"deleteToBeginningOfLine:", &TextEditable::deleteToBeginningOfLine},
    EditCommand {"deleteToEndOfLine:", &TextEditable::deleteToEndOfLine},
    EditCommand {"deleteBackward:", &TextEditable::deleteBackward},
    EditCommand {"deleteForward:", &TextEditable::deleteForward},
};

constexpr std::array<std::string_view, 4> newlineCommands {
    "insertNewline:", "insertLineBreak:", "insertParagraphSeparator:", "insertNewlineIgnoringFieldEditor:"};
// Tab is among these, so it leaves the text and inserts no character.
constexpr std::array<std::string_view, 6> endingCommands {"insertTab:", "insertBacktab:",
    "insertTabIgnoringFieldEditor:", "cancelOperation:", "cancel:", "complete:"};

template<class List> bool listed(const List& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Takes the ends in either order and subtracts the smaller from the larger, since an unsigned
// difference would wrap. Offsets 7 and 3 give location 3, length 4; two equal offsets give a caret
// of length 0.
TextRange spanning(std::size_t a, std::size_t b)
{
    return {std::min(a, b), a > b ? a - b : b - a};
}

// Covers both ranges and any gap between them: location 4, length 5 with location 12, length 3
// gives location 4, length 11.
TextRange unionRange(TextRange a, TextRange b)
{
    const std::size_t start = std::min(a.location, b.location);
    return {start, std::max(a.end(), b.end()) - start};
}

} // namespace

CanvasTextInputController::CanvasTextInputController(CanvasTextInputHost& view)
    : m_view(view)
{
}

// Empty unless there is an engine, an active editor, and that editor is also a layout item. The
// result shares ownership of engine and editor, so both stay alive while a caller works, even if a
// call ends the editing. The plain item pointer is the same object as the editor and is valid only
// as long as the result is held.
std::optional<CanvasTextInputController::ActiveEditor> CanvasTextInputController::activeEditor() const
{
    std::shared_ptr<BaseLayoutEngine> engine = m_view.engine();
    if (!engine)
        return std::nullopt;
    std::shared_ptr<TextEditable> editor = engine->textEditing().activeTextEditor();
    if (!editor)
        return std::nullopt;
    auto* item = dynamic_cast<LayoutItem*>(editor.get());
    if (!item)
        return std::nullopt;
    return ActiveEditor {std::move(engine), std::move(editor), item};
}

// CanvasView calls this when its engine is replaced and when the editing scope changes, so it has
// to cope with any mix of before and after, including no editing at either end.
void CanvasTextInputController::textEditingStateDidChange()
{
    if (activeEditor()) {
        QWidget& widget = m_view.textInputWidget();
        if (!widget.hasFocus())
            widget.setFocus(Qt::OtherFocusReason);
        widget.setAttribute(Qt::WA_InputMethodEnabled, true);
        restartCaretBlink();
        return;
    }
    m_view.discardMarkedInput();
    m_view.textInputWidget().setAttribute(Qt::WA_InputMethodEnabled, false);
    stopCaretBlink();
    // An offset kept from the finished text would mean nothing in the next one. The word anchor
    // may stay: dragSelection() reads it only when a selection anchor is set, and each method that
    // sets one also sets or clears the word.
    m_selectionAnchor.reset();
}

void CanvasTextInputController::restartCaretBlink()
{
    if (!m_blinkTimer) {
        m_blinkTimer = std::make_unique<QTimer>();
        m_blinkTimer->setInterval(500);
        // The timer is also the connection's context and belongs to this controller, so no tick
        // can arrive once the controller has gone.
        QObject::connect(m_blinkTimer.get(), &QTimer::timeout, m_blinkTimer.get(), [this] { blinkTick(); });
    }
    // Starting over from a visible caret gives it a full 500 ms before it first hides, so it stays
    // in sight during steady typing.
    m_blinkTimer->stop();
    m_view.renderer()->setDrawsTextCaret(true);
    m_view.textInputWidget().update();
    m_blinkTimer->start();
}

void CanvasTextInputController::blinkTick()
{
    // The renderer holds the on or off state, so a tick flips what was last drawn and one full
    // blink takes two ticks, a second.
    const std::shared_ptr<KQCanvasRenderer::CanvasRenderer> renderer = m_view.renderer();
    renderer->setDrawsTextCaret(!renderer->drawsTextCaret());
    m_view.textInputWidget().update();
}

void CanvasTextInputController::stopCaretBlink()
{
    // There is no timer yet if no text was ever edited, as when the view gets its first engine.
    if (m_blinkTimer)
        m_blinkTimer->stop();
    // Visible the next time editing starts.
    m_view.renderer()->setDrawsTextCaret(true);
}

void CanvasTextInputController::textDidChange()
{
    if (const auto active = activeEditor())
        active->engine->modified({std::dynamic_pointer_cast<LayoutItem>(active->editor)});
    // The editor is looked up again below because listeners to modified() run in between and may
    // have ended the editing; the blink must not start again then.
    m_view.invalidateCharacterCoordinates();
    if (activeEditor())
        restartCaretBlink();
}

void CanvasTextInputController::commitMarkedText()
{
    const auto active = activeEditor();
    // Without a marked range nothing is done, so a call outside a composition does not reset the
    // input method.
    if (!active || !active->editor->markedRange())
        return;
    m_view.discardMarkedInput();
    active->editor->unmarkText();
}

void CanvasTextInputController::endTextEditing()
{
    // Must come before exitScope(), because committing needs the editor that is still active. The
    // blink and the input method are not stopped here but in textEditingStateDidChange(), once the
    // scope change is reported.
    commitMarkedText();
    if (const std::shared_ptr<BaseLayoutEngine> engine = m_view.engine())
        engine->scopes().exitScope();
}

void CanvasTextInputController::selectAllText()
{
    const auto active = activeEditor();
    if (!active)
        return;
    active->engine->textEditing().setTextSelection({0, active->editor->length()}, *active->editor);
    // With no anchor, a later shift-click picks one from the ends of the selection: in 10 selected
    // characters, a click at 8 keeps 0 and selects the first 8.
    m_selectionAnchor.reset();
    textDidChange();
}

std::size_t CanvasTextInputController::offsetAt(
    LayoutItem& item, TextEditable& editor, Point canvasPoint, const BaseLayoutEngine& engine) const
{
    return editor.characterOffset(engine.renderLocalPoint(canvasPoint, item));
}

// Callers hold only a reference, while modified() needs a shared one, so the item is found again
// by its id. If the engine no longer has it, the selection is set but nothing is reported.
void CanvasTextInputController::applyPointerSelection(
    TextRange range, LayoutItem& item, TextEditable& editor, BaseLayoutEngine& engine)
{
    engine.textEditing().setTextSelection(range, editor);
    if (LayoutItemRef shared = engine.findItem(item.id()))
        engine.modified({shared});
    if (engine.textEditing().activeTextEditor())
        restartCaretBlink();
}

void CanvasTextInputController::placeCaret(
    LayoutItem& item, TextEditable& editor, Point canvasPoint, BaseLayoutEngine& engine)
{
    const std::size_t offset = offsetAt(item, editor, canvasPoint, engine);
    // A drag measures from here: pressed at 4 and dragged to 9, it selects location 4, length 5.
    m_selectionAnchor = offset;
    m_wordAnchor.reset();
    applyPointerSelection({offset, 0}, item, editor, engine);
}

void CanvasTextInputController::selectWord(
    LayoutItem& item, TextEditable& editor, Point canvasPoint, BaseLayoutEngine& engine)
{
    const std::size_t offset = offsetAt(item, editor, canvasPoint, engine);
    const TextRange word = editor.wordRange(offset);
    // The word alone decides the range of a later drag, but the offset is needed too:
    // dragSelection() refuses to run without it.
    m_selectionAnchor = offset;
    m_wordAnchor = word;
    applyPointerSelection(word, item, editor, engine);
}

void CanvasTextInputController::selectParagraph(
    LayoutItem& item, TextEditable& editor, Point canvasPoint, BaseLayoutEngine& engine)
{
    const std::size_t offset = offsetAt(item, editor, canvasPoint, engine);
    m_selectionAnchor = offset;
    // With no word kept, a drag after a triple click selects by character from the clicked offset.
    m_wordAnchor.reset();
    applyPointerSelection(editor.paragraphRange(offset), item, editor, engine);
}

// Moves one end of the selection to the click and keeps the other. For a selection from 4 to 10
// with no anchor, a click at 8 is nearer to 10, so 4 stays and 4 to 8 is selected; a click at 5
// keeps 10 and selects 5 to 10.
void CanvasTextInputController::extendSelection(
    LayoutItem& item, TextEditable& editor, Point canvasPoint, BaseLayoutEngine& engine)
{
    const std::size_t offset = offsetAt(item, editor, canvasPoint, engine);
    std::size_t anchor = 0;
    if (m_selectionAnchor) {
        anchor = *m_selectionAnchor;
    } else {
        // The end farther from the click stays; a tie keeps the location.
        const TextRange selection = editor.selectedRange();
        const auto distance = [offset](std::size_t to) { return offset > to ? offset - to : to - offset; };
        anchor
            = distance(selection.location) < distance(selection.end()) ? selection.end() : selection.location;
    }
    // Stored so that further shift-clicks and drags turn about the same end, even when they cross
    // it.
    m_selectionAnchor = anchor;
    m_wordAnchor.reset();
    applyPointerSelection(spanning(offset, anchor), item, editor, engine);
}

bool CanvasTextInputController::dragSelection(BaseLayoutEngine& engine, Point canvasPoint)
{
    const std::shared_ptr<TextEditable> editor = engine.textEditing().activeTextEditor();
    auto* item = dynamic_cast<LayoutItem*>(editor.get());
    // Casting a null editor gives a null item, so testing both after the cast is enough. False
    // tells the caller that no text selection was dragged.
    if (!editor || !item || !m_selectionAnchor)
        return false;
    const std::size_t offset = offsetAt(*item, *editor, canvasPoint, engine);
    // After a double click the selection grows by whole words and keeps the first one: from the
    // word at 4 to 9, dragging back into a word at 0 to 3 selects 0 to 9.
    const TextRange range = m_wordAnchor ? unionRange(*m_wordAnchor, editor->wordRange(offset))
                                         : spanning(offset, *m_selectionAnchor);
    applyPointerSelection(range, *item, *editor, engine);
    return true;
}

std::size_t CanvasTextInputController::characterIndex(Point widgetPoint) const
{
    const auto active = activeEditor();
    if (!active)
        return notFound;
    // Goes from widget to view to canvas, then into the item. In CanvasView, at magnification 2
    // with visible origin 50 and canvas origin -100, widget x 300 is view x 200 and canvas x 100.
    const Point canvas = m_view.canvasPoint(m_view.viewPointFromWidget(widgetPoint));
    return active->editor->characterOffset(active->engine->renderLocalPoint(canvas, *active->item));
}

// Takes the opposite way to characterIndex(). All four corners are mapped because the item may be
// rotated: a 100 by 20 rectangle turned by 90 degrees needs a box of 20 by 100 at magnification 1.
Rect CanvasTextInputController::widgetRect(const Rect& itemRect, const LayoutItem& item) const
{
    const std::shared_ptr<BaseLayoutEngine> engine = m_view.engine();
    if (!engine)
        return Rect::zero();
    const platform::AffineTransform toCanvas = engine->renderTransform(item);
    // Starting from the zero rectangle instead would pull the widget's origin into the box.
    Rect bounds = Rect::null();
    for (const Point corner :
        {Point {itemRect.minX(), itemRect.minY()}, Point {itemRect.maxX(), itemRect.minY()},
            Point {itemRect.maxX(), itemRect.maxY()}, Point {itemRect.minX(), itemRect.maxY()}}) {
        const Point widget = m_view.widgetPoint(m_view.viewPoint(toCanvas.apply(corner)));
        bounds = bounds.unionWith(Rect::make(widget.x, widget.y, 0, 0));
    }
    return bounds;
}

void CanvasTextInputController::insertText(std::string_view text, std::optional<TextRange> replacementRange)
{
    const auto active = activeEditor();
    if (!active)
        return;
    active->editor->insertText(std::string(text), replacementRange);
    // The anchor is an offset into the text before the edit and may now lie elsewhere or past the
    // end.
    m_selectionAnchor.reset();
    textDidChange();
}

void CanvasTextInputController::setMarkedText(
    std::string_view text, TextRange selectedRange, std::optional<TextRange> replacementRange)
{
    const auto active = activeEditor();
    if (!active)
        return;
    active->editor->setMarkedText(std::string(text), selectedRange, replacementRange);
    m_selectionAnchor.reset();
    // Besides reporting the change, this makes the view announce new caret coordinates, so the
    // input method can follow the composition.
    textDidChange();
}

// Looks the name up in the tables in turn. False means there is no active editor or the name is
// unknown, which leaves the command to the caller; a known command answers true even if it had
// nothing to change.
bool CanvasTextInputController::doCommand(std::string_view command)
{
    const auto active = activeEditor();
    if (!active)
        return false;
    TextEditable& editor = *active->editor;
    if (const auto found = std::find_if(movementCommands.begin(), movementCommands.end(),
            [command](const MovementCommand& entry) { return entry.name == command; });
        found != movementCommands.end()) {
        editor.moveCaret(found->movement, found->extending);
    } else if (const auto edit = std::find_if(editCommands.begin(), editCommands.end(),
                   [command](const EditCommand& entry) { return entry.name == command; });
               edit != editCommands.end()) {
        (editor.*(edit->edit))();
    } else if (command == "selectAll:") {
        active->engine->textEditing().setTextSelection({0, editor.length()}, editor);
    } else if (listed(newlineCommands, command)) {
        // Return finishes a text item that takes no line breaks.
        if (!editor.acceptsNewlines()) {
            endTextEditing();
            return true;
        }
        editor.insertText("\n", std::nullopt);
    } else if (listed(endingCommands, command)) {
        // Returns without the shared steps below, which serve text that is still being edited.
        endTextEditing();
        return true;
    } else {
        return false;
    }
    m_selectionAnchor.reset();
    textDidChange();
    return true;
}

} // namespace KQCanvasAppKit
