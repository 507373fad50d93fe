// The snap targets the editor adds to every snap session: the baseline, cap line and margins of
// the active alternate as shown, and the centre guides between them.
#pragma once

#include "KQCanvasCore/Layout/SnapTargetProvider.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentation.h"

#include <functional>
#include <optional>

namespace OrvaneAppKit {

class OrvaneGuideSnapProvider final : public KQCanvasCore::SnapTargetProvider {
public:
    // Nothing while the guides are none (once the view model is gone, or without a source).
    std::vector<KQCanvasCore::SnapFeature> snapTargets(const KQCanvasCore::BaseLayoutEngine& engine) override;

    // The guides as the view model's presentation draws them.
    std::function<std::optional<CanvasPresentation::CanvasGuides>()> displayGuides;
};

} // namespace OrvaneAppKit
