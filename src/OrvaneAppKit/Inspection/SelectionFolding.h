// How the values of several selected objects fold into the one value a control shows, and the
// two derived readings of a per-weight value: the variation state (0 independent, 1 linked,
// 2 linked and identical) and the weight note under the control.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorValue.h"
#include "OrvaneCore/Values/Weight.h"
#include "OrvaneCore/Values/Weighted.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit::SelectionFolding {

// Empty gives the no-selection marker; all exactly equal the first value as a double; any
// difference (a NaN always differs) the multiple-values marker.
InspectorValue aggregatedNumber(const std::vector<double>& values);
InspectorValue aggregatedBool(const std::vector<bool>& values);
// The common index; -1 when they differ or there is none.
InspectorValue aggregatedIndex(const std::vector<std::int64_t>& values);

// One object's part in a variation state or weight note: whether it links its values across the
// master weights, and its value at each of them.
struct WeightedReading {
    bool linked = true;
    OrvaneCore::Weighted<double> values;
};

// No object: 1; any unlinked: 0; otherwise 2 when every value equals its regular one, else 1.
std::int64_t variationState(const std::vector<WeightedReading>& readings);
// No object: none; any unlinked: "Editing <Weight> weight"; values differing between weights:
// "Editing all weights by maintaining ratio"; otherwise none.
std::optional<std::string> weightNote(
    const std::vector<WeightedReading>& readings, OrvaneCore::Weight presented);

} // namespace OrvaneAppKit::SelectionFolding
