// The dash options popover of the stroke pane: every dash row with its length field and stepper,
// its dash ratio control and buttons to remove the row or add one after it, then the phase with
// its stepper and a button that makes the ratios identical across the weights; a note on top
// says which weights ratio edits reach. It reads the dash keys when it builds and rebuilds after
// a row is added or removed and after the reset; it does not follow the selection otherwise.
// Escape or a click outside closes it.
#pragma once

#include "OrvaneAppKitWidgets/Inspector/InspectorPopover.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <optional>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;

namespace OrvaneAppKit {
class InspectorValue;
class SelectionProxy;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class DashRatioControl;
class StepperButtons;
class SteppableTextField;

class DashOptionsPopover final : public InspectorPopover {
public:
    explicit DashOptionsPopover(SelectionProxy& proxy, QWidget* parent = nullptr);

    // Shown beside the anchor's right edge, deleted once closed.
    void rebuild();

    // The rows the popover shows: it stops at the first hidden row key that is true or no number.
    int visibleRowCount() const;
    // A field's text differs from the value unless it is empty or shows the value as written.
    static bool fieldDiffers(const QString& text, const InspectorValue& current);
    // At most two decimals, no trailing zeros: 12, 12.5, 0.33.
    static QString numberText(double value);

    const std::vector<SteppableTextField*>& lengthFields() const { return m_lengthFields; }
    const std::vector<StepperButtons*>& lengthSteppers() const { return m_lengthSteppers; }
    const std::vector<DashRatioControl*>& ratioControls() const { return m_ratioControls; }
    SteppableTextField* phaseField() const { return m_phaseField; }
    StepperButtons* phaseStepper() const { return m_phaseStepper; }
    QLabel* noteLabel() const { return m_note; }
    QPushButton* resetButton() const { return m_reset; }
    QPushButton* addButton(int row) const;
    QPushButton* removeButton(int row) const;

private:
    std::optional<double> number(const std::string& key) const;
    void refreshLengthRow(int row);
    void lengthChanged(int row);
    void phaseChanged();
    void reset();

    SelectionProxy& m_proxy;
    QWidget* m_grid = nullptr;
    std::vector<SteppableTextField*> m_lengthFields;
    std::vector<StepperButtons*> m_lengthSteppers;
    std::vector<DashRatioControl*> m_ratioControls;
    std::vector<QPushButton*> m_addButtons;
    std::vector<QPushButton*> m_removeButtons;
    SteppableTextField* m_phaseField = nullptr;
    StepperButtons* m_phaseStepper = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_reset = nullptr;
};

} // namespace OrvaneAppKitWidgets
