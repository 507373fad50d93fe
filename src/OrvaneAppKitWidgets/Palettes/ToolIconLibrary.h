// The tool buttons' icons, drawn with the editor's own symbol machinery: each tool's small symbol
// document in the resource bundle's "ToolIcons" folder is read, its primary alternate compiled and
// drawn into a 44-pixel bitmap at the regular weight, the ink fitted into 38 pixels and centred.
// The icons are templates: only their coverage counts, tinted where they are drawn. A tool without
// a readable document, or whose document draws nothing, gets its fallback glyph instead. Each tool
// is rendered once per process.
#pragma once

#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/graphics/Image.h"

#include <QImage>
#include <filesystem>
#include <optional>

namespace OrvaneAppKitWidgets::ToolIconLibrary {

inline constexpr int bitmapSide = 44;
inline constexpr int inkSide = 38;

// The "ToolIcons" folder of the resource bundle, when there is one.
std::optional<std::filesystem::path> toolIconsFolder();

// The document's primary alternate drawn at the bitmap size; none when the document is missing,
// unreadable, has no primary variant or alternate, or draws nothing.
std::optional<platform::Image> renderDocument(const std::filesystem::path& document);
std::optional<platform::Image> renderIcon(ToolKind tool);

struct Icon {
    // 44 × 44 pixels, shown at 22 × 22 points.
    QImage mask;
    // Drawn from the tool's document, not the fallback glyph.
    bool rendered = false;
};
// The cached icon of the tool.
const Icon& icon(ToolKind tool);

} // namespace OrvaneAppKitWidgets::ToolIconLibrary
