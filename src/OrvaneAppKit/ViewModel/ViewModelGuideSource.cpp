/*
 * Answers the guide renderer by locking the view model afresh on each call and reading its engine
 * or presentation. Nothing is cached, so answers follow the current state and turn empty once the
 * view model is gone.
 */
#include "OrvaneAppKit/ViewModel/ViewModelGuideSource.h"

#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"

namespace OrvaneAppKit {

std::shared_ptr<const OrvaneLayoutEngine> ViewModelGuideSource::editorEngine() const
{
    const auto viewModel = m_viewModel.lock();
    // An engine of another class also gives null.
    return viewModel ? std::dynamic_pointer_cast<const OrvaneLayoutEngine>(viewModel->engine()) : nullptr;
}

std::optional<CanvasPresentation::CanvasGuides> ViewModelGuideSource::displayGuides() const
{
    const auto viewModel = m_viewModel.lock();
    return viewModel ? viewModel->presentation().displayGuides() : std::nullopt;
}

std::optional<CanvasPresentation::MarginSide> ViewModelGuideSource::selectedMargin() const
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel || !viewModel->presentation().selectedGuide())
        return std::nullopt;
    switch (viewModel->presentation().selectedGuide()->kind) {
    case CanvasPresentation::GuideSelection::Kind::leftMargin:
        return CanvasPresentation::MarginSide::left;
    case CanvasPresentation::GuideSelection::Kind::rightMargin:
        return CanvasPresentation::MarginSide::right;
    // A selected user guide is no margin, so it leaves the switch for the empty answer below.
    case CanvasPresentation::GuideSelection::Kind::userGuide:
        break;
    }
    return std::nullopt;
}

} // namespace OrvaneAppKit
