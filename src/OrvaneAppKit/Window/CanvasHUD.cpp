/*
 * Holds one content widget in a horizontal layout and paints a rounded dark background with a
 * faint outline behind it. The layout's margins set the space around the content, and changes of
 * content or radius ask for a repaint.
 */
#include "OrvaneAppKit/Window/CanvasHUD.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace OrvaneAppKit {

CanvasHUD::CanvasHUD(QWidget* parent)
    : QWidget(parent)
{
    // Leaves the area outside the rounded corners clear.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(0);
}

void CanvasHUD::setContent(QWidget* content, ContentKind kind)
{
    // The earlier content is released, not deleted: it loses its parent, which also hides it, and
    // whoever holds it must now delete it or place it elsewhere. Null content just empties the
    // display.
    if (m_content)
        m_content->setParent(nullptr);
    m_content = content;
    if (content)
        layout()->addWidget(content);
    if (kind == ContentKind::control)
        layout()->setContentsMargins(4, 4, 4, 4);
    update();
}

void CanvasHUD::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void CanvasHUD::setContentInset(int inset)
{
    layout()->setContentsMargins(inset, inset, inset, inset);
}

QFont CanvasHUD::labelFont()
{
    QFont font;
    font.setPointSizeF(11);
    font.setWeight(QFont::Medium);
    return font;
}

QLabel* CanvasHUD::makeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(labelFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

void CanvasHUD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward on each side puts the one-pixel outline on pixel centres, so it stays
    // sharp and isn't cut at the edge. A widget 25 high thus has an area 24 high and a capsule
    // radius of 12.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = m_cornerRadius < 0 ? area.height() / 2 : m_cornerRadius;
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    painter.fillPath(path, QColor(30, 30, 30, 210));
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.drawPath(path);
}

} // namespace OrvaneAppKit
