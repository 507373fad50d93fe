// Reading and typing the position of one guide of the active alternate: a custom guide or one of
// the two margins, at one weight, in canvas points. Setting it is one undoable edit named
// "Move Guide"; a guide that is gone, or no active alternate, changes nothing.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Values/Weight.h"

#include <optional>

namespace OrvaneAppKit {

class GuideEditing {
public:
    explicit GuideEditing(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    std::optional<double> guidePosition(
        const CanvasPresentation::GuideSelection& guide, OrvaneCore::Weight weight) const;
    // A guide whose position is the same weight for every weight moves at every weight.
    bool setGuidePosition(
        const CanvasPresentation::GuideSelection& guide, OrvaneCore::Weight weight, double position);

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
