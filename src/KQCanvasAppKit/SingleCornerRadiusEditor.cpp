/*
 * Edits one corner's radius, and the minimum internal radius where the item offers one, as number
 * fields with steppers and link buttons. The fields are what a commit reads: a stepper first
 * writes its value into the field and then commits it. A commit writes to the item, reports the
 * change to the engine and shows the item's value again, so a limited value replaces the typed
 * one. The popover hosts the editor and commits unfinished typing when it hides.
 */
#include "KQCanvasAppKit/SingleCornerRadiusEditor.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace KQCanvasAppKit {

using namespace KQCanvasCore;

namespace {

// Numbers with up to three decimals, never negative, read and written without the locale.
QLineEdit* makeNumberField(const QString& accessibleName)
{
    auto* field = new QLineEdit;
    // The validator belongs to the field and is deleted with it. The field itself has no parent
    // until a layout or the editor adopts it.
    auto* validator = new QDoubleValidator(0, 1e9, 3, field);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    field->setValidator(validator);
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(56);
    field->setAccessibleName(accessibleName);
    return field;
}

// Empty or unreadable text counts as 0, so a commit always has a finite value that is not
// negative.
double fieldValue(const QLineEdit& field)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(field.text().trimmed(), &ok);
    return ok && std::isfinite(value) ? std::max(0.0, value) : 0.0;
}

void showValue(QLineEdit& field, double value)
{
    // Three decimals are always written first, so the pattern trims zeros behind the point and not
    // those of a whole number: "100.000" becomes "100" and "1.500" becomes "1.5".
    field.setText(QLocale::c().toString(value, 'f', 3).remove(QRegularExpression("\\.?0+$")));
    // Marks the text as the item's value and not the user's, which keeps commitPendingEdits from
    // committing it again. setText does not emit editingFinished, so showing a value starts no
    // commit.
    field.setModified(false);
}

QLabel* makeTitle(const QString& text)
{
    auto* title = new QLabel(text);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

QHBoxLayout* makeRow(QLineEdit* field, ValueStepper* stepper, LinkButton* link)
{
    auto* inner = new QHBoxLayout;
    inner->setSpacing(2);
    inner->addWidget(field, 0, Qt::AlignVCenter);
    inner->addWidget(stepper, 0, Qt::AlignVCenter);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addLayout(inner);
    row->addWidget(link, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

ValueStepper::ValueStepper(double increment, double minimum, double maximum, QWidget* parent)
    : QWidget(parent)
    , m_increment(increment)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const int direction : {1, -1}) {
        auto* button = new QToolButton(this);
        button->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        // With auto-repeat on, clicked arrives again and again while the arrow is held, one step
        // each time.
        connect(button, &QToolButton::clicked, this, [this, direction] { step(direction); });
        layout->addWidget(button);
    }
}

void ValueStepper::setValue(double value)
{
    // A value that is not finite falls back to the minimum. onChanged is not called here, so the
    // editor can synchronise the stepper without starting another commit.
    m_value = std::clamp(std::isfinite(value) ? value : m_minimum, m_minimum, m_maximum);
}

void ValueStepper::step(int direction)
{
    // No wrapping: the value stops at the limits.
    setValue(m_value + direction * m_increment);
    // Called even when the limit left the value unchanged.
    if (onChanged)
        onChanged();
}

// The editor shares ownership of the item but keeps a plain reference to the engine, which
// therefore has to outlive it. The minimum controls are created even when their row is not shown,
// so their accessors always have a widget to return.
SingleCornerRadiusEditor::SingleCornerRadiusEditor(
    std::shared_ptr<VertexCornerRoundable> item, CornerID corner, BaseLayoutEngine& engine, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_corner(std::move(corner))
    , m_engine(engine)
    , m_field(makeNumberField(QStringLiteral("Corner radius")))
    , m_stepper(new ValueStepper(1, 0, 10000))
    , m_linkButton(new LinkButton)
    , m_minimumField(makeNumberField(QStringLiteral("Minimum internal stroke radius")))
    , m_minimumStepper(new ValueStepper(0.5, 0, 10000))
    , m_minimumLinkButton(new LinkButton)
{
    showValue(*m_field, m_item->cornerRadius(m_corner));
    m_linkButton->setChecked(m_item->cornersLinked());
    m_linkButton->setToolTip(QStringLiteral("Link corners so they share one radius"));
    m_stepper->setAccessibleName(QStringLiteral("Corner radius stepper"));
    // Starts from the displayed text, not the item's exact number: a radius of 2.34567 shows as
    // 2.346, and one step up gives 3.346.
    m_stepper->setValue(fieldValue(*m_field));
    m_stepper->onChanged = [this] {
        showValue(*m_field, m_stepper->value());
        commitRadiusField();
    };
    connect(m_field, &QLineEdit::editingFinished, this, [this] { commitRadiusField(); });
    // clicked comes from the user and not from setChecked, so setting the button in code does not
    // write back to the item.
    connect(m_linkButton, &QToolButton::clicked, this, [this] {
        m_item->setCornersLinked(m_linkButton->isChecked());
        reportChange();
    });

    auto* stack = new QVBoxLayout;
    stack->setSpacing(12);
    stack->setAlignment(Qt::AlignHCenter);
    stack->addWidget(makeTitle(QStringLiteral("Corner Radius")));
    stack->addLayout(makeRow(m_field, m_stepper, m_linkButton));

    VertexCornerMinimumRoundable* minimum = minimumItem();
    // Decided once, at construction; the commit methods ask minimumItem again because availability
    // depends on the engine.
    m_hasMinimumRow = minimum != nullptr;
    if (minimum) {
        showValue(*m_minimumField, minimum->cornerMinimum(m_corner, m_engine));
        m_minimumLinkButton->setChecked(minimum->cornerMinimumsLinked(m_engine));
        m_minimumLinkButton->setToolTip(
            QStringLiteral("Link corners so they share the shape's minimum internal radius"));
        m_minimumStepper->setAccessibleName(QStringLiteral("Minimum internal stroke radius stepper"));
        m_minimumStepper->setValue(fieldValue(*m_minimumField));
        m_minimumStepper->onChanged = [this] {
            showValue(*m_minimumField, m_minimumStepper->value());
            commitMinimumField();
        };
        connect(m_minimumField, &QLineEdit::editingFinished, this, [this] { commitMinimumField(); });
        connect(m_minimumLinkButton, &QToolButton::clicked, this,
            [this] { toggleMinimumLink(m_minimumLinkButton->isChecked()); });
        stack->addWidget(makeTitle(QStringLiteral("Minimum Internal Stroke Radius")));
        stack->addLayout(makeRow(m_minimumField, m_minimumStepper, m_minimumLinkButton));
    } else {
        // Outside any layout, these widgets need the editor as parent to be owned and deleted with
        // it.
        for (QWidget* unused : {static_cast<QWidget*>(m_minimumField),
                 static_cast<QWidget*>(m_minimumStepper), static_cast<QWidget*>(m_minimumLinkButton)}) {
            unused->setParent(this);
            unused->hide();
        }
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    // Adding the stack to a layout that is installed on the editor makes the editor the parent of
    // all the widgets in the nested rows.
    outer->addLayout(stack);
}

// The pointer is borrowed from m_item. It is null when the item lacks the interface or the engine
// currently offers no minimums for it.
VertexCornerMinimumRoundable* SingleCornerRadiusEditor::minimumItem() const
{
    auto* minimum = dynamic_cast<VertexCornerMinimumRoundable*>(m_item.get());
    return minimum && minimum->cornerMinimumsAvailable(m_engine) ? minimum : nullptr;
}

void SingleCornerRadiusEditor::reportChange()
{
    const LayoutItemRef item = std::dynamic_pointer_cast<LayoutItem>(m_item);
    if (!item)
        return;
    // The engine hears of the modification before the item commits its radius, and the edit is
    // finished only if that commit returns true.
    m_engine.modified({item});
    if (m_item->commitCornerRadius(m_engine))
        m_engine.finishedModifying({item});
}

void SingleCornerRadiusEditor::showRadius()
{
    showValue(*m_field, m_item->cornerRadius(m_corner));
    m_stepper->setValue(fieldValue(*m_field));
}

void SingleCornerRadiusEditor::showMinimum()
{
    if (VertexCornerMinimumRoundable* minimum = minimumItem()) {
        showValue(*m_minimumField, minimum->cornerMinimum(m_corner, m_engine));
        m_minimumStepper->setValue(fieldValue(*m_minimumField));
    }
}

void SingleCornerRadiusEditor::commitRadiusField()
{
    const double value = fieldValue(*m_field);
    std::vector<CornerID> corners;
    if (m_linkButton->isChecked())
        for (const RoundableVertex& vertex : m_item->roundableVertices())
            corners.push_back(vertex.id);
    else
        corners.push_back(m_corner);
    // Each corner keeps within its own maximum.
    for (const CornerID& corner : corners)
        m_item->setCornerRadius(std::min(m_item->maxCornerRadius(corner), value), corner);
    reportChange();
    // Reads back this corner's radius, which its maximum may have lowered, and moves the stepper
    // to the same value.
    showRadius();
}

void SingleCornerRadiusEditor::commitMinimumField()
{
    VertexCornerMinimumRoundable* minimum = minimumItem();
    if (!minimum)
        return;
    const double value = fieldValue(*m_minimumField);
    if (m_minimumLinkButton->isChecked())
        minimum->setSharedCornerMinimum(value, m_engine);
    else
        minimum->setCornerMinimum(value, m_corner, m_engine);
    reportChange();
    showMinimum();
}

void SingleCornerRadiusEditor::toggleMinimumLink(bool linked)
{
    VertexCornerMinimumRoundable* minimum = minimumItem();
    if (!minimum)
        return;
    // Sets the button as well, so a direct call leaves it in step with the item; after a click it
    // already has this state.
    m_minimumLinkButton->setChecked(linked);
    minimum->setCornerMinimumsLinked(linked, m_corner, m_engine);
    reportChange();
    showMinimum();
}

void SingleCornerRadiusEditor::commitPendingEdits()
{
    // A commit clears the modified flag, so a value already entered with Return is not committed a
    // second time.
    if (m_field->isModified())
        commitRadiusField();
    if (m_hasMinimumRow && m_minimumField->isModified())
        commitMinimumField();
}

// Takes over the editor as its child. The popover deletes itself on close, so it has to be created
// with new.
CornerRadiusPopover::CornerRadiusPopover(SingleCornerRadiusEditor* editor, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_editor(editor)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    editor->setParent(this);
    layout->addWidget(editor);
}

void CornerRadiusPopover::showBelow(const QRect& anchor)
{
    // The size must be settled first, because centring uses width(). QRect::bottom() is the last
    // row inside the rectangle, so adding 1 places the popover directly beneath it.
    adjustSize();
    move(anchor.center().x() - width() / 2, anchor.bottom() + 1);
    show();
    m_editor->field().setFocus(Qt::PopupFocusReason);
}

void CornerRadiusPopover::hideEvent(QHideEvent* event)
{
    // Hiding covers every way the popup goes away, including a click outside it, and the fields
    // still hold the typed text at this point.
    m_editor->commitPendingEdits();
    QFrame::hideEvent(event);
}

} // namespace KQCanvasAppKit
