/*
 * Paints a rounded panel behind a single content widget held in a box layout. The setters store a
 * value and ask for a repaint or a new layout, while colour and corner radius are worked out
 * afresh at each paint. That way a change of palette or size needs no cached value brought up to
 * date.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasHUD.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace OrvaneAppKitWidgets {

namespace {

// Converts to sRGB first, so that the four components can be handed to QColor as red, green, blue
// and alpha.
QColor qColor(const platform::Color& color)
{
    const platform::Color sRGB = color.convertedToSRGB();
    const auto& rgb = sRGB.components();
    return QColor::fromRgbF(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
        static_cast<float>(rgb[2]), static_cast<float>(rgb[3]));
}

} // namespace

CanvasHUD::CanvasHUD(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(
        m_contentInset.width(), m_contentInset.height(), m_contentInset.width(), m_contentInset.height());
    layout->setSpacing(0);
}

CanvasHUD* CanvasHUD::text(const QString& text, QWidget* parent)
{
    auto* hud = new CanvasHUD(parent);
    // The label is made without a parent; adding it to the layout makes it a child of the HUD.
    hud->setContent(makeLabel(text));
    return hud;
}

void CanvasHUD::setContent(QWidget* content, ContentKind kind)
{
    // Setting the same widget again, perhaps just with another kind, must not detach it. m_content
    // is a QPointer, so content deleted elsewhere reads as null here and is skipped.
    if (m_content && m_content != content) {
        layout()->removeWidget(m_content);
        // Without a parent the old widget is no longer deleted with the HUD, so the caller has to
        // keep or delete it.
        m_content->setParent(nullptr);
    }
    m_content = content;
    // Null leaves the HUD empty, but the kind is still taken over.
    if (content)
        layout()->addWidget(content);
    m_kind = kind;
    update();
}

void CanvasHUD::setContentKind(ContentKind kind)
{
    m_kind = kind;
    update();
}

void CanvasHUD::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void CanvasHUD::setContentInset(QSize inset)
{
    m_contentInset = inset;
    layout()->setContentsMargins(inset.width(), inset.height(), inset.width(), inset.height());
    // Applies the new margins at once, so a size asked for right after this call already includes
    // them; updateGeometry then tells a surrounding layout.
    layout()->activate();
    updateGeometry();
}

bool CanvasHUD::isDarkAppearance(const QPalette& palette)
{
    // A window lightness of 0.2 counts as dark; exactly 0.5 counts as light.
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor CanvasHUD::panelColor() const
{
    const auto kind
        = m_kind == ContentKind::control ? HUDStyle::ContentKind::control : HUDStyle::ContentKind::text;
    return qColor(HUDStyle::panelColor(isDarkAppearance(palette()), kind));
}

QFont CanvasHUD::labelFont()
{
    QFont font;
    font.setPointSizeF(HUDStyle::labelFontSize);
    font.setWeight(QFont::Medium);
    return font;
}

QLabel* CanvasHUD::makeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(labelFont());
    // The label paints no background of its own, so the panel colour shows behind the text.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, static_cast<float>(HUDStyle::labelShadowOpacity)));
    // The style's offset is upward in a flipped space: one point down on screen.
    shadow->setOffset(0, -HUDStyle::labelShadowOffsetY);
    shadow->setBlurRadius(HUDStyle::labelShadowBlur);
    // The label takes ownership of the effect and deletes it along with itself.
    label->setGraphicsEffect(shadow);
    return label;
}

void CanvasHUD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    // Taken from the current height, so a capsule keeps its round ends when resized: a HUD 28 high
    // gets a radius of 14.
    const double radius = m_cornerRadius < 0 ? area.height() / 2 : m_cornerRadius;
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    painter.fillPath(path, panelColor());
}

void CanvasHUD::changeEvent(QEvent* event)
{
    // A new appearance reaches the HUD as a palette change.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace OrvaneAppKitWidgets
