// The view model's side of the pencil: a finished stroke becomes a shape of retained ink, one undo
// step named "Add Freehand Stroke"; a click that never moved the pointer draws nothing.
#pragma once

#include "KQCanvasCore/Interaction/FreehandInkContext.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneViewModel;

class OrvaneFreehandInkDelegate final : public KQCanvasCore::FreehandInkDelegate {
public:
    explicit OrvaneFreehandInkDelegate(std::weak_ptr<OrvaneViewModel> viewModel)
        : m_viewModel(std::move(viewModel))
    {
    }

    void freehandInkDidFinish(
        const KQCanvasCore::RetainedInk& ink, KQCanvasCore::BaseLayoutEngine& engine) override;

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
};

} // namespace OrvaneAppKit
