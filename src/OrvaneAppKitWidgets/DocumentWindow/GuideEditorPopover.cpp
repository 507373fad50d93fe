/*
 * Builds a small popup form around a guide model and hands it the number typed. Finishing the edit
 * and hiding the popup both lead to commit(), which compares the field with the last accepted
 * value, so an accepted edit that arrives by both ways is passed on once.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/GuideEditorPopover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <limits>

namespace OrvaneAppKitWidgets {

GuideEditorPopover::GuideEditorPopover(GuideEditorModel model, QWidget* parent)
    : QWidget(parent, Qt::Popup)
    , m_model(std::move(model))
    , m_field(new QDoubleSpinBox)
    , m_shownValue(m_model.initialValue())
{
    auto* title = new QLabel(QString::fromUtf8(GuideEditorModel::title));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    m_field->setAlignment(Qt::AlignRight);
    m_field->setDecimals(GuideEditorModel::maximumFractionDigits);
    // Set before the value, because the spin box clamps to its range and the default of 0 to 99.99
    // would alter negative or larger positions.
    m_field->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    m_field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_field->setFixedWidth(64);
    m_field->setValue(m_shownValue);
    connect(m_field, &QDoubleSpinBox::editingFinished, this, [this] { commit(); });

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new QLabel(QString::fromUtf8(GuideEditorModel::positionLabel)));
    row->addWidget(m_field);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->setContentsMargins(14, 14, 14, 14);
    column->addWidget(title, 0, Qt::AlignLeading);
    column->addLayout(row);
}

void GuideEditorPopover::hideEvent(QHideEvent* event)
{
    // A value typed but not yet confirmed is kept when the popover closes.
    m_field->interpretText();
    commit();
    QWidget::hideEvent(event);
}

void GuideEditorPopover::commit()
{
    const double value = m_field->value();
    if (value == m_shownValue)
        return;
    // A refused value leaves m_shownValue as it was, so the next commit offers it again.
    if (m_model.endEditing(value))
        m_shownValue = value;
}

} // namespace OrvaneAppKitWidgets
