// The small up and down buttons beside a numeric field of the inspector's popovers: each press
// steps a value by the increment within the range and reports the new value.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>
#include <functional>

class QToolButton;

namespace OrvaneAppKitWidgets {

class StepperButtons final : public QWidget {
public:
    explicit StepperButtons(QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Kept within the range.
    void setValue(double value);
    double minimum = 0;
    double maximum = 100;
    double increment = 1;

    std::function<void(double)> onStep;

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

private:
    void step(double delta);

    double m_value = 0;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace OrvaneAppKitWidgets
