// The eight panes of an inspector window, in the order of its tabs. The raw value is what the
// "Orvane.inspector.pane" setting stores and what scripting names; the title is the tab's tooltip
// and the window's title.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace OrvaneAppKitWidgets {

enum class InspectorPane { document, layer, variant, sizeMetrics, stroke, colour, text, animation };

namespace InspectorPanes {

inline constexpr std::array<InspectorPane, 8> all {InspectorPane::document, InspectorPane::layer,
    InspectorPane::variant, InspectorPane::sizeMetrics, InspectorPane::stroke, InspectorPane::colour,
    InspectorPane::text, InspectorPane::animation};

std::string_view rawValue(InspectorPane pane);
// Exactly the eight raw values, case-sensitive.
std::optional<InspectorPane> fromRawValue(std::string_view raw);
std::string_view title(InspectorPane pane);
// Position among the tabs.
std::size_t index(InspectorPane pane);
// What a stored setting opens on: nothing stored or an unknown value gives the document pane, the
// older "fillStroke" the colour pane.
InspectorPane stored(std::optional<std::string_view> raw);

} // namespace InspectorPanes
} // namespace OrvaneAppKitWidgets
