// The short text by which the dash keys hand a dash pattern to the preview line under the dash
// controls: "lengths=6.000,6.000;phase=0.0;cap=1;width=2.0". Serving one plain text lets the
// proxy's equality test refresh the preview exactly when something it draws changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit {

struct DashPreviewSpec {
    // The on/off lengths at the presented weight, in points.
    std::vector<double> lengths;
    double phase = 0;
    // 0 butt, 1 round, 2 square; any other value draws round.
    std::int64_t cap = 1;
    double width = 2;

    // Lengths with three decimals, phase and width as their shortest round-trip text with ".0" on
    // integral values, the cap as a decimal integer.
    static std::string make(const std::vector<double>& lengths, double phase, std::int64_t cap, double width);
    // Reads the components in any order, a later one replacing an earlier; unknown keys and
    // malformed components are ignored. A length that is no finite number is left out; a phase,
    // cap or width that does not read falls back to 0, 1 and 2.
    static DashPreviewSpec parse(std::string_view text);

    friend bool operator==(const DashPreviewSpec&, const DashPreviewSpec&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::DashPreviewSpec> {
    std::size_t operator()(const OrvaneAppKit::DashPreviewSpec& spec) const noexcept;
};
