// Makes the text tool's new texts in a document's view model: a provisional, empty text item in
// the default layer, stacked above that layer's items, unless nothing may be added now.
#pragma once

#include "OrvaneAppKit/Interaction/TextCreating.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneViewModel;

class ViewModelTextCreator final : public TextCreating {
public:
    explicit ViewModelTextCreator(std::weak_ptr<OrvaneViewModel> viewModel)
        : m_viewModel(std::move(viewModel))
    {
    }

    std::shared_ptr<KQCanvasCore::TextEditable> createText(platform::Point point) override;

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
};

} // namespace OrvaneAppKit
