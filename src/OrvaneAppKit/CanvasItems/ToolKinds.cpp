/*
 * Keeps the fixed facts about each canvas tool in one table and answers lookups from it. Questions
 * about a known tool go through row(), which indexes the table by the enum's value, while searches
 * by shortcut or raw value scan it from the top. The returned string views point at literals, so
 * they stay valid for the whole run.
 */
#include "OrvaneAppKit/CanvasItems/ToolKinds.h"

namespace OrvaneAppKit {

namespace {

struct ToolRow {
    ToolKind tool;
    std::string_view rawValue;
    std::string_view displayName;
    std::string_view shortcutKey;
    std::string_view alternateShortcutKey;
    std::string_view symbolName;
    std::string_view creationName;
};

// Rows must stand in the order of ToolKind, since row() does not compare the tool field. A new
// tool needs its row here and a larger array size, here and in allCases.
constexpr std::array<ToolRow, 12> toolTable {{
    {ToolKind::select, "select", "Select", "v", "", "arrow.up.left", "Shape"},
    {ToolKind::pen, "pen", "Pen", "p", "", "pencil.tip", "Path"},
    {ToolKind::pencil, "pencil", "Pencil", "n", "", "scribble", "Freehand Stroke"},
    {ToolKind::cut, "cut", "Cut", "c", "", "scissors", "Shape"},
    {ToolKind::rectangle, "rectangle", "Rectangle", "r", "m", "rectangle", "Rectangle"},
    {ToolKind::roundedRectangle, "roundedRectangle", "Rounded Rectangle", "u", "", "rectangle.roundedtop",
        "Rounded Rectangle"},
    {ToolKind::ellipse, "ellipse", "Ellipse", "o", "", "circle", "Ellipse"},
    {ToolKind::line, "line", "Line", "l", "\\", "line.diagonal", "Line"},
    {ToolKind::polygon, "polygon", "Polygon", "g", "", "hexagon", "Polygon"},
    {ToolKind::star, "star", "Star", "s", "", "star", "Star"},
    {ToolKind::wave, "wave", "Wave", "w", "", "alternatingcurrent", "Wave"},
    {ToolKind::text, "text", "Text", "t", "", "textformat", "Text"},
}};

const ToolRow& row(ToolKind tool)
{
    return toolTable[static_cast<std::size_t>(tool)];
}

} // namespace

// The list is built from the table on the first call and shared afterwards, so its order is the
// table's.
const std::array<ToolKind, 12>& ToolKinds::allCases()
{
    static const std::array<ToolKind, 12> cases = [] {
        std::array<ToolKind, 12> tools {};
        for (std::size_t index = 0; index < toolTable.size(); ++index)
            tools[index] = toolTable[index].tool;
        return tools;
    }();
    return cases;
}

// Matching is exact, including case: "r" and "m" both give the rectangle, "R" gives nothing.
std::optional<ToolKind> ToolKinds::forShortcut(std::string_view key)
{
    for (const ToolRow& tool : toolTable) {
        if (tool.shortcutKey == key)
            return tool.tool;
        // Without the emptiness test, an empty key would match a row that has no alternate.
        if (!tool.alternateShortcutKey.empty() && tool.alternateShortcutKey == key)
            return tool.tool;
    }
    return std::nullopt;
}

std::optional<ToolKind> ToolKinds::fromRawValue(std::string_view rawValue)
{
    for (const ToolRow& tool : toolTable) {
        if (tool.rawValue == rawValue)
            return tool.tool;
    }
    return std::nullopt;
}

std::string_view rawValue(ToolKind tool)
{
    return row(tool).rawValue;
}

std::string_view displayName(ToolKind tool)
{
    return row(tool).displayName;
}

std::string_view creationName(ToolKind tool)
{
    return row(tool).creationName;
}

std::string_view shortcutKey(ToolKind tool)
{
    return row(tool).shortcutKey;
}

std::vector<std::string_view> alternateShortcutKeys(ToolKind tool)
{
    if (row(tool).alternateShortcutKey.empty())
        return {};
    return {row(tool).alternateShortcutKey};
}

std::string_view symbolName(ToolKind tool)
{
    return row(tool).symbolName;
}

// A tool not listed here, such as pen or text, falls to the default and is no shape tool.
bool isShapeTool(ToolKind tool)
{
    switch (tool) {
    case ToolKind::rectangle:
    case ToolKind::roundedRectangle:
    case ToolKind::ellipse:
    case ToolKind::line:
    case ToolKind::polygon:
    case ToolKind::star:
    case ToolKind::wave:
        return true;
    default:
        return false;
    }
}

} // namespace OrvaneAppKit
