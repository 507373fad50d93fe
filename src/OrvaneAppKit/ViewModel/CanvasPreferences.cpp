/*
 * Turns stored settings into grid and nudge values, with a factory value for each missing key, and
 * derives the grid line distance from them.
 */
#include "OrvaneAppKit/ViewModel/CanvasPreferences.h"

#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit {

namespace {

constexpr double minimumGridLineSpacing = 0.001;
constexpr double minimumGridSpacing = 0.5;

} // namespace

double CanvasPreferenceValues::gridLineSpacing() const
{
    // With the factory values this gives 10 / 4 = 2.5. A count of 0 divides by 1, and 0.5 over
    // 1000 would be 0.0005, so it is raised to 0.001.
    const double subdivisions = static_cast<double>(std::max<std::int64_t>(gridSubdivisions, 1));
    const double spacing = std::isfinite(gridSpacing) ? gridSpacing : CanvasPreferenceValues {}.gridSpacing;
    return std::max(spacing / subdivisions, minimumGridLineSpacing);
}

CanvasPreferenceValues StoredCanvasPreferences::canvasPreferences() const
{
    const CanvasPreferenceValues factory;
    CanvasPreferenceValues values;
    // Only the lower bound is kept here: a stored NaN or infinity passes through std::max, and
    // gridLineSpacing replaces it with the factory spacing.
    values.gridSpacing = std::max(
        m_defaults.doubleValue("ORVGridSpacing").value_or(factory.gridSpacing), minimumGridSpacing);
    values.gridSubdivisions
        = m_defaults.integerValue("ORVGridSubdivisions").value_or(factory.gridSubdivisions);
    values.arrowKeyIncrement
        = m_defaults.doubleValue("ORVArrowKeyIncrement").value_or(factory.arrowKeyIncrement);
    values.arrowKeyShiftIncrement
        = m_defaults.doubleValue("ORVArrowKeyShiftIncrement").value_or(factory.arrowKeyShiftIncrement);
    values.showsModifierKeyHints
        = m_defaults.boolValue("ORVShowModifierKeyHints").value_or(factory.showsModifierKeyHints);
    return values;
}

} // namespace OrvaneAppKit
