/*
 * Holds the factory values of the editor settings and reads them back in a usable range. Nothing
 * is cached: each reader asks the defaults it is given, then applies a fallback and, for numbers,
 * a lower limit. The fallbacks repeat the factory values, so a change to one has to be made in
 * both places.
 */
#include "OrvaneAppKit/Settings/GeneralPreferences.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace OrvaneAppKit {

namespace {

// The fallback serves two cases: no value under the key, and a value that does not convert to a
// Boolean.
bool boolOr(const platform::UserDefaults& defaults, std::string_view key, bool fallback)
{
    const auto value = defaults.object(key);
    return value ? value->asBool().value_or(fallback) : fallback;
}

// The fallback replaces a missing or non-numeric value, while the bound replaces a number that is
// too small. For grid spacing, with fallback 10 and bound 0.5, nothing stored gives 10, a stored
// 0.2 gives 0.5 and a stored 12 stays 12.
double realAtLeast(
    const platform::UserDefaults& defaults, std::string_view key, double fallback, double bound)
{
    const auto value = defaults.object(key);
    const double read = value ? value->asDouble().value_or(fallback) : fallback;
    // std::max would answer a NaN when it comes first; the bound wins over anything not above it.
    return read > bound ? read : bound;
}

} // namespace

platform::DefaultsValue::Dictionary GeneralPreferences::factoryDefaults()
{
    return {
        {std::string(highlightPathsOnHoverKey), true},
        {std::string(outlineInvisibleShapesKey), true},
        {std::string(showModifierKeyHintsKey), true},
        {std::string(eraseErasesGridKey), true},
        {std::string(scrollWheelZoomsKey), false},
        {std::string(gridSpacingKey), 10.0},
        {std::string(gridSubdivisionsKey), 4},
        {std::string(centreGuidesOrthogonalKey), true},
        {std::string(centreGuidesDiagonalKey), false},
        {std::string(arrowKeyIncrementKey), 1.0},
        {std::string(arrowKeyShiftIncrementKey), 10.0},
        {std::string(showRectangleCornerHandlesKey), true},
        {std::string(showPolygonCornerHandlesKey), true},
        {std::string(showPathCornerHandlesKey), true},
    };
}

bool GeneralPreferences::highlightPathsOnHover(Defaults defaults)
{
    return boolOr(defaults, highlightPathsOnHoverKey, true);
}
bool GeneralPreferences::outlineInvisibleShapes(Defaults defaults)
{
    return boolOr(defaults, outlineInvisibleShapesKey, true);
}
bool GeneralPreferences::showModifierKeyHints(Defaults defaults)
{
    return boolOr(defaults, showModifierKeyHintsKey, true);
}
bool GeneralPreferences::eraseErasesGrid(Defaults defaults)
{
    return boolOr(defaults, eraseErasesGridKey, true);
}
bool GeneralPreferences::centreGuidesOrthogonal(Defaults defaults)
{
    return boolOr(defaults, centreGuidesOrthogonalKey, true);
}
bool GeneralPreferences::centreGuidesDiagonal(Defaults defaults)
{
    return boolOr(defaults, centreGuidesDiagonalKey, false);
}
bool GeneralPreferences::showRectangleCornerHandles(Defaults defaults)
{
    return boolOr(defaults, showRectangleCornerHandlesKey, true);
}
bool GeneralPreferences::showPolygonCornerHandles(Defaults defaults)
{
    return boolOr(defaults, showPolygonCornerHandlesKey, true);
}
bool GeneralPreferences::showPathCornerHandles(Defaults defaults)
{
    return boolOr(defaults, showPathCornerHandlesKey, true);
}

double GeneralPreferences::gridSpacing(Defaults defaults)
{
    return realAtLeast(defaults, gridSpacingKey, 10, 0.5);
}
double GeneralPreferences::arrowKeyIncrement(Defaults defaults)
{
    return realAtLeast(defaults, arrowKeyIncrementKey, 1, 0.01);
}
double GeneralPreferences::arrowKeyShiftIncrement(Defaults defaults)
{
    return realAtLeast(defaults, arrowKeyShiftIncrementKey, 10, 0.01);
}

std::int64_t GeneralPreferences::gridSubdivisions(Defaults defaults)
{
    const auto value = defaults.object(gridSubdivisionsKey);
    double read = value ? value->asDouble().value_or(4.0) : 4.0;
    // A NaN has to go here, because it would pass the limit test and std::max unchanged and reach
    // the integer cast, where its result is undefined.
    if (std::isnan(read))
        read = 4.0;
    // Rounding comes before the test against 2, so 1.5 becomes 2 and is kept, while 1.4 becomes 1.
    const double rounded = std::round(read);
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    // Casting a double of 2^63 or more to a 64-bit integer is undefined, so large values leave
    // before the cast.
    if (rounded >= limit)
        return std::numeric_limits<std::int64_t>::max();
    // The lower end needs only a clamp, as -2^63 itself fits the integer; such values then end as
    // 1 below.
    const auto whole = static_cast<std::int64_t>(std::max(rounded, -limit));
    return whole < 2 ? 1 : whole;
}

} // namespace OrvaneAppKit
