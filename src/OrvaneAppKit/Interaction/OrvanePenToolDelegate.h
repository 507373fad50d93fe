// The view model's side of the pen: new paths start as provisional shape items in the current
// container with the drawing style, an existing path is opened at the weight on screen, a path
// joined into another leaves with its model, and finishing an existing path selects it and
// returns to the select tool.
#pragma once

#include "KQCanvasPaths/PenToolContext.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneViewModel;

class OrvanePenToolDelegate final : public KQCanvasPaths::PenToolDelegate {
public:
    explicit OrvanePenToolDelegate(std::weak_ptr<OrvaneViewModel> viewModel)
        : m_viewModel(std::move(viewModel))
    {
    }

    std::shared_ptr<KQCanvasPaths::EditablePathHost> penCreatePathItem(
        platform::Point startingAt, KQCanvasCore::BaseLayoutEngine& engine) override;
    void penWillEditExistingPath(
        KQCanvasPaths::EditablePathHost& host, KQCanvasCore::BaseLayoutEngine& engine) override;
    void penDidAbsorbJoinedPath(
        KQCanvasPaths::EditablePathHost& host, KQCanvasCore::BaseLayoutEngine& engine) override;
    void penDidFinishEditingExistingPath(
        KQCanvasPaths::EditablePathHost& host, KQCanvasCore::BaseLayoutEngine& engine) override;

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
};

} // namespace OrvaneAppKit
