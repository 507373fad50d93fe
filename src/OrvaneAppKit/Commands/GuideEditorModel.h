// What the guide editor popover shows and does, without the view: the position of one guide at the
// weight the canvas presents, read when the editor opens, and the typed value written back when
// editing ends. It never keeps the document's view model alive; once that is gone it shows 0 and
// drops edits.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <memory>
#include <string>

namespace OrvaneAppKit {

class GuideEditorModel {
public:
    GuideEditorModel(
        const std::shared_ptr<OrvaneViewModel>& viewModel, CanvasPresentation::GuideSelection selection)
        : m_viewModel(viewModel)
        , m_selection(selection)
    {
    }

    static constexpr const char* title = "Guide";
    static constexpr const char* positionLabel = "Position";
    static constexpr int maximumFractionDigits = 3;

    const CanvasPresentation::GuideSelection& selection() const { return m_selection; }
    // 0 without a view model or for a guide that is gone.
    double initialValue() const;
    // At most three fraction digits, trailing zeros dropped ("12.346", "40").
    static std::string formatted(double value);
    // Whether the guide moved; false once the view model is gone.
    bool endEditing(double value);

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
    CanvasPresentation::GuideSelection m_selection;
};

} // namespace OrvaneAppKit
