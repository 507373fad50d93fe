// A text shape's string and styling, changed in every master weight at once, and the test of
// whether a text shape still needs the text styling migration that runs after a document is read.
// The styling lives in Regular's text only; the overrides keep their own baseline and scale.
#pragma once

#include "OrvaneCore/Values/TextStyling.h"

#include <string>

namespace OrvaneCore {

class ShapeModel;

// The text still holds rich text data at some weight, or per-weight text beside a Regular text
// without styling. False for a shape whose stored geometry is not readable text.
bool needsTextStylingMigration(const ShapeModel& shape);

// Regular takes the string and styling (its rich text data cleared); each text override takes the
// string and Regular's font family and size, with no styling or rich text data. Nothing changes
// on a shape that is not text, or when the styling holds a non-finite number.
void setTextStringAndStyling(ShapeModel& shape, const std::string& string, const TextStyling& styling);

} // namespace OrvaneCore
