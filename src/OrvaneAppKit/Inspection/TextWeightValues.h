// The selected text's size, kerning, tracking, font family and face read and written at one
// chosen master weight, for the per-weight values popover. The targets are those of the text pane: the text
// being edited with its selected range (the whole text at an insertion point), else every selected text item
// whole; tracking always takes whole texts. A write sets that weight alone.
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

// The family of the font every run has at that weight; none when they differ, there is no text or
// the font is not installed, except that a missing hidden system font (a name starting with ".")
// answers its own name, which the popover shows as the system font.
std::optional<std::string> familyName(const OrvaneViewModel& viewModel, OrvaneCore::Weight weight);
// The face name of that font, "Regular" for a face without one; none as for the family.
std::optional<std::string> styleName(const OrvaneViewModel& viewModel, OrvaneCore::Weight weight);
// One step "Font": each run's font at that weight becomes the face of the family closest to it (a
// font that is not installed starts from the system font). An unknown family changes nothing.
void setFamily(OrvaneViewModel& viewModel, OrvaneCore::Weight weight, const std::string& family);
// One step "Font Style": each run's font at that weight becomes the member of its own family with
// that face name; runs whose family has no such face keep theirs.
void setStyle(OrvaneViewModel& viewModel, OrvaneCore::Weight weight, const std::string& face);

} // namespace TextWeightValues

} // namespace OrvaneAppKit
