/*
 * Draws the tab icons, builds the tab row above the stack of panes, and switches between the
 * panes. A click on a tab runs the segmented control's action, which ends in showPane; the
 * constructor ends there too, with the stored pane, so building, switching, storing and notifying
 * all take one path. showPane first writes the edits of the pane being left, then brings the
 * stack, m_current, the setting and the selected tab into line. m_panes only points at the pane
 * views; the stack is their parent and owns them.
 */
#include "OrvaneAppKitWidgets/Inspector/InspectorContentView.h"

#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Controls/WindowIcons.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "platform/foundation/UserDefaults.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>
#include <tuple>

namespace OrvaneAppKitWidgets {

namespace {

QString qtext(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An 18 × 15 template image at one and two pixels per point, drawn in black.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (qreal ratio : {1.0, 2.0}) {
        // Gives 18 × 15 pixels at ratio 1 and 36 × 30 at ratio 2. With the ratio set on the pixmap
        // before the painter opens, the drawing functions use the same 18 × 15 coordinates for
        // both.
        QPixmap pixmap(QSize(18, 15) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(Qt::black, 1.2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        draw(painter);
        // Painting has to end before the icon takes the pixmap.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Three horizontal strokes, the thickest on top.
void drawStroke(QPainter& painter)
{
    // Each stroke needs a pen of its own width in place of the one drawnIcon set. y is the centre
    // line: the top stroke, 3.5 wide at 2.5, covers 0.75 to 4.25 and so stays inside the image.
    for (auto [width, y] : {std::pair {3.5, 2.5}, {2.0, 7.5}, {1.0, 12.5}}) {
        QPen pen(Qt::black, width);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(2.5, y), QPointF(15.5, y));
    }
}

// A page with a folded corner and lines of text.
void drawDocument(QPainter& painter)
{
    QPainterPath page;
    page.moveTo(4.5, 1.0);
    page.lineTo(10.5, 1.0);
    page.lineTo(13.5, 4.0);
    page.lineTo(13.5, 14.0);
    page.lineTo(4.5, 14.0);
    page.closeSubpath();
    painter.drawPath(page);
    painter.drawPolyline(QPolygonF {QPointF(10.5, 1.0), QPointF(10.5, 4.0), QPointF(13.5, 4.0)});
    for (qreal y : {6.5, 9.0, 11.5})
        painter.drawLine(QPointF(6.5, y), QPointF(11.5, y));
}

// Three stacked layers seen from above.
void drawLayers(QPainter& painter)
{
    // The two lower layers show only their front edges, as open lines; the top one is the closed
    // diamond drawn last.
    for (qreal y : {9.5, 6.5}) {
        painter.drawPolyline(QPolygonF {QPointF(2.5, y), QPointF(9.0, y + 3.0), QPointF(15.5, y)});
    }
    painter.drawPolygon(
        QPolygonF {QPointF(9.0, 1.0), QPointF(15.5, 4.0), QPointF(9.0, 7.0), QPointF(2.5, 4.0)});
}

// Four rounded squares in a two by two grid.
void drawGrid(QPainter& painter)
{
    for (qreal x : {3.5, 9.5})
        for (qreal y : {1.5, 8.0})
            painter.drawRoundedRect(QRectF(x, y, 5.0, 5.0), 1.2, 1.2);
}

// A ruler with its marks.
void drawRuler(QPainter& painter)
{
    painter.drawRoundedRect(QRectF(1.5, 4.5, 15.0, 6.0), 1.0, 1.0);
    for (int mark = 0; mark < 6; ++mark) {
        // Six marks run from x = 3.5 to 3.5 + 5 × 2.2 = 14.5; those with an even index are the
        // long ones.
        const qreal x = 3.5 + mark * 2.2;
        painter.drawLine(QPointF(x, 4.5), QPointF(x, mark % 2 == 0 ? 8.0 : 6.5));
    }
}

// A painter's palette with four wells of paint.
void drawPalette(QPainter& painter)
{
    QPainterPath palette;
    palette.addEllipse(QRectF(1.5, 1.5, 15.0, 12.0));
    QPainterPath thumb;
    thumb.addEllipse(QRectF(10.0, 8.5, 3.5, 3.0));
    // Drawn before the brush is set, so the palette stays an outline and only the wells are
    // filled.
    painter.drawPath(palette.subtracted(thumb));
    painter.setBrush(Qt::black);
    for (auto [x, y] : {std::pair {5.0, 5.0}, {8.5, 3.8}, {12.0, 5.0}, {5.0, 9.0}})
        painter.drawEllipse(QPointF(x, y), 1.1, 1.1);
}

// A capital and a small letter.
void drawTextFormat(QPainter& painter)
{
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 18, 15), Qt::AlignCenter, QStringLiteral("Aa"));
}

// A wand with sparks about its tip.
void drawWand(QPainter& painter)
{
    QPen wand = painter.pen();
    wand.setWidthF(2.0);
    painter.setPen(wand);
    painter.drawLine(QPointF(2.5, 13.5), QPointF(10.0, 6.0));
    painter.setPen(QPen(Qt::black, 1.0));
    // r is half a spark's length: the first, centred on (13, 3) with r = 2, spans 11 to 15 across
    // and 1 to 5 down.
    for (auto [x, y, r] : {std::tuple {13.0, 3.0, 2.0}, {7.0, 2.5, 1.3}, {14.5, 9.0, 1.3}}) {
        painter.drawLine(QPointF(x - r, y), QPointF(x + r, y));
        painter.drawLine(QPointF(x, y - r), QPointF(x, y + r));
    }
}

} // namespace

QIcon InspectorContentView::icon(InspectorPane pane)
{
    switch (pane) {
    case InspectorPane::document:
        return drawnIcon(drawDocument);
    case InspectorPane::layer:
        return drawnIcon(drawLayers);
    case InspectorPane::variant:
        return drawnIcon(drawGrid);
    case InspectorPane::sizeMetrics:
        return drawnIcon(drawRuler);
    case InspectorPane::stroke:
        return drawnIcon(drawStroke);
    case InspectorPane::colour:
        return drawnIcon(drawPalette);
    case InspectorPane::text:
        return drawnIcon(drawTextFormat);
    case InspectorPane::animation:
        return drawnIcon(drawWand);
    }
    // Reached only by a value outside the enumerators, which gets an empty icon.
    return {};
}

InspectorContentView::InspectorContentView(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    m_tabs = new SegmentedControl(this);
    m_tabs->setObjectName(QStringLiteral("inspectorTabs"));
    std::vector<SegmentedControl::Segment> segments;
    for (auto pane : InspectorPanes::all) {
        const QString title = qtext(InspectorPanes::title(pane));
        // Drawn in black, as templates; shown in the palette's text colour, so that they stay
        // readable under a dark palette.
        const QIcon image = WindowIcons::paletteTinted(icon(pane));
        segments.push_back({image, QString(), title, title});
    }
    m_tabs->setSegments(segments, 34);
    m_tabs->action = [this] {
        // An index outside 0 to 7, such as none selected, is ignored, so the array is not read
        // past its ends.
        const int index = m_tabs->selectedSegment();
        if (index >= 0 && index < static_cast<int>(InspectorPanes::all.size()))
            showPane(InspectorPanes::all[static_cast<std::size_t>(index)]);
    };
    m_stack = new QStackedWidget(this);
    m_stack->setFixedHeight(paneHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    layout->addWidget(m_tabs, 0, Qt::AlignHCenter);
    layout->addWidget(m_stack);
    setFixedWidth(width);

    // Holds the string itself for the length of the call below, which takes only a view of it.
    std::optional<std::string> stored;
    if (m_services.defaults)
        stored = m_services.defaults->stringValue(paneDefaultsKey);
    // Comes last because showPane uses both the tabs and the stack. It also stores the result: an
    // old "fillStroke" opens the colour pane and is replaced by "colour".
    showPane(InspectorPanes::stored(stored ? std::optional<std::string_view>(*stored) : std::nullopt));
}

int InspectorContentView::contentHeight() const
{
    // The three eights are the top margin, the spacing and the bottom margin set in the
    // constructor, and must change with them. Tabs 24 high give 24 + 24 + 460 = 508.
    return m_tabs->sizeHint().height() + 8 + 8 + 8 + paneHeight;
}

InspectorPaneView* InspectorContentView::currentPaneView() const
{
    // Finds nothing during the first showPane, when m_current has its default but no pane is built
    // yet, so there is nothing to commit.
    auto found = m_panes.find(m_current);
    return found == m_panes.end() ? nullptr : found->second;
}

void InspectorContentView::commitCurrentPaneEdits()
{
    if (auto* view = currentPaneView())
        view->commitPendingEdits();
}

void InspectorContentView::showPane(InspectorPane pane)
{
    commitCurrentPaneEdits();
    // For a pane not shown before, this inserts a null entry; view refers to that entry, so the
    // assignment below stores the new widget in the map.
    auto& view = m_panes[pane];
    if (!view) {
        // The source must be set, as it is dereferenced here; the other services may be left
        // empty.
        view = new InspectorPaneView(pane, *m_services.source,
            {m_services.defaults, m_services.isTerminating, m_services.frontmostDocument,
                m_services.revealInFileViewer},
            m_stack);
        m_stack->addWidget(view);
    }
    m_stack->setCurrentWidget(view);
    m_current = pane;
    if (m_services.defaults && !(m_services.isTerminating && m_services.isTerminating()))
        m_services.defaults->set(paneDefaultsKey, std::string(InspectorPanes::rawValue(pane)));
    // Keeps the tab right when the switch came from a caller and not from a click.
    m_tabs->setSelectedSegment(static_cast<int>(InspectorPanes::index(pane)));
    if (onPaneChanged)
        onPaneChanged(pane);
}

} // namespace OrvaneAppKitWidgets
