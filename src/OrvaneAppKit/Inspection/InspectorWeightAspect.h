// The kinds of inspector value that exist once per master weight and that the per-weight values
// popover shows side by side: their names, columns, field bounds, and which link and reset
// controls they offer. Reading and writing one value at one weight is `WeightAspectValues`.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace OrvaneAppKit {

enum class InspectorWeightAspect {
    strokeWidth,
    knockoutWidth,
    dash,
    positionSize,
    rotation,
    skew,
    cornerRadius,
    strokeMinInnerRadius,
    rotationAnchor,
    margins,
    textScale,
    nodePosition,
    nodeHandles,
    textFamily,
    textStyle,
    textSize,
    textKerning,
    textTracking,
};

namespace InspectorWeightAspects {

inline constexpr std::size_t count = 18;

std::string_view rawValue(InspectorWeightAspect aspect);
// The case named exactly so; nothing for any other text.
std::optional<InspectorWeightAspect> fromRawValue(std::string_view raw);
std::vector<std::string_view> componentTitles(InspectorWeightAspect aspect);

struct FieldBounds {
    double minimum;
    double maximum;
    double increment;
    friend bool operator==(const FieldBounds&, const FieldBounds&) = default;
};
FieldBounds bounds(InspectorWeightAspect aspect, std::size_t component);
// Whether the fields show a percent sign (text scale).
bool showsPercent(InspectorWeightAspect aspect);

// The argument of the reset across weights: position and size 0, rotation 1, skew 2, dash ratios 3,
// margins 4, rotation anchor 5, text scale 6, node positions 7, node handles 8; none without one.
std::optional<int> resetKind(InspectorWeightAspect aspect);
// Dash ratios and the rotation anchor can be linked across weights from the popover.
bool hasLinkControl(InspectorWeightAspect aspect);

} // namespace InspectorWeightAspects

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::InspectorWeightAspect> {
    std::size_t operator()(OrvaneAppKit::InspectorWeightAspect aspect) const noexcept
    {
        return static_cast<std::size_t>(aspect);
    }
};
