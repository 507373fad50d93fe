/*
 * Connects the document's guide items to a popover over the canvas. The constructor registers
 * present() as the opener on the guide items, and editSelectedGuide() finds an anchor and passes
 * it to UserGuides, or calls present() itself when there are no guide items. The view model is
 * held weakly, and the canvas and popover through QPointer, because each can go before the
 * presenter does.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/GuideEditorPresenter.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKit/Sync/GuideItems.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKitWidgets/DocumentWindow/GuideAnchor.h"

#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

// Null both when the change handler is not an IncrementalSync and when that sync has no guide
// items; callers treat the two alike.
GuideItems* guideItemsOf(OrvaneViewModel& viewModel)
{
    const auto sync = std::dynamic_pointer_cast<IncrementalSync>(viewModel.modelChangeHandler());
    return sync ? sync->guideItems() : nullptr;
}

} // namespace

GuideEditorPresenter::GuideEditorPresenter(
    const std::shared_ptr<OrvaneViewModel>& viewModel, KQCanvasAppKit::CanvasView& canvas)
    : m_viewModel(viewModel)
    , m_canvas(&canvas)
{
    if (auto* items = guideItemsOf(*viewModel)) {
        // Any earlier opener is dropped: one window edits the document's guides.
        items->setOnEditGuide([this](const CanvasPresentation::GuideSelection& guide, platform::Point at) {
            present(guide, at);
        });
    }
}

GuideEditorPresenter::~GuideEditorPresenter()
{
    if (const auto viewModel = m_viewModel.lock()) {
        // The opener captures this, so it must be cleared before the presenter goes, or a later
        // request would call into a destroyed object.
        if (auto* items = guideItemsOf(*viewModel))
            items->setOnEditGuide({});
    }
    // The popover is the canvas's child, so it would otherwise stay open after the presenter.
    if (m_popover)
        delete m_popover.data();
}

void GuideEditorPresenter::present(
    const CanvasPresentation::GuideSelection& guide, platform::Point canvasPoint)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel || !m_canvas)
        return;
    if (m_popover) {
        // Closing hides the popover, which commits a typed value, so the earlier guide is moved
        // before the next editor reads its model.
        m_popover->close();
        m_popover->deleteLater();
    }
    // The point goes from canvas to view to widget and then to screen coordinates, since a popup
    // is placed on the screen.
    const platform::Point view = m_canvas->viewPoint(canvasPoint);
    const platform::Point widget = m_canvas->widgetPoint(view);
    auto* popover = new GuideEditorPopover(GuideEditorModel(viewModel, guide), m_canvas);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    m_popover = popover;
    // Below the 8 × 8 square centred on the point, horizontally centred on it.
    const QPoint below = m_canvas->mapToGlobal(
        QPoint(static_cast<int>(std::lround(widget.x)), static_cast<int>(std::lround(widget.y)) + 4));
    popover->adjustSize();
    // A point at screen x 500 and a width of 160 put the left edge at 420.
    popover->move(below.x() - popover->width() / 2, below.y());
    popover->show();
    // Showing polishes the popover, which may change its width.
    popover->move(below.x() - popover->width() / 2, below.y());
    popover->field()->setFocus();
    popover->field()->selectAll();
}

std::optional<platform::Point> GuideEditorPresenter::selectedGuideAnchor() const
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel || !viewModel->presentation().selectedGuide())
        return std::nullopt;
    const auto guide = *viewModel->presentation().selectedGuide();
    std::optional<GuideLinePosition> line;
    if (guide.kind == CanvasPresentation::GuideSelection::Kind::userGuide) {
        if (auto* items = guideItemsOf(*viewModel)) {
            const auto& byID = items->guideItemsByID();
            // A missing or null entry leaves the line empty, and guideAnchorPoint() then gives no
            // anchor for a user guide.
            if (const auto found = byID.find(guide.guide); found != byID.end() && found->second) {
                line = GuideLinePosition {
                    found->second->orientation() == KQCanvasCore::GuideItem::Orientation::vertical,
                    found->second->lineValue()};
            }
        }
    }
    const auto& engine = *viewModel->engine();
    return guideAnchorPoint(guide, engine.visibleCanvasRect(), engine.canvasBounds(), line,
        viewModel->presentation().displayGuides());
}

bool GuideEditorPresenter::editSelectedGuide()
{
    const auto viewModel = m_viewModel.lock();
    const auto anchor = selectedGuideAnchor();
    if (!viewModel || !anchor)
        return false;
    // An anchor exists only with a selected guide, so the optional is dereferenced without another
    // test.
    const auto guide = *viewModel->presentation().selectedGuide();
    UserGuides(*viewModel).editGuide(guide, *anchor);
    // Without the view model's opener (no guide items to carry it) the editor still opens.
    if (!guideItemsOf(*viewModel))
        present(guide, *anchor);
    return true;
}

} // namespace OrvaneAppKitWidgets
