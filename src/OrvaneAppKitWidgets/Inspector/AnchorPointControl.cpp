/*
 * Shows nine dots in a three by three grid and lets one be chosen, numbered row by row from the
 * top left. A mouse press and an assistive press both end in choose, which stores the index and
 * then tells the owner, while values from the model come in through the setters, which repaint
 * without calling back. Painting and hit testing share the same dot positions, so the two cannot
 * drift apart.
 */
#include "OrvaneAppKitWidgets/Inspector/AnchorPointControl.h"

#include "OrvaneAppKit/Inspection/InspectorValue.h"
#include "OrvaneAppKitWidgets/Inspector/ControlRegionAccessibility.h"
#include "OrvaneAppKitWidgets/Inspector/PaintGlyphs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <array>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

constexpr std::array<const char*, 9> anchorPointNames {"Top Left", "Top Centre", "Top Right", "Middle Left",
    "Centre", "Middle Right", "Bottom Left", "Bottom Centre", "Bottom Right"};

} // namespace

AnchorPointControl::AnchorPointControl(QWidget* parent)
    : QWidget(parent)
{
    // Before anything asks for the control's accessible interface (naming it does).
    installControlRegionAccessibility();
    setFixedSize(40, 40);
    setToolTip(QStringLiteral("Anchor Point"));
    setAccessibleName(QStringLiteral("Anchor Point"));
}

// Accepts any number: outside 0 to 8 no dot matches, so none is highlighted.
void AnchorPointControl::setAnchorIndex(std::int64_t index)
{
    m_anchorIndex = index;
    update();
}

// Markers, values that are not numbers, and NaN or infinity become -1, which shows no choice.
void AnchorPointControl::setBoundAnchorIndex(const InspectorValue& value)
{
    std::int64_t index = -1;
    // Clamped before the cast, because converting a double too large for the integer type is
    // undefined. 1e12 becomes 1e9, which still matches no dot.
    if (!value.isMarker() && value.isNumber() && std::isfinite(*value.number()))
        index = static_cast<std::int64_t>(std::clamp(*value.number(), -1e9, 1e9));
    setAnchorIndex(index);
}

QRectF AnchorPointControl::gridSquare(QSizeF bounds)
{
    return QRectF(QPointF(0, 0), bounds).adjusted(4, 4, -4, -4);
}

// Index 5 is column 2, row 1: in the 40 by 40 control it lies inset from the grid's right edge at
// 36, at half height, 20.
QPointF AnchorPointControl::dotCentre(QSizeF bounds, int index)
{
    const QRectF g = gridSquare(bounds);
    const int column = index % 3;
    const int row = index / 3;
    return {g.left() + inset + column * (g.width() - 2 * inset) / 2,
        g.top() + inset + row * (g.height() - 2 * inset) / 2};
}

// A press anywhere yields a dot, even in the margin. Squared distances suffice for comparing, and
// on a tie the lower index stays.
int AnchorPointControl::nearestDot(QSizeF bounds, QPointF point)
{
    int best = 0;
    double bestDistance = 0;
    for (int index = 0; index < 9; ++index) {
        const QPointF d = point - dotCentre(bounds, index);
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (index == 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

QString AnchorPointControl::anchorName(int index)
{
    if (index < 0 || index >= 9)
        return {};
    return QString::fromUtf8(anchorPointNames[std::size_t(index)]);
}

// The index is stored first, so both callbacks already see the new choice, and the value is
// written back before the action runs.
void AnchorPointControl::choose(int index)
{
    setAnchorIndex(index);
    if (writeBack)
        writeBack(index);
    if (onAction)
        onAction(*this);
}

std::vector<ControlRegionAccessibilityElement> AnchorPointControl::accessibilityChildren()
{
    std::vector<ControlRegionAccessibilityElement> elements;
    const QRectF g = gridSquare(QSizeF(size()));
    // The press handlers may outlive the control; the guarded pointer turns null then and the
    // press does nothing.
    QPointer<AnchorPointControl> control(this);
    for (int index = 0; index < 9; ++index) {
        ControlRegionAccessibilityElement element;
        element.role = ControlRegionAccessibilityElement::Role::radioButton;
        element.label = anchorName(index);
        element.value = index == m_anchorIndex ? 1 : 0;
        // Qt counts y downwards as this control does, so the cell needs no mirroring.
        element.frame = QRectF(g.left() + (index % 3) * g.width() / 3, g.top() + (index / 3) * g.height() / 3,
            g.width() / 3, g.height() / 3);
        element.onPress = [control, index] {
            // This path bypasses mousePressEvent, so it has to check for a disabled control
            // itself.
            if (control && control->isEnabled())
                control->choose(index);
        };
        elements.push_back(std::move(element));
    }
    return elements;
}

void AnchorPointControl::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        // Ignoring the event passes it on to the parent widget.
        event->ignore();
        return;
    }
    choose(nearestDot(QSizeF(size()), event->position()));
}

void AnchorPointControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.4);
    const QSizeF bounds(size());
    painter.setPen(QPen(PaintGlyphs::separatorColour(palette()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(gridSquare(bounds), 4, 4);
    painter.setPen(Qt::NoPen);
    QColor other = palette().color(QPalette::WindowText);
    other.setAlphaF(0.3f);
    for (int index = 0; index < 9; ++index) {
        painter.setBrush(index == m_anchorIndex ? palette().color(QPalette::Highlight) : other);
        painter.drawEllipse(dotCentre(bounds, index), dotRadius, dotRadius);
    }
}

} // namespace OrvaneAppKitWidgets
