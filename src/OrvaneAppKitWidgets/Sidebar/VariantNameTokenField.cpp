/*
 * Pairs a fixed token label with a line edit and turns the editor's key and focus events into the
 * two callbacks. Text makes a round trip: load puts a full stop before the suffix, and editedText
 * trims it off again. The event filter sees the editor's events first, so Return and Escape are
 * handled here and not by the line edit.
 */
#include "OrvaneAppKitWidgets/Sidebar/VariantNameTokenField.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace OrvaneAppKitWidgets {

VariantNameTokenField::VariantNameTokenField(QWidget* parent)
    : QWidget(parent)
    , m_token(new QLabel)
    , m_editor(new QLineEdit)
{
    const QFont font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    m_token->setObjectName(QStringLiteral("baseNameToken"));
    m_token->setFont(font);
    // The style rule selects by object name, so it applies only while the name set above stays
    // "baseNameToken".
    m_token->setStyleSheet(
        QStringLiteral("QLabel#baseNameToken { background: palette(midlight); border: 1px solid palette(mid);"
                       " border-radius: 7px; padding: 0px 5px; }"));
    m_token->setTextInteractionFlags(Qt::NoTextInteraction);
    m_token->hide();
    m_editor->setObjectName(QStringLiteral("variantNameEditor"));
    m_editor->setFont(font);
    m_editor->setFrame(false);
    m_editor->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // Both children were made without a parent; adding them to this widget's layout gives them
    // one, and with it an owner.
    layout->addWidget(m_token);
    layout->addWidget(m_editor, 1);
    setFocusProxy(m_editor);
}

// With base "plus" and suffix "badge" the token shows "plus" and the editor ".badge"; an empty
// suffix leaves just "." to type after. If both parts are empty there is no token and the editor
// is blank.
void VariantNameTokenField::load(const QString& baseName, const QString& suffix, bool isPrimary)
{
    if (isPrimary) {
        m_token->hide();
        m_editor->setText(baseName);
    } else if (!baseName.isEmpty() || !suffix.isEmpty()) {
        m_token->setText(baseName);
        m_token->show();
        m_editor->setText(QStringLiteral(".") + suffix);
    } else {
        m_token->hide();
        m_editor->clear();
    }
}

// For "..badge. " start stops at 2 and end at 7, which leaves "badge". Full stops inside the name
// stay, and text made only of full stops and spaces gives an empty string.
QString VariantNameTokenField::trimmedName(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto trimmed = [](QChar character) { return character == u'.' || character == u' '; };
    while (start < end && trimmed(text[start]))
        ++start;
    while (end > start && trimmed(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// For a separate variant this is the suffix alone, without the token's base name; for the primary
// variant it is the whole name.
QString VariantNameTokenField::editedText() const
{
    return trimmedName(m_editor->text());
}

void VariantNameTokenField::selectEditableText()
{
    const QString text = m_editor->text();
    const int start = text.startsWith(u'.') ? 1 : 0;
    // For ".badge" this selects 5 characters from position 1; for "." the length is 0 and nothing
    // is selected.
    m_editor->setSelection(start, static_cast<int>(text.size()) - start);
}

bool VariantNameTokenField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Read before the callback, which may hide or reload this field.
            const QString text = editedText();
            if (onCommit)
                onCommit(text);
            // Giving up the keyboard ends the edit (and reports it once more).
            if (m_editor->hasFocus())
                m_editor->clearFocus();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            if (onCancel)
                onCancel();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // The end of an edit by any route commits what was typed; a menu or another window taking
        // the keyboard for a while does not end it.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QWidget::eventFilter(watched, event);
        const QString text = editedText();
        if (onCommit)
            onCommit(text);
    }
    // Focus loss is reported but not consumed, so the line edit still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace OrvaneAppKitWidgets
