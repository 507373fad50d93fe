// A select-one row of image segments, each 38 points wide with its tooltip, as the toolbar's
// weight, mode and size controls and the canvas's clip-slot and link switches use it. A click
// selects its segment and runs the action; selecting in code runs nothing.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QButtonGroup>
#include <QIcon>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

namespace OrvaneAppKitWidgets {

class SegmentedControl final : public QWidget {
public:
    struct Segment {
        QIcon image;
        QString label;
        QString toolTip;
        QString accessibleName;
    };

    explicit SegmentedControl(QWidget* parent = nullptr);

    void setSegments(const std::vector<Segment>& segments, int width = 38);
    int segmentCount() const { return static_cast<int>(m_buttons.size()); }
    QToolButton* segment(int index) const;
    int selectedSegment() const;
    void setSelectedSegment(int index);
    // Runs after a click changed the selection.
    std::function<void()> action;

private:
    QButtonGroup m_group;
    std::vector<QToolButton*> m_buttons;
};

} // namespace OrvaneAppKitWidgets
