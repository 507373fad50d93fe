#include "OrvaneAppKitWidgets/Inspector/DashPreviewView.h"

#include "OrvaneAppKit/Inspection/DashPreviewSpec.h"
#include "OrvaneAppKit/Inspection/InspectorValue.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace OrvaneAppKitWidgets {

DashPreviewView::DashPreviewView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Dash Preview"));
}

void DashPreviewView::setSpec(std::string spec)
{
    if (spec == m_spec)
        return;
    m_spec = std::move(spec);
    update();
}

void DashPreviewView::setBoundValue(const InspectorValue& value)
{
    const auto* text = value.text();
    setSpec(text ? *text : std::string());
}

double DashPreviewView::lineWidth(const DashPreviewSpec& spec, double height)
{
    return std::min(std::max(spec.width, 1.5), height - 4);
}

bool DashPreviewView::drawsLine(const DashPreviewSpec& spec)
{
    return std::any_of(spec.lengths.begin(), spec.lengths.end(), [](double length) { return length > 0; });
}

void DashPreviewView::paintEvent(QPaintEvent*)
{
    const DashPreviewSpec spec = DashPreviewSpec::parse(m_spec);
    if (!drawsLine(spec))
        return;
    const double width = lineWidth(spec, height());
    if (width <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidthF(width);
    pen.setCapStyle(spec.cap == 0 ? Qt::FlatCap : spec.cap == 2 ? Qt::SquareCap : Qt::RoundCap);
    // Qt counts dash lengths in line widths; the pattern is in points. Negative lengths count as
    // none, so that the painter never sees a pattern it cannot walk.
    QList<qreal> pattern;
    double total = 0;
    for (double length : spec.lengths) {
        pattern.push_back(std::max(length, 0.0) / width);
        total += std::max(length, 0.0);
    }
    if (pattern.size() % 2 == 1) {
        pattern.append(pattern);
        total *= 2;
    }
    // A period far below a pixel would have the painter walk millions of dashes: draw it solid.
    if (total >= 0.05) {
        pen.setDashPattern(pattern);
        pen.setDashOffset(std::fmod(spec.phase, total) / width);
    }
    painter.setPen(pen);
    const double y = height() / 2.0;
    painter.drawLine(QPointF(2, y), QPointF(this->width() - 2, y));
}

} // namespace OrvaneAppKitWidgets
