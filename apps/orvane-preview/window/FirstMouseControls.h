// The previewer's controls, which act on the first click and never take keyboard focus, so that
// choosing a weight or a mode does not pull focus away from wherever the user was typing.
#pragma once

#include <QComboBox>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;

namespace PeekPreview {

// One item per title; a pop-up button.
class FirstMousePopUpButton : public QComboBox {
public:
    explicit FirstMousePopUpButton(QWidget* parent = nullptr);
};

// One checkable segment per label, exactly one selected once a selection is made.
class FirstMouseSegmentedControl : public QWidget {
public:
    explicit FirstMouseSegmentedControl(const QStringList& labels, QWidget* parent = nullptr);

    int segmentCount() const;
    // -1 while nothing is selected.
    int selectedSegment() const;
    void setSelectedSegment(int index);
    QAbstractButton* segment(int index) const;

    // Told of the user's choices, not of setSelectedSegment.
    std::function<void(int)> onSegmentChosen;

private:
    QButtonGroup* m_group;
    std::vector<QAbstractButton*> m_segments;
};

} // namespace PeekPreview
