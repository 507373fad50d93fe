/*
 * Both arrow buttons lead to step, which adds the signed increment to the held value through
 * setValue and hands the clamped result to onStep. setValue alone reports nothing, so an owner can
 * set the value without being called back.
 */
#include "OrvaneAppKitWidgets/Controls/StepperButtons.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace OrvaneAppKitWidgets {

StepperButtons::StepperButtons(QWidget* parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto* button : {m_up, m_down}) {
        button->setArrowType(button == m_up ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRaise(true);
        button->setFixedSize(14, 10);
        // A press leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    m_up->setAccessibleName(QStringLiteral("Increment"));
    m_down->setAccessibleName(QStringLiteral("Decrement"));
    connect(m_up, &QToolButton::clicked, this, [this] { step(increment); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-increment); });
}

void StepperButtons::setValue(double value)
{
    if (!std::isfinite(value))
        value = 0;
    // Ordering the bounds first keeps std::clamp defined when minimum lies above maximum.
    m_value = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
}

void StepperButtons::step(double delta)
{
    setValue(m_value + delta);
    // Runs also when clamping left the value at its limit.
    if (onStep)
        onStep(m_value);
}

} // namespace OrvaneAppKitWidgets
