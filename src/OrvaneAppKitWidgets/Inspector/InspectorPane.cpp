/*
 * Gives each pane its raw value and title from one table, and turns stored text back into a pane.
 * A pane's numeric value is its row, so the table, the enumerators and the tab order must agree:
 * sizeMetrics, the fourth, reads row 3.
 */
#include "OrvaneAppKitWidgets/Inspector/InspectorPane.h"

namespace OrvaneAppKitWidgets::InspectorPanes {

namespace {

struct Entry {
    std::string_view raw;
    std::string_view title;
};

constexpr std::array<Entry, 8> entries {
    {{"document", "Document"}, {"layer", "Layer"}, {"variant", "Variant"}, {"sizeMetrics", "Size & Metrics"},
        {"stroke", "Stroke"}, {"colour", "Colour"}, {"text", "Text"}, {"animation", "Animation"}}};

} // namespace

std::size_t index(InspectorPane pane)
{
    return static_cast<std::size_t>(pane);
}

std::string_view rawValue(InspectorPane pane)
{
    return entries[index(pane)].raw;
}

std::string_view title(InspectorPane pane)
{
    return entries[index(pane)].title;
}

std::optional<InspectorPane> fromRawValue(std::string_view raw)
{
    for (auto pane : all)
        if (rawValue(pane) == raw)
            return pane;
    return std::nullopt;
}

InspectorPane stored(std::optional<std::string_view> raw)
{
    if (!raw)
        return InspectorPane::document;
    // Tested first, because the table has no such row and the lookup below would give the document
    // pane.
    if (*raw == "fillStroke")
        return InspectorPane::colour;
    return fromRawValue(*raw).value_or(InspectorPane::document);
}

} // namespace OrvaneAppKitWidgets::InspectorPanes
