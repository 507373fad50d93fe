// The snap targets the editor adds to every snap session: the baseline, cap line and margins of
// the active alternate as shown, and the centre guides between them.
#pragma once

#include "KQCanvasCore/Layout/SnapTargetProvider.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneViewModel;

class OrvaneGuideSnapProvider final : public KQCanvasCore::SnapTargetProvider {
public:
    // Nothing once the view model is gone.
    std::vector<KQCanvasCore::SnapFeature> snapTargets(const KQCanvasCore::BaseLayoutEngine& engine) override;

    std::weak_ptr<const OrvaneViewModel> viewModel;
};

} // namespace OrvaneAppKit
