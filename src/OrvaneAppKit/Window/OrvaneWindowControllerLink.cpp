// The link display of the document window: a two-segment switch beside the selected object that
// shows whether its geometry is one for all three master weights, and links or unlinks it.
#include "KQCanvasAppKit/CanvasScrollView.h"
#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/Window/OrvaneWindowController.h"
#include "OrvaneAppKit/Window/WindowIcons.h"

namespace OrvaneAppKit {

namespace {

// Below the object's top-left corner, so that the switch does not cover the selection's edge.
constexpr double linkHUDOffset = 6;

} // namespace

void OrvaneWindowController::installLinkHUD(QWidget* container)
{
    m_linkControl = new SegmentedControl;
    m_linkControl->setSegments(
        {{WindowIcons::named("square.stack.3d.up.fill"), {}, QStringLiteral("Link geometry across weights"),
             QStringLiteral("Link geometry across weights")},
            {WindowIcons::named("square.stack.3d.up.slash"), {}, QStringLiteral("Edit only this weight"),
                QStringLiteral("Edit only this weight")}},
        38);
    m_linkControl->action = [this] { linkToggleChanged(); };
    m_linkHUD = new CanvasHUD(container);
    m_linkHUD->setContent(m_linkControl, CanvasHUD::ContentKind::control);
    m_linkHUD->hide();
}

void OrvaneWindowController::refreshLinkHUD()
{
    if (!m_linkHUD || !m_scrollView)
        return;
    const WeightLinkToggle link(*m_viewModel);
    const auto linked = link.selectedLinkAcrossWeights();
    const auto topLeft = link.selectedItemCanvasTopLeft();
    QWidget* container = m_linkHUD->parentWidget();
    if (!linked || !topLeft || !container || m_viewModel->engine()->hasActiveDrag()) {
        m_linkHUD->hide();
        return;
    }
    m_linkControl->setSelectedSegment(*linked ? 0 : 1);
    m_linkHUD->adjustSize();
    auto& canvas = m_scrollView->canvasView();
    const auto widgetPoint = canvas.widgetPoint(canvas.viewPoint(*topLeft));
    const QPoint inContainer = canvas.mapTo(
        container, QPoint(static_cast<int>(widgetPoint.x), static_cast<int>(widgetPoint.y + linkHUDOffset)));
    m_linkHUD->move(inContainer);
    m_linkHUD->show();
    m_linkHUD->raise();
}

void OrvaneWindowController::linkToggleChanged()
{
    WeightLinkToggle(*m_viewModel).setSelectedLinkAcrossWeights(m_linkControl->selectedSegment() == 0);
    refreshLinkHUD();
}

} // namespace OrvaneAppKit
