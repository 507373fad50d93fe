// Turns a finished pencil stroke into a shape: retained ink in the group being edited or the
// active layer, styled with the drawing attributes, selected, with the select tool current again.
#pragma once

#include "KQCanvasCore/Layout/RetainedInk.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <memory>

namespace OrvaneAppKit {

class FreehandInkShapes {
public:
    explicit FreehandInkShapes(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    std::shared_ptr<OrvaneCore::ShapeModel> freehandInkDidFinish(const KQCanvasCore::RetainedInk& ink);

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
