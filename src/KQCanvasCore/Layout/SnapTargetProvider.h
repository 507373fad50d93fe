// A source of extra snap targets that do not come from canvas items, such as guide lines; the
// layout engine's snapping holds the registered providers.
#pragma once

#include "KQCanvasCore/Snapping/SnapFeature.h"

#include <memory>
#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;

class SnapTargetProvider {
public:
    virtual ~SnapTargetProvider() = default;
    virtual std::vector<SnapFeature> snapTargets(const BaseLayoutEngine& engine) = 0;
};

using SnapTargetProviderRef = std::shared_ptr<SnapTargetProvider>;

} // namespace KQCanvasCore
