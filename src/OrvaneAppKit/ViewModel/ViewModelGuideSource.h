// The guide renderer's view of a document's view model: its engine, the guides as drawn and the
// selected margin. Holds the view model weakly, so a closed document draws no guides.
#pragma once

#include "OrvaneAppKit/ViewModel/GuideRendererSource.h"

namespace OrvaneAppKit {

class ViewModelGuideSource final : public GuideRendererSource {
public:
    explicit ViewModelGuideSource(const std::shared_ptr<OrvaneViewModel>& viewModel)
        : m_viewModel(viewModel)
    {
    }

    std::shared_ptr<const OrvaneLayoutEngine> editorEngine() const override;
    std::optional<CanvasPresentation::CanvasGuides> displayGuides() const override;
    std::optional<CanvasPresentation::MarginSide> selectedMargin() const override;

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
};

} // namespace OrvaneAppKit
