/*
 * Lets assistive technology see the regions of a PaintWellsControl as children of one group, by
 * registering a factory that Qt asks for an accessible interface.
 */
#include "OrvaneAppKitWidgets/Palettes/PaintWellsAccessibility.h"

#include "OrvaneAppKitWidgets/Controls/ControlRegionGroupAccessible.h"
#include "OrvaneAppKitWidgets/Palettes/PaintWellsControl.h"

#include <QAccessible>

namespace OrvaneAppKitWidgets {

namespace {

std::vector<ControlRegionAccessibilityElement> paintWellRegions(QWidget* control)
{
    auto* wells = dynamic_cast<PaintWellsControl*>(control);
    return wells ? wells->accessibilityChildren() : std::vector<ControlRegionAccessibilityElement> {};
}

QAccessibleInterface* paintWellsAccessibleFactory(const QString&, QObject* object)
{
    // Null for other objects lets Qt go on to its other factories.
    if (auto* wells = dynamic_cast<PaintWellsControl*>(object))
        return new ControlRegionGroupAccessible(wells, paintWellRegions, QStringLiteral("Fill and Stroke"));
    return nullptr;
}

} // namespace

void installPaintWellsAccessibility()
{
    // The static initialiser runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(paintWellsAccessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace OrvaneAppKitWidgets
