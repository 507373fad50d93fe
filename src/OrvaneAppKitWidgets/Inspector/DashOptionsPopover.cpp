/*
 * Shows the dash settings of the selection as a grid of up to three rows plus phase and reset, and
 * writes edits back through the selection proxy. The proxy holds the state: rebuild reads it and
 * creates the widgets afresh, while the handlers write a key and then update what is shown. Length
 * and phase edits refresh only their own widgets. Adding, removing and resetting can change the
 * rows, so they rebuild the whole grid.
 */
#include "OrvaneAppKitWidgets/Inspector/DashOptionsPopover.h"

#include "OrvaneAppKit/Inspection/DashKeys.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/Controls/StepperButtons.h"
#include "OrvaneAppKitWidgets/Inspector/DashRatioControl.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

// The at call throws for a row outside the table, so callers must pass a valid row.
const DashKeys::RowKeys& dashOptionsRowKeys(int row)
{
    return DashKeys::rows.at(static_cast<std::size_t>(row));
}

QLabel* dashOptionsLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QWidget* dashOptionsPair(QWidget* first, QWidget* second, QWidget* parent)
{
    auto* pair = new QWidget(parent);
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    first->setParent(pair);
    second->setParent(pair);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch(1);
    return pair;
}

} // namespace

DashOptionsPopover::DashOptionsPopover(SelectionProxy& proxy, QWidget* parent)
    : InspectorPopover(parent)
    , m_proxy(proxy)
{
    setObjectName(QStringLiteral("dashOptionsPopover"));
    // Closing deletes the popover, so a pointer kept to it is not valid afterwards. The layout
    // below has to exist before rebuild, which adds the grid to it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    rebuild();
}

// Rounds to two decimals and drops zeros after the point: 2.50 becomes 2.5 and 3.00 becomes 3. The
// point stops the trimming, so 100.00 keeps its 100. Infinities and NaN give an empty text.
QString DashOptionsPopover::numberText(double value)
{
    if (!std::isfinite(value))
        return {};
    QString text = QString::number(value, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative number such as -0.001 is printed as -0.00 and trimmed to -0, which should
    // read as plain zero.
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

// Compares the text with the current value as it would be displayed. A stored 1.23456 shows as
// 1.23, and leaving the field untouched must not write the rounded number back. An empty field is
// never a change, while any text over a marker or a non-number is one.
bool DashOptionsPopover::fieldDiffers(const QString& text, const InspectorValue& current)
{
    if (text.isEmpty())
        return false;
    if (!current.isMarker()) {
        if (auto number = current.number())
            return numberText(*number) != text;
    }
    return true;
}

std::optional<double> DashOptionsPopover::number(const std::string& key) const
{
    const InspectorValue value = m_proxy.facetValue(key);
    if (value.isMarker())
        return std::nullopt;
    return value.number();
}

// Rows are shown from the top down to the first whose hidden key is not the number 0. Keys of 0,
// 0, 1 give two rows; a marker or a missing number in the first row gives none.
int DashOptionsPopover::visibleRowCount() const
{
    for (int row = 0; row < 3; ++row) {
        const InspectorValue hidden = m_proxy.facetValue(dashOptionsRowKeys(row).hidden);
        if (hidden.isMarker() || !hidden.isNumber() || *hidden.number() != 0)
            return row;
    }
    return 3;
}

// Buttons exist for the visible rows only, so any other row gives null.
QPushButton* DashOptionsPopover::addButton(int row) const
{
    return row >= 0 && row < int(m_addButtons.size()) ? m_addButtons[std::size_t(row)] : nullptr;
}

QPushButton* DashOptionsPopover::removeButton(int row) const
{
    return row >= 0 && row < int(m_removeButtons.size()) ? m_removeButtons[std::size_t(row)] : nullptr;
}

// Replaces the grid with one built from the proxy's current values. Pointers to the old fields and
// buttons are invalid after this call and must be fetched again.
void DashOptionsPopover::rebuild()
{
    if (m_grid) {
        m_grid->hide();
        // The call may come from a click on a button inside this grid, so deletion waits for the
        // event loop; deleting at once would destroy the sender during its own signal. Hiding it
        // first keeps the old grid from showing beside the new one.
        m_grid->deleteLater();
    }
    m_lengthFields.clear();
    m_lengthSteppers.clear();
    m_ratioControls.clear();
    m_addButtons.clear();
    m_removeButtons.clear();
    m_note = nullptr;

    m_grid = new QWidget(this);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int line = 0;

    const InspectorValue noteValue = m_proxy.facetValue(DashKeys::dashScopeNote);
    const QString note = noteValue.text() ? QString::fromStdString(*noteValue.text()) : QString();
    if (!note.isEmpty()) {
        m_note = dashOptionsLabel(note, m_grid);
        m_note->setObjectName(QString::fromUtf8(DashKeys::dashScopeNote.c_str()));
        grid->addWidget(m_note, line, 0, 1, 3);
        // The 6 added to the row's height sets the note apart from the rows below it.
        grid->setRowMinimumHeight(line, m_note->sizeHint().height() + 6);
        ++line;
    }

    const int rows = visibleRowCount();
    const auto cap = number(DashKeys::dashCapStyle);
    const std::int64_t capIndex = cap && std::isfinite(*cap) ? std::int64_t(*cap) : 1;
    // A marker or a missing number counts as 0 here, which leaves the buttons disabled.
    const bool addEnabled = number(DashKeys::dashAddEnabled).value_or(0) != 0;
    const bool removeEnabled = number(DashKeys::dashRemoveEnabled).value_or(0) != 0;
    if (rows > 0) {
        grid->addWidget(dashOptionsLabel(QStringLiteral("Length"), m_grid), line, 0);
        grid->addWidget(dashOptionsLabel(QStringLiteral("Dash : gap"), m_grid), line, 1);
        ++line;
    }
    for (int row = 0; row < rows; ++row) {
        auto* field = new SteppableTextField(m_grid);
        field->setObjectName(QString::fromUtf8(dashOptionsRowKeys(row).length.c_str()));
        field->setFixedWidth(52);
        field->minimumValue = 0.1;
        field->maximumValue = 1000;
        auto* stepper = new StepperButtons(m_grid);
        stepper->minimum = 0.1;
        stepper->maximum = 1000;
        stepper->increment = 1;
        const auto length = number(dashOptionsRowKeys(row).length);
        field->setText(length ? numberText(*length) : QString());
        stepper->setValue(length.value_or(0));
        connect(field, &QLineEdit::editingFinished, this, [this, row] { lengthChanged(row); });
        stepper->onStep = [this, row](double value) {
            // The value is written first and then read back, so the field and the stepper show
            // what the proxy holds, not what was asked for.
            m_proxy.setValue(dashOptionsRowKeys(row).length, InspectorValue(value));
            refreshLengthRow(row);
        };
        m_lengthFields.push_back(field);
        m_lengthSteppers.push_back(stepper);
        grid->addWidget(dashOptionsPair(field, stepper, m_grid), line, 0);

        auto* ratio = new DashRatioControl(m_grid);
        ratio->setObjectName(QString::fromUtf8(dashOptionsRowKeys(row).ratio.c_str()));
        ratio->setFixedSize(160, 50);
        ratio->setRatio(number(dashOptionsRowKeys(row).ratio).value_or(0.5));
        ratio->setCapStyleIndex(capIndex);
        // The control carries its row, as the action gets only the control and must tell the proxy
        // which row's ratio changed.
        ratio->row = row;
        ratio->onAction
            = [this](DashRatioControl& control) { m_proxy.setDashRatio(control.ratio(), control.row); };
        m_ratioControls.push_back(ratio);
        grid->addWidget(ratio, line, 1);

        auto* remove = new QPushButton(QStringLiteral("\u2212"), m_grid);
        auto* add = new QPushButton(QStringLiteral("+"), m_grid);
        remove->setAccessibleName(QStringLiteral("Remove Dash Segment"));
        add->setAccessibleName(QStringLiteral("Add Dash Segment"));
        for (auto* button : {remove, add}) {
            button->setFixedSize(24, 24);
            button->setFocusPolicy(Qt::NoFocus);
        }
        remove->setEnabled(removeEnabled);
        add->setEnabled(addEnabled);
        connect(remove, &QPushButton::clicked, this, [this, row] {
            m_proxy.removeDashSegment(row);
            // The segment is removed before the rebuild, which then reads the new row count and
            // button states.
            rebuild();
        });
        connect(add, &QPushButton::clicked, this, [this, row] {
            m_proxy.addDashSegment(row);
            rebuild();
        });
        m_removeButtons.push_back(remove);
        m_addButtons.push_back(add);
        grid->addWidget(dashOptionsPair(remove, add, m_grid), line, 2);
        ++line;
    }

    grid->addWidget(dashOptionsLabel(QStringLiteral("Phase"), m_grid), line, 0);
    m_phaseField = new SteppableTextField(m_grid);
    m_phaseField->setObjectName(QString::fromUtf8(DashKeys::dashPhase.c_str()));
    m_phaseField->setFixedWidth(52);
    m_phaseField->minimumValue = -1000;
    m_phaseField->maximumValue = 1000;
    m_phaseStepper = new StepperButtons(m_grid);
    m_phaseStepper->minimum = -1000;
    m_phaseStepper->maximum = 1000;
    const auto phase = number(DashKeys::dashPhase);
    m_phaseField->setText(phase ? numberText(*phase) : QString());
    m_phaseStepper->setValue(phase.value_or(0));
    connect(m_phaseField, &QLineEdit::editingFinished, this, [this] { phaseChanged(); });
    m_phaseStepper->onStep = [this](double value) {
        m_proxy.setValue(DashKeys::dashPhase, InspectorValue(value));
        // Unlike a length step, this shows the stepped value itself and does not read it back.
        m_phaseField->setText(numberText(value));
    };
    grid->addWidget(dashOptionsPair(m_phaseField, m_phaseStepper, m_grid), line, 1);
    ++line;

    m_reset = new QPushButton(QStringLiteral("Reset to identical across weights"), m_grid);
    m_reset->setObjectName(QStringLiteral("dashResetButton"));
    connect(m_reset, &QPushButton::clicked, this, [this] { reset(); });
    grid->addWidget(m_reset, line, 0, 1, 3);

    layout()->addWidget(m_grid);
    // The number of rows may have changed the height. The first build runs in the constructor,
    // before the popover is visible, and skips this.
    if (isVisible())
        adjustSize();
}

// When the key gives no number, as with a marker, the field and the stepper stay as they are.
void DashOptionsPopover::refreshLengthRow(int row)
{
    if (row < 0 || row >= int(m_lengthFields.size()))
        return;
    if (auto length = number(dashOptionsRowKeys(row).length)) {
        m_lengthFields[std::size_t(row)]->setText(numberText(*length));
        m_lengthSteppers[std::size_t(row)]->setValue(*length);
    }
}

void DashOptionsPopover::lengthChanged(int row)
{
    const std::string key = dashOptionsRowKeys(row).length;
    auto* field = m_lengthFields[std::size_t(row)];
    // The field also reports the end of editing when it merely loses focus, so unchanged text must
    // be stopped here.
    if (!fieldDiffers(field->text(), m_proxy.facetValue(key)))
        return;
    // The typed text is passed on as text, not as a number, and the refresh then shows what the
    // proxy reports for it.
    m_proxy.setValue(key, InspectorValue(field->text().toStdString()));
    refreshLengthRow(row);
}

void DashOptionsPopover::phaseChanged()
{
    if (!fieldDiffers(m_phaseField->text(), m_proxy.facetValue(DashKeys::dashPhase)))
        return;
    m_proxy.setValue(DashKeys::dashPhase, InspectorValue(m_phaseField->text().toStdString()));
    // Reads the phase back after the write. Unlike refreshLengthRow, this empties the field and
    // sets the stepper to 0 when there is no number.
    const auto phase = number(DashKeys::dashPhase);
    m_phaseField->setText(phase ? numberText(*phase) : QString());
    m_phaseStepper->setValue(phase.value_or(0));
}

// Without a current document the ratios are left alone, but the grid is still rebuilt so that it
// shows the present state.
void DashOptionsPopover::reset()
{
    if (m_proxy.tracker().currentViewModel())
        m_proxy.resetDashRatiosAcrossWeights(std::nullopt);
    rebuild();
}

} // namespace OrvaneAppKitWidgets
