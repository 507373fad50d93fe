// The link display of the document window: a two-segment switch beside the selected object that
// shows whether its geometry is one for all three master weights, and links or unlinks it.
#include "KQCanvasAppKit/CanvasScrollView.h"
#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/WindowIcons.h"
#include "OrvaneAppKitWidgets/DocumentWindow/LinkHUDPlacement.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QPropertyAnimation>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

// Below the object's top-left corner, so that the switch does not cover the selection's edge.
constexpr double linkHUDOffset = 6;
// Serves both directions. A fade that is reversed half-way also takes the full time, starting from
// the opacity reached so far.
constexpr int linkHUDFadeMilliseconds = 150;

// Rounds to the nearest pixel, halves away from zero: 10.5 becomes 11 and -10.5 becomes -11. A
// plain cast would cut towards zero and shift positions by up to a pixel.
QPoint roundedPoint(platform::Point point)
{
    return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

// The selected segment shows whether the weights still differ: the accent colour while they do,
// green once all three agree.
QString segmentTint(bool diverges)
{
    // The palette is read on each call, so a changed highlight colour shows at the next refresh.
    // name() yields the hexadecimal form that style sheets accept; the green becomes #34c759.
    const QColor colour = diverges ? QApplication::palette().color(QPalette::Highlight) : QColor(52, 199, 89);
    return QStringLiteral("QToolButton:checked { background-color: %1; border-radius: 4px; }")
        .arg(colour.name());
}

} // namespace

// Builds the switch hidden inside the container. refreshLinkHUD() finds that container again
// through parentWidget() and places the switch in its coordinates.
void OrvaneWindowController::installLinkHUD(QWidget* container)
{
    m_linkControl = new SegmentedControl;
    // The order of the segments carries meaning: index 0 is linked and index 1 is unlinked, and
    // both refreshLinkHUD() and linkToggleChanged() count on it.
    m_linkControl->setSegments(
        {{WindowIcons::named("square.stack.3d.up.fill"), {}, QStringLiteral("Link geometry across weights"),
             QStringLiteral("Link geometry across weights")},
            {WindowIcons::named("square.stack.3d.up.slash"), {}, QStringLiteral("Edit only this weight"),
                QStringLiteral("Edit only this weight")}},
        38);
    m_linkControl->action = [this] { linkToggleChanged(); };
    m_linkHUD = new CanvasHUD(container);
    m_linkHUD->setContent(m_linkControl, CanvasHUD::ContentKind::control);
    auto* opacity = new QGraphicsOpacityEffect(m_linkHUD);
    opacity->setOpacity(1);
    // The widget takes ownership of the effect. setLinkHUDShown() casts it back without a check,
    // so no other kind of effect may be set here.
    m_linkHUD->setGraphicsEffect(opacity);
    m_linkFade = new QPropertyAnimation(opacity, "opacity", m_linkHUD);
    m_linkFade->setDuration(linkHUDFadeMilliseconds);
    // Hiding waits for the end of the fade-out, since a widget that is merely transparent would
    // still receive clicks.
    QObject::connect(m_linkFade, &QPropertyAnimation::finished, m_linkHUD, [this] {
        // A show that came while the fade-out ran keeps the display.
        if (!m_linkHUDShown)
            m_linkHUD->hide();
    });
    m_linkHUD->hide();
}

// Collects, in container coordinates, the squares around the visible handles, which
// refreshLinkHUD() passes to the placement together with the proposed position.
std::vector<platform::Rect> OrvaneWindowController::linkHUDHandleSquares(QWidget* container) const
{
    const auto& engine = *m_viewModel->engine();
    auto& canvas = m_scrollView->canvasView();
    std::vector<platform::Rect> squares;
    const auto add = [&](platform::Point canvasPoint) {
        // A point goes from canvas to view to widget coordinates and is rounded there, before
        // mapTo() carries it into the container.
        const auto widgetPoint = canvas.widgetPoint(canvas.viewPoint(canvasPoint));
        const QPoint inContainer = canvas.mapTo(container, roundedPoint(widgetPoint));
        squares.push_back(LinkHUDPlacement::handleSquare({double(inContainer.x()), double(inContainer.y())}));
    };
    for (const auto& provider : engine.selection().itemsWithVisibleHandles()) {
        const auto* item = dynamic_cast<const KQCanvasCore::LayoutItem*>(provider.get());
        if (!item)
            continue;
        // Handle positions are given in the item's own coordinates, so they pass through its
        // effective transform before they count as canvas points.
        const auto toCanvas = engine.effectiveTransform(*item);
        for (const auto& handle : provider->handles(engine)) {
            const platform::Point position = handle->position();
            add(toCanvas.apply(position));
        }
    }
    // Two or more selected objects share one box, with its grips on the corners and edges.
    if (engine.selection().selectedItems().size() > 1) {
        // Three x values times three y values give nine points. A box from (0, 0) to (100, 40)
        // yields x 0, 50, 100 and y 0, 20, 40, the centre (50, 20) included.
        if (const auto box = engine.selection().selectionTransformBox()) {
            for (const double x : {box->minX(), box->midX(), box->maxX()})
                for (const double y : {box->minY(), box->midY(), box->maxY()})
                    add({x, y});
        }
    }
    return squares;
}

void OrvaneWindowController::refreshLinkHUD()
{
    if (!m_linkHUD || !m_scrollView)
        return;
    const WeightLinkToggle link(*m_viewModel);
    const auto linked = link.selectedLinkAcrossWeights();
    const auto topLeft = link.selectedItemCanvasTopLeft();
    QWidget* container = m_linkHUD->parentWidget();
    // The display also goes away during a drag, so it takes another refresh after the drag to
    // bring it back.
    if (!linked || !topLeft || !container || m_viewModel->engine()->hasActiveDrag()) {
        setLinkHUDShown(false);
        return;
    }
    const int selected = *linked ? 0 : 1;
    m_linkControl->setSelectedSegment(selected);
    // When the divergence is unknown it counts as agreement, which gives the green tint.
    const QString tint = segmentTint(link.selectedSubjectHasDivergence().value_or(false));
    for (int index = 0; index < m_linkControl->segmentCount(); ++index)
        m_linkControl->segment(index)->setStyleSheet(index == selected ? tint : QString());
    // The size must be settled before it is read below, because the placement depends on it.
    m_linkHUD->adjustSize();
    auto& canvas = m_scrollView->canvasView();
    const auto widgetPoint = canvas.widgetPoint(canvas.viewPoint(*topLeft));
    // The offset is added in widget coordinates, so the gap stays at 6 whatever the canvas scale.
    const QPoint proposed
        = canvas.mapTo(container, roundedPoint({widgetPoint.x, widgetPoint.y + linkHUDOffset}));
    const QSize size = m_linkHUD->size();
    const auto origin = LinkHUDPlacement::origin({double(proposed.x()), double(proposed.y())},
        {double(size.width()), double(size.height())}, linkHUDHandleSquares(container));
    m_linkHUD->move(roundedPoint(origin));
    setLinkHUDShown(true);
    m_linkHUD->raise();
}

// Refreshes call this often; returning on an unchanged state keeps them from restarting a running
// fade.
void OrvaneWindowController::setLinkHUDShown(bool shown)
{
    if (shown == m_linkHUDShown)
        return;
    // Set before the fade starts, because the handler of the finished signal reads it to decide
    // whether to hide the widget.
    m_linkHUDShown = shown;
    auto* opacity = static_cast<QGraphicsOpacityEffect*>(m_linkHUD->graphicsEffect());
    m_linkFade->stop();
    // Starting from the current opacity lets a reversed fade go on without a jump: stopped at 0.4,
    // it runs from 0.4 to its new end.
    m_linkFade->setStartValue(opacity->opacity());
    if (shown) {
        if (m_linkHUD->isHidden()) {
            // Made transparent before show(), otherwise the switch would flash at its old opacity
            // before the fade-in.
            opacity->setOpacity(0);
            m_linkFade->setStartValue(0.0);
            m_linkHUD->show();
        }
        m_linkFade->setEndValue(1.0);
    } else {
        m_linkFade->setEndValue(0.0);
    }
    m_linkFade->start();
}

void OrvaneWindowController::linkToggleChanged()
{
    WeightLinkToggle(*m_viewModel).setSelectedLinkAcrossWeights(m_linkControl->selectedSegment() == 0);
    // Reads the state back, so that the switch and its tint show what the selection holds after
    // the change.
    refreshLinkHUD();
}

} // namespace OrvaneAppKitWidgets
