/*
 * Keeps one picture and paints it into the rectangle imageRect() works out afresh from the current
 * size, so resizing needs no stored state.
 */
#include "orvane-preview/window/SymbolImageView.h"

#include <QPainter>

namespace PeekPreview {

SymbolImageView::SymbolImageView(QWidget* parent)
    : QWidget(parent)
{
    // It stretches and shrinks freely with the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
}

void SymbolImageView::setImage(QImage image)
{
    m_image = std::move(image);
    update();
}

QRect SymbolImageView::imageRect() const
{
    if (m_image.isNull())
        return {};
    // A 200 by 200 picture in a 300 by 100 view is fitted to 100 by 100 and placed at x 100, y 0.
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void SymbolImageView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), m_image);
}

} // namespace PeekPreview
