// The selected text's size, kerning and tracking read and written at one chosen master weight,
// for the per-weight values popover. The targets are those of the text pane: the text being
// edited with its selected range (the whole text at an insertion point), else every selected text
// item whole; tracking always takes whole texts. A write sets that weight alone.
#pragma once

#include "OrvaneCore/Values/Weight.h"

#include <optional>
#include <string>

namespace OrvaneAppKit {

class OrvaneViewModel;

namespace TextWeightValues {

enum class Value { size, kerning, tracking };

// The value every run (every text, for tracking) has at that weight; none when they differ or
// there is no text.
std::optional<double> read(const OrvaneViewModel& viewModel, Value value, OrvaneCore::Weight weight);
// One step named "Font Size", "Kerning" or "Tracking"; a size at or below 0 and values that are
// no finite number change nothing.
void write(OrvaneViewModel& viewModel, Value value, OrvaneCore::Weight weight, double number);

} // namespace TextWeightValues

} // namespace OrvaneAppKit
