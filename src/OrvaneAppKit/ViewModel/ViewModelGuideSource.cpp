#include "OrvaneAppKit/ViewModel/ViewModelGuideSource.h"

#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"

namespace OrvaneAppKit {

std::shared_ptr<const OrvaneLayoutEngine> ViewModelGuideSource::editorEngine() const
{
    const auto viewModel = m_viewModel.lock();
    return viewModel ? std::dynamic_pointer_cast<const OrvaneLayoutEngine>(viewModel->engine()) : nullptr;
}

std::optional<OrvaneViewModel::CanvasGuides> ViewModelGuideSource::displayGuides() const
{
    const auto viewModel = m_viewModel.lock();
    return viewModel ? viewModel->displayGuides() : std::nullopt;
}

std::optional<OrvaneViewModel::MarginSide> ViewModelGuideSource::selectedMargin() const
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel || !viewModel->selectedGuide())
        return std::nullopt;
    switch (viewModel->selectedGuide()->kind) {
    case OrvaneViewModel::GuideSelection::Kind::leftMargin:
        return OrvaneViewModel::MarginSide::left;
    case OrvaneViewModel::GuideSelection::Kind::rightMargin:
        return OrvaneViewModel::MarginSide::right;
    case OrvaneViewModel::GuideSelection::Kind::userGuide:
        break;
    }
    return std::nullopt;
}

} // namespace OrvaneAppKit
