// The developer switches of stroke inference: "STROKE_DEBUG" turns on a trace on standard output,
// "STROKE_DEBUG_DIR" names a folder that receives a difference image of every measurement.
// Neither changes a result.
#pragma once

#include "OrvaneCore/Values/Weight.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCore::StrokeDebug {

// Whether "STROKE_DEBUG" was present (whatever its value) when first asked; fixed afterwards.
bool enabled();
// Prints "      [debug] " and the text as one line, only when tracing is on.
void line(std::string_view text);
// The shortest text that reads back to the value, whole numbers with one decimal ("21.0").
std::string plainNumber(double value);

// Writes "diff-<milliseconds>-<weight>.png" into the folder named by "STROKE_DEBUG_DIR", colour
// coding region, candidate and unforgiven mismatch pixels. Does nothing without the variable and
// ignores every failure.
void writeDifferenceImage(const std::vector<std::uint8_t>& regionMask,
    const std::vector<std::uint8_t>& candidateMask, const std::vector<bool>& mismatches, int width,
    int height, Weight weight);

} // namespace OrvaneCore::StrokeDebug
