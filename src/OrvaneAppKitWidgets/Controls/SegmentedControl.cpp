/*
 * Keeps a row of checkable tool buttons whose ids in an exclusive button group equal their places
 * in m_buttons, so the group's checked id is the selected segment. setSegments replaces the whole
 * row. A click reaches action through the group's idClicked signal, which checking a button in
 * code does not emit.
 */
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"

#include <QHBoxLayout>
#include <algorithm>

namespace OrvaneAppKitWidgets {

SegmentedControl::SegmentedControl(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    m_group.setExclusive(true);
    QObject::connect(&m_group, &QButtonGroup::idClicked, this, [this](int) {
        if (action)
            action();
    });
}

void SegmentedControl::setSegments(const std::vector<Segment>& segments, int width)
{
    // Deleting a button also takes it out of the layout, so the new row starts empty and with
    // nothing selected.
    for (auto* button : m_buttons) {
        m_group.removeButton(button);
        delete button;
    }
    m_buttons.clear();
    for (const auto& each : segments) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFixedWidth(width);
        if (!each.image.isNull()) {
            button->setIcon(each.image);
            button->setIconSize(QSize(20, 20));
            button->setAccessibleName(each.accessibleName);
        } else if (!each.label.isEmpty()) {
            button->setText(each.label);
        }
        button->setToolTip(each.toolTip);
        // A title wider than the segment, in a larger desktop font, widens it rather than being cut.
        if (!each.label.isEmpty())
            button->setFixedWidth(std::max(width, button->sizeHint().width()));
        m_group.addButton(button, static_cast<int>(m_buttons.size()));
        layout()->addWidget(button);
        m_buttons.push_back(button);
    }
}

QToolButton* SegmentedControl::segment(int index) const
{
    if (index < 0 || index >= segmentCount())
        return nullptr;
    return m_buttons[static_cast<std::size_t>(index)];
}

int SegmentedControl::selectedSegment() const
{
    // The group answers -1 when no segment is checked.
    return m_group.checkedId();
}

void SegmentedControl::setSelectedSegment(int index)
{
    if (auto* button = segment(index)) {
        button->setChecked(true);
        return;
    }
    if (auto* checked = m_group.checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that moment. An index out of range, such as -1, thereby clears the selection.
        m_group.setExclusive(false);
        checked->setChecked(false);
        m_group.setExclusive(true);
    }
}

} // namespace OrvaneAppKitWidgets
