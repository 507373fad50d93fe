// The popover a weight variation button opens: one aspect's value at ultralight, regular and
// black side by side, each an editable field with a stepper, for the dash ratios and the rotation
// anchor a "Linked" / "Independent" choice, for the text's font a family or face pop-up per
// weight, and for some aspects a button that makes the values identical across the weights. Each
// edit is one undo step; the field then shows the value as stored. Escape or a click outside closes it,
// committing a field being edited.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorWeightAspect.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPopover.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QString>
#include <array>
#include <map>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;

namespace OrvaneAppKit {
class SelectionProxy;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class StepperButtons;
class SteppableTextField;

class ShowAllValuesPopover final : public InspectorPopover {
public:
    ShowAllValuesPopover(SelectionProxy& proxy, InspectorWeightAspect aspect, QWidget* parent = nullptr);

    InspectorWeightAspect aspect() const { return m_aspect; }
    // A cell's tag: 10 × weight index (ultralight 0, regular 1, black 2) + component.
    SteppableTextField* field(int tag) const;
    StepperButtons* stepper(int tag) const;
    QPushButton* resetButton() const { return m_reset; }
    // Segment 0 "Linked", 1 "Independent"; none for aspects without a link.
    QAbstractButton* linkSegment(int segment) const;
    QLabel* note() const { return m_note; }
    // The family or face pop-up of a weight (by index), for the font aspects; its first item is
    // "Multiple" and every item's data is the name it stands for.
    QComboBox* fontPopup(int weightIndex) const;
    void rebuild();
    void commitField(int tag);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    std::optional<double> read(int tag) const;
    void write(int tag, double value);
    void showStored(int tag);
    void linkChosen(bool linked);
    bool onlyTextSelected() const;
    QComboBox* makeFontPopup(int weightIndex);
    void fontChosen(int weightIndex, int index);

    SelectionProxy& m_proxy;
    InspectorWeightAspect m_aspect;
    QWidget* m_grid = nullptr;
    std::map<int, SteppableTextField*> m_fields;
    std::map<int, StepperButtons*> m_steppers;
    QPushButton* m_reset = nullptr;
    std::array<QAbstractButton*, 2> m_link {};
    std::array<QComboBox*, 3> m_fontPopups {};
    // Each family, sorted, and whether its own font draws its name.
    std::vector<std::pair<QString, bool>> m_families;
    QLabel* m_note = nullptr;
};

} // namespace OrvaneAppKitWidgets
