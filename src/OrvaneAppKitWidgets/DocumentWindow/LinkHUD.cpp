/*
 * Keeps a two-segment switch by the selected object and fades it in and out. refresh() reads the
 * link state and the object's top-left corner, sets the segment and its tint, has LinkHUDPlacement
 * choose the place from the handle squares, and calls setShown(). A click writes the new state
 * through WeightLinkToggle and refreshes again, so the switch follows the model rather than the
 * click. m_shown is the wanted state, which differs from the widget's real visibility while a
 * fade-out runs.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/LinkHUD.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Controls/WindowIcons.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasHUD.h"
#include "OrvaneAppKitWidgets/DocumentWindow/LinkHUDPlacement.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QPropertyAnimation>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

// Below the object's top-left corner, so that the switch does not cover the selection's edge.
constexpr double linkHUDOffset = 6;
constexpr int linkHUDFadeMilliseconds = 150;

// Rounds to the nearest integer instead of cutting towards zero, so points left of or above the
// origin are treated alike: -3.6 becomes -4, not -3.
QPoint roundedPoint(platform::Point point)
{
    return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

// The selected segment shows whether the weights still differ: the accent colour while they do,
// green once all three agree.
QString segmentTint(bool diverges)
{
    const QColor colour = diverges ? QApplication::palette().color(QPalette::Highlight) : QColor(52, 199, 89);
    return QStringLiteral("QToolButton:checked { background-color: %1; border-radius: 4px; }")
        .arg(colour.name());
}

} // namespace

LinkHUD::LinkHUD(OrvaneViewModel& viewModel, KQCanvasAppKit::CanvasView& canvas, QWidget* container)
    : m_viewModel(viewModel)
    , m_canvas(canvas)
{
    m_control = new SegmentedControl;
    m_control->setSegments(
        {{WindowIcons::named("square.stack.3d.up.fill"), {}, QStringLiteral("Link geometry across weights"),
             QStringLiteral("Link geometry across weights")},
            {WindowIcons::named("square.stack.3d.up.slash"), {}, QStringLiteral("Edit only this weight"),
                QStringLiteral("Edit only this weight")}},
        38);
    m_control->action = [this] { toggleChanged(); };
    m_display = new CanvasHUD(container);
    m_display->setContent(m_control, CanvasHUD::ContentKind::control);
    auto* opacity = new QGraphicsOpacityEffect(m_display);
    opacity->setOpacity(1);
    m_display->setGraphicsEffect(opacity);
    // The display owns both the opacity effect and this animation, so they go with it.
    m_fade = new QPropertyAnimation(opacity, "opacity", m_display);
    m_fade->setDuration(linkHUDFadeMilliseconds);
    QObject::connect(m_fade, &QPropertyAnimation::finished, m_display, [this] {
        // A show that came while the fade-out ran keeps the display.
        if (!m_shown)
            m_display->hide();
    });
    m_display->hide();
}

// Returns the squares in the container's coordinates, the same ones refresh() uses for the
// proposed origin, so the two can be compared directly.
std::vector<platform::Rect> LinkHUD::handleSquares(QWidget* container) const
{
    const auto& engine = *m_viewModel.engine();
    auto& canvas = m_canvas;
    std::vector<platform::Rect> squares;
    const auto add = [&](platform::Point canvasPoint) {
        const auto widgetPoint = canvas.widgetPoint(canvas.viewPoint(canvasPoint));
        const QPoint inContainer = canvas.mapTo(container, roundedPoint(widgetPoint));
        squares.push_back(LinkHUDPlacement::handleSquare({double(inContainer.x()), double(inContainer.y())}));
    };
    for (const auto& provider : engine.selection().itemsWithVisibleHandles()) {
        const auto* item = dynamic_cast<const KQCanvasCore::LayoutItem*>(provider.get());
        if (!item)
            continue;
        // Handle positions are mapped through the item's effective transform before they count as
        // canvas points.
        const auto toCanvas = engine.effectiveTransform(*item);
        for (const auto& handle : provider->handles(engine)) {
            const platform::Point position = handle->position();
            add(toCanvas.apply(position));
        }
    }
    // Two or more selected objects share one box, with its grips on the corners and edges.
    if (engine.selection().selectedItems().size() > 1) {
        if (const auto box = engine.selection().selectionTransformBox()) {
            // Three x and three y values give nine points: the corners, the edge middles and the
            // box's centre.
            for (const double x : {box->minX(), box->midX(), box->maxX()})
                for (const double y : {box->minY(), box->midY(), box->maxY()})
                    add({x, y});
        }
    }
    return squares;
}

void LinkHUD::refresh()
{
    const WeightLinkToggle link(m_viewModel);
    const auto linked = link.selectedLinkAcrossWeights();
    const auto topLeft = link.selectedItemCanvasTopLeft();
    QWidget* container = m_display->parentWidget();
    // This tests whether a link state exists, not its value, so an unlinked selection still shows
    // the switch. During a drag the switch is hidden, and it takes a later refresh to bring it
    // back.
    if (!linked || !topLeft || !container || m_viewModel.engine()->hasActiveDrag()) {
        setShown(false);
        return;
    }
    const int selected = *linked ? 0 : 1;
    m_control->setSelectedSegment(selected);
    const QString tint = segmentTint(link.selectedSubjectHasDivergence().value_or(false));
    // The other segment gets an empty style sheet, which removes the tint left from when it was
    // selected.
    for (int index = 0; index < m_control->segmentCount(); ++index)
        m_control->segment(index)->setStyleSheet(index == selected ? tint : QString());
    // The placement below needs the final size, so the display is fitted to its content first.
    m_display->adjustSize();
    auto& canvas = m_canvas;
    const auto widgetPoint = canvas.widgetPoint(canvas.viewPoint(*topLeft));
    // The offset is added after the conversion to widget coordinates, so it does not scale with
    // the canvas: a corner at y 200 proposes 206.
    const QPoint proposed
        = canvas.mapTo(container, roundedPoint({widgetPoint.x, widgetPoint.y + linkHUDOffset}));
    const QSize size = m_display->size();
    const auto origin = LinkHUDPlacement::origin({double(proposed.x()), double(proposed.y())},
        {double(size.width()), double(size.height())}, handleSquares(container));
    m_display->move(roundedPoint(origin));
    // Shown only after the move, so that it does not appear at its former place.
    setShown(true);
    m_display->raise();
}

void LinkHUD::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    auto* opacity = static_cast<QGraphicsOpacityEffect*>(m_display->graphicsEffect());
    // Stopping does not emit finished, so a fade-out cut short here does not reach the handler
    // that hides the display.
    m_fade->stop();
    // Starting from the current opacity avoids a jump: a fade-out reversed at 0.4 climbs from 0.4
    // back to 1.
    m_fade->setStartValue(opacity->opacity());
    if (shown) {
        // A display still visible here is in the middle of fading out and keeps its opacity; a
        // hidden one starts from zero.
        if (m_display->isHidden()) {
            opacity->setOpacity(0);
            m_fade->setStartValue(0.0);
            m_display->show();
        }
        m_fade->setEndValue(1.0);
    } else {
        m_fade->setEndValue(0.0);
    }
    m_fade->start();
}

void LinkHUD::toggleChanged()
{
    // Segment 0 is the linking one, matching the order given to setSegments and the index chosen
    // in refresh().
    WeightLinkToggle(m_viewModel).setSelectedLinkAcrossWeights(m_control->selectedSegment() == 0);
    refresh();
}

} // namespace OrvaneAppKitWidgets
