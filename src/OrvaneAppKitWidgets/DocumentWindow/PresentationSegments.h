// The segments of the window's weight, rendering-mode and size controls: what each shows and says,
// which one the presentation selects, and what choosing one makes of the presentation. The digit in
// each tooltip is the bare key that picks the same value.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneCore/Values/PresentationContext.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKitWidgets {

enum class PresentationControl { weight, renderMode, size };

struct PresentationSegment {
    // A drawn image of the editor for weights and modes, a letter badge for sizes.
    std::string imageName;
    std::string accessibilityDescription;
    std::string toolTip;

    friend bool operator==(const PresentationSegment&, const PresentationSegment&) = default;
};

std::vector<PresentationSegment> presentationSegments(PresentationControl control);
int selectedSegment(PresentationControl control, const OrvaneCore::PresentationContext& presentation);
// The presentation with the one value replaced; none for an index out of range.
std::optional<OrvaneCore::PresentationContext> presentationChoosing(
    PresentationControl control, int index, OrvaneCore::PresentationContext presentation);

} // namespace OrvaneAppKitWidgets

template<> struct std::hash<OrvaneAppKitWidgets::PresentationSegment> {
    std::size_t operator()(const OrvaneAppKitWidgets::PresentationSegment& segment) const noexcept
    {
        const std::hash<std::string> text;
        return text(segment.imageName) ^ (text(segment.accessibilityDescription) << 1)
            ^ (text(segment.toolTip) << 2);
    }
};
