/*
 * Draws the button's icon in code and derives icon, tool tip and accessible texts from two fields,
 * the state number and the aspect key. A setter stores its field and then refreshes what depends
 * on it: a new state redraws the glyph and rewrites the tool tip, a new aspect touches the texts
 * alone. A bound inspector value is first reduced to an integer state. A palette change redraws
 * the glyph, because its tint can come from the palette.
 */
#include "OrvaneAppKitWidgets/Inspector/WeightVariationButton.h"

#include "OrvaneAppKit/Inspection/InspectorValue.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace OrvaneAppKitWidgets {

namespace {

// Keys are matched exactly by title(). The array length is written out: a new row needs the 21
// raised, and a length above the number of rows would leave null pointers at the end for title()
// to read.
constexpr std::array<std::pair<const char*, const char*>, 21> weightVariationTitles {{
    {"strokeWidth", "Stroke Width By Symbol Weight"},
    {"strokeMinInnerRadius", "Minimum Internal Radius By Symbol Weight"},
    {"knockoutWidth", "Knockout Width By Symbol Weight"},
    {"dash", "Dash Pattern By Symbol Weight"},
    {"positionSize", "Position and Size By Symbol Weight"},
    {"rotation", "Rotation By Symbol Weight"},
    {"skew", "Skew By Symbol Weight"},
    {"cornerRadius", "Corner Radius By Symbol Weight"},
    {"rotationAnchor", "Rotation Anchor By Symbol Weight"},
    {"margins", "Margins By Symbol Weight"},
    {"textScale", "Text Scale By Symbol Weight"},
    {"nodePosition", "Point Position By Symbol Weight"},
    {"nodeHandles", "Point Handles By Symbol Weight"},
    {"fillPaint", "Fill Colour By Render Mode"},
    {"strokePaint", "Stroke Colour By Render Mode"},
    {"compositePaint", "Layer Colour By Render Mode"},
    {"textFamily", "Font Family By Symbol Weight"},
    {"textStyle", "Font Style By Symbol Weight"},
    {"textSize", "Font Size By Symbol Weight"},
    {"textKerning", "Kerning By Symbol Weight"},
    {"textTracking", "Tracking By Symbol Weight"},
}};

// The two glyphs, drawn in code: a branching arrow for values that differ by weight, and a
// circled ellipsis for linked ones.
QIcon weightVariationGlyph(std::int64_t state, const QColor& tint)
{
    // 32 pixels at a device ratio of 2 give a canvas of 16 by 16 points, matching the icon size
    // set in the constructor. The coordinates below are therefore points from 0 to 16 with the
    // centre at (8, 8).
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tint, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (state == 0) {
        // With y growing downwards, the stem rises from (8, 14) to the fork at (8, 8) and the arms
        // end at (4, 4) and (12, 4); the short strokes sit at their tips.
        QPainterPath branch;
        branch.moveTo(8, 14);
        branch.lineTo(8, 8);
        branch.lineTo(4, 4);
        branch.moveTo(8, 8);
        branch.lineTo(12, 4);
        branch.moveTo(2.5, 5.5);
        branch.lineTo(4, 4);
        branch.lineTo(5.5, 4);
        branch.moveTo(10.5, 4);
        branch.lineTo(12, 4);
        branch.lineTo(12, 5.5);
        painter.drawPath(branch);
    } else {
        painter.drawEllipse(QPointF(8, 8), 6.2, 6.2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        // The dots cover x from 4 to 12, inside the circle, which spans 1.8 to 14.2.
        for (double x : {5.0, 8.0, 11.0})
            painter.drawEllipse(QPointF(x, 8), 1, 1);
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

WeightVariationButton::WeightVariationButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 16));
    // A click leaves the keyboard focus where it is, so it does not by itself end an edit in a
    // neighbouring field.
    setFocusPolicy(Qt::NoFocus);
    updateImage();
    updateToolTip();
}

QString WeightVariationButton::title(const QString& aspect)
{
    for (const auto& [key, title] : weightVariationTitles) {
        if (aspect == QLatin1String(key))
            return QString::fromUtf8(title);
    }
    // An unknown or empty aspect ends here, and updateToolTip() takes the empty title as a sign to
    // blank the texts.
    return {};
}

QString WeightVariationButton::stateWord(std::int64_t state)
{
    if (state == 0)
        return QStringLiteral("independent");
    if (state == 2)
        return QStringLiteral("linked and identical");
    // Any number other than 0 and 2 counts as linked, in line with symbolName(), which gives it
    // the ellipsis.
    return QStringLiteral("linked");
}

const char* WeightVariationButton::symbolName(std::int64_t state)
{
    return state == 0 ? "arrow.triangle.branch" : "ellipsis.circle";
}

QColor WeightVariationButton::tint() const
{
    if (m_state == 2)
        return QColor(52, 199, 89);
    return palette().color(QPalette::PlaceholderText);
}

void WeightVariationButton::setVariationState(std::int64_t state)
{
    m_state = state;
    updateImage();
    updateToolTip();
}

void WeightVariationButton::setAspect(QString aspect)
{
    m_aspect = std::move(aspect);
    updateToolTip();
}

void WeightVariationButton::setBoundVariationState(const InspectorValue& value)
{
    std::int64_t state = 1;
    if (!value.isMarker() && value.isNumber()) {
        const double number = *value.number();
        // The clamp comes before the cast because converting a double outside the integer's range
        // is undefined: 1e300 becomes 1000000000. NaN and infinity keep the fallback 1, and a
        // fraction is cut off, so 2.9 gives 2.
        if (std::isfinite(number))
            state = static_cast<std::int64_t>(std::clamp(number, -1e9, 1e9));
    }
    setVariationState(state);
}

void WeightVariationButton::updateImage()
{
    setIcon(weightVariationGlyph(m_state, tint()));
    // The property names the drawn glyph, so that it can be read without comparing pixels, as the
    // tests do.
    setProperty("orvaneSymbolName", QString::fromUtf8(symbolName(m_state)));
    setAccessibleDescription(QStringLiteral("Show all weight values"));
}

void WeightVariationButton::updateToolTip()
{
    const QString name = title(m_aspect);
    if (name.isEmpty()) {
        setToolTip({});
        setAccessibleName({});
        return;
    }
    setToolTip(name + QStringLiteral(" (") + stateWord(m_state) + QStringLiteral(")"));
    setAccessibleName(name);
    setProperty("orvaneAccessibleValue", stateWord(m_state));
}

void WeightVariationButton::changeEvent(QEvent* event)
{
    // The icon is a finished picture with its tint baked in, so it would keep the old palette's
    // colour if it were not drawn again.
    if (event->type() == QEvent::PaletteChange)
        updateImage();
    QToolButton::changeEvent(event);
}

} // namespace OrvaneAppKitWidgets
