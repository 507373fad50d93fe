/*
 * Turns Qt input into calls on the canvas engine, the text input controller and the scroll host.
 * Mouse and tablet events become InputEvents and meet in routeMouse, which picks the press, drag,
 * release or move handler. A press is offered first to the space-bar pan, then to the active text
 * editor, and last to the engine. The key and mouse handlers share m_spacePan: the space key arms
 * it, a press starts the pan, and losing focus or being hidden resets it. Wheel and pinch input
 * goes to the scroll host instead of the engine.
 */
#include "KQCanvasAppKit/CanvasCursors.h"
#include "KQCanvasAppKit/CanvasEventModifiers.h"
#include "KQCanvasAppKit/CanvasScrollHost.h"
#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasAppKit/SingleCornerRadiusEditor.h"
#include "KQCanvasAppKit/TextEditingCommands.h"
#include "KQCanvasCore/Layout/InkCapturing.h"
#include "KQCanvasCore/Layout/VertexCornerRadiusHandle.h"
#include "KQCanvasCore/Layout/VertexCornerRoundable.h"
#include "platform/ui-qt/QtEventTranslation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTabletEvent>
#include <QWheelEvent>

namespace KQCanvasAppKit {

using namespace KQCanvasCore;
using platform::InputEvent;
using platform::Point;

// Event locations are in widget coordinates and pass through view coordinates to reach canvas
// ones, so the engine is always given canvas points here.
Point CanvasView::canvasPointOfEvent(const InputEvent& event) const
{
    return canvasPoint(viewPointFromWidget(event.location));
}

// Each stage that takes the press returns, so a later stage sees only what the earlier ones left:
// pan, text editor, corner radius popover, engine.
void CanvasView::mouseDown(const InputEvent& event)
{
    // The press that starts a pan is kept from the engine; mouseDragged and mouseUp keep the rest
    // of that gesture from it through the same state.
    if (m_spacePan.state == SpacebarPanController::State::armed) {
        m_spacePan.state = SpacebarPanController::State::panning;
        // Kept in the event's own coordinates, not canvas ones, because panning changes how canvas
        // points map to the view.
        m_spacePan.lastWindowPoint = event.location;
        setHandCursor();
        return;
    }
    if (!m_engine)
        return;
    const Point point = canvasPointOfEvent(event);
    const EventModifiers modifiers = eventModifiers(event.modifierFlags);
    if (const std::shared_ptr<TextEditable> editor = m_engine->textEditing().activeTextEditor()) {
        const LayoutItemRef editorItem = std::dynamic_pointer_cast<LayoutItem>(editor);
        if (editorItem && m_engine->canvasVisualBounds(*editorItem).contains(point)) {
            CanvasTextInputController& input = textInput();
            // Presses of one multiple click arrive with rising counts, so a triple click places
            // the caret, then selects the word, then the paragraph. Shift extends the selection
            // only on a single click.
            if (event.clickCount >= 3)
                input.selectParagraph(*editorItem, *editor, point, *m_engine);
            else if (event.clickCount == 2)
                input.selectWord(*editorItem, *editor, point, *m_engine);
            else if (modifiers.contains(EventModifiers::shift))
                input.extendSelection(*editorItem, *editor, point, *m_engine);
            else
                input.placeCaret(*editorItem, *editor, point, *m_engine);
            return;
        }
        const LayoutItemRef hit = m_engine->item(point);
        const std::shared_ptr<TextEditable> other = std::dynamic_pointer_cast<TextEditable>(hit);
        // Text still being composed is committed while its editor is active, before either path
        // below changes the scope or the editor.
        textInput().commitMarkedText();
        // A press on no text, or on the same editor outside its visual bounds, leaves the scope.
        // Past this test hit is not null, because other was cast from it.
        if (!other || other == editor) {
            m_engine->scopes().exitScope();
            return;
        }
        // The old editor ends first and the scopes leading to the hit item are entered before its
        // own editing begins.
        m_engine->textEditing().endTextEditing();
        m_engine->scopes().enterScopePath(*hit);
        m_engine->textEditing().beginTextEditing(other);
        // The active editor is asked for again rather than taken to be the one just requested, so
        // no caret is placed if editing did not begin.
        if (const std::shared_ptr<TextEditable> now = m_engine->textEditing().activeTextEditor())
            textInput().placeCaret(*hit, *now, point, *m_engine);
        return;
    }
    // The popover is looked up only from the second click on. When it opens, the engine does not
    // get this press, though it may have had the first one.
    if (event.clickCount >= 2 && showCornerRadiusPopover(point, viewPointFromWidget(event.location)))
        return;
    // The engine handles the press before the ink sample is fed, since the sample goes to the
    // engine's current mouse context, which the press may have just set.
    m_engine->mouseDown(point, modifiers, event.clickCount);
    feedInkSample(event, point);
    // The time between the press and the first step is the user's; a move's first step would
    // otherwise draw its whole picture then.
    scheduleMovePreparation();
}

void CanvasView::mouseDragged(const InputEvent& event)
{
    // Each step pans by the distance since the last event: from (100, 50) to (108, 47) the canvas
    // moves by (8, -3).
    if (m_spacePan.state == SpacebarPanController::State::panning) {
        panBy({event.location.x - m_spacePan.lastWindowPoint.x,
            event.location.y - m_spacePan.lastWindowPoint.y});
        // The widget moves nothing: its own coordinates stay those of the window.
        m_spacePan.lastWindowPoint = event.location;
        return;
    }
    if (!m_engine)
        return;
    const Point point = canvasPointOfEvent(event);
    // A drag that the text input takes as a selection goes no further, so the engine does not also
    // act on it.
    if (textInput().dragSelection(*m_engine, point))
        return;
    m_engine->mouseDragged(point, eventModifiers(event.modifierFlags));
    feedInkSample(event, point);
}

void CanvasView::mouseUp(const InputEvent& event)
{
    if (m_spacePan.state == SpacebarPanController::State::panning) {
        // With space still held the pan returns to armed and the next press pans again; if space
        // was let go during the drag, the pan ends here.
        m_spacePan.state = m_spacePan.spaceIsDown ? SpacebarPanController::State::armed
                                                  : SpacebarPanController::State::inactive;
        setHandCursor();
        return;
    }
    if (!m_engine)
        return;
    const Point point = canvasPointOfEvent(event);
    // The release of a text selection stays with the text input, as its press and drags did.
    if (m_engine->textEditing().activeTextEditor() && textInput().selectionAnchor())
        return;
    // Here the sample goes in before the engine's call, the reverse of press and drag, because the
    // release may end the context that receives ink.
    feedInkSample(event, point);
    m_engine->mouseUp(point, eventModifiers(event.modifierFlags));
    const QPoint local(qRound(event.location.x), qRound(event.location.y));
    // A drag can end outside the view, where the hover cursor must not be applied.
    if (isPointerOverView(mapToGlobal(local)))
        updateHoverCursor(point);
    else
        restoreArrowCursor();
}

void CanvasView::mouseMoved(const InputEvent& event)
{
    // While the pan is armed or running the engine gets no hover moves and the last hover point
    // stays as it was.
    if (m_spacePan.isEngaged()) {
        setHandCursor();
        return;
    }
    if (!m_engine)
        return;
    const Point point = canvasPointOfEvent(event);
    // Remembered so that flagsChanged can choose the cursor again without a pointer move.
    m_lastHoverCanvasPoint = point;
    m_engine->mouseMoved(point, eventModifiers(event.modifierFlags));
    const QPoint local(qRound(event.location.x), qRound(event.location.y));
    if (isPointerOverView(mapToGlobal(local)))
        updateHoverCursor(point);
    else
        restoreArrowCursor();
}

// The last hover point is not cleared here; flagsChanged checks that the pointer is over the view
// before it uses that point.
void CanvasView::mouseExited()
{
    restoreArrowCursor();
    if (m_engine)
        m_engine->pointerExited();
}

// Returns false only when there is no engine, which tells the key handlers to pass the event on to
// QWidget.
bool CanvasView::flagsChanged(const InputEvent& event)
{
    if (!m_engine)
        return false;
    m_engine->flagsChanged(eventModifiers(event.modifierFlags));
    // The cursor follows the modifiers at the last hover point, before the pointer moves again.
    if (m_lastHoverCanvasPoint && window() && isPointerOverView(pointerLocation()))
        updateHoverCursor(*m_lastHoverCanvasPoint);
    return true;
}

// Arms the pan and returns true when the key was used. The engine must exist: keyDownEvent checks
// that before calling.
bool CanvasView::spaceKeyDown(const InputEvent& event)
{
    if (m_engine->textEditing().activeTextEditor() || m_engine->hasActiveInteraction()
        || !m_isSpacebarPanningEnabled)
        return false;
    // Key repeats while space is held land here and are used up without changing the state.
    if (m_spacePan.isEngaged()) {
        setHandCursor();
        return true;
    }
    // Only a fresh press with no mouse button down may arm the pan. A repeat can come from a space
    // key held since before an interaction ended. Without a pressedMouseButtons callback the
    // buttons count as released.
    if (event.isARepeat || (pressedMouseButtons && pressedMouseButtons() != Qt::NoButton))
        return false;
    m_spacePan.state = SpacebarPanController::State::armed;
    m_spacePan.spaceIsDown = true;
    setHandCursor();
    return true;
}

bool CanvasView::keyUp(const InputEvent& event)
{
    // During an interaction the space key belongs to the engine, matching the press that
    // keyDownEvent sent to it.
    if (event.keyCode == platform::KeyCode::space && m_engine && m_engine->hasActiveInteraction()) {
        m_engine->spaceKeyChanged(false);
        return true;
    }
    if (event.keyCode == platform::KeyCode::space && m_spacePan.isEngaged()) {
        m_spacePan.spaceIsDown = false;
        // Only an armed pan ends at once. A running pan goes on until the button is released, and
        // mouseUp then finds spaceIsDown false and ends it.
        if (m_spacePan.state == SpacebarPanController::State::armed)
            m_spacePan.state = SpacebarPanController::State::inactive;
        setHandCursor();
        return true;
    }
    if (!m_engine)
        return false;
    m_engine->keyUp(event.keyCode, eventModifiers(event.modifierFlags));
    return true;
}

// Does nothing unless the engine's current mouse context can capture ink, so the mouse handlers
// call it without asking which tool is in use.
void CanvasView::feedInkSample(const InputEvent& event, Point canvasPoint)
{
    if (!m_engine)
        return;
    auto* ink = dynamic_cast<InkCapturing*>(m_engine->currentMouseContext());
    if (!ink)
        return;
    InkSample sample;
    sample.location = canvasPoint;
    sample.pressure = event.pressure;
    // Only tablet events supply a tilt; for any other source it is zero.
    sample.tilt = event.subtype == InputEvent::Subtype::tablet ? event.tilt : Point {};
    sample.velocity = 0;
    sample.timestamp = event.timestamp;
    ink->captureInkSample(sample, *m_engine);
    update();
}

// Returns true when a popover was opened, which makes mouseDown drop the press. The engine must
// exist. The canvas point finds the handle, while the view point places the popover.
bool CanvasView::showCornerRadiusPopover(Point canvasPoint, Point viewPoint)
{
    const std::optional<HandleHit> hit = m_engine->handleHit(canvasPoint);
    if (!hit || !hit->handle)
        return false;
    const auto* handle = dynamic_cast<const VertexCornerRadiusHandle*>(hit->handle.get());
    const std::shared_ptr<VertexCornerRoundable> item
        = std::dynamic_pointer_cast<VertexCornerRoundable>(hit->item);
    // Both halves must fit: the handle has to be a corner radius handle and its item one whose
    // corners can be rounded.
    if (!handle || !item)
        return false;
    auto* editor = new SingleCornerRadiusEditor(item, handle->corner, *m_engine);
    auto* popover = new CornerRadiusPopover(editor, this);
    // The earlier popover is closed before the member is overwritten, as it could not be reached
    // from here afterwards.
    if (m_cornerRadiusPopover)
        m_cornerRadiusPopover->close();
    m_cornerRadiusPopover = popover;
    const Point anchor = widgetPoint(viewPoint);
    // The popover hangs below an 8 by 8 square centred on the press: for a widget point of (100,
    // 60) the square starts at (96, 56), then moves to screen coordinates.
    popover->showBelow(QRect(mapToGlobal(QPoint(qRound(anchor.x) - 4, qRound(anchor.y) - 4)), QSize(8, 8)));
    return true;
}

void CanvasView::routeMouse(const InputEvent& event)
{
    // Presses, drags and releases count only for button 0; moves pass whatever their button
    // number.
    if (event.buttonNumber != 0 && event.type != InputEvent::Type::mouseMoved)
        return;
    switch (event.type) {
    case InputEvent::Type::leftMouseDown:
        // The menu is asked for before the press is handled. A press that yields one ends here,
        // even when no presenter is set to show it.
        if (std::shared_ptr<platform::Menu> menu = menuForEvent(event)) {
            if (menuPresenter)
                menuPresenter(menu, mapToGlobal(QPoint(qRound(event.location.x), qRound(event.location.y))));
            return;
        }
        mouseDown(event);
        break;
    case InputEvent::Type::leftMouseDragged:
        mouseDragged(event);
        break;
    case InputEvent::Type::leftMouseUp:
        mouseUp(event);
        break;
    case InputEvent::Type::mouseMoved:
        mouseMoved(event);
        break;
    default:
        break;
    }
    // A context may have new labels after any event, whether or not the engine reported a change.
    updateStatusLabels();
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
    // While m_tabletStroke is set, mouse events are dropped, because tabletEvent routes the pen's
    // input itself and a stroke must not reach the engine twice.
    if (m_tabletStroke)
        return;
    routeMouse(platform::inputEventFromQt(*event, m_clicks));
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click as this event; the click counter counts it.
    mousePressEvent(event);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_tabletStroke)
        return;
    routeMouse(platform::inputEventFromQt(*event, m_clicks));
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_tabletStroke) {
        // The release that clears the flag is dropped too; mouse input is routed again from the
        // next event.
        m_tabletStroke = false;
        return;
    }
    routeMouse(platform::inputEventFromQt(*event, m_clicks));
}

void CanvasView::tabletEvent(QTabletEvent* event)
{
    const InputEvent translated = platform::inputEventFromQt(*event, m_clicks);
    if (event->type() == QEvent::TabletPress)
        m_tabletStroke = true;
    routeMouse(translated);
    event->accept();
}

void CanvasView::wheelEvent(QWheelEvent* event)
{
    // Wheel and pinch belong to the scroll view, whose viewport this view fills exactly.
    if (CanvasScrollHost* scroll = scrollView()) {
        // sendEvent delivers at once and takes no ownership, so Qt's event can be passed on as it
        // is.
        QApplication::sendEvent(scroll->eventViewport(), event);
        return;
    }
    QWidget::wheelEvent(event);
}

void CanvasView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    mouseExited();
}

// Tries an editing command first, then printable text, and leaves the rest to QWidget. Return, for
// example, has the text "\r", which is not printable, so it is never inserted as typed text.
void CanvasView::textKeyDown(QKeyEvent& event)
{
    if (const std::optional<std::string_view> command = textEditingCommand(event)) {
        if (!textInput().doCommand(*command))
            QWidget::keyPressEvent(&event);
        return;
    }
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        textInput().insertText(text.toStdString(), std::nullopt);
        return;
    }
    QWidget::keyPressEvent(&event);
}

// The order decides who gets a key: modifier changes first, then the text editor, then the space
// key's special uses, and the engine last.
void CanvasView::keyDownEvent(QKeyEvent& event)
{
    const InputEvent translated = platform::inputEventFromQt(event);
    if (translated.type == InputEvent::Type::flagsChanged) {
        if (!flagsChanged(translated))
            QWidget::keyPressEvent(&event);
        return;
    }
    if (!m_engine) {
        QWidget::keyPressEvent(&event);
        return;
    }
    // While text is edited space is an ordinary character, so this test must come before the space
    // handling.
    if (m_engine->textEditing().activeTextEditor()) {
        textKeyDown(event);
        return;
    }
    if (translated.keyCode == platform::KeyCode::space) {
        if (m_engine->hasActiveInteraction()) {
            // The engine hears of the press once; repeats during an interaction are used up
            // silently.
            if (!translated.isARepeat)
                m_engine->spaceKeyChanged(true);
            return;
        }
        // When the pan does not take the key, space goes on to the engine like any other key.
        if (m_isSpacebarPanningEnabled && spaceKeyDown(translated))
            return;
    }
    m_engine->keyDown(translated.keyCode, eventModifiers(translated.modifierFlags), translated.isARepeat);
}

void CanvasView::keyPressEvent(QKeyEvent* event)
{
    keyDownEvent(*event);
    updateStatusLabels();
}

void CanvasView::keyReleaseEvent(QKeyEvent* event)
{
    const InputEvent translated = platform::inputEventFromQt(*event);
    if (translated.type == InputEvent::Type::flagsChanged) {
        if (!flagsChanged(translated))
            QWidget::keyReleaseEvent(event);
        return;
    }
    // Qt repeats a held key as release and press pairs; only the last release counts.
    if (event->isAutoRepeat())
        return;
    if (!keyUp(translated))
        QWidget::keyReleaseEvent(event);
}

// Used when the view loses focus or is hidden, since the key's release may then go elsewhere and
// keyUp would not run to end the pan.
void CanvasView::resetSpacePan()
{
    m_spacePan.reset();
    if (m_engine)
        m_engine->endKeyInteractions();
}

// Modifiers can change while another widget has the keyboard, with no key event here. This sends
// the keys held now through flagsChanged as if they had just changed.
void CanvasView::followHeldModifiers()
{
    InputEvent held;
    held.type = InputEvent::Type::flagsChanged;
    held.modifierFlags = platform::modifierFlagsFromQt(heldModifiers());
    flagsChanged(held);
}

void CanvasView::focusInEvent(QFocusEvent* event)
{
    followHeldModifiers();
    QWidget::focusInEvent(event);
}

void CanvasView::focusOutEvent(QFocusEvent* event)
{
    resetSpacePan();
    followHeldModifiers();
    // Set last, after the pan is reset, so that the hand cursor does not remain.
    setCursor(qtCursor(m_hoverCursor));
    QWidget::focusOutEvent(event);
}

void CanvasView::hideEvent(QHideEvent* event)
{
    resetSpacePan();
    // The controller may not exist, in which case there is no caret blink to stop.
    if (m_textInput)
        m_textInput->stopCaretBlink();
    QWidget::hideEvent(event);
}

bool CanvasView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && m_engine && m_engine->textEditing().activeTextEditor()) {
        // While text is edited, keys without Command, Option or Control type or edit text: no
        // menu shortcut takes them.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting a ShortcutOverride makes Qt deliver the key as a normal key press, which then
        // reaches textKeyDown. A key with one of these modifiers is claimed only if it is an
        // editing command; otherwise shortcuts may have it.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            || textEditingCommand(*key)) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        // Pinches zoom the scroll view about the fingers.
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        CanvasScrollHost* scroll = scrollView();
        if (!scroll)
            return QWidget::event(event);
        const Point anchor {gesture->position().x(), gesture->position().y()};
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
            // Only the changed phase carries an amount; the first and last calls pass 0 and just
            // mark the gesture's bounds.
            scroll->magnify(platform::EventPhase::began, 0, anchor);
            return true;
        case Qt::ZoomNativeGesture:
            scroll->magnify(platform::EventPhase::changed, gesture->value(), anchor);
            return true;
        case Qt::EndNativeGesture:
            scroll->magnify(platform::EventPhase::ended, 0, anchor);
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

// Applies the event in Qt's order: replacement and commit first, then the new preedit text.
void CanvasView::inputMethodEvent(QInputMethodEvent* event)
{
    CanvasTextInputController& input = textInput();
    const std::shared_ptr<TextEditable> editor
        = m_engine ? m_engine->textEditing().activeTextEditor() : nullptr;
    if (!editor) {
        event->ignore();
        return;
    }
    std::optional<platform::TextRange> replacement;
    if (event->replacementLength() > 0 || event->replacementStart() != 0) {
        // Qt gives the start relative to the cursor, here the selection's start. With the
        // selection at 10, a start of -3 and a length of 3 replace the range from 7 to 10. A
        // result below zero gives no replacement range.
        const long long start
            = static_cast<long long>(editor->selectedRange().location) + event->replacementStart();
        if (start >= 0)
            replacement = platform::TextRange {static_cast<std::size_t>(start),
                static_cast<std::size_t>(std::max(0, event->replacementLength()))};
    }
    // An event with neither commit nor preedit text, while marked text exists, ends the
    // composition: the empty string is inserted in its place.
    if (!event->commitString().isEmpty() || (event->preeditString().isEmpty() && editor->markedRange()))
        input.insertText(event->commitString().toStdString(), replacement);
    if (!event->preeditString().isEmpty()) {
        // The caret sits at the end of the preedit text unless a Cursor attribute places it: for
        // four characters and a start of 2 it becomes {2, 0}. The last such attribute wins.
        platform::TextRange selected {static_cast<std::size_t>(event->preeditString().size()), 0};
        for (const QInputMethodEvent::Attribute& attribute : event->attributes())
            if (attribute.type == QInputMethodEvent::Cursor && attribute.start >= 0)
                selected = {static_cast<std::size_t>(attribute.start), 0};
        input.setMarkedText(event->preeditString().toStdString(), selected, std::nullopt);
    }
    event->accept();
}

QVariant CanvasView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const std::shared_ptr<TextEditable> editor
        = m_engine ? m_engine->textEditing().activeTextEditor() : nullptr;
    const auto* item = dynamic_cast<const LayoutItem*>(editor.get());
    // Without an editor that is also a layout item, input methods are told that text input is off,
    // and other queries get QWidget's answer.
    if (!editor || !item)
        return query == Qt::ImEnabled ? QVariant(false) : QWidget::inputMethodQuery(query);
    const platform::TextRange selection = editor->selectedRange();
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        // The caret's place, not the extent of the range, as the input method's first rectangle.
        const platform::Rect rect = m_textInput
            ? m_textInput->widgetRect(editor->caretRect(selection.location), *item)
            : platform::Rect::zero();
        return QRectF(rect.minX(), rect.minY(), rect.width(), rect.height());
    }
    case Qt::ImCursorPosition:
        // The cursor is reported at the selection's end and the anchor at its start: a selection
        // at 4 of length 3 gives cursor 7 and anchor 4.
        return static_cast<int>(selection.end());
    case Qt::ImAnchorPosition:
        return static_cast<int>(selection.location);
    case Qt::ImSurroundingText:
        // The whole text is returned, so the positions above count from its beginning.
        return QString::fromStdString(editor->attributedSubstring({0, editor->length()}).value_or(""));
    case Qt::ImCurrentSelection:
        return QString::fromStdString(editor->attributedSubstring(selection).value_or(""));
    default:
        return QWidget::inputMethodQuery(query);
    }
}

} // namespace KQCanvasAppKit
