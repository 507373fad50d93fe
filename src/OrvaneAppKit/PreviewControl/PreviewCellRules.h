// The preview grid's rules that need no widgets: how wide a cell is, how many hair spaces push a
// symbol that reaches left of its box clear of the cell's edge, and where dragged cells land.
#pragma once

#include "OrvaneAppKit/PreviewPalette/PreviewConfig.h"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace OrvaneAppKit::PreviewCellRules {

// The cells draw their text at 11/30 of the cell size: 44 points at 120.
inline constexpr double fontSizeRatio = 11.0 / 30.0;
inline constexpr int maximumHairSpaces = 24;
// Left and right section insets of the grid, each.
inline constexpr double sectionInset = 12;

double fontSize(double cellSize);
// Never below 0.6 of the cell size, rounded.
double minimumWidth(double cellSize);
// The measured symbol and 20 points, at least the minimum, at most the row width unless that is
// below the minimum.
double cellWidth(double fittingWidth, double cellSize, double availableWidth);
// Hair spaces enough to cover the overhang, at most 24; none when either width is not positive.
int hairSpaces(double overhang, double hairSpaceWidth);

// The index a dragged cell carries: an optional sign and decimal digits only.
std::optional<int> draggedIndex(std::string_view text);
// The cells at `indices` moved, in their order, to `offset`: the unmoved cells before it, the moved
// ones, then the rest. Indices outside the list are ignored.
std::vector<PreviewConfig> movedConfigs(
    const std::vector<PreviewConfig>& configs, const std::set<int>& indices, int offset);

} // namespace OrvaneAppKit::PreviewCellRules
