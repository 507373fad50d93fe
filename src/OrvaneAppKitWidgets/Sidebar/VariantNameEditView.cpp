/*
 * Keeps a label and a token field over the same rectangle and shows one of them at a time. The
 * name parts stored by configure feed both: the joined text goes to the label, and beginEditing
 * loads the separate parts into the field. The field's callbacks lead back to commit or cancel,
 * which end the edit, and m_isEditing decides whether such a report still counts.
 */
#include "OrvaneAppKitWidgets/Sidebar/VariantNameEditView.h"

#include "OrvaneAppKitWidgets/Sidebar/VariantNameTokenField.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace OrvaneAppKitWidgets {

VariantNameEditView::VariantNameEditView(bool alignsLeading, const QFont& font, QWidget* parent)
    : QWidget(parent)
    , m_displayField(new QLabel(this))
    , m_tokenField(new VariantNameTokenField(this))
{
    m_displayField->setObjectName(QStringLiteral("variantNameLabel"));
    m_displayField->setFont(font);
    m_displayField->setAlignment((alignsLeading ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    m_tokenField->hide();
    QPointer<VariantNameEditView> self(this);
    m_tokenField->onCommit = [self](const QString& text) {
        if (self)
            self->commit(text);
    };
    m_tokenField->onCancel = [self] {
        if (self)
            self->cancel();
    };
}

QSize VariantNameEditView::sizeHint() const
{
    return {m_displayField->sizeHint().width(), 22};
}

void VariantNameEditView::configure(const QString& baseName, const QString& suffix, bool isPrimary)
{
    m_baseName = baseName;
    m_suffix = suffix;
    m_isPrimary = isPrimary;
    // Base "plus" with suffix "badge" gives "plus.badge"; the primary variant gives "plus"
    // whatever the suffix.
    m_text = isPrimary ? baseName : baseName + QStringLiteral(".") + suffix;
    m_isEditing = false;
    showLabel();
    if (onEditingStateChanged)
        onEditingStateChanged(false);
}

void VariantNameEditView::beginEditing()
{
    m_isEditing = true;
    m_displayField->hide();
    m_tokenField->load(m_baseName, m_suffix, m_isPrimary);
    m_tokenField->setGeometry(rect());
    m_tokenField->show();
    if (onEditingStateChanged)
        onEditingStateChanged(true);
    // Focus comes after show, as a hidden widget cannot take the keyboard, and the selection comes
    // last so that it covers the freshly loaded text.
    m_tokenField->editor()->setFocus(Qt::OtherFocusReason);
    m_tokenField->selectEditableText();
}

void VariantNameEditView::commit(const QString& text)
{
    if (!m_isEditing)
        return;
    // Cleared before the field is hidden: hiding it takes the keyboard away, the field then
    // reports its text again, and that nested call has to stop at the test above.
    m_isEditing = false;
    showLabel();
    if (onEditingStateChanged)
        onEditingStateChanged(false);
    if (onCommit)
        onCommit(text);
}

void VariantNameEditView::cancel()
{
    if (!m_isEditing)
        return;
    m_isEditing = false;
    showLabel();
    if (onEditingStateChanged)
        onEditingStateChanged(false);
    // Ending the edit makes the field report its text once more, which no longer counts.
    if (m_tokenField->editor()->hasFocus())
        m_tokenField->editor()->clearFocus();
}

void VariantNameEditView::showLabel()
{
    m_tokenField->hide();
    m_displayField->show();
    elide();
}

void VariantNameEditView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_displayField->setGeometry(rect());
    m_tokenField->setGeometry(rect());
    elide();
}

void VariantNameEditView::elide()
{
    // Always cut from the full m_text, since a name already shortened could not grow back when the
    // view widens.
    m_displayField->setText(
        m_displayField->fontMetrics().elidedText(m_text, Qt::ElideMiddle, std::max(0, width())));
    m_displayField->setToolTip(m_text);
}

} // namespace OrvaneAppKitWidgets
