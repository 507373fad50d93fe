/*
 * Lays out a row of square swatches with an erase and a none square, paints them and turns clicks
 * into an index for a callback. One layout function, regions, feeds painting, hit testing,
 * tooltips and the accessibility children, so they agree on where a square lies. Bound values are
 * coerced in the setBound methods and then stored through the plain setters. A press is kept in
 * m_pressedIndex until the release, and a release on the same square goes through perform, which
 * an accessibility press calls directly.
 */
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"

#include "OrvaneAppKit/Inspection/InspectorValue.h"
#include "OrvaneAppKitWidgets/Inspector/ControlRegionAccessibility.h"
#include "OrvaneAppKitWidgets/Inspector/PaintGlyphs.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

constexpr double colourChooserGap = 4;
constexpr double colourChooserSmallestSide = 8;

// Four components are taken as red, green, blue and alpha, two as grey and alpha, so (0.5, 1)
// becomes an opaque mid grey. Any other count gives opaque black.
QColor colourChooserQColor(const platform::Color& colour)
{
    const auto& c = colour.components();
    if (c.size() == 4)
        return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]), float(c[3]));
    if (c.size() == 2)
        return QColor::fromRgbF(float(c[0]), float(c[0]), float(c[0]), float(c[1]));
    return QColor(Qt::black);
}

// Reads an index from a bound value, with the caller's fallback for markers, non-numbers,
// infinities and NaN. A fraction is cut towards zero, so 2.9 gives 2.
std::int64_t colourChooserIndex(const InspectorValue& value, std::int64_t fallback)
{
    if (value.isMarker() || !value.isNumber())
        return fallback;
    if (const auto* integer = value.integer())
        return *integer;
    const double number = *value.number();
    if (!std::isfinite(number))
        return fallback;
    // Converting a double outside the 64-bit range is undefined, so the number is first held
    // within 9.2e18 either way, just inside the limit of about 9.22e18.
    return static_cast<std::int64_t>(std::clamp(number, -9.2e18, 9.2e18));
}

// A half-open test, because QRectF::contains also accepts the right and bottom edges. A square
// from 37 to 59 holds x = 37 but not x = 59.
bool colourChooserContains(const QRectF& rect, QPointF point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
        && point.y() < rect.bottom();
}

} // namespace

ColourChooserControl::ColourChooserControl(QWidget* parent)
    : QWidget(parent)
{
    // Before anything asks for the control's accessible interface (naming it does).
    installControlRegionAccessibility();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(20);
    setMouseTracking(false);
}

// For bounds of 200 by 24 and three swatches the side is 22 and the top 1. None starts at 178 and
// erase at 152, which leaves a space of 148. The swatches need 3 × 22 + 2 × 4 = 74, so they start
// at 37, 63 and 89.
std::vector<ColourChooserControl::Region> ColourChooserControl::regions(
    QSizeF bounds, std::size_t swatchCount)
{
    const double side = std::max(colourChooserSmallestSide, std::min(bounds.width(), bounds.height()) - 2);
    const double top = (bounds.height() - side) / 2;
    const double noneLeft = bounds.width() - side;
    const double eraseLeft = noneLeft - colourChooserGap - side;
    const double count = double(swatchCount);
    const double needed = count * side + colourChooserGap * std::max(count - 1, 0.0);
    const double space = eraseLeft - colourChooserGap;
    const double start = std::max((space - needed) / 2, 0.0);
    std::vector<Region> list;
    list.reserve(swatchCount + 2);
    for (std::size_t index = 0; index < swatchCount; ++index)
        list.push_back({std::int64_t(index),
            QRectF(start + double(index) * (side + colourChooserGap), top, side, side)});
    list.push_back({eraseIndex, QRectF(eraseLeft, top, side, side)});
    list.push_back({noneIndex, QRectF(noneLeft, top, side, side)});
    return list;
}

std::vector<ColourChooserControl::Region> ColourChooserControl::regions() const
{
    return regions(QSizeF(size()), m_swatches.size());
}

std::optional<std::int64_t> ColourChooserControl::indexAt(QPointF point) const
{
    for (const auto& region : regions()) {
        // The maximum edges are outside, so that neighbouring squares never share a point.
        if (colourChooserContains(region.rect, point))
            return region.index;
    }
    return std::nullopt;
}

QRectF ColourChooserControl::regionRect(std::int64_t index) const
{
    for (const auto& region : regions()) {
        if (region.index == index)
            return region.rect;
    }
    return {};
}

void ColourChooserControl::setSwatches(std::vector<QColor> swatches)
{
    m_swatches = std::move(swatches);
    update();
}

void ColourChooserControl::setSelectedIndex(std::int64_t index)
{
    m_selectedIndex = index;
    update();
}

void ColourChooserControl::setDisclosureIndex(std::int64_t index)
{
    m_disclosureIndex = index;
    update();
}

// Entries that are not colours are skipped, so an index counts the colours kept: red, a text, blue
// gives red 0 and blue 1. A value that is no list clears the row.
void ColourChooserControl::setBoundSwatches(const InspectorValue& value)
{
    std::vector<QColor> colours;
    if (const auto* list = value.list()) {
        for (const auto& each : *list) {
            if (const auto* colour = each.colour())
                colours.push_back(colourChooserQColor(*colour));
        }
    }
    setSwatches(std::move(colours));
}

void ColourChooserControl::setBoundTooltips(const InspectorValue& value)
{
    QStringList texts;
    if (const auto* list = value.list()) {
        for (const auto& each : *list) {
            if (const auto* text = each.text())
                texts.push_back(QString::fromStdString(*text));
        }
    }
    setTooltips(std::move(texts));
}

// The fallback has to be noChoice, since -1 and -2 would put the ring on the erase or the none
// square.
void ColourChooserControl::setBoundSelectedIndex(const InspectorValue& value)
{
    setSelectedIndex(colourChooserIndex(value, noChoice));
}

// Here -1 can stand for no disclosure although it is also the erase index, because paintEvent
// compares the disclosure index with swatches only.
void ColourChooserControl::setBoundDisclosureIndex(const InspectorValue& value)
{
    setDisclosureIndex(colourChooserIndex(value, -1));
}

QString ColourChooserControl::toolTipAt(QPointF point) const
{
    const auto index = indexAt(point);
    if (!index)
        return {};
    if (*index == noneIndex)
        return QStringLiteral("None");
    if (*index == eraseIndex)
        return QStringLiteral("Erase");
    // Tooltips are set apart from the swatches and may be fewer, so the index is checked against
    // their own count.
    if (*index >= 0 && *index < m_tooltips.size())
        return m_tooltips[qsizetype(*index)];
    return {};
}

QString ColourChooserControl::accessibilityLabel() const
{
    if (paintTarget == QStringLiteral("stroke"))
        return QStringLiteral("Stroke Colour");
    if (paintTarget == QStringLiteral("layer"))
        return QStringLiteral("Layer Colour");
    return QStringLiteral("Fill Colour");
}

// Builds one radio button per region from the current layout and selection. The elements are a
// snapshot: a later resize or change of choice shows up only in a new call.
std::vector<ControlRegionAccessibilityElement> ColourChooserControl::accessibilityChildren()
{
    std::vector<ControlRegionAccessibilityElement> elements;
    QPointer<ColourChooserControl> control(this);
    for (const auto& region : regions()) {
        ControlRegionAccessibilityElement element;
        element.role = ControlRegionAccessibilityElement::Role::radioButton;
        if (region.index == eraseIndex)
            element.label = QStringLiteral("Erase");
        else if (region.index == noneIndex)
            element.label = QStringLiteral("None");
        else if (region.index < m_tooltips.size())
            element.label = m_tooltips[qsizetype(region.index)];
        else
            element.label = QStringLiteral("Colour");
        element.frame = region.rect;
        element.value = region.index == m_selectedIndex ? 1 : 0;
        const std::int64_t index = region.index;
        // The element may outlive the control, so the press goes through a QPointer, and the
        // enabled state is checked when the press happens, not when the list is built.
        element.onPress = [control, index] {
            if (control && control->isEnabled())
                control->perform(index);
        };
        elements.push_back(std::move(element));
    }
    return elements;
}

// Weighs the channels by how bright they look: pure yellow comes to 0.886 and gets black, pure red
// to 0.299 and gets white. An invalid colour gets black.
QColor ColourChooserControl::contrastingColour(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    if (!rgb.isValid())
        return Qt::black;
    const double luminance = 0.299 * rgb.redF() + 0.587 * rgb.greenF() + 0.114 * rgb.blueF();
    return luminance > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
}

bool ColourChooserControl::isDarkAppearance() const
{
    return palette().color(QPalette::Window).lightness() < 128;
}

// The index is stored before the call because the handler receives only the control and reads
// clickedIndex from it.
void ColourChooserControl::perform(std::int64_t index)
{
    m_clickedIndex = index;
    if (onAction)
        onAction(*this);
}

void ColourChooserControl::mousePressEvent(QMouseEvent* event)
{
    // Any new press drops the one before, so pressing another button midway cancels a left click
    // that has begun.
    m_pressedIndex.reset();
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    m_pressedIndex = indexAt(event->position());
}

void ColourChooserControl::mouseReleaseEvent(QMouseEvent* event)
{
    // The pressed index is taken out and cleared first, so it is already gone when the action
    // runs, whatever the handler does.
    auto pressed = m_pressedIndex;
    m_pressedIndex.reset();
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    // A release outside the square first pressed cancels the click.
    const QRectF square = regionRect(*pressed);
    const QPointF at = event->position();
    if (colourChooserContains(square, at) && indexAt(at) == pressed)
        perform(*pressed);
}

bool ColourChooserControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // The event counts as handled even without a text, so QWidget does not go on to show a
        // tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

void ColourChooserControl::changeEvent(QEvent* event)
{
    // The disabled look is painted here through the opacity, so it must be drawn anew when the
    // enabled state changes.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void ColourChooserControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!isEnabled())
        painter.setOpacity(0.4);
    const bool dark = isDarkAppearance();
    const QColor ink = dark ? QColor(Qt::white) : QColor(Qt::black);
    const QColor paper = dark ? QColor(Qt::black) : QColor(Qt::white);
    for (const auto& region : regions()) {
        const QRectF inner = region.rect.adjusted(1, 1, -1, -1);
        if (region.index == eraseIndex) {
            painter.fillRect(inner, Qt::white);
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(
                PaintGlyphs::centredSquare(inner, 0.62 * inner.height()), PaintGlyphs::eraserGlyphImage());
            painter.restore();
            PaintGlyphs::drawSwatchBorder(painter, inner, palette());
        } else if (region.index == noneIndex) {
            PaintGlyphs::drawNoPaintSwatch(painter, inner);
            PaintGlyphs::drawSwatchBorder(painter, inner, palette());
        } else {
            // Erase and none were dealt with above, so the index is zero or more, and regions made
            // it from m_swatches.size(), which keeps the lookup in range.
            const std::size_t at = std::size_t(region.index);
            const bool disclosed = region.index == m_disclosureIndex;
            // A disclosed swatch that is not the current choice shows the plain ink colour in
            // place of its own; once chosen it shows its own colour.
            QColor fill = disclosed && region.index != m_selectedIndex ? ink : m_swatches[at];
            painter.fillRect(inner, fill);
            PaintGlyphs::drawSwatchBorder(painter, inner, palette());
            if (disclosed) {
                // A small triangle pointing down in the bottom-right corner.
                const double t = 0.34 * std::min(inner.width(), inner.height());
                const double e = inner.right() - 3;
                const double b = inner.bottom() - 3;
                QPainterPath triangle;
                triangle.moveTo(e - t, b - t);
                triangle.lineTo(e, b - t);
                triangle.lineTo(e - t / 2, b);
                triangle.closeSubpath();
                painter.save();
                // Smoothing is switched on inside save and restore, so it does not carry over to
                // the squares filled after this one.
                painter.setRenderHint(QPainter::Antialiasing);
                painter.fillPath(triangle, contrastingColour(fill));
                painter.restore();
            }
        }
        if (region.index == m_selectedIndex) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(Qt::NoBrush);
            // The two rings meet without a gap. The 2.5 wide pen centred 1.25 in covers 0 to 2.5,
            // and the 1 wide pen centred 3 in covers 2.5 to 3.5. Ink and paper are opposites, so
            // one of them stands out on either a light or a dark swatch.
            painter.setPen(QPen(ink, 2.5));
            painter.drawRect(region.rect.adjusted(1.25, 1.25, -1.25, -1.25));
            painter.setPen(QPen(paper, 1));
            painter.drawRect(region.rect.adjusted(3, 3, -3, -3));
            painter.restore();
        }
    }
}

} // namespace OrvaneAppKitWidgets
