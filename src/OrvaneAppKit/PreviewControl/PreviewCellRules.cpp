/*
 * Computes the preview grid's measures and the result of a drag as pure functions, with no state
 * between calls. The width rules share minimumWidth as their floor. For a drop, draggedIndex turns
 * the carried text into a number, and movedConfigs builds the new order from a set of such
 * indices.
 */
#include "OrvaneAppKit/PreviewControl/PreviewCellRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace OrvaneAppKit::PreviewCellRules {

double fontSize(double cellSize)
{
    return cellSize * fontSizeRatio;
}

double minimumWidth(double cellSize)
{
    return std::round(cellSize * 0.6);
}

double cellWidth(double fittingWidth, double cellSize, double availableWidth)
{
    // With a cell size of 120 the minimum is 72. A fitting width of 90.2 asks for 111; a row of
    // 100 cuts that to 100, and a row of 50 still gives 72.
    const double minimum = minimumWidth(cellSize);
    const double wanted = std::ceil(fittingWidth + 20);
    return std::min(std::max(wanted, minimum), std::max(availableWidth, minimum));
}

int hairSpaces(double overhang, double hairSpaceWidth)
{
    // Written as negated comparisons so that a NaN also ends here with 0.
    if (!(hairSpaceWidth > 0) || !(overhang > 0))
        return 0;
    const double count = std::ceil(overhang / hairSpaceWidth);
    // The limit is tested on the double, because converting a value too large for an int would be
    // undefined.
    return count >= maximumHairSpaces ? maximumHairSpaces : static_cast<int>(count);
}

std::optional<int> draggedIndex(std::string_view text)
{
    std::string_view digits = text;
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a plus.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Also turns away a second sign: after the plus of "+-3", from_chars would still read -3.
    if (digits.empty()
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits beyond the range of int, such as 2147483648, give no index.
    if (ec != std::errc() || ptr != digits.data() + digits.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::vector<PreviewConfig> movedConfigs(
    const std::vector<PreviewConfig>& configs, const std::set<int>& indices, int offset)
{
    const int count = static_cast<int>(configs.size());
    std::vector<PreviewConfig> before, moved, after;
    for (int index = 0; index < count; ++index) {
        const auto& config = configs[static_cast<std::size_t>(index)];
        // The offset counts positions in the list as it was before the move. Moving index 0 of A B
        // C D to offset 2 puts B before, C and D after, and gives B A C D.
        if (indices.contains(index))
            moved.push_back(config);
        else if (index < offset)
            before.push_back(config);
        else
            after.push_back(config);
    }
    before.insert(before.end(), moved.begin(), moved.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

} // namespace OrvaneAppKit::PreviewCellRules
