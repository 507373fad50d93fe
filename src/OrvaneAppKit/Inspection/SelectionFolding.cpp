/*
 * Reduces the readings of several selected objects to what one control can show, without keeping
 * any state. The plain folds compare each value with the first and stop at the first difference.
 * The variation state and the weight note share two tests, asked in the same order, so the note
 * follows the state for any selection that is not empty.
 */
#include "OrvaneAppKit/Inspection/SelectionFolding.h"

namespace OrvaneAppKit::SelectionFolding {

InspectorValue aggregatedNumber(const std::vector<double>& values)
{
    if (values.empty())
        return InspectorValue::noSelection();
    const double first = values.front();
    for (double value : values) {
        // The first value is compared with itself as well, so even a lone NaN gives the
        // multiple-values marker.
        if (!(value == first))
            return InspectorValue::multipleValues();
    }
    return first;
}

InspectorValue aggregatedBool(const std::vector<bool>& values)
{
    if (values.empty())
        return InspectorValue::noSelection();
    for (bool value : values) {
        if (value != values.front())
            return InspectorValue::multipleValues();
    }
    return static_cast<bool>(values.front());
}

InspectorValue aggregatedIndex(const std::vector<std::int64_t>& values)
{
    if (values.empty())
        return std::int64_t {-1};
    for (auto value : values) {
        if (value != values.front())
            return std::int64_t {-1};
    }
    return values.front();
}

namespace {

bool anyUnlinked(const std::vector<WeightedReading>& readings)
{
    for (const auto& reading : readings) {
        if (!reading.linked)
            return true;
    }
    return false;
}

bool anyDiffersAcrossWeights(const std::vector<WeightedReading>& readings)
{
    for (const auto& reading : readings) {
        const double regular = reading.values.regular;
        for (auto weight : OrvaneCore::allWeights) {
            // Each object is measured against its own regular value, exactly and without a
            // tolerance. Two objects at 2 and 3 in every weight therefore do not differ here.
            if (!(reading.values.value(weight) == regular))
                return true;
        }
    }
    return false;
}

} // namespace

std::int64_t variationState(const std::vector<WeightedReading>& readings)
{
    if (readings.empty())
        return 1;
    // Tested before the values: one unlinked object gives 0 even if its weights are all equal.
    if (anyUnlinked(readings))
        return 0;
    return anyDiffersAcrossWeights(readings) ? 1 : 2;
}

std::optional<std::string> weightNote(
    const std::vector<WeightedReading>& readings, OrvaneCore::Weight presented)
{
    if (readings.empty())
        return std::nullopt;
    if (anyUnlinked(readings))
        return "Editing " + std::string(OrvaneCore::displayName(presented)) + " weight";
    if (anyDiffersAcrossWeights(readings))
        return "Editing all weights by maintaining ratio";
    return std::nullopt;
}

} // namespace OrvaneAppKit::SelectionFolding
