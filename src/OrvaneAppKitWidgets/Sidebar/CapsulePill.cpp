/*
 * Shows a text, with an optional icon before or after it, on a background with round ends. The
 * width that the full title needs is measured once in the constructor and reported as the size
 * hint. When a layout grants less, resizeEvent shortens the label's text, while m_title keeps the
 * full one.
 */
#include "OrvaneAppKitWidgets/Sidebar/CapsulePill.h"

#include "OrvaneAppKitWidgets/Sidebar/SidebarIcons.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace OrvaneAppKitWidgets {

CapsulePill::CapsulePill(const QString& title, const std::optional<QString>& symbolName,
    ImagePlacement placement, QColor tint, QColor background, QWidget* parent)
    : QWidget(parent)
    , m_background(background)
    , m_title(title)
{
    m_label = new QLabel;
    QFont font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, tint);
    m_label->setPalette(palette);
    m_label->setText(title);
    // With no minimum and an ignored width hint the label can be squeezed below its text;
    // otherwise the text would hold the pill open and elide would have nothing to shorten.
    m_label->setMinimumWidth(0);
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    if (symbolName) {
        QIcon icon = SidebarIcons::named(symbolName->toStdString(), tint);
        // The theme is asked only when SidebarIcons has no such icon; if both fail, the pill shows
        // text alone.
        if (icon.isNull() && QIcon::hasThemeIcon(*symbolName))
            icon = QIcon::fromTheme(*symbolName);
        if (!icon.isNull()) {
            m_imageView = new QLabel;
            m_imageView->setPixmap(icon.pixmap(imagePointSize, imagePointSize));
            m_imageView->setAlignment(Qt::AlignVCenter);
        }
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalInset, verticalInset, horizontalInset, verticalInset);
    layout->setSpacing(imageSpacing);
    if (m_imageView && placement == ImagePlacement::leading)
        layout->addWidget(m_imageView, 0, Qt::AlignVCenter);
    layout->addWidget(m_label);
    if (m_imageView && placement == ImagePlacement::trailing)
        layout->addWidget(m_imageView, 0, Qt::AlignVCenter);
    const int textWidth = m_label->fontMetrics().horizontalAdvance(title);
    m_label->setMinimumHeight(m_label->fontMetrics().height());
    const int imageWidth = m_imageView ? imagePointSize + imageSpacing : 0;
    // Fixed before the resize below and before any sizeHint call, as both read height().
    setFixedHeight(m_label->fontMetrics().height() + 2 * verticalInset);
    m_naturalWidth = textWidth + imageWidth + 2 * horizontalInset;
    resize(m_naturalWidth, height());
}

QSize CapsulePill::sizeHint() const
{
    return {m_naturalWidth, height()};
}

void CapsulePill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    const QRectF bounds = rect();
    // A radius of half the height makes each end a half circle: 9 for a height of 18.
    capsule.addRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    painter.fillPath(capsule, m_background);
}

void CapsulePill::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout has handled the resize by now, so the label already has its new width.
    elide();
}

void CapsulePill::elide()
{
    // Starts from m_title, not from the label's text, so that a pill that widens again gets its
    // full title back.
    m_label->setText(
        m_label->fontMetrics().elidedText(m_title, Qt::ElideMiddle, std::max(0, m_label->width())));
}

} // namespace OrvaneAppKitWidgets
