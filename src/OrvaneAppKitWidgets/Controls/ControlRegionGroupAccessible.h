// What assistive technology reads of a control that draws its regions itself (the colour chooser,
// the anchor point picker, the paint wells): a group whose children are the regions the control
// lists now, each read afresh on every request, pressable as a click on it would be, and inert
// once its control has gone or lists fewer regions.
#pragma once

#include "OrvaneAppKitWidgets/Controls/ControlRegionAccessibilityElement.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QAccessibleWidget>
#include <functional>
#include <vector>

namespace OrvaneAppKitWidgets {

// The regions a control has now, in its own order.
using ControlRegionSource = std::function<std::vector<ControlRegionAccessibilityElement>(QWidget*)>;

class ControlRegionGroupAccessible final : public QAccessibleWidget {
public:
    // A group named `name`, or by the widget's own accessible name when that is empty.
    ControlRegionGroupAccessible(QWidget* control, ControlRegionSource regions, QString name = {});
    ~ControlRegionGroupAccessible() override;

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // The region under a global point: one lying on top first, else the first in order, as a
    // click finds it.
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    ControlRegionSource m_regions;
    QString m_name;
    mutable std::vector<QAccessible::Id> m_childIDs;
};

// Registers, once, that every widget that is a ControlRegionProvider answers screen readers as
// such a group of its regions, named as it asks; each such control calls it when made.
void installControlRegionGroupAccessibility();

} // namespace OrvaneAppKitWidgets
