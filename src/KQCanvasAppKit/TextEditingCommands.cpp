/*
 * Translates a key press into the name of a text editing command. A table pairs Qt's standard keys
 * with commands and is searched from the top, the first match winning, so its order is part of the
 * behaviour. Backspace, Tab and Backtab are handled afterwards by key code.
 */
#include "KQCanvasAppKit/TextEditingCommands.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <array>
#include <utility>

namespace KQCanvasAppKit {

namespace {

struct Binding {
    QKeySequence::StandardKey key;
    // Views a string literal, so a returned command stays valid after the key event is gone.
    std::string_view command;
};

// Selections before moves: a standard key of a move may also match its shifted selection.
constexpr std::array bindings {
    Binding {QKeySequence::SelectPreviousChar, "moveLeftAndModifySelection:"},
    Binding {QKeySequence::SelectNextChar, "moveRightAndModifySelection:"},
    Binding {QKeySequence::SelectPreviousWord, "moveWordLeftAndModifySelection:"},
    Binding {QKeySequence::SelectNextWord, "moveWordRightAndModifySelection:"},
    Binding {QKeySequence::SelectStartOfLine, "moveToBeginningOfLineAndModifySelection:"},
    Binding {QKeySequence::SelectEndOfLine, "moveToEndOfLineAndModifySelection:"},
    Binding {QKeySequence::SelectStartOfDocument, "moveToBeginningOfDocumentAndModifySelection:"},
    Binding {QKeySequence::SelectEndOfDocument, "moveToEndOfDocumentAndModifySelection:"},
    Binding {QKeySequence::SelectPreviousLine, "moveUpAndModifySelection:"},
    Binding {QKeySequence::SelectNextLine, "moveDownAndModifySelection:"},
    Binding {QKeySequence::MoveToPreviousChar, "moveLeft:"},
    Binding {QKeySequence::MoveToNextChar, "moveRight:"},
    Binding {QKeySequence::MoveToPreviousWord, "moveWordLeft:"},
    Binding {QKeySequence::MoveToNextWord, "moveWordRight:"},
    Binding {QKeySequence::MoveToStartOfLine, "moveToBeginningOfLine:"},
    Binding {QKeySequence::MoveToEndOfLine, "moveToEndOfLine:"},
    Binding {QKeySequence::MoveToStartOfDocument, "moveToBeginningOfDocument:"},
    Binding {QKeySequence::MoveToEndOfDocument, "moveToEndOfDocument:"},
    Binding {QKeySequence::MoveToPreviousLine, "moveUp:"},
    Binding {QKeySequence::MoveToNextLine, "moveDown:"},
    Binding {QKeySequence::DeleteStartOfWord, "deleteWordBackward:"},
    Binding {QKeySequence::DeleteEndOfWord, "deleteWordForward:"},
    Binding {QKeySequence::DeleteEndOfLine, "deleteToEndOfLine:"},
    Binding {QKeySequence::Delete, "deleteForward:"},
    Binding {QKeySequence::SelectAll, "selectAll:"},
    Binding {QKeySequence::InsertLineSeparator, "insertLineBreak:"},
    Binding {QKeySequence::InsertParagraphSeparator, "insertNewline:"},
    Binding {QKeySequence::Cancel, "cancelOperation:"},
};

} // namespace

std::optional<std::string_view> textEditingCommand(const QKeyEvent& event)
{
    // matches() compares the event with the platform's own shortcuts, so one command can have
    // different keys on different systems, and several keys on one.
    for (const Binding& binding : bindings)
        if (event.matches(binding.key))
            return binding.command;
    // Shift is left out on purpose of this mask: Shift+Backspace still deletes backward, while
    // Control, Alt or Meta with Backspace gives no command unless the table has already matched
    // it, as a delete-word shortcut does.
    const Qt::KeyboardModifiers commandModifiers
        = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event.key()) {
    case Qt::Key_Backspace:
        return commandModifiers ? std::nullopt : std::optional<std::string_view>("deleteBackward:");
    case Qt::Key_Tab:
        return commandModifiers ? std::nullopt : std::optional<std::string_view>("insertTab:");
    // Qt reports Shift+Tab as this separate key, so the Shift modifier needs no test, and other
    // modifiers are not looked at.
    case Qt::Key_Backtab:
        return "insertBacktab:";
    default:
        return std::nullopt;
    }
}

} // namespace KQCanvasAppKit
