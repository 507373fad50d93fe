// What the variable-rendering preview shows: whether the previewed value leaves some value-driven
// shape hidden.
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <cmath>

namespace OrvaneAppKit {

bool OrvaneViewModel::isVariableThresholdActive(double threshold, double value)
{
    if (std::isnan(threshold))
        return false;
    return threshold == 0 ? value > 0 : value >= threshold;
}

bool OrvaneViewModel::variablePreviewHidesItems() const
{
    const auto* engine = dynamic_cast<const OrvaneLayoutEngine*>(m_engine.get());
    if (!engine || presentation().vdsInactiveStyle != OrvaneCore::VDSInactiveStyle::hide)
        return false;
    const double value = presentation().vdsValue;
    for (const auto& [shape, threshold] : engine->variableThresholdsByShape) {
        if (!isVariableThresholdActive(threshold, value))
            return true;
    }
    return false;
}

} // namespace OrvaneAppKit
