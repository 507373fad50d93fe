/*
 * Builds a pop-up and a row of mutually exclusive buttons that answer clicks without taking focus.
 * Each button's id in the group is also its position in m_segments, so clicks, the selection and
 * segment() share one index.
 */
#include "orvane-preview/window/FirstMouseControls.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace PeekPreview {

FirstMousePopUpButton::FirstMousePopUpButton(QWidget* parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

FirstMouseSegmentedControl::FirstMouseSegmentedControl(const QStringList& labels, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setFocusPolicy(Qt::NoFocus);
    m_group->setExclusive(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int index = 0; index < labels.size(); ++index) {
        auto* button = new QToolButton(this);
        button->setText(labels[index]);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Lets a segment shrink below the width of its text when the row is squeezed.
        button->setMinimumWidth(8);
        m_group->addButton(button, index);
        row->addWidget(button);
        m_segments.push_back(button);
    }
    // idClicked comes from clicks and not from setChecked(), so selecting in code does not call
    // back.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int index) {
        if (onSegmentChosen)
            onSegmentChosen(index);
    });
}

int FirstMouseSegmentedControl::segmentCount() const
{
    return static_cast<int>(m_segments.size());
}

int FirstMouseSegmentedControl::selectedSegment() const
{
    return m_group->checkedId();
}

void FirstMouseSegmentedControl::setSelectedSegment(int index)
{
    // An index out of range leaves the selection as it was.
    if (auto* button = segment(index))
        button->setChecked(true);
}

QAbstractButton* FirstMouseSegmentedControl::segment(int index) const
{
    // With three segments, 0 to 2 give a button; -1 and 3 give null.
    return index >= 0 && index < segmentCount() ? m_segments[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace PeekPreview
