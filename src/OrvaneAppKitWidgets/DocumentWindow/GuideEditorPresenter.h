// Opens the guide editor of a document window: the popover in which the position of one guide is
// typed, shown just below a point on the guide in the canvas. It opens when the view model asks
// for a guide to be edited (a double-click on a guide) and from the guide's "Edit Position…"
// command, which opens it on the selected guide's line in the middle of the visible canvas. A
// new popover replaces an earlier one. Main thread only.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/GuideEditorPopover.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace KQCanvasAppKit {
class CanvasView;
}

namespace OrvaneAppKitWidgets {

class GuideEditorPresenter {
public:
    GuideEditorPresenter(
        const std::shared_ptr<OrvaneViewModel>& viewModel, KQCanvasAppKit::CanvasView& canvas);
    ~GuideEditorPresenter();
    GuideEditorPresenter(const GuideEditorPresenter&) = delete;
    GuideEditorPresenter& operator=(const GuideEditorPresenter&) = delete;

    // Shows the editor for the guide below the canvas point.
    void present(const CanvasPresentation::GuideSelection& guide, platform::Point canvasPoint);
    // Where the selected guide's editor opens; none without a selected guide or when it has no
    // place on the canvas.
    std::optional<platform::Point> selectedGuideAnchor() const;
    // Selects the selected guide again and opens its editor; false when there is no anchor.
    bool editSelectedGuide();

    // The open popover, until it closes.
    GuideEditorPopover* popover() const { return m_popover; }

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
    QPointer<KQCanvasAppKit::CanvasView> m_canvas;
    QPointer<GuideEditorPopover> m_popover;
};

} // namespace OrvaneAppKitWidgets
